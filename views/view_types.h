#pragma once

#include <cstdint>
#include <iterator>

// Axis kinds, x first and y second. A decibel axis maps like a logarithmic one; only its
// grid lines and labels differ. gtlinpro has no y transform: nothing is mapped or sampled on it.
enum TGridtype : std::uint8_t {
    gtlinlin,
    gtlinlog,
    gtlindb,
    gtlinpro,
    gtloglin,
    gtloglog,
    gtlogdb,
    gtdblin,
    gtdblog,
    gtdbdb,
    gtpolar
};

// The view mode: ranges as entered, extent of the reference curves, extent of all shown curves.
enum TScale : std::uint8_t { stuser, streference, stglobal };

// Where a picture goes: screen, pen-plotter text, printer.
enum TAusgabe : std::uint8_t { ta_draw, ta_plot, ta_print };

// How an axis maps values to pixels and which grid lines and labels it gets: linear,
// logarithmic, decibel (mapped like a logarithmic axis, gridded and read out in decibels), or
// none (nothing is mapped or sampled). The numbers are the grid-settings dialog's choices.
enum class TAxisScale : std::uint8_t { linear, logarithmic, decibel, none };

constexpr bool IsLogScale(TAxisScale scale) {
    return scale == TAxisScale::logarithmic || scale == TAxisScale::decibel;
}

// What a grid type decides: the scale of each axis, and whether it is the polar grid of
// circles and rays, whose samples are angles and radii mapped on two linear axes. Every
// transform, grid, label, read-out and sampling choice is made from its row, so a new grid
// type is one row here and its tests.
struct TGridTypeRow {
    TAxisScale x;
    TAxisScale y;
    bool polar;
};

inline constexpr TGridTypeRow GridTypeTable[] = {
    {TAxisScale::linear, TAxisScale::linear, false},            // gtlinlin
    {TAxisScale::linear, TAxisScale::logarithmic, false},       // gtlinlog
    {TAxisScale::linear, TAxisScale::decibel, false},           // gtlindb
    {TAxisScale::linear, TAxisScale::none, false},              // gtlinpro
    {TAxisScale::logarithmic, TAxisScale::linear, false},       // gtloglin
    {TAxisScale::logarithmic, TAxisScale::logarithmic, false},  // gtloglog
    {TAxisScale::logarithmic, TAxisScale::decibel, false},      // gtlogdb
    {TAxisScale::decibel, TAxisScale::linear, false},           // gtdblin
    {TAxisScale::decibel, TAxisScale::logarithmic, false},      // gtdblog
    {TAxisScale::decibel, TAxisScale::decibel, false},          // gtdbdb
    {TAxisScale::linear, TAxisScale::linear, true},             // gtpolar
};
static_assert(std::size(GridTypeTable) == gtpolar + 1, "one row per grid type");

constexpr const TGridTypeRow& GridTypeRow(TGridtype grid) { return GridTypeTable[grid]; }

// A logarithmic or decibel x axis.
constexpr bool HasLogX(TGridtype grid) { return IsLogScale(GridTypeRow(grid).x); }

// A logarithmic or decibel y axis.
constexpr bool HasLogY(TGridtype grid) { return IsLogScale(GridTypeRow(grid).y); }
