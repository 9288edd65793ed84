#pragma once

#include <cstdint>

// Marker style of a curve's points.
enum TPunkteModus : std::uint8_t {
    bmverbunden,
    bmallePunkte,
    bmhisto,
    bmKreise,
    bmDreiecke,
    bmQuadrate,
    bmKreuz,
    bmQuadratKreuz,
    bm1,
    bm2,
    bm3,
    bm4,
    bm5,
    bm6,
    bm7,
    bm8,
    bm9
};

// Kind of plot item: explicit, parametric, or implicit (stored and listed, never sampled).
enum TFktType : std::uint8_t { fty, ftxtyt, ftfxy };

enum TStatus : std::uint8_t { sdestroy, sok };
