/*
 * Checks how serial port settings reach the system. DevicePath maps a port name COMn to /dev/ttyS
 * with n less one, unless the serial ports file written through SerialPortsFile names a device for
 * that port. ToTermios turns LineSettings into termios flags and a speed.
 */
#include "platform/serial_port.h"

#include <gtest/gtest.h>

#include "support/serial_ports_file.h"

namespace {

TEST(SerialDevicePath, PortNamesMapToDevicesUnlessTheUserNamesOne) {
    const SerialPortsFile file;
    EXPECT_EQ(platform::serial::DevicePath("COM1"), "/dev/ttyS0") << "without the file";
    // A line naming COM2 overrides only that port; COM1 keeps its default device.
    file.Write("COM2=/dev/ttyUSB0\n");
    EXPECT_EQ(platform::serial::DevicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(platform::serial::DevicePath("COM2"), "/dev/ttyUSB0");
    // COM8 gives /dev/ttyS7, since the device number is the port number less one.
    EXPECT_EQ(platform::serial::DevicePath("COM8"), "/dev/ttyS7");
}

// Written by hand, the section and the keys come in any case; none may send the plot to a
// real port the user did not name.
TEST(SerialDevicePath, SectionAndKeysMatchInAnyCase) {
    const SerialPortsFile file;
    const struct {
        const char* text;
        const char* port;
        const char* device;
    } cases[] = {
        {"[serialports]\ncom1=/dev/ttyUSB1\n", "COM1", "/dev/ttyUSB1"},
        {"[SERIALPORTS]\nCom2=/dev/ttyACM0\n", "COM2", "/dev/ttyACM0"},
        {"[Other]\ncom3=/dev/ttyUSB9\n[serialPorts]\nCOM3=/dev/ttyUSB3\n", "COM3", "/dev/ttyUSB3"},
        {"[Other]\ncom4=/dev/ttyUSB9\n", "COM4", "/dev/ttyS3"},
    };
    // WriteWhole replaces the whole file for each case, so no case sees another case's entries.
    // Only keys under the ports section count: in the last case COM4 is named under another
    // section only and falls back to /dev/ttyS3.
    for (const auto& c : cases) {
        file.WriteWhole(c.text);
        EXPECT_EQ(platform::serial::DevicePath(c.port), c.device) << c.text;
    }
}

}  // namespace

#include <termios.h>

namespace {

TEST(SerialTermios, LineSettingsBecomeTerminalFlags) {
    using platform::serial::LineSettings;
    using platform::serial::Parity;
    using platform::serial::RtsControl;
    using platform::serial::StopBits;
    struct Case {
        const char* what;
        LineSettings settings;
        tcflag_t cflag;  // of CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS
        tcflag_t iflag;  // of INPCK | IXON | IXOFF
        speed_t speed;
    };
    // The cases show the defaults for unset fields: 8 data bits, 9600 baud, no parity, one stop
    // bit, no flow control. Mark and space parity both set CMSPAR, with PARODD selecting mark. One
    // and a half stop bits map to CSTOPB, since termios offers only one or two.
    const Case cases[] = {
        {"plotter 2400 8E1 checked",
         {.baudRate = 2400, .parity = Parity::Even, .checkParity = true},
         CS8 | PARENB,
         INPCK,
         B2400},
        {"odd, 7 bits", {.byteSize = 7, .parity = Parity::Odd}, CS7 | PARENB | PARODD, 0, B9600},
        {"mark, 6 bits", {.byteSize = 6, .parity = Parity::Mark}, CS6 | PARENB | PARODD | CMSPAR, 0, B9600},
        {"space, 5 bits, 1.5 stop",
         {.byteSize = 5, .parity = Parity::Space, .stopBits = StopBits::One5StopBits},
         CS5 | PARENB | CMSPAR | CSTOPB,
         0,
         B9600},
        {"two stop bits", {.baudRate = 115200, .stopBits = StopBits::TwoStopBits}, CS8 | CSTOPB, 0, B115200},
        {"cts output flow", {.outCtsFlow = true}, CS8 | CRTSCTS, 0, B9600},
        {"rts handshake", {.rtsControl = RtsControl::Handshake}, CS8 | CRTSCTS, 0, B9600},
        {"xon/xoff both ways", {.outX = true, .inX = true}, CS8, IXON | IXOFF, B9600},
    };
    for (const Case& c : cases) {
        termios tio{};
        platform::serial::ToTermios(c.settings, tio);
        // Only the framing and flow bits are compared, since ToTermios may set other bits in
        // c_cflag.
        EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS), c.cflag) << c.what;
        // CREAD and CLOCAL must be set in every case: the receiver is on and the modem control
        // lines are ignored.
        EXPECT_EQ(tio.c_cflag & (CREAD | CLOCAL), tcflag_t{CREAD | CLOCAL}) << c.what;
        EXPECT_EQ(tio.c_iflag, c.iflag) << c.what;
        EXPECT_EQ(tio.c_lflag, tcflag_t{0}) << c.what << ": no echo, no line editing";
        EXPECT_EQ(cfgetospeed(&tio), c.speed) << c.what;
        // VSTART and VSTOP hold the characters that XON/XOFF flow control sends, set even when
        // that control is off.
        EXPECT_EQ(tio.c_cc[VSTART], 17) << c.what;
        EXPECT_EQ(tio.c_cc[VSTOP], 19) << c.what;
    }
}

}  // namespace
