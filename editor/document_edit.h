#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TParameterForm;

// What a dialog changes of the document: the lines its function file would hold (without
// the view), taken when the dialog opens and compared when it closes. The caption marks a
// change whichever window opened the dialog, and only a change.
class DocumentEdit {
public:
    DocumentEdit();
    // True also when the lines cannot be told (a cycle the writer cannot follow).
    bool Changed() const;

private:
    std::optional<std::vector<std::string>> before_;
};

// Runs the parameter dialog for CurrentFunktion until accepted takes its input (none: any
// OK does) or it is cancelled. What it changed is marked and drawn at once, on every path
// that opens it, also while the function editor is disabled by an animation.
void EditParameters(const std::function<bool(const TParameterForm&)>& accepted = {});
