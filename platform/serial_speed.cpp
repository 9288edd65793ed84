// Kept apart: the kernel's termios2 definitions clash with the C library's <termios.h>.
#include "platform/serial_speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace platform::serial {

bool SetCustomSpeed(int fd, std::uint32_t baud) {
    termios2 tio{};
    if (ioctl(fd, TCGETS2, &tio) != 0) return false;
    tio.c_cflag = (tio.c_cflag & ~CBAUD) | BOTHER;
    tio.c_cflag = (tio.c_cflag & ~(CBAUD << IBSHIFT)) | (BOTHER << IBSHIFT);
    tio.c_ispeed = baud;
    tio.c_ospeed = baud;
    return ioctl(fd, TCSETS2, &tio) == 0;
}

}  // namespace platform::serial
