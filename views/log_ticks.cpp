/*
 * Fills the shared LogTickTable for one logarithmic axis. A range under a tenth of a decade gets
 * plain linear ticks, and BuildLogTicks returns true. Otherwise the decade count picks a mantissa
 * set, which is copied with its colours into LogMantissaTable. The walk then starts at the first
 * mantissa not below min's and runs through the decades until a tick passes max. The walk uses the
 * shared StepSplit, and the linear path uses GridStep, so both are overwritten by each call.
 */
#include "views/log_ticks.h"

#include <cmath>
#include <span>

#include "views/grid_view.h"
#include "views/nice_steps.h"
#include "views/view_state.h"

// Each BuildLogTicks call rewrites these, so a grid builder reads LogTickTable before the next
// axis is built.
std::array<TTickEntry, kTickTableSize> LogMantissaTable;
std::array<TTickEntry, kTickTableSize> LogTickTable;

namespace {

using platform::psDash;
using platform::psDot;
using platform::psSolid;

// A mantissa of a decade with its line: the colour is one of the classes weiss0..weiss3.
struct TMantissa {
    Extended value;
    platform::TPenStyle style;
    bool labelled;
    int colorClass;
};

// Each table ascends from 1, which the search for min's mantissa in BuildLogTicks relies on.
constexpr TMantissa kTenthsOfADecade[] = {
    {1.0L, psSolid, true, 0}, {1.1L, psDot, true, 3},  {1.2L, psDot, true, 2},  {1.3L, psDot, true, 3},
    {1.4L, psDot, true, 2},   {1.5L, psDot, true, 3},  {1.6L, psDot, true, 2},  {1.7L, psDot, true, 3},
    {1.8L, psDot, true, 2},   {1.9L, psDot, false, 3}, {2.0L, psDash, true, 1}, {2.2L, psDot, true, 3},
    {2.4L, psDot, true, 2},   {2.6L, psDot, true, 2},  {2.8L, psDot, true, 2},  {3.0L, psDash, true, 1},
    {3.2L, psDot, true, 2},   {3.4L, psDot, true, 2},  {3.6L, psDot, true, 2},  {3.8L, psDot, true, 2},
    {4.0L, psDash, true, 1},  {4.2L, psDot, false, 2}, {4.4L, psDot, false, 2}, {4.6L, psDot, false, 2},
    {4.8L, psDot, false, 2},  {5.0L, psDash, true, 1}, {5.5L, psDot, true, 2},  {6.0L, psDash, true, 1},
    {6.5L, psDot, true, 2},   {7.0L, psDash, true, 1}, {7.5L, psDot, false, 2}, {8.0L, psDash, true, 1},
    {8.5L, psDot, false, 2},  {9.0L, psDash, true, 1}, {9.5L, psDot, false, 2},
};

constexpr TMantissa kFifteen[] = {
    {1.0L, psSolid, true, 0}, {1.2L, psDot, true, 3},   {1.4L, psDot, true, 3},   {1.6L, psDot, true, 3},
    {1.8L, psDot, false, 3},  {2.0L, psDash, true, 1},  {2.5L, psDot, true, 2},   {3.0L, psDash, true, 1},
    {3.5L, psDot, true, 2},   {4.0L, psDash, true, 1},  {5.0L, psDash, true, 1},  {6.0L, psDash, false, 1},
    {7.0L, psDash, true, 1},  {8.0L, psDash, false, 1}, {9.0L, psDash, false, 1},
};

constexpr TMantissa kNine[] = {
    {1, psSolid, true, 0}, {2, psDot, true, 2},  {3, psDot, true, 2},
    {4, psDot, true, 2},   {5, psDash, true, 1}, {6, psDot, false, 2},
    {7, psDot, true, 2},   {8, psDot, false, 2}, {9, psDot, false, 2},
};

constexpr TMantissa kFive[] = {
    {1, psSolid, true, 0}, {2, psDot, true, 2},  {4, psDot, true, 2},
    {6, psDot, true, 2},   {8, psDot, false, 2},
};

constexpr TMantissa kOneAndFive[] = {{1, psSolid, true, 0}, {5, psDot, true, 2}};
constexpr TMantissa kOneAndUnlabelledFive[] = {{1, psSolid, true, 0}, {5, psDot, false, 2}};
constexpr TMantissa kDecadesOnly[] = {{1, psSolid, true, 0}};

// The mantissas of a decade and the decade step for an axis of L decades: the wider the
// axis, the fewer lines per decade, and past 95 decades only every e-th decade.
struct TMantissaSet {
    std::span<const TMantissa> mantissas;
    int decadeStep;
};

// For example, 2 decades picks kFifteen, and 100 decades picks decade lines at every fifth decade.
// A count at or below 0 (max not above min) falls through to the last case.
TMantissaSet MantissaSetFor(Extended decades) {
    if (decades > 0.1L && decades <= 1.5L) return {kTenthsOfADecade, 1};
    if (decades > 1.5L && decades <= 3) return {kFifteen, 1};
    if (decades > 3 && decades <= 4) return {kNine, 1};
    if (decades > 4 && decades <= 9) return {kFive, 1};
    if (decades > 9 && decades <= 15) return {kOneAndFive, 1};
    if (decades > 15 && decades <= 29) return {kOneAndUnlabelledFive, 1};
    if (decades > 29 && decades <= 95) return {kDecadesOnly, 1};
    if (decades > 95 && decades <= 120) return {kDecadesOnly, 5};
    if (decades > 120 && decades <= 1000) return {kDecadesOnly, 10};
    return {kDecadesOnly, 50};
}

// The last entry always stays 0, so the table ends however many ticks a range asks for.
constexpr std::size_t kLastTick = kTickTableSize - 2;

}  // namespace

