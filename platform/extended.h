#pragma once

// The one number type of the engine and the views: 80-bit x87 extended precision.
using Extended = long double;
