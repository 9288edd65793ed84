#pragma once

// A function registered with a parser under its own name: one double in, one double out.
using TFunction1 = double (*)(double x);
