#pragma once

#include <array>
#include <cstdint>

#include "platform/extended.h"

// The kind of a code record.
enum class Tcalccase : std::uint8_t { stop, number, variable, moperator, mfunction };

// One record of compiled postfix code.
struct umk {
    Extended wert;  // the value of a number
    Tcalccase calccase;
    std::uint16_t algeb;  // 10 x parenthesis depth + weight; 0 for operands
    std::int16_t nr;      // variable index, operator code, function number, or 0 - native index
};

inline constexpr int CodeRecordCount = 500;

// Compiled code: records 1..n of the term in postfix order, then a stop record. Record k
// lives at element k - 1, so n is at most 499 and the stop record always fits.
using TReverse = std::array<umk, CodeRecordCount>;
using TReversePtr = TReverse*;
