#include "shell/main_form.h"

#include <QLineEdit>
#include <QListWidget>

#include "editor/functions_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "model/shared_declarations.h"
#include "views/pan_zoom.h"

TMainForm* MainForm = nullptr;

namespace {

// The arrow steps belong to the overview window; the main window stands in while there is none.
TGenericForm& ArrowStepWindow(TGenericForm& main) {
    TGenericForm* overview = OverviewWindow();
    return overview ? *overview : main;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : TGenericForm(parent), ParserDeclarations1(ResetSharedDeclarations()) {
    setWindowTitle("CurveWorkshop");
    resize(800, 600);
    ParserDeclarations1.SetVarNames({"t", "x", "y", "z"});
    AppendDeclaredFunction = [this](const std::string& definition) {
        ParserDeclarations1.Functions().Add(definition);
    };
}

TMainForm::~TMainForm() {
    // The parsers compile against this window's declarations and must not outlive them.
    ParserList.Clear();
    CurrentParser = nullptr;
    CurrentParser2 = nullptr;
    AppendDeclaredFunction = nullptr;
}

void TMainForm::SetFileChanged(bool value) {
    std::string caption = "CurveWorkshop        " + CurrentFileName;
    if (value) caption += " (*modified*)";
    setWindowTitle(QString::fromStdString(caption));
    FFileChanged = value;
}

void TMainForm::Aktualisiere_Auswahlliste() {
    if (!FunctionsForm) return;
    FunctionsForm->Auswahlliste->clear();
    Valid_Functions_list.clear();
    if (FunctionList.Empty()) {
        FunctionsForm->ed_EingabeFunktion->clear();
        return;
    }
    for (const auto& f : FunctionList) {
        if (f->Status() != sok) continue;
        FunctionsForm->Auswahlliste->addItem(QString::fromStdString(f->InputString()));
        if (f->Funktion_Valid()) Valid_Functions_list.push_back(f);
    }
}

void TMainForm::UnZoom1Click() {
    const bool saved = ZoomMode;
    ArrowStepWindow(*this).ArrowButtonleftClick();
    ZoomMode = saved;
}

void TMainForm::Zoom1Click() {
    const bool saved = ZoomMode;
    ArrowStepWindow(*this).ArrowButtonRightClick();
    ZoomMode = saved;
}
