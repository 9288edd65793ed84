#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "model/parameter_list.h"
#include "platform/string_list.h"

class TFktItem;
class TParameterForm;

// What a dialog changes of the document: the lines its function file would hold (without
// the view), taken when the dialog opens and compared when it closes. The caption marks a
// change whichever window opened the dialog, and only a change.
class DocumentEdit {
public:
    DocumentEdit();
    // The lines taken at some earlier time (none: they could not be told).
    explicit DocumentEdit(std::optional<platform::StringList> before) : before_(std::move(before)) {}
    // True also when the lines cannot be told (a cycle the writer cannot follow).
    bool Changed() const;

private:
    // Kept as written: a copy into other strings costs as much again in a large document.
    std::optional<platform::StringList> before_;
};

// What the parameter dialog can change: the parameters, their file values and the current
// item's animate mark, kept as they were when it opened. Telling whether it changed them costs
// no writing of the document, however large.
class ParameterEdit {
public:
    ParameterEdit();
    bool Changed() const;
    // The document as it was when the dialog opened, its lines written with what it changed
    // put back for the while.
    DocumentEdit Before();

private:
    TParameter parameters_;
    TFktItem* item_;
    bool animated_;
};

// Runs the parameter dialog for CurrentFunktion until accepted takes its input (none: any
// OK does) or it is cancelled. What it changed is marked and drawn at once, on every path
// that opens it, also while the function editor is disabled by an animation.
void EditParameters(const std::function<bool(const TParameterForm&)>& accepted = {});
