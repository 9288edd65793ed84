#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <string>

#include "plotter/com_port.h"
#include "support/serial_ports_file.h"

// The master side of a pseudo-terminal, standing in for the plotter at the other end of the
// line; its slave is the device of "COM1".
class PtyPeer {
public:
    PtyPeer() : master_(posix_openpt(O_RDWR | O_NOCTTY)) {
        grantpt(master_);
        unlockpt(master_);
        path_ = ptsname(master_);
    }
    ~PtyPeer() { Hangup(); }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& Path() const { return path_; }

    void Send(const std::string& bytes) const {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // What has arrived once count bytes are there, or after a few seconds.
    std::string Receive(std::size_t count) const {
        std::string received;
        QElapsedTimer clock;
        clock.start();
        while (received.size() < count && clock.elapsed() < 5000) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(master_, chunk, sizeof chunk);
            if (got > 0) received.append(chunk, static_cast<std::size_t>(got));
        }
        return received;
    }

    // The plotter goes away: writes to the line fail from now on.
    void Hangup() {
        if (master_ >= 0) close(master_);
        master_ = -1;
    }

    // True when nothing more arrives within a short look (a closed line counts as quiet).
    bool Quiet() const {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 100) == 0 || !(p.revents & POLLIN)) return true;
        char byte = 0;
        return read(master_, &byte, 1) <= 0;
    }

private:
    int master_;
    std::string path_;
};

// The plotter holds the line with XOFF as soon as the port opens (the port must have Xon/Xoff
// output flow control on): nothing more leaves it.
inline void HoldWithXoff(TComPort& port, const PtyPeer& peer) {
    port.OnOpen = [&peer](QObject* sender) {
        peer.Send("\x13");
        const int line = static_cast<TComPort*>(sender)->Handle();
        QElapsedTimer clock;
        clock.start();
        pollfd p{line, POLLOUT, 0};
        while (poll(&p, 1, 0) > 0 && clock.elapsed() < 5000) usleep(1000);
    };
}

// Processes events until done() holds or a few seconds have passed.
inline bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Processes events for a while, for things that must not happen.
inline void Idle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Points the port names at test devices through the user's settings file while it lives:
// COM1 is the peer's line, COM2 a device that does not exist.
class TestPortNames {
public:
    TestPortNames() {
        file.Write("COM1=" + peer.Path() + "\nCOM2=" + folder.filePath("no-such-tty").toStdString() + "\n");
    }

    QTemporaryDir folder;
    PtyPeer peer;
    SerialPortsFile file;
};

class PortTest : public ::testing::Test {
protected:
    TestPortNames ports_;
    QTemporaryDir& folder_ = ports_.folder;
    PtyPeer& peer_ = ports_.peer;
};
