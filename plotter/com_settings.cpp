/*
 * Setters of the timeout, flow-control and parity groups. Each goes through a Store that writes
 * the field only when the value changes. It then has the owning port reapply the group: timeouts
 * through ApplyTimeouts, flow control and parity through ApplyDCB, which do nothing while the port
 * is closed.
 */
#include "plotter/com_settings.h"

#include "plotter/com_port.h"

// An equal value returns before the port is touched, so repeating a setting never reapplies it;
// ComPort is dereferenced without a check.
void TComTimeouts::Store(std::int32_t& field, std::int32_t value) {
    if (field == value) return;
    field = value;
    ComPort->ApplyTimeouts();
}

void TComTimeouts::SetReadInterval(std::int32_t Value) { Store(FReadInterval, Value); }
void TComTimeouts::SetReadTotalMultiplier(std::int32_t Value) { Store(FReadTotalM, Value); }
void TComTimeouts::SetReadTotalConstant(std::int32_t Value) { Store(FReadTotalC, Value); }
void TComTimeouts::SetWriteTotalMultiplier(std::int32_t Value) { Store(FWriteTotalM, Value); }
void TComTimeouts::SetWriteTotalConstant(std::int32_t Value) { Store(FWriteTotalC, Value); }

template <typename T>
void TFlowControl::Store(T& field, T value) {
    if (field == value) return;
    field = value;
    ComPort->ApplyDCB();
}

void TFlowControl::SetOutCtsFlow(bool Value) { Store(FOutCtsFlow, Value); }
void TFlowControl::SetOutDsrFlow(bool Value) { Store(FOutDsrFlow, Value); }
void TFlowControl::SetControlDtr(TDtrFlowControl Value) { Store(FControlDtr, Value); }
void TFlowControl::SetControlRts(TRtsFlowControl Value) { Store(FControlRts, Value); }
void TFlowControl::SetXonXoffOut(bool Value) { Store(FXonXoffOut, Value); }
void TFlowControl::SetXonXoffIn(bool Value) { Store(FXonXoffIn, Value); }

// The same rule as for flow control; the header's StoreBits is the way around it.
template <typename T>
void TParity::Store(T& field, T value) {
    if (field == value) return;
    field = value;
    ComPort->ApplyDCB();
}

void TParity::SetBits(TParityBits Value) { Store(FBits, Value); }
void TParity::SetCheck(bool Value) { Store(FCheck, Value); }
void TParity::SetReplace(bool Value) { Store(FReplace, Value); }
void TParity::SetReplaceChar(std::uint8_t Value) { Store(FReplaceChar, Value); }
