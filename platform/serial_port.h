#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct termios;

// Serial ports over POSIX termios, poll and the modem ioctls, shaped the way the port
// component expects a desktop's communications interface: a failing call returns false
// and leaves the system's error number in errno for the caller's message.
namespace platform::serial {

// Communication events, with the bits of the desktop's event mask.
constexpr std::uint32_t kEvRxChar = 0x1;
constexpr std::uint32_t kEvRxFlag = 0x2;
constexpr std::uint32_t kEvTxEmpty = 0x4;
constexpr std::uint32_t kEvCts = 0x8;
constexpr std::uint32_t kEvDsr = 0x10;
constexpr std::uint32_t kEvRlsd = 0x20;
constexpr std::uint32_t kEvBreak = 0x40;
constexpr std::uint32_t kEvErr = 0x80;
constexpr std::uint32_t kEvRing = 0x100;
constexpr std::uint32_t kEvRx80Full = 0x400;

// Modem status bits.
constexpr std::uint32_t kCtsOn = 0x10;
constexpr std::uint32_t kDsrOn = 0x20;
constexpr std::uint32_t kRingOn = 0x40;
constexpr std::uint32_t kRlsdOn = 0x80;

// The device behind a port name "COM<n>": the user's setting SerialPorts/COM<n> in
// ~/.config/Pelk/CurveWorkshop.conf (for example /dev/ttyUSB0), else /dev/ttyS<n - 1>.
std::string DevicePath(const std::string& portName);

// Opens a device for reading and writing, for this process alone; -1 on failure.
int OpenDevice(const std::string& path);
void CloseDevice(int fd);

// The codes of a device control block, in the order of the port's own settings.
enum class Parity : std::uint8_t { None, Odd, Even, Mark, Space };
enum class StopBits : std::uint8_t { OneStopBit, One5StopBits, TwoStopBits };
enum class DtrControl : std::uint8_t { Disable, Enable, Handshake };
enum class RtsControl : std::uint8_t { Disable, Enable, Handshake, Toggle };

// What a device control block says about the line.
struct LineSettings {
    std::uint32_t baudRate = 9600;
    int byteSize = 8;
    Parity parity = Parity::None;
    bool checkParity = false;
    bool replaceErrors = false;
    std::uint8_t errorChar = 0;
    StopBits stopBits = StopBits::OneStopBit;
    bool outCtsFlow = false;
    bool outDsrFlow = false;
    DtrControl dtrControl = DtrControl::Disable;
    RtsControl rtsControl = RtsControl::Disable;
    bool outX = false;
    bool inX = false;
    std::uint16_t xonLim = 0;
    std::uint16_t xoffLim = 0;
    std::uint8_t xonChar = 17;
    std::uint8_t xoffChar = 19;
    std::uint8_t eventChar = 0;
};

// The terminal attributes of settings, on top of what the device had (raw, no timing by the
// line discipline). A speed outside the termios table leaves the speed for SetCustomSpeed.
void ToTermios(const LineSettings& settings, termios& tio);
bool ApplyLineSettings(int fd, const LineSettings& settings);
// The kernel sizes its own queues; the sizes are only checked.
bool SetupQueues(int fd, std::uint32_t readSize, std::uint32_t writeSize);

struct Timeouts {
    std::int32_t readInterval = -1;
    std::int32_t readTotalMultiplier = 0;
    std::int32_t readTotalConstant = 0;
    std::int32_t writeTotalMultiplier = 100;
    std::int32_t writeTotalConstant = 1000;
};

bool QueueCounts(int fd, std::uint32_t& input, std::uint32_t& output);
bool ModemStatus(int fd, std::uint32_t& bits);

enum class Escape {
    SetXoff = 1,
    SetXon = 2,
    SetRts = 3,
    ClrRts = 4,
    SetDtr = 5,
    ClrDtr = 6,
    SetBreak = 8,
    ClrBreak = 9
};
bool EscapeFunction(int fd, Escape function);

// Throws away what waits in the output and/or input queue.
bool Purge(int fd, bool output, bool input);

// A manual-reset event that poll can wait for.
class Signal {
public:
    Signal();
    ~Signal();
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Set();
    bool IsSet() const;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// What the transfers and the event watch of one open port share: the end of the latest
// transfer each way, which the next one waits for, and the count of bytes read off the line.
struct TransferQueue {
    std::shared_ptr<const Signal> lastEnded[2];
    // Held while bytes are read and counted, so that a look at the line sees both or neither.
    mutable std::mutex reading;
    std::uint64_t bytesRead = 0;
};

// One read or write of the port. The transfer owns its bytes: those to send are copied in,
// those received are kept until the owner collects them, so nothing of the caller's is
// touched once Start has returned. Transfers of one direction run one at a time in the order
// they were made; what cannot be done at once goes on in a thread of its own until it is
// done, timed out or cancelled; the destructor cancels and waits.
class Transfer {
public:
    enum class Kind { Read, Write };
    enum class Start { Done, Pending, Failed };

