/*
 * Formats numbers and cursor positions for the read-out labels. ReadCursor converts a world
 * position as the grid type shows it: decibel values, a polar radius and angle, or plain x and y.
 * It stores the result in the shared ReadoutX and ReadoutY, then builds the label texts through
 * ReadoutNumber. Because the globals persist between calls, a later invalid position can still
 * show the last stored y.
 */
#include "shell/readout_format.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "model/globals.h"
#include "shell/pref_form.h"

Extended ReadoutX = 0;
Extended ReadoutY = 0;

namespace {

std::string ToChars(Extended v, std::chars_format format, int precision) {
    char buffer[64];
    // to_chars writes no terminator; result.ptr marks the end of what it wrote.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
    return std::string(buffer, result.ptr);
}

// " 1.23E+0004": to_chars writes at least two exponent digits; the read-out has four.
std::string Scientific(Extended v) {
    // The sign is added separately, so the magnitude is formatted. Precision 2 gives three
    // significant digits: 12345 becomes "1.23e+04".
    const std::string text = ToChars(std::fabs(v), std::chars_format::scientific, 2);
    const auto e = text.find('e');
    // Skips the 'e' and the sign. The digits "04" are then padded to "0004".
    std::string exponent = text.substr(e + 2);
    exponent.insert(0, exponent.size() < 4 ? 4 - exponent.size() : 0, '0');
    return (v < 0 ? "-" : " ") + text.substr(0, e) + "E" + text[e + 1] + exponent;
}

// For example, a value of 100 gives 40 dB.
Extended Decibel(Extended v) { return 20 * std::log10(v); }

}  // namespace

std::string ReadoutNumber(Extended v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    const Extended magnitude = std::fabs(v);
    // Zero has magnitude 0, below 0.0001, so it is shown in scientific form.
    if (magnitude > 10000 || magnitude < 0.0001L) return Scientific(v);
    return ToChars(v, std::chars_format::fixed, 5);
}

CursorReadout ReadCursor(TGridtype grid, const TWorldPoint& position, const AngleUnit& angleUnit) {
    CursorReadout readout;
    const Extended x = position.x;
    const Extended y = position.y;
    const TGridTypeRow& type = GridTypeRow(grid);
    // A decibel axis stores its read-out whether the position is valid or not.
    if (type.x == TAxisScale::decibel || type.y == TAxisScale::decibel) {
        ReadoutX = type.x == TAxisScale::decibel ? Decibel(x) : x;
        ReadoutY = type.y == TAxisScale::decibel ? Decibel(y) : y;
    } else {
        if (type.polar) {
            const Extended r = std::sqrt(x * x + y * y);
            Extended phi = std::atan2(y, x);
            // atan2 returns an angle in (-π, π]; adding 2π moves negative angles into [0, 2π)
            // before the unit factor is applied.
            if (phi < 0) phi += 2 * std::numbers::pi_v<Extended>;
            phi *= angleUnit.factor;
            readout.polar = "(" + ReadoutNumber(r) + ", " + ReadoutNumber(phi) + angleUnit.text + ")" +
                            std::string(24, ' ');
        }
        if (position.valid) {
            ReadoutX = x;
            ReadoutY = y;
        }
    }
    readout.position = (position.valid ? "(" + ReadoutNumber(ReadoutX) : std::string("(NAN")) + XUnitText +
                       ", " + ReadoutNumber(ReadoutY) + YUnitText + ")" + std::string(5, ' ');
    return readout;
}

AngleUnit ReadoutAngleUnit() {
    if (PrefForm) return {PrefForm->Degreefactor(), PrefForm->RadDegString};
    return {180 / std::numbers::pi_v<Extended>, "°"};
}
