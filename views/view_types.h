#pragma once

#include <cstdint>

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

// A logarithmic or decibel x axis.
constexpr bool HasLogX(TGridtype grid) { return grid >= gtloglin && grid <= gtdbdb; }

// A logarithmic or decibel y axis.
constexpr bool HasLogY(TGridtype grid) {
    return grid == gtlinlog || grid == gtlindb || grid == gtloglog || grid == gtlogdb || grid == gtdblog ||
           grid == gtdbdb;
}
