#include "editor/document_edit.h"

#include <QLineEdit>
#include <exception>

#include "editor/editor_requests.h"
#include "editor/functions_form.h"
#include "editor/parameter_form.h"
#include "model/function_file.h"
#include "model/window_requests.h"
#include "platform/dialogs.h"
#include "platform/hooks.h"
#include "platform/string_list.h"
#include "views/main_window_requests.h"
#include "views/plot_window.h"

namespace {

std::optional<std::vector<std::string>> DocumentLinesNow() {
    try {
        // Kept from call to call: a list that has once held a large document's lines takes
        // them again without growing.
        thread_local platform::StringList lines;
        WriteFunctionFileLines(lines, DocumentView{});
        return lines.Lines();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

DocumentEdit::DocumentEdit() : before_(DocumentLinesNow()) {}

bool DocumentEdit::Changed() const {
    const auto now = DocumentLinesNow();
    return !before_ || !now || *before_ != *now;
}

void EditParameters(const std::function<bool(const TParameterForm&)>& accepted) {
    if (!ParameterForm) return;
    const DocumentEdit edit;
    const bool inputModified = FunctionsForm && FunctionsForm->ed_EingabeFunktion->isModified();
    while (platform::ExecModal(*ParameterForm) == platform::mrOk) {
        if (!accepted || accepted(*ParameterForm)) break;
    }
    // The dialog marks the definition input for committing again when it is left; what that
    // would follow up is done here at once, and an OK that changed nothing has nothing to follow.
    if (FunctionsForm) FunctionsForm->ed_EingabeFunktion->setModified(inputModified);
    if (!edit.Changed()) return;
    // As every later definition would, and as the document reads back: animated is a family
    // of more than one curve.
    ValidateFktItems();
    if (FunctionsForm) FunctionsForm->Animatebutton();
    RefreshLegend();
    RecalcBothWindows();
    // Compared once the items are validated and sampled again: an animate mark the validation
    // takes back again changes nothing Save writes.
    if (edit.Changed()) MarkFileChanged(true);
}
