/*
 * Drives one serial port through the platform's serial layer. Open makes the device handle and
 * applies buffers, line settings and timeouts. It then starts an event thread and a notification
 * window as configured, and Close takes these down after aborting transfers. Each read or write
 * runs as a TOverlapped record pushed on Stack, so a transfer left pending can later be waited
 * for, inspected or aborted, the most recent first. Failures become EComPort exceptions whose text
 * ends with a description of errno, which is why errno is saved and restored around the cleanup
 * before each raise.
 */
#include "plotter/com_port.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "editor/localization.h"
#include "model/globals.h"
#include "platform/dialogs.h"
#include "platform/hooks.h"
#include "platform/text_codec.h"
#include "plotter/com_thread.h"
#include "plotter/com_window.h"
#include "plotter/comm_settings_form.h"

namespace serial = platform::serial;

namespace {

// Returned by a transfer that is still running when the caller chose not to wait; its record stays
// on Stack for WaitForLastIO.
constexpr std::uint32_t kPending = 0xFFFFFFFF;
// Returned by WaitForLastIO when there is nothing to wait for.
constexpr std::uint32_t kNothingPending = 0xFFFFFFFE;

}  // namespace

std::string TComPort::DeviceFailure(int error) const {
    // FDevice is empty until a first Open, so the port name stands in for the device path then.
    const std::string device = FDevice.empty() ? GetPortName() : FDevice;
    switch (error) {
        case ENOENT:
            return device + " does not exist";
        case ENOTTY:
            return device + " is not a serial device";
        case EBUSY:
            return device + " is in use by another program";
        case EIO:
            return device + ": the device hung up";
        case ETIMEDOUT:
            return device + ": the device did not answer in time";
        case EBADF:
            // Names the port rather than the device, since the handle, not the device, is what is
            // missing.
            return GetPortName() + " is not open";
        default:
            return device + ": " + std::error_code(error, std::system_category()).message();
    }
}

// Reads errno at the moment of the throw, so callers must restore it after any cleanup that could
// change it.
void TComPort::Raise(const char* text) const { throw EComPort(text + DeviceFailure(errno)); }

// A transfer with where its received bytes go once it is collected.
struct TComPort::TOverlapped {
    TOverlapped(int fd, serial::Transfer::Kind kind, const serial::Timeouts& timeouts,
                serial::TransferQueue& queue)
        : Io(fd, kind, timeouts, queue) {}

    void Collect() const {
        const std::vector<char>& received = Io.Received();
        // Buffer must have room for every byte received, which is at most the Count the transfer
        // was started with.
        if (Buffer != nullptr && !received.empty()) std::memcpy(Buffer, received.data(), received.size());
        // The port's bytes are taken as Windows-1252 and handed to the caller as UTF-8.
        if (Str != nullptr) *Str = platform::Cp1252ToUtf8(std::string_view(received.data(), received.size()));
    }

    serial::Transfer Io;
    void* Buffer = nullptr;
    std::string* Str = nullptr;
};

TComPort::TComPort(QObject* AOwner) : QObject(AOwner) {}

TComPort::~TComPort() {
    try {
        Close();
    } catch (const EComPort&) {
        // Closing goes on regardless; nobody is left to tell.
    }
}

void TComPort::Open() {
    // Releases any handle from an earlier Open, so calling Open twice reopens the port.
    Close();
    CreatePortHandle();
    // Set before ApplySettings because every Apply step does nothing while the port is not
    // connected.
    FConnected = true;
    try {
        ApplySettings();
    } catch (const EComPort&) {
        // On a settings failure the handle is closed again and the port left unconnected, with
        // neither thread nor window created.
        ClosePortHandle();
        FConnected = false;
        throw;
    }
    if (FSyncMethod == smWindow) FWindow = new TComWindow(this);
    // Recorded so Close knows whether there is a thread to stop.
    ThreadCreated = FEvents.any();
    if (ThreadCreated) EventThread = std::make_unique<TComThread>(this);
    if (OnOpen) OnOpen(this);
}

void TComPort::Close() {
    if (!FConnected) return;
    // Pending transfers are cancelled while the handle and the event thread still exist.
    AbortAllIO();
    if (ThreadCreated) EventThread.reset();
    ClosePortHandle();
    FConnected = false;
    if (FSyncMethod == smWindow) {
        // A handler run by the window may be what closes the port.
        FWindow->deleteLater();
        FWindow = nullptr;
    }
    if (OnClose) OnClose(this);
}

// FPort counts from zero: port 0 is COM1, and port 3 is COM4.
std::string TComPort::GetPortName() const { return "COM" + std::to_string(FPort + 1); }

