#include "engine/remembered_trig.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

enum class Trig : std::uint16_t { none, sin, cos, tan };

// The 80 bits of an angle: its significand and its sign with the exponent.
struct Angle {
    std::uint64_t significand = 0;
    std::uint16_t exponent = 0;
    Trig trig = Trig::none;

    bool operator==(const Angle&) const = default;
};

Angle AngleOf(Extended x, Trig trig) {
    Angle angle;
    std::memcpy(&angle.significand, &x, sizeof angle.significand);
    std::memcpy(&angle.exponent, reinterpret_cast<const char*>(&x) + sizeof angle.significand,
                sizeof angle.exponent);
    angle.trig = trig;
    return angle;
}

// Only normal numbers are kept: at them the routines raise no failure a look-up would hide.
// Zero, denormals, infinities, NaNs and the x87's unnormals are computed every time.
bool Normal(const Angle& angle) {
    const unsigned biased = angle.exponent & 0x7fffU;
    return biased != 0 && biased != 0x7fffU && (angle.significand >> 63) == 1;
}

constexpr int kSlotBits = 13;

struct Slot {
    Angle angle;
    Extended value = 0;
};

using Slots = std::array<Slot, std::size_t{1} << kSlotBits>;

std::size_t SlotOf(const Angle& angle) {
    std::uint64_t h = angle.significand ^ (std::uint64_t{angle.exponent} << 48) ^
                      static_cast<std::uint64_t>(angle.trig);
    h ^= h >> 31;
    h *= 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h >> (64 - kSlotBits));
}

template <Extended (*Compute)(Extended)>
Extended Remembered(Extended x, Trig trig) {
    const Angle angle = AngleOf(x, trig);
    if (!Normal(angle)) return Compute(x);
    // One table per thread: the views sample on the window's thread, tests may run others.
    thread_local std::unique_ptr<Slots> slots;
    if (!slots) slots = std::make_unique<Slots>();
    Slot& slot = (*slots)[SlotOf(angle)];
    if (!(slot.angle == angle)) slot = {angle, Compute(x)};
    return slot.value;
}

Extended Sin(Extended x) { return std::sin(x); }
Extended Cos(Extended x) { return std::cos(x); }
Extended Tan(Extended x) { return std::tan(x); }

}  // namespace

Extended RememberedSin(Extended x) { return Remembered<Sin>(x, Trig::sin); }
Extended RememberedCos(Extended x) { return Remembered<Cos>(x, Trig::cos); }
Extended RememberedTan(Extended x) { return Remembered<Tan>(x, Trig::tan); }
