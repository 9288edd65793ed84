#include "editor/document_edit.h"

#include <QLineEdit>
#include <exception>

#include "editor/editor_requests.h"
#include "editor/functions_form.h"
#include "editor/parameter_form.h"
#include "model/document.h"
#include "model/function_file.h"
#include "model/window_requests.h"
#include "platform/dialogs.h"
#include "platform/hooks.h"
#include "platform/string_list.h"
#include "views/main_window_requests.h"
#include "views/plot_window.h"

namespace {

std::optional<platform::StringList> DocumentLinesNow() {
    try {
        // Kept from call to call: a list that has once held a large document's lines takes
        // them again without growing.
        thread_local platform::StringList lines;
        WriteFunctionFileLines(lines, DocumentView{});
        return lines;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every setting a drawing or the document reads alike, the file values and animate mark included.
bool SameParameter(const TParameterItem& a, const TParameterItem& b) {
    return a.ParameterName() == b.ParameterName() && a.ParameterVorzugstype() == b.ParameterVorzugstype() &&
           a.ParameterStartWert() == b.ParameterStartWert() &&
           a.ParameterStopWert() == b.ParameterStopWert() &&
           a.ParameterAnzahlbetweenStartStop() == b.ParameterAnzahlbetweenStartStop() &&
           a.FileName() == b.FileName() && a.ParameterAnzahl_in_File() == b.ParameterAnzahl_in_File() &&
           a.Werte_in_File_List().Lines() == b.Werte_in_File_List().Lines() &&
           a.WerteList().Lines() == b.WerteList().Lines() &&
           a.fParameter_is_animated == b.fParameter_is_animated;
}

}  // namespace

DocumentEdit::DocumentEdit() : before_(DocumentLinesNow()) {}

bool DocumentEdit::Changed() const {
    const auto now = DocumentLinesNow();
    if (!before_ || !now || before_->Count() != now->Count()) return true;
    for (int i = 0; i < now->Count(); ++i)
        if ((*before_)[i] != (*now)[i]) return true;
    return false;
}

ParameterEdit::ParameterEdit()
    : item_(CurrentItem), animated_(CurrentItem != nullptr && CurrentItem->isanimated) {
    for (int i = 0; i < ParameterList.Count(); ++i)
        parameters_.Add(std::make_unique<TParameterItem>(*ParameterList[i]));
}

bool ParameterEdit::Changed() const {
    if (item_ != CurrentItem || (item_ != nullptr && item_->isanimated != animated_)) return true;
    if (parameters_.Count() != ParameterList.Count()) return true;
    for (int i = 0; i < parameters_.Count(); ++i)
        if (!SameParameter(*parameters_[i], *ParameterList[i])) return true;
    return false;
}

DocumentEdit ParameterEdit::Before() {
    // An item no longer current may be gone.
    TFktItem* const item = item_ == CurrentItem ? item_ : nullptr;
    const auto putBack = [&] {
        std::swap(parameters_, ParameterList);
        if (item) std::swap(item->isanimated, animated_);
    };
    putBack();
    DocumentEdit before(DocumentLinesNow());
    putBack();
    return before;
}

void EditParameters(const std::function<bool(const TParameterForm&)>& accepted) {
    if (!ParameterForm) return;
    ParameterEdit dialog;
    const bool inputModified = FunctionsForm && FunctionsForm->ed_EingabeFunktion->isModified();
    while (platform::ExecModal(*ParameterForm) == platform::mrOk) {
        if (!accepted || accepted(*ParameterForm)) break;
    }
    // The dialog marks the definition input for committing again when it is left; what that
    // would follow up is done here at once, and an OK that changed nothing has nothing to follow.
    if (FunctionsForm) FunctionsForm->ed_EingabeFunktion->setModified(inputModified);
    if (!dialog.Changed()) return;
    const DocumentEdit edit = dialog.Before();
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
