#pragma once

namespace platform {

// Makes "." the decimal separator of the whole process, whatever the user's locale: Qt
// takes the C library's locale from the environment when the application starts.
void UseDotDecimalSeparator();

}  // namespace platform
