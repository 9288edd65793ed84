#pragma once

#include <cstdint>
#include <span>

namespace platform {
class Canvas;
}

// A corner of a gradient with 16-bit colour channels.
struct TRIVERTEX {
    int x = 0;
    int y = 0;
    std::uint16_t Red = 0;
    std::uint16_t Green = 0;
    std::uint16_t Blue = 0;
    std::uint16_t Alpha = 0;
};

// A rectangle of a gradient by the indexes of two vertices.
struct GRADIENT_RECT {
    std::uint32_t UpperLeft = 0;
    std::uint32_t LowerRight = 0;
};

constexpr std::uint32_t GRADIENT_FILL_RECT_H = 0;
constexpr std::uint32_t GRADIENT_FILL_RECT_V = 1;

using TGradientFillProc = bool (*)(platform::Canvas& canvas, std::span<const TRIVERTEX> vertices,
                                   std::span<const GRADIENT_RECT> mesh, std::uint32_t mode);

// Fills each rectangle of the mesh with a horizontal or vertical colour gradient running
// from its first vertex's colour at that vertex to the second's at the other. Each rectangle
// spans the two vertices, right and bottom edge left out. False for another mode or a bad
// vertex index. Alpha is not used.
bool GradientFill(platform::Canvas& canvas, std::span<const TRIVERTEX> vertices,
                  std::span<const GRADIENT_RECT> mesh, std::uint32_t mode);

// The plain fill for when gradients are not available: the rectangle from the first
// vertex (left, top) to the second (right, bottom) in white.
bool FillGradientFallback(platform::Canvas& canvas, std::span<const TRIVERTEX> vertices,
                          std::span<const GRADIENT_RECT> mesh, std::uint32_t mode);

// The gradient fill in use, fixed at start by InitGradientFill.
extern TGradientFillProc GradientFillProc;

// GradientFill when the painting engine draws gradients, otherwise the fallback.
void InitGradientFill();
