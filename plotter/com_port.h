#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/serial_port.h"
#include "plotter/com_settings.h"
#include "plotter/com_types.h"
#include "plotter/generic_alg.h"

class TComThread;

// Raised by the port with a fixed text, mostly followed by the system's error number.
class EComPort : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TRxCharEvent = std::function<void(QObject* Sender, int InQue)>;

// One serial port "COM1".."COM8" (each mapped to a device by the user's settings), opened
// for transfers that may stay pending, with its settings applied while it is open and an
// event thread that turns the port's events into notifications.
class TComPort : public QObject {
    Q_OBJECT

public:
    explicit TComPort(QObject* AOwner = nullptr);
    ~TComPort() override;

    void Open();
    void Close();
    bool Connected() const { return FConnected; }
    int Handle() const { return FHandle; }

    // Results: the bytes transferred, or 0xFFFFFFFF for a transfer left pending.
    std::uint32_t Write(const void* Buffer, std::uint32_t Count, bool WaitFor);
    // A pending read fills Buffer when it is collected by WaitForLastIO: keep Buffer until then.
    std::uint32_t Read(void* Buffer, std::uint32_t Count, bool WaitFor);
    // One byte per character in the 8-bit code page of the plot files.
    std::uint32_t WriteString(const std::string& Str, bool WaitFor);
    // Str receives the characters read, one per byte; like Read, a pending read fills it
    // when collected.
    std::uint32_t ReadString(std::string& Str, std::uint32_t Count, bool WaitFor);

    bool PendingIO() const { return !Stack.IsEmpty(); }
    // The newest pending transfer's byte count once it has ended; 0xFFFFFFFE when none.
    std::uint32_t WaitForLastIO();
    void AbortAllIO();
    // The newest pending transfer as it runs, without waiting: whether it has ended (true when
    // nothing is pending), and the bytes it has moved so far.
    bool LastIOEnded() const;
    std::uint32_t LastIOTransferred() const;

    std::uint32_t InQue();
    std::uint32_t OutQue();
    bool HighCTS();
    bool HighDSR();
    bool HighRLSD();
    bool HighRing();
    void SetBreak(bool State);
    void SetDTR(bool State);
    void SetRTS(bool State);
    void SetXonXoff(bool State);

    void ShowPropForm();

    TBaudRate BaudRate() const { return FBaudRate; }
    TPortType Port() const { return FPort; }
    TParity& Parity() { return FParity; }
    TStopBits StopBits() const { return FStopBits; }
    TDataBits DataBits() const { return FDataBits; }
    bool DiscardNull() const { return FDiscardNull; }
    std::uint8_t EventChar() const { return FEventChar; }
    const TEvents& Events() const { return FEvents; }
    std::uint32_t WriteBufSize() const { return FWriteBufSize; }
    std::uint32_t ReadBufSize() const { return FReadBufSize; }
    TFlowControl& FlowControl() { return FFlowControl; }
    TComTimeouts& Timeouts() { return FTimeouts; }
    TSyncMethod SyncMethod() const { return FSyncMethod; }

    void SetBaudRate(TBaudRate Value);
    void SetPort(TPortType Value);
    void SetStopBits(TStopBits Value);
    void SetDataBits(TDataBits Value);
    void SetDiscardNull(bool Value);
    void SetEventChar(std::uint8_t Value);
    // Takes effect at the next Open.
    void SetEvents(const TEvents& Value) { FEvents = Value; }
    void SetWriteBufSize(std::uint32_t Value);
    void SetReadBufSize(std::uint32_t Value);
    void SetSyncMethod(TSyncMethod Value);

    TRxCharEvent OnRxChar;
    TNotifyEvent OnTxEmpty;
    TNotifyEvent OnBreak;
    TNotifyEvent OnRing;
    TNotifyEvent OnCTS;
    TNotifyEvent OnDSR;
    TNotifyEvent OnRLSD;
    TNotifyEvent OnRxFlag;
    TNotifyEvent OnError;
    TNotifyEvent OnOpen;
    TNotifyEvent OnClose;
    TNotifyEvent OnRx80Full;

    // The line settings as they go to the device.
    platform::serial::LineSettings DeviceControlBlock() const;

    // Each does nothing while the port is closed: the settings are applied at the next Open.
    void ApplyBuffers();
    void ApplyDCB();
    void ApplyTimeouts();

    // Calls the notification routine of one bit of the port's event mask, which calls its
    // handler when one is assigned; a value that is not one event's bit calls none. The event
    // thread and the hidden window route every event through here.
    void Notify(std::uint32_t MaskBit);

private:
    friend class TComThread;
    friend class TComWindow;
    struct TOverlapped;

    const TOverlapped* LastIO() const;
    void CreatePortHandle();
    void ClosePortHandle();
    void ApplySettings();
    TOverlapped* NewOverlapped(bool Reading);
    void FreeOverlapped(TOverlapped* Overlapped);
    std::uint32_t Transfer(TOverlapped* Overlapped, const void* Data, std::uint32_t Count, bool WaitFor,
                           const char* Failure);
    std::uint32_t ModemStatus();
    void Escape(platform::serial::Escape Function);
    std::string GetPortName() const;
    // The device and what befell it, in words, for the exception's text.
    std::string DeviceFailure(int error) const;
    [[noreturn]] void Raise(const char* text) const;
    void WindowMethod(int Msg, std::uintptr_t WParam);

    void DoRxChar();
    void DoTxEmpty();
    void DoBreak();
    void DoRing();
    void DoCTS();
    void DoDSR();
    void DoRxFlag();
    void DoRLSD();
    void DoError();
    void DoRx80Full();

    // Keeps each direction's transfers in order; outlives the event thread and every record.
    platform::serial::TransferQueue Transfers;
    std::unique_ptr<TComThread> EventThread;
    bool ThreadCreated = false;
    TStack Stack;
    int FHandle = -1;
    // The device opened last, named in messages.
    std::string FDevice;
    QObject* FWindow = nullptr;
    bool FConnected = false;
    TBaudRate FBaudRate = br9600;
    TPortType FPort = COM1;
    TStopBits FStopBits = sbOneStopBit;
    TDataBits FDataBits = dbEight;
    bool FDiscardNull = false;
    std::uint8_t FEventChar = 0;
    TEvents FEvents = TEvents().set();
    std::uint32_t FWriteBufSize = 1024;
    std::uint32_t FReadBufSize = 1024;
    TParity FParity{this};
    TComTimeouts FTimeouts{this};
    TFlowControl FFlowControl{this};
    TSyncMethod FSyncMethod = smSynchronize;
};