    // Queues the transfer behind the latest one of its kind; the queue must outlive it.
    Transfer(int fd, Kind kind, const Timeouts& timeouts, TransferQueue& queue);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // For a write, data holds count bytes to send; for a read it is not used.
    Start Begin(const void* data, std::uint32_t count, bool discardNull = false);
    // Waits until the transfer has ended; false (errno set) when it failed or was cancelled.
    bool Wait();
    void Cancel();
    bool Ended() const { return ended_->IsSet(); }
    // The bytes moved so far; may be asked while the transfer runs.
    std::uint32_t Transferred() const { return done_; }
    const std::vector<char>& Received() const { return bytes_; }

private:
    // Waits until the transfer before has ended; false when cancelled first.
    bool WaitForTurn();
    bool Step(bool mayWait);
    bool ReadStep(bool mayWait);
    bool WriteStep(bool mayWait);
    // Waits for the port (events) or the cancel signal until the deadline; false when it passed.
    bool WaitFor(short events, long long deadlineMs);

    int fd_;
    Kind kind_;
    Timeouts timeouts_;
    TransferQueue& queue_;
    std::shared_ptr<Signal> ended_ = std::make_shared<Signal>();
    std::shared_ptr<const Signal> before_;
    bool discardNull_ = false;
    std::vector<char> bytes_;
    std::uint32_t count_ = 0;
    std::atomic<std::uint32_t> done_ = 0;
    long long startMs_ = 0;
    long long lastByteMs_ = 0;
    int error_ = 0;
    Signal cancel_;
    std::thread worker_;
};

// Watches the port for the events of a mask, as a wait for a communication event does.
// Received characters count once per arrival, also while earlier ones wait unread; the
// modem lines and line errors are looked at on every tick, since a pseudo-terminal has none
// and a serial driver's notice of them cannot be waited for together with the stop signal.
class EventWaiter {
public:
    // The queue tells what the port's reads took off the line between two looks.
    EventWaiter(int fd, std::uint32_t readBufSize, const TransferQueue& queue);

    // The events of mask that occurred, or 0 when stop was set.
    std::uint32_t Wait(std::uint32_t mask, const Signal& stop);
    // A write has been queued: the next empty output queue is reported.
    void NoteWrite() { wrote_ = true; }

private:
    std::uint32_t Look();

    int fd_;
    std::uint32_t rx80Level_;
    const TransferQueue& queue_;
    std::uint64_t bytesRead_ = 0;
    std::uint32_t inQueue_ = 0;
    std::uint32_t outQueue_ = 0;
    std::uint32_t modem_ = 0;
    bool modemKnown_ = false;
    bool countersKnown_ = false;
    int breaks_ = 0;
    int errors_ = 0;
    std::atomic<bool> wrote_ = false;
};

}  // namespace platform::serial
