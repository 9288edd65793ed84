#pragma once

#include <bitset>
#include <cstdint>

// Settings of a serial port; ordinals from 0 as the port's settings carry them.

// Index into the speeds of BaudRateValue.
enum TBaudRate : std::uint8_t {
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br38400,
    br56000,
    br57600,
    br115200
};
enum TPortType : std::uint8_t { COM1, COM2, COM3, COM4, COM5, COM6, COM7, COM8 };
enum TStopBits : std::uint8_t { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
// Character size = ordinal + 5 bits.
enum TDataBits : std::uint8_t { dbFive, dbSix, dbSeven, dbEight };
enum TParityBits : std::uint8_t { prNone, prOdd, prEven, prMark, prSpace };
enum TDtrFlowControl : std::uint8_t { dtrDisable, dtrEnable, dtrHandshake };
enum TRtsFlowControl : std::uint8_t { rtsDisable, rtsEnable, rtsHandshake, rtsToggle };
enum TEvent : std::uint8_t {
    evRxChar,
    evTxEmpty,
    evRxFlag,
    evRing,
    evBreak,
    evCTS,
    evDSR,
    evError,
    evRLSD,
    evRx80Full
};
// How events reach the handlers: on the user-interface thread, through the port's hidden
// window, or on the event thread itself.
enum TSyncMethod : std::uint8_t { smSynchronize, smWindow, smNone };

// A set of TEvent, indexed by the event.
using TEvents = std::bitset<10>;

constexpr std::uint32_t kBaudRates[] = {110,   300,   600,   1200,  2400,  4800,  9600,
                                        14400, 19200, 38400, 56000, 57600, 115200};

constexpr std::uint32_t BaudRateValue(TBaudRate rate) { return kBaudRates[rate]; }

// One row of the event table: the event and its bit in the port's event mask. The rows stand
// in the order in which events are delivered.
struct TEventRow {
    TEvent Event;
    std::uint32_t MaskBit;
};

constexpr TEventRow kEventTable[] = {
    {evRxChar, 0x1}, {evTxEmpty, 0x4}, {evBreak, 0x40}, {evRing, 0x100}, {evCTS, 0x8},
    {evDSR, 0x10},   {evRxFlag, 0x2},  {evRLSD, 0x20},  {evError, 0x80}, {evRx80Full, 0x400},
};