void TComPort::CreatePortHandle() {
    FDevice = serial::DevicePath(GetPortName());
    FHandle = serial::OpenDevice(FDevice);
    if (FHandle < 0) Raise("Unable to open com port: ");
}

void TComPort::ClosePortHandle() {
    // A handle of -1 means none, so closing twice is harmless.
    if (FHandle < 0) return;
    serial::CloseDevice(FHandle);
    FHandle = -1;
}

void TComPort::ApplySettings() {
    ApplyBuffers();
    ApplyDCB();
    ApplyTimeouts();
}

void TComPort::ApplyBuffers() {
    if (!FConnected) return;
    if (!serial::SetupQueues(FHandle, FReadBufSize, FWriteBufSize)) Raise("Unable to set com state: ");
}

// The ordinals of the port's settings are the control block's codes.
serial::LineSettings TComPort::DeviceControlBlock() const {
    serial::LineSettings dcb;
    dcb.baudRate = BaudRateValue(FBaudRate);
    // The data-bits ordinal counts from five bits: ordinal 0 gives 5 bits, and ordinal 3 gives 8.
    dcb.byteSize = FDataBits + 5;
    dcb.parity = static_cast<serial::Parity>(FParity.Bits());
    dcb.checkParity = FParity.Check();
    dcb.replaceErrors = FParity.Replace();
    // The error character is set only when errors are replaced; otherwise it keeps its default.
    if (FParity.Replace()) dcb.errorChar = FParity.ReplaceChar();
    dcb.stopBits = static_cast<serial::StopBits>(FStopBits);
    dcb.outCtsFlow = FFlowControl.OutCtsFlow();
    dcb.outDsrFlow = FFlowControl.OutDsrFlow();
    dcb.dtrControl = static_cast<serial::DtrControl>(FFlowControl.ControlDtr());
    dcb.rtsControl = static_cast<serial::RtsControl>(FFlowControl.ControlRts());
    dcb.outX = FFlowControl.XonXoffOut();
    dcb.inX = FFlowControl.XonXoffIn();
    // Both flow-control limits are a quarter of the read buffer, truncated to 16 bits: 4096 bytes
    // gives 1024.
    dcb.xonLim = static_cast<std::uint16_t>(FReadBufSize / 4);
    dcb.xoffLim = dcb.xonLim;
    dcb.xonChar = 17;
    dcb.xoffChar = 19;
    dcb.eventChar = FEventChar;
    return dcb;
}

void TComPort::ApplyDCB() {
    if (!FConnected) return;
    if (!serial::ApplyLineSettings(FHandle, DeviceControlBlock())) Raise("Unable to set com state: ");
}

// Every transfer takes the timeouts as they are when it starts; the device is only asked
// whether it is still there.
void TComPort::ApplyTimeouts() {
    if (!FConnected) return;
    std::uint32_t in = 0;
    std::uint32_t out = 0;
    if (!serial::QueueCounts(FHandle, in, out)) Raise("Unable to set com state: ");
}

TComPort::TOverlapped* TComPort::NewOverlapped(bool Reading) {
    // The timeouts are copied now, so a later change to FTimeouts does not affect this transfer.
    const serial::Timeouts timeouts{FTimeouts.ReadInterval(), FTimeouts.ReadTotalMultiplier(),
                                    FTimeouts.ReadTotalConstant(), FTimeouts.WriteTotalMultiplier(),
                                    FTimeouts.WriteTotalConstant()};
    // The record is owned by the caller until it is passed to FreeOverlapped.
    return new TOverlapped(FHandle, Reading ? serial::Transfer::Kind::Read : serial::Transfer::Kind::Write,
                           timeouts, Transfers);
}

// Cancels what is still running and waits for it before the record goes.
void TComPort::FreeOverlapped(TOverlapped* Overlapped) { delete Overlapped; }

std::uint32_t TComPort::Transfer(TOverlapped* Overlapped, const void* Data, std::uint32_t Count, bool WaitFor,
                                 const char* Failure) {
    // Pushed before starting, so a transfer that stays pending can be found by WaitForLastIO,
    // LastIO and AbortAllIO.
    Stack.Push(Overlapped);
    const serial::Transfer::Start start = Overlapped->Io.Begin(Data, Count, FDiscardNull);
    // Saved at once, since the calls that follow may change errno before Raise reads it.
    const int error = errno;
    // Only writes pass data; reads pass null, so this tells the event thread about writes alone.
    if (EventThread && Data != nullptr) EventThread->NoteWrite();
    if (start == serial::Transfer::Start::Pending) return WaitFor ? WaitForLastIO() : kPending;
    Stack.Pop();
    // Read before the record is freed, which destroys the count.
    const std::uint32_t bytes = Overlapped->Io.Transferred();
    // Received bytes reach the caller only when the transfer finished at once and successfully.
    if (start == serial::Transfer::Start::Done) Overlapped->Collect();
    FreeOverlapped(Overlapped);
    errno = error;
    if (start == serial::Transfer::Start::Failed) Raise(Failure);
    return bytes;
}

