/*
 * Three setting groups of a port, each holding plain values with defaults and a public back
 * pointer to its port. Getters read the fields; setters change one field and, on a real change,
 * have the port reapply the group, so a change on an open port reaches the device at once.
 * AssignTo copies the whole group by plain assignment.
 */
#pragma once

#include <cstdint>

#include "plotter/com_types.h"

class TComPort;

// The port's timeouts in milliseconds (the multipliers per byte). With the defaults a read
// returns at once with what is buffered and a write of n bytes may take 100 × n + 1000 ms.
class TComTimeouts {
public:
    // The port is stored without a check; TComPort passes itself to each of its three groups.
    explicit TComTimeouts(TComPort* port) : ComPort(port) {}

    // Copies every field, the port reference too; no setter runs.
    void AssignTo(TComTimeouts& Dest) const { Dest = *this; }

    std::int32_t ReadInterval() const { return FReadInterval; }
    std::int32_t ReadTotalMultiplier() const { return FReadTotalM; }
    std::int32_t ReadTotalConstant() const { return FReadTotalC; }
    std::int32_t WriteTotalMultiplier() const { return FWriteTotalM; }
    std::int32_t WriteTotalConstant() const { return FWriteTotalC; }
    void SetReadInterval(std::int32_t Value);
    void SetReadTotalMultiplier(std::int32_t Value);
    void SetReadTotalConstant(std::int32_t Value);
    void SetWriteTotalMultiplier(std::int32_t Value);
    void SetWriteTotalConstant(std::int32_t Value);

    // Every setter calls through it, so it has to point at a live port whenever one runs.
    TComPort* ComPort;

private:
    void Store(std::int32_t& field, std::int32_t value);

    std::int32_t FReadInterval = -1;
    std::int32_t FReadTotalM = 0;
    std::int32_t FReadTotalC = 0;
    // With these defaults a write of 50 bytes may take 100 × 50 + 1000 = 6000 ms.
    std::int32_t FWriteTotalM = 100;
    std::int32_t FWriteTotalC = 1000;
};

// Flow-control choices of the line settings, all off by default; any changed one reapplies them
// through ApplyDCB.
class TFlowControl {
public:
    explicit TFlowControl(TComPort* port) : ComPort(port) {}

    // Dest takes ComPort too, so its later setters reapply this group's port.
    void AssignTo(TFlowControl& Dest) const { Dest = *this; }

    bool OutCtsFlow() const { return FOutCtsFlow; }
    bool OutDsrFlow() const { return FOutDsrFlow; }
    TDtrFlowControl ControlDtr() const { return FControlDtr; }
    TRtsFlowControl ControlRts() const { return FControlRts; }
    bool XonXoffOut() const { return FXonXoffOut; }
    bool XonXoffIn() const { return FXonXoffIn; }
    void SetOutCtsFlow(bool Value);
    void SetOutDsrFlow(bool Value);
    void SetControlDtr(TDtrFlowControl Value);
    void SetControlRts(TRtsFlowControl Value);
    void SetXonXoffOut(bool Value);
    void SetXonXoffIn(bool Value);

    TComPort* ComPort;

private:
    template <typename T>
    void Store(T& field, T value);

    bool FOutCtsFlow = false;
    bool FOutDsrFlow = false;
    TDtrFlowControl FControlDtr = dtrDisable;
    TRtsFlowControl FControlRts = rtsDisable;
    bool FXonXoffOut = false;
    bool FXonXoffIn = false;
};

// Parity choices of the line settings, applied like flow control through ApplyDCB; StoreBits
// changes a field without that.
class TParity {
public:
    explicit TParity(TComPort* port) : ComPort(port) {}

    void AssignTo(TParity& Dest) const { Dest = *this; }

    TParityBits Bits() const { return FBits; }
    bool Check() const { return FCheck; }
    bool Replace() const { return FReplace; }
    std::uint8_t ReplaceChar() const { return FReplaceChar; }
    void SetBits(TParityBits Value);
    void SetCheck(bool Value);
    void SetReplace(bool Value);
    void SetReplaceChar(std::uint8_t Value);
    // Changes the parity without applying it to an open port.
    void StoreBits(TParityBits Value) { FBits = Value; }

    TComPort* ComPort;

private:
    template <typename T>
    void Store(T& field, T value);

    TParityBits FBits = prNone;
    bool FCheck = false;
    bool FReplace = false;
    std::uint8_t FReplaceChar = 0;
};
