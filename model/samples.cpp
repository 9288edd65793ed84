/*
 * Keeps a point list's samples in one of two vectors chosen by the list's kind; the other vector
 * stays empty. Implicit (ftfxy) lists hold none. Checked access raises the list index error, and
 * any change of size or class clears the sampled-with digest.
 */
#include "model/samples.h"

#include <algorithm>

void TFeldfty::dump(platform::StringList&) {}

PointList::PointList(TFktType kind, int count) : kind_(kind) { Resize(count); }

int PointList::Count() const {
    return static_cast<int>(kind_ == ftxtyt ? parametric_.size() : explicit_.size());
}

TFeldfty& PointList::operator[](int index) {
    // Count follows the kind, so an explicit index on a parametric list is checked against the
    // parametric vector.
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    if (kind_ == ftxtyt) return parametric_[static_cast<std::size_t>(index)];
    return explicit_[static_cast<std::size_t>(index)];
}

const TFeldfty& PointList::operator[](int index) const { return const_cast<PointList&>(*this)[index]; }

TFeldftxtyt& PointList::Parametric(int index) {
    if (kind_ != ftxtyt || index < 0 || index >= Count()) RaiseListIndexError(index);
    return parametric_[static_cast<std::size_t>(index)];
}

const TFeldftxtyt& PointList::Parametric(int index) const {
    return const_cast<PointList&>(*this).Parametric(index);
}

void PointList::Resize(int count) {
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    // The digest survives a resize only when the count stays the same.
    if (static_cast<int>(size) != Count()) sampledWith_ = 0;
    switch (kind_) {
        case fty:
            explicit_.resize(size);
            break;
        case ftxtyt:
            parametric_.resize(size);
            break;
        // Implicit lists keep no samples, so their count stays 0.
        case ftfxy:
            break;
    }
}

void PointList::ReplaceClass(TFktType kind) {
    // Taken before clearing. A 200-sample explicit list becomes 200 zeroed parametric samples,
    // while any list becomes empty for ftfxy.
    const int count = kind == ftfxy ? 0 : Count();
    explicit_.clear();
    parametric_.clear();
    // Reset here, since Resize resets only when the count differs, and after clearing a count of 0
    // does not.
    sampledWith_ = 0;
    kind_ = kind;
    Resize(count);
}