bool TGridView::BuildLogTicks(Extended min, Extended max) {
    // A non-positive minimum has no logarithm: gridStatus 1 makes the grid builders skip the axis,
    // and the table keeps its old entries.
    if (!(min > 0)) {
        CurrentViewState().gridStatus = 1;
        return false;
    }
    for (TTickEntry& entry : LogTickTable) entry.value = 0;

    Extended decades = std::log10(max / min);
    // An infinite or NaN ratio is treated as a tenth of a decade, which takes the linear path
    // below.
    if (!std::isfinite(decades)) decades = 0.1L;

    if (decades > 0 && decades <= 0.1L) {
        // Under a tenth of a decade: plain linear ticks at their own values.
        Extended first = 0, last = 0;
        NiceStep(min, max, first, last);
        // The first tick is pushed above zero so every linear tick has a logarithm.
        for (int i = 0; first <= 0 && i < kMaxGridSteps; ++i) first += GridStep;
        last += GridStep;
        std::size_t k = 0;
        for (const Extended v : GridSteps(first, last, GridStep, StepEnd::Inclusive)) {
            if (k > kLastTick) break;
            LogTickTable[k++] = {v, 0, platform::psSolid, true, GridColor3};
        }
        // The second pass adds dotted, unlabelled lines halfway between the labelled ones; for
        // example, with a step of 0.01 from 1.00 they sit at 0.995, 1.005 and so on.
        for (const Extended v :
             GridSteps(first - GridStep / 2, last + GridStep / 2, GridStep, StepEnd::Inclusive)) {
            if (k > kLastTick) break;
            LogTickTable[k++] = {v, 0, platform::psDot, false, GridColor3};
        }
        // Exponent 0 is kept, so TickValue is the value itself.
        return true;
    }

    const TMantissaSet set = MantissaSetFor(decades);
    // colorClass 0..3 indexes this array.
    const platform::TColor classes[] = {weiss0, weiss1, weiss2, weiss3};
    const std::size_t n = set.mantissas.size();
    for (std::size_t j = 0; j < n; ++j) {
        const TMantissa& m = set.mantissas[j];
        LogMantissaTable[j] = {m.value, 0, m.style, m.labelled, classes[m.colorClass]};
    }

    // For example, min 350 splits into mantissa 3.5 and exponent 2. When that mantissa lies above
    // the set's last one (kFive ends at 8, so min 900 qualifies), the walk starts at 1 of the next
    // decade.
    StepSplit.value = min;
    SplitDecade(StepSplit);
    Extended m = StepSplit.mantissa;
    int p = StepSplit.exponent;
    if (LogMantissaTable[n - 1].value < m) {
        m = 1;
        ++p;
    }
    // j is the first mantissa at or above m; with kFive and m 3.5, j is 2, so the first tick is
    // 4E2.
    std::size_t j = 0;
    while (j < n && LogMantissaTable[j].value < m) ++j;

    // With e > 1 each entry ends up holding the last of e consecutive decade ticks.
    const auto e = static_cast<std::size_t>(set.decadeStep);
    std::size_t k = 0;
    // A tick up to 1e-7 above max still counts. After the last mantissa, the walk wraps to the
    // next decade.
    while (k / e <= kLastTick && PowerOfTen(p) * LogMantissaTable[j].value <= max + 1e-7L) {
        TTickEntry& entry = LogTickTable[k / e];
        entry = LogMantissaTable[j];
        entry.exponent = p;
        ++k;
        if (++j == n) {
            ++p;
            j = 0;
        }
    }
    if (k < kTickTableSize) LogTickTable[k].value = 0;
    // False means the entries hold a mantissa and an exponent, which the grid builders multiply
    // and label as mantissa E exponent.
    return false;
}
