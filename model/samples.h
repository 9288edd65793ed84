#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/function_kinds.h"
#include "model/object_list.h"
#include "platform/extended.h"
#include "platform/string_list.h"

// One sample point of a curve; made zero-filled, overwritten in place by the sampling.
// Plain data without the document objects' virtual base: a vtable pointer would add 16
// bytes to each of the millions a document may hold, and nothing describes a sample
// through the base.
class TFeldfty {
public:
    Extended x = 0;
    Extended y = 0;
    int ix = 0;
    int iy = 0;
    bool Point_valid = false;
    // A good value without a pixel of its own: it lies beyond the integer pixels, or the
    // view's scale has no place for it (a negative value on a logarithmic axis). The line
    // drawing runs through it where its position is finite (Point_valid is false).
    bool Point_far = false;

    // The sampling gave this sample a value, whatever the view makes of it.
    bool HasValue() const { return Point_valid || Point_far; }

    void dump(platform::StringList& astringlist);
};
static_assert(sizeof(TFeldfty) <= 48, "a stored sample takes at most 48 bytes");

// A sample of a parametric item, which also keeps its curve parameter.
class TFeldftxtyt : public TFeldfty {
public:
    Extended t = 0;
};

// The samples of one combination of parameter values. They lie side by side in one block
// of the item kind's sample class (none for an implicit item), so sizing a list never
// allocates per sample.
class PointList {
public:
    PointList(TFktType kind, int count);

    TFktType Kind() const { return kind_; }
    int Count() const;

    // The sample at index (either class); an index outside the list raises EListError.
    TFeldfty& operator[](int index);
    const TFeldfty& operator[](int index) const;
    // The sample at index of a parametric list; EListError on any other list.
    TFeldftxtyt& Parametric(int index);
    const TFeldftxtyt& Parametric(int index) const;

    // The whole block, empty when the list holds the other class.
    std::span<TFeldfty> ExplicitSamples() { return explicit_; }
    std::span<TFeldftxtyt> ParametricSamples() { return parametric_; }
    std::span<const TFeldfty> ExplicitSamples() const { return explicit_; }
    std::span<const TFeldftxtyt> ParametricSamples() const { return parametric_; }

    // New samples are zero-filled; an implicit list stays empty.
    void Resize(int count);
    // Every sample becomes a zero-filled one of the new kind's class, at the same index.
    void ReplaceClass(TFktType kind);

    // The digest of the inputs the samples were made from; 0 when unknown. A change of the
    // list's size or class forgets it.
    std::uint64_t SampledWith() const { return sampledWith_; }
    void SetSampledWith(std::uint64_t digest) { sampledWith_ = digest; }

private:
    TFktType kind_;
    std::uint64_t sampledWith_ = 0;
    std::vector<TFeldfty> explicit_;
    std::vector<TFeldftxtyt> parametric_;
};

// A list of point lists: one per combination of parameter values.
using PointLists = ObjectList<PointList>;
