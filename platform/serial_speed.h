#pragma once

#include <cstdint>

namespace platform::serial {

// Sets a speed the termios table lacks (14400, 56000 bit/s) through the kernel's
// arbitrary-rate interface; false with errno when the driver refuses it.
bool SetCustomSpeed(int fd, std::uint32_t baud);

}  // namespace platform::serial