std::uint32_t TComPort::Write(const void* Buffer, std::uint32_t Count, bool WaitFor) {
    return Transfer(NewOverlapped(false), Buffer, Count, WaitFor, "Operation failed: ");
}

std::uint32_t TComPort::WriteString(const std::string& Str, bool WaitFor) {
    // Converted to Windows-1252, so the count passed on is in converted bytes, not UTF-8 bytes.
    const std::string bytes = platform::Utf8ToCp1252(Str);
    return Transfer(NewOverlapped(false), bytes.data(), static_cast<std::uint32_t>(bytes.size()), WaitFor,
                    "Operation failed: ");
}

std::uint32_t TComPort::Read(void* Buffer, std::uint32_t Count, bool WaitFor) {
    TOverlapped* overlapped = NewOverlapped(true);
    overlapped->Buffer = Buffer;
    // A null data pointer is what makes this a read; the bytes arrive in Buffer through Collect.
    return Transfer(overlapped, nullptr, Count, WaitFor, "Operation failed: ");
}

std::uint32_t TComPort::ReadString(std::string& Str, std::uint32_t Count, bool WaitFor) {
    TOverlapped* overlapped = NewOverlapped(true);
    overlapped->Str = &Str;
    // Str is replaced by what was received, up to Count bytes, converted to UTF-8.
    return Transfer(overlapped, nullptr, Count, WaitFor, "Operation aborted: ");
}

std::uint32_t TComPort::WaitForLastIO() {
    if (!PendingIO()) return kNothingPending;
    // Only the most recent transfer is waited for; older pending ones stay on Stack.
    auto* overlapped = static_cast<TOverlapped*>(Stack.Pop());
    const bool ok = overlapped->Io.Wait();
    const int error = errno;
    const std::uint32_t bytes = overlapped->Io.Transferred();
    // A failed wait collects nothing, so the caller's buffer or string is left as it was.
    if (ok) overlapped->Collect();
    FreeOverlapped(overlapped);
    errno = error;
    if (!ok) Raise("Operation failed: ");
    return bytes;
}

const TComPort::TOverlapped* TComPort::LastIO() const {
    return PendingIO() ? static_cast<const TOverlapped*>(Stack.Top->Data) : nullptr;
}

// True when nothing is pending.
bool TComPort::LastIOEnded() const { return LastIO() == nullptr || LastIO()->Io.Ended(); }

// Zero when nothing is pending.
std::uint32_t TComPort::LastIOTransferred() const { return LastIO() ? LastIO()->Io.Transferred() : 0; }

void TComPort::AbortAllIO() {
    if (!PendingIO()) return;
    // Both directions are purged before the records are freed.
    const bool purged = serial::Purge(FHandle, true, true);
    const int error = errno;
    while (!Stack.IsEmpty()) FreeOverlapped(static_cast<TOverlapped*>(Stack.Pop()));
    errno = error;
    if (!purged) Raise("Cannot abort operation: ");
}

std::uint32_t TComPort::InQue() {
    std::uint32_t in = 0;
    std::uint32_t out = 0;
    // The same queue query serves InQue and OutQue, and each keeps one of its counts.
    if (!serial::QueueCounts(FHandle, in, out)) Raise("Unable to read com status: ");
    return in;
}

std::uint32_t TComPort::OutQue() {
    std::uint32_t in = 0;
    std::uint32_t out = 0;
    if (!serial::QueueCounts(FHandle, in, out)) Raise("Unable to read com status: ");
    return out;
}

std::uint32_t TComPort::ModemStatus() {
    std::uint32_t bits = 0;
    if (!serial::ModemStatus(FHandle, bits)) Raise("Unable to read com status: ");
    return bits;
}

// Each signal test asks the device for the modem status afresh, so it may raise.
bool TComPort::HighCTS() { return (ModemStatus() & serial::kCtsOn) != 0; }
bool TComPort::HighDSR() { return (ModemStatus() & serial::kDsrOn) != 0; }
bool TComPort::HighRing() { return (ModemStatus() & serial::kRingOn) != 0; }
bool TComPort::HighRLSD() { return (ModemStatus() & serial::kRlsdOn) != 0; }

void TComPort::Escape(serial::Escape Function) {
    if (!serial::EscapeFunction(FHandle, Function)) Raise("Unable to set signal: ");
}

