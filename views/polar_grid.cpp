#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "views/grid_labels.h"
#include "views/grid_view.h"
#include "views/nice_steps.h"
#include "views/pixel_math.h"
#include "views/polar_angles.h"

namespace {

Extended Dist(Extended a, Extended b) { return std::sqrt(a * a + b * b); }

// Raises a start value by whole steps until it passes the bound; a step that cannot move
// it leaves it where it is.
Extended RaiseAbove(Extended start, Extended bound, Extended step, bool orEqual) {
    for (int i = 0; i < kMaxGridSteps && (orEqual ? start <= bound : start < bound); ++i) {
        const Extended next = start + step;
        if (next == start) break;
        start = next;
    }
    return start;
}

}  // namespace

void TGridView::BuildPolarGrid() {
    if (IsEmptyRange(xmin, xmax) || IsEmptyRange(ymin, ymax)) return;
    const Extended sx = ixpxl / (xmax - xmin);
    const Extended sy = iypxl / (ymin - ymax);

    const Extended rmax = std::max({Dist(xmin, ymin), Dist(xmax, ymin), Dist(xmax, ymax), Dist(xmin, ymax)});
    Extended angles[] = {PointAngle(ymin, xmin), PointAngle(ymin, xmax), PointAngle(ymax, xmax),
                         PointAngle(ymax, xmin)};
    // A view right of the origin that straddles the positive x axis: its lower corners count
    // below angle 0, so the rays sweep through the view rather than the long way round.
    const bool aroundAngleZero = xmin >= 0 && ymin < 0 && 0 <= ymax;
    if (aroundAngleZero) {
        for (Extended& a : angles)
            if (a > std::numbers::pi_v<Extended>) a -= 2 * std::numbers::pi_v<Extended>;
    }
    Extended amin = *std::min_element(std::begin(angles), std::end(angles));
    Extended amax = *std::max_element(std::begin(angles), std::end(angles));

    // The distance from the origin to the nearest point of the view.
    Extended rmin = 0;
    if (xmin >= 0) {
        if (ymax < 0) {
            rmin = Dist(xmin, ymax);
        } else if (ymin < 0) {
            rmin = xmin;
        } else {
            rmin = Dist(xmin, ymin);
        }
    } else if (xmax >= 0) {
        if (ymax < 0) {
            rmin = -ymax;
        } else if (ymin < 0) {
            rmin = 0;
            amin = 0;
            amax = 2 * std::numbers::pi_v<Extended>;
        } else {
            rmin = ymin;
        }
    } else {
        if (ymax < 0) {
            rmin = Dist(xmax, ymax);
        } else if (ymin < 0) {
            rmin = -xmax;
        } else {
            rmin = Dist(xmax, ymin);
        }
    }

    Extended first = 0, last = 0;
    NiceStep(rmin, rmax, first, last);
    // The tenth of a percent only lets the last circle through rounding; far from the origin
    // it would add hundreds of circles beyond the view, so it never exceeds half a step.
    last = std::min(last * 1.001L, last + GridStep / 2);

    const auto circle = [&](Extended r, platform::TColor color, int width, platform::TPenStyle style) {
        std::optional<TLineitem> item(std::in_place);
        item->Typ = tg_Arc;
        item->color = color;
        item->breite = width;
        item->Muster = style;
        const bool converted = TruncPixel((-r - xmin) * sx + ixoff, item->ix1) &&
                               TruncPixel((-r - ymax) * sy + iyoff, item->iy1) &&
                               TruncPixel((r - xmin) * sx + ixoff, item->ix2) &&
                               TruncPixel((r - ymax) * sy + iyoff, item->iy2);
        if (!converted) item.reset();
        return item;
    };
    if (Grid_Visible) {
        const Extended firstMain = first < 0 ? first + GridStep : first;
        for (const Extended r : GridSteps(firstMain, last, GridStep, StepEnd::Exclusive)) {
            auto item = circle(r, GridColor2, lb_MainGrid, platform::psSolid);
            if (!item) continue;
            item->LinieTextExt.Text = PolarRadiusLabel(r, rmax - rmin);
            KeepMainLine(*item);
        }
        const Extended firstHelp = RaiseAbove(first - GridStep / 2, 0, GridStep, true);
        for (const Extended r : GridSteps(firstHelp, last + GridStep / 2, GridStep, StepEnd::Inclusive)) {
            if (lb_HelpGrid == 0) break;
            if (auto item = circle(r, GridColor3, lb_HelpGrid, platform::psDash))
                Gitterliste.push_back(*item);
        }
    }

    int ox = 0, oy = 0;
    if (!TruncPixel(-xmin * sx + ixoff, ox) || !TruncPixel(-ymax * sy + iyoff, oy)) return;
    // Both ends with the x scale, which is -sy on the isotropic view.
    const auto ray = [&](Extended a, platform::TColor color, int width) {
        std::optional<TLineitem> item(std::in_place);
        item->ix1 = ox;
        item->iy1 = oy;
        item->color = color;
        item->breite = width;
        const bool converted = TruncPixel((rmax * std::cos(a) - xmin) * sx + ixoff, item->ix2) &&
                               TruncPixel((ymax - rmax * std::sin(a)) * sx + iyoff, item->iy2);
        if (!converted) item.reset();
        return item;
    };
    AngleStep(amin, amax, first, last);
    if (Grid_Visible) {
        const Extended firstRay = aroundAngleZero ? first : RaiseAbove(first, 0, GridStep, false);
        for (const Extended a : GridSteps(firstRay, last, GridStep, StepEnd::Exclusive)) {
            if (auto item = ray(a, GridColor2, lb_MainGrid)) KeepMainLine(*item);
        }
    }
    // The axes come last, the 270 degree ray at the very end: the painter marks the origin
    // at its start.
    for (int i = 0; i <= 3; ++i) {
        if (auto item = ray(i * 90 / 180.0L * std::numbers::pi_v<Extended>, GridColor1, lb_xaxis))
            Gitterliste.push_back(*item);
    }
}
