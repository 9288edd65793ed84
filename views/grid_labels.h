#pragma once

#include <string>

#include "platform/extended.h"

// Label texts of the grid, independent of the process locale.

// Scientific notation as the logarithmic axes write it: the mantissa to 15 digits without
// trailing zeros, "E" and the exponent as it is (2E8, -1.5E-12).
std::string FormatShortExponent(Extended value);

// Fixed notation as "%W.Df" writes it: D decimals, padded with blanks to W characters.
std::string FormatFixed(Extended value, int width, int decimals);

// The general format of the grid labels: 15 significant digits, no trailing zeros, fixed
// notation from 0.00001 up to below 1e15, scientific otherwise (1E15, 2E-6).
std::string FormatGridGeneral(Extended value);

// The label of a line at v on a linear axis of the given span: "0" for a value within the
// rounding noise of zero, scientific beyond 1e7 and below 1e-7, else the general format.
std::string LinearAxisLabel(Extended v, Extended span);

// The label of a polar circle of radius r on a radius span: "0" within the rounding noise
// of zero, scientific beyond 10000 and below 0.0001, else fixed with five decimals.
std::string PolarRadiusLabel(Extended r, Extended span);