void TComPort::SetBreak(bool State) { Escape(State ? serial::Escape::SetBreak : serial::Escape::ClrBreak); }
void TComPort::SetDTR(bool State) { Escape(State ? serial::Escape::SetDtr : serial::Escape::ClrDtr); }
void TComPort::SetRTS(bool State) { Escape(State ? serial::Escape::SetRts : serial::Escape::ClrRts); }
// Sending true asks the device to act as if XON was received, and false as if XOFF was.
void TComPort::SetXonXoff(bool State) { Escape(State ? serial::Escape::SetXon : serial::Escape::SetXoff); }

void TComPort::ShowPropForm() {
    TCommFrm CommFrm;
    LocalizeComponent(CommFrm, Language);
    CommFrm.LoadFrom(*this);
    // The settings reach the port only when the form is closed with OK.
    if (platform::ExecModal(CommFrm) == platform::mrOk) CommFrm.WriteTo(*this);
}

void TComPort::SetBaudRate(TBaudRate Value) {
    // Each setter returns early on an unchanged value, avoiding a needless reconfiguration. While
    // the port is closed the Apply step does nothing, and the value is applied at the next Open.
    if (FBaudRate == Value) return;
    FBaudRate = Value;
    ApplyDCB();
}

void TComPort::SetPort(TPortType Value) {
    if (FPort == Value) return;
    FPort = Value;
    // The handle belongs to the old device, so an open port is reopened on the new one.
    if (FConnected) {
        Close();
        Open();
    }
}

void TComPort::SetStopBits(TStopBits Value) {
    if (FStopBits == Value) return;
    FStopBits = Value;
    ApplyDCB();
}

void TComPort::SetDataBits(TDataBits Value) {
    if (FDataBits == Value) return;
    FDataBits = Value;
    ApplyDCB();
}

void TComPort::SetDiscardNull(bool Value) {
    if (FDiscardNull == Value) return;
    FDiscardNull = Value;
    ApplyDCB();
}

void TComPort::SetEventChar(std::uint8_t Value) {
    if (FEventChar == Value) return;
    FEventChar = Value;
    ApplyDCB();
}

void TComPort::SetWriteBufSize(std::uint32_t Value) {
    if (FWriteBufSize == Value) return;
    FWriteBufSize = Value;
    ApplyBuffers();
}

void TComPort::SetReadBufSize(std::uint32_t Value) {
    if (FReadBufSize == Value) return;
    FReadBufSize = Value;
    ApplyBuffers();
}

void TComPort::SetSyncMethod(TSyncMethod Value) {
    if (FSyncMethod == Value) return;
    // Open and Close create and delete the window according to FSyncMethod, so changing it while
    // open would leave them mismatched.
    if (FConnected) throw EComPort("Cannot set SyncMethod while connected");
    FSyncMethod = Value;
}

void TComPort::Notify(std::uint32_t MaskBit) {
    // Handles one mask bit per call; a value with several bits set, or an unknown bit, is ignored.
    switch (MaskBit) {
        case serial::kEvRxChar:
            DoRxChar();
            break;
        case serial::kEvTxEmpty:
            DoTxEmpty();
            break;
        case serial::kEvBreak:
            DoBreak();
            break;
        case serial::kEvRing:
            DoRing();
            break;
        case serial::kEvCts:
            DoCTS();
            break;
        case serial::kEvDsr:
            DoDSR();
            break;
        case serial::kEvRxFlag:
            DoRxFlag();
            break;
        case serial::kEvRlsd:
            DoRLSD();
            break;
        case serial::kEvErr:
            DoError();
            break;
        case serial::kEvRx80Full:
            DoRx80Full();
            break;
        default:
            break;
    }
}

void TComPort::WindowMethod(int Msg, std::uintptr_t WParam) {
    // WParam carries the single event mask bit for Notify.
    if (Msg == TComMessage::kMessage) Notify(static_cast<std::uint32_t>(WParam));
}

void TComPort::DoRxChar() {
    // The handler gets the number of bytes waiting in the input queue at this moment; reading it
    // may raise.
    if (OnRxChar) OnRxChar(this, static_cast<int>(InQue()));
}
void TComPort::DoTxEmpty() {
    if (OnTxEmpty) OnTxEmpty(this);
}
void TComPort::DoBreak() {
    if (OnBreak) OnBreak(this);
}
void TComPort::DoRing() {
    if (OnRing) OnRing(this);
}
void TComPort::DoCTS() {
    if (OnCTS) OnCTS(this);
}
void TComPort::DoDSR() {
    if (OnDSR) OnDSR(this);
}
void TComPort::DoRxFlag() {
    if (OnRxFlag) OnRxFlag(this);
}
void TComPort::DoRLSD() {
    if (OnRLSD) OnRLSD(this);
}
void TComPort::DoError() {
    if (OnError) OnError(this);
}
void TComPort::DoRx80Full() {
    if (OnRx80Full) OnRx80Full(this);
}
