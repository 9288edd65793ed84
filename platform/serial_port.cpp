#include "platform/serial_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <utility>

#include "platform/serial_speed.h"

namespace platform::serial {
namespace {

// How often the event watch looks at the modem lines and queues.
constexpr int kTickMs = 20;
// How often a write looks whether its bytes have left the port.
constexpr int kDrainPollMs = 5;
constexpr std::uint32_t kMaxTimeout = std::numeric_limits<std::uint32_t>::max();

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

speed_t StandardSpeed(std::uint32_t baud) {
    switch (baud) {
        case 110:
            return B110;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

tcflag_t CharacterSize(int byteSize) {
    switch (byteSize) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

tcflag_t ParityFlags(Parity parity) {
    switch (parity) {
        case Parity::None:
            return 0;
        case Parity::Odd:
            return PARENB | PARODD;
        case Parity::Even:
            return PARENB;
        case Parity::Mark:
            return PARENB | CMSPAR | PARODD;
        case Parity::Space:
            return PARENB | CMSPAR;
    }
    return 0;
}

// A driver without modem lines (a pseudo-terminal) has no DTR or RTS to set.
bool SetLine(int fd, int line, bool on) {
    if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return true;
    return errno == ENOTTY || errno == EINVAL;
}

// Milliseconds a read or write of count bytes may take in all; -1 for no limit.
long long TotalTimeout(std::int32_t multiplier, std::int32_t constant, std::uint32_t count) {
    const auto m = static_cast<std::uint32_t>(multiplier);
    const auto c = static_cast<std::uint32_t>(constant);
    if (m == 0 && c == 0) return -1;
    return static_cast<long long>(m) * count + c;
}

// A device refuses a change that touches only what it cannot hold (a pseudo-terminal keeps
// eight data bits and no parity): the setting stands when the rest reads back as asked.
bool HoldsWhatItCan(int fd, const termios& wanted) {
    const int error = errno;
    termios now{};
    if (tcgetattr(fd, &now) != 0) return false;
    constexpr tcflag_t kCharacterFormat = CSIZE | PARENB | PARODD | CMSPAR;
    const bool holds = now.c_iflag == wanted.c_iflag && now.c_oflag == wanted.c_oflag &&
                       now.c_lflag == wanted.c_lflag &&
                       (now.c_cflag & ~kCharacterFormat) == (wanted.c_cflag & ~kCharacterFormat) &&
                       now.c_cc[VMIN] == wanted.c_cc[VMIN] && now.c_cc[VTIME] == wanted.c_cc[VTIME] &&
                       now.c_cc[VSTART] == wanted.c_cc[VSTART] && now.c_cc[VSTOP] == wanted.c_cc[VSTOP];
    errno = error;
    return holds;
}

// The driver's counts of breaks and of line errors (framing, overrun, parity).
bool ReadCounters(int fd, int& breaks, int& errors) {
    serial_icounter_struct counts{};
    if (ioctl(fd, TIOCGICOUNT, &counts) != 0) return false;
    breaks = counts.brk;
    errors = counts.frame + counts.overrun + counts.parity + counts.buf_overrun;
    return true;
}

}  // namespace

std::string DevicePath(const std::string& portName) {
    // The file the user edits by hand, named like the system's settings file; Qt's own
    // per-user INI file would be CurveWorkshop.ini.
    const QString file =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Pelk/CurveWorkshop.conf";
    QSettings settings(file, QSettings::IniFormat);
    const QString name = QString::fromStdString(portName);
    // Written by hand: "[serialports]" and "com1=" mean what they say, as on the desktop the
    // settings come from, which ignores case in both.
    for (const QString& section : settings.childGroups()) {
        if (section.compare("SerialPorts", Qt::CaseInsensitive) != 0) continue;
        settings.beginGroup(section);
        for (const QString& key : settings.childKeys())
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return settings.value(key).toString().toStdString();
        settings.endGroup();
    }
    return QString("/dev/ttyS%1").arg(name.mid(3).toInt() - 1).toStdString();
}

int OpenDevice(const std::string& path) {
    // Only a terminal is opened for writing: anything else named by mistake stays untouched.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return -1;
    if (!S_ISCHR(status.st_mode)) {
        errno = ENOTTY;
        return -1;
    }
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // The advisory lock also keeps out a program that holds the port already, and holds
    // for root, whom exclusive mode lets through.
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

void CloseDevice(int fd) {
    ioctl(fd, TIOCNXCL);
    close(fd);
}

void ToTermios(const LineSettings& settings, termios& tio) {
    tio.c_iflag =
        (settings.checkParity ? INPCK : 0) | (settings.outX ? IXON : 0) | (settings.inX ? IXOFF : 0);
    tio.c_oflag = 0;
    tio.c_lflag = 0;
    const bool rtsCts = settings.outCtsFlow || settings.rtsControl == RtsControl::Handshake;
    tio.c_cflag = CREAD | CLOCAL | CharacterSize(settings.byteSize) | ParityFlags(settings.parity) |
                  (settings.stopBits != StopBits::OneStopBit ? CSTOPB : 0) | (rtsCts ? CRTSCTS : 0);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    tio.c_cc[VSTART] = static_cast<cc_t>(settings.xonChar);
    tio.c_cc[VSTOP] = static_cast<cc_t>(settings.xoffChar);
    const speed_t speed = StandardSpeed(settings.baudRate);
    cfsetspeed(&tio, speed != B0 ? speed : B38400);
}

bool ApplyLineSettings(int fd, const LineSettings& settings) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    ToTermios(settings, tio);
    if (tcsetattr(fd, TCSANOW, &tio) != 0 && !HoldsWhatItCan(fd, tio)) return false;
    const bool rtsCts = (tio.c_cflag & CRTSCTS) != 0;
    const speed_t speed = StandardSpeed(settings.baudRate);
    if (speed == B0 && !SetCustomSpeed(fd, settings.baudRate)) return false;
    if (!SetLine(fd, TIOCM_DTR, settings.dtrControl != DtrControl::Disable)) return false;
    if (!rtsCts && settings.rtsControl != RtsControl::Toggle &&
        !SetLine(fd, TIOCM_RTS, settings.rtsControl == RtsControl::Enable))
        return false;
    return true;
}

bool SetupQueues(int fd, std::uint32_t readSize, std::uint32_t writeSize) {
    if (readSize == 0 || writeSize == 0) {
        errno = EINVAL;
        return false;
    }
    return fcntl(fd, F_GETFL) != -1;
}

bool QueueCounts(int fd, std::uint32_t& input, std::uint32_t& output) {
    int in = 0;
    int out = 0;
    if (ioctl(fd, FIONREAD, &in) != 0 || ioctl(fd, TIOCOUTQ, &out) != 0) return false;
    input = static_cast<std::uint32_t>(in);
    output = static_cast<std::uint32_t>(out);
    return true;
}

bool ModemStatus(int fd, std::uint32_t& bits) {
    int lines = 0;
    if (ioctl(fd, TIOCMGET, &lines) != 0) return false;
    bits = ((lines & TIOCM_CTS) ? kCtsOn : 0) | ((lines & TIOCM_DSR) ? kDsrOn : 0) |
           ((lines & TIOCM_RNG) ? kRingOn : 0) | ((lines & TIOCM_CD) ? kRlsdOn : 0);
    return true;
}

bool EscapeFunction(int fd, Escape function) {
    int line = 0;
    switch (function) {
        case Escape::SetXoff:
            return tcflow(fd, TCOOFF) == 0;
        case Escape::SetXon:
            return tcflow(fd, TCOON) == 0;
        case Escape::SetBreak:
            return ioctl(fd, TIOCSBRK) == 0;
        case Escape::ClrBreak:
            return ioctl(fd, TIOCCBRK) == 0;
        case Escape::SetRts:
        case Escape::ClrRts:
            line = TIOCM_RTS;
            break;
        case Escape::SetDtr:
        case Escape::ClrDtr:
            line = TIOCM_DTR;
            break;
    }
    const bool on = function == Escape::SetRts || function == Escape::SetDtr;
    return ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

bool Purge(int fd, bool output, bool input) {
    // With nothing waiting to leave there is nothing to throw away; on a pseudo-terminal,
    // whose queue always reads empty, flushing the output would reach into what the other
    // end has already received.
    std::uint32_t in = 0;
    std::uint32_t out = 0;
    if (output && QueueCounts(fd, in, out) && out == 0) output = false;
    if (!output && !input) return true;
    // A hung-up line has nothing left to throw away.
    return tcflush(fd, output && input ? TCIOFLUSH : output ? TCOFLUSH : TCIFLUSH) == 0 || errno == EIO;
}

Signal::Signal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Signal::~Signal() {
    if (fd_ >= 0) close(fd_);
}

void Signal::Set() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(fd_, &one, sizeof one);
}

bool Signal::IsSet() const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

Transfer::Transfer(int fd, Kind kind, const Timeouts& timeouts, TransferQueue& queue)
    : fd_(fd),
      kind_(kind),
      timeouts_(timeouts),
      queue_(queue),
      before_(std::exchange(queue.lastEnded[static_cast<int>(kind)], ended_)) {}

Transfer::~Transfer() {
    Cancel();
    if (worker_.joinable()) worker_.join();
    // One that never ran ends here, so the next one does not wait for it.
    ended_->Set();
}

Transfer::Start Transfer::Begin(const void* data, std::uint32_t count, bool discardNull) {
    count_ = count;
    discardNull_ = discardNull;
    if (kind_ == Kind::Write) {
        const auto* bytes = static_cast<const char*>(data);
        bytes_.assign(bytes, bytes + count);
    } else {
        bytes_.reserve(count);
    }
    const bool myTurn = before_ == nullptr || before_->IsSet();
    startMs_ = NowMs();
    if (myTurn && Step(false)) {
        ended_->Set();
        return error_ == 0 ? Start::Done : (errno = error_, Start::Failed);
    }
    worker_ = std::thread([this, myTurn] {
        // The timeouts count from when the transfer gets the line.
        if (myTurn || WaitForTurn()) {
            if (!myTurn) startMs_ = NowMs();
            while (!Step(true)) {
            }
        }
        ended_->Set();
    });
    return Start::Pending;
}

bool Transfer::Wait() {
    if (worker_.joinable()) worker_.join();
    errno = error_;
    return error_ == 0;
}

void Transfer::Cancel() { cancel_.Set(); }

bool Transfer::WaitForTurn() {
    pollfd fds[2] = {{before_->Fd(), POLLIN, 0}, {cancel_.Fd(), POLLIN, 0}};
    while (poll(fds, 2, -1) < 0) {
        if (errno != EINTR) {
            error_ = errno;
            return false;
        }
    }
    if (fds[1].revents != 0) {
        error_ = ECANCELED;
        return false;
    }
    return true;
}

bool Transfer::Step(bool mayWait) { return kind_ == Kind::Read ? ReadStep(mayWait) : WriteStep(mayWait); }

// Reads what has arrived; true when the read has ended. The timeouts work as the desktop's:
// interval "infinite" with no totals returns at once, with an "infinite" multiplier it waits
// up to the constant for the first byte; otherwise the total and the gap between bytes bound it.
bool Transfer::ReadStep(bool mayWait) {
    while (done_ < count_) {
        char chunk[512];
        const std::size_t want = std::min<std::size_t>(sizeof chunk, count_ - done_);
        ssize_t got = 0;
        {
            const std::lock_guard lock(queue_.reading);
            got = read(fd_, chunk, want);
            if (got > 0) queue_.bytesRead += static_cast<std::uint64_t>(got);
        }
        if (got < 0 && errno != EAGAIN && errno != EINTR) {
            error_ = errno;
            return true;
        }
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            if (discardNull_ && chunk[i] == '\0') continue;
            bytes_.push_back(chunk[i]);
        }
        done_ = static_cast<std::uint32_t>(bytes_.size());
        lastByteMs_ = NowMs();
    }
    if (done_ >= count_) return true;
    const auto interval = static_cast<std::uint32_t>(timeouts_.readInterval);
    const auto multiplier = static_cast<std::uint32_t>(timeouts_.readTotalMultiplier);
    const auto constant = static_cast<std::uint32_t>(timeouts_.readTotalConstant);
    const bool firstByteOnly =
        interval == kMaxTimeout && multiplier == kMaxTimeout && constant != kMaxTimeout;
    if (interval == kMaxTimeout && multiplier == 0 && constant == 0) return true;
    if (firstByteOnly && done_ > 0) return true;
    if (!mayWait) return false;

    long long deadline = -1;
    if (firstByteOnly) {
        deadline = startMs_ + constant;
    } else if (const long long total =
                   TotalTimeout(timeouts_.readTotalMultiplier, timeouts_.readTotalConstant, count_);
               total >= 0) {
        deadline = startMs_ + total;
    }
    if (!firstByteOnly && interval != 0 && interval != kMaxTimeout && done_ > 0) {
        const long long gapEnd = lastByteMs_ + interval;
        deadline = deadline < 0 ? gapEnd : std::min(deadline, gapEnd);
    }
    return !WaitFor(POLLIN, deadline);
}

bool Transfer::WriteStep(bool mayWait) {
    while (done_ < count_) {
        const std::uint32_t done = done_;
        const ssize_t put = write(fd_, bytes_.data() + done, count_ - done);
        if (put < 0 && errno != EAGAIN && errno != EINTR) {
            error_ = errno;
            return true;
        }
        if (put <= 0) break;
        done_ += static_cast<std::uint32_t>(put);
    }
    const long long total =
        TotalTimeout(timeouts_.writeTotalMultiplier, timeouts_.writeTotalConstant, count_);
    const long long deadline = total < 0 ? -1 : startMs_ + total;
    // A write that runs out of time has failed: the plotter did not take the plot.
    if (done_ < count_) {
        if (!mayWait || WaitFor(POLLOUT, deadline)) return false;
        if (error_ == 0) error_ = ETIMEDOUT;
        return true;
    }
    // A write ends when its bytes have left the port, not when the kernel has queued them:
    // closing the port throws away what is still queued.
    std::uint32_t in = 0;
    std::uint32_t out = 0;
    if (!QueueCounts(fd_, in, out) || out == 0) return true;
    if (!mayWait) return false;
    const long long now = NowMs();
    if (deadline >= 0 && now >= deadline) {
        error_ = ETIMEDOUT;
        return true;
    }
    const long long pause = deadline < 0 ? kDrainPollMs : std::min<long long>(kDrainPollMs, deadline - now);
    pollfd cancel{cancel_.Fd(), POLLIN, 0};
    if (poll(&cancel, 1, static_cast<int>(pause)) > 0) {
        error_ = ECANCELED;
        return true;
    }
    return false;
}

// True when the port is ready again; false when the deadline passed or the transfer was
// cancelled or the line hung up (error_ says which).
bool Transfer::WaitFor(short events, long long deadlineMs) {
    pollfd fds[2] = {{fd_, events, 0}, {cancel_.Fd(), POLLIN, 0}};
    const int timeout = deadlineMs < 0 ? -1 : static_cast<int>(std::max(0LL, deadlineMs - NowMs()));
    const int ready = poll(fds, 2, timeout);
    if (ready < 0) {
        if (errno == EINTR) return true;
        error_ = errno;
        return false;
    }
    if (fds[1].revents != 0) {
        error_ = ECANCELED;
        return false;
    }
    // A hung-up line stays readable with nothing to read (the step before has read what was
    // left): it ends the transfer instead of being polled again.
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        error_ = EIO;
        return false;
    }
    return ready > 0;
}

EventWaiter::EventWaiter(int fd, std::uint32_t readBufSize, const TransferQueue& queue)
    : fd_(fd), rx80Level_(std::max<std::uint32_t>(1, readBufSize / 10 * 8)), queue_(queue) {
    std::uint32_t out = 0;
    const std::lock_guard lock(queue_.reading);
    QueueCounts(fd_, inQueue_, out);
    bytesRead_ = queue_.bytesRead;
    modemKnown_ = ModemStatus(fd_, modem_);
    countersKnown_ = ReadCounters(fd_, breaks_, errors_);
}

std::uint32_t EventWaiter::Look() {
    std::uint32_t events = 0;
    std::uint32_t in = 0;
    std::uint32_t out = 0;
    std::unique_lock lock(queue_.reading);
    const bool counted = QueueCounts(fd_, in, out);
    const std::uint64_t taken = queue_.bytesRead - bytesRead_;
    bytesRead_ = queue_.bytesRead;
    lock.unlock();
    if (counted) {
        // Only new arrivals count: unread bytes were reported when they came. Bytes came when
        // more wait than before, less what the reads took in between.
        if (in > 0 && in + taken > inQueue_) events |= kEvRxChar;
        if (in >= rx80Level_ && inQueue_ < rx80Level_) events |= kEvRx80Full;
        if (out == 0 && (outQueue_ > 0 || wrote_.exchange(false))) events |= kEvTxEmpty;
        inQueue_ = in;
        outQueue_ = out;
    }
    std::uint32_t modem = 0;
    if (modemKnown_ && ModemStatus(fd_, modem)) {
        const std::uint32_t changed = modem ^ modem_;
        if (changed & kCtsOn) events |= kEvCts;
        if (changed & kDsrOn) events |= kEvDsr;
        if (changed & kRlsdOn) events |= kEvRlsd;
        if ((changed & modem) & kRingOn) events |= kEvRing;
        modem_ = modem;
    }
    int breaks = 0;
    int errors = 0;
    if (countersKnown_ && ReadCounters(fd_, breaks, errors)) {
        if (breaks != breaks_) events |= kEvBreak;
        if (errors != errors_) events |= kEvErr;
        breaks_ = breaks;
        errors_ = errors;
    }
    return events;
}

std::uint32_t EventWaiter::Wait(std::uint32_t mask, const Signal& stop) {
    for (;;) {
        if (const std::uint32_t events = Look() & mask; events != 0) return events;
        // While unread bytes wait, the port stays readable: only the tick tells of new ones.
        pollfd fds[2] = {{stop.Fd(), POLLIN, 0}, {fd_, POLLIN, 0}};
        const nfds_t count = inQueue_ == 0 ? 2 : 1;
        if (poll(fds, count, kTickMs) < 0 && errno != EINTR) return 0;
        if (fds[0].revents != 0) return 0;
        // A hung-up line stays "ready"; wait out the tick instead of spinning.
        if (count == 2 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            if (poll(fds, 1, kTickMs) != 0) return 0;
        }
    }
}

}  // namespace platform::serial
