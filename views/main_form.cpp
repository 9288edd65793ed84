#include "views/main_form.h"

#include <QLineEdit>
#include <QListWidget>
#include <stdexcept>

#include "model/document.h"
#include "model/functions_form.h"
#include "model/globals.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("CurveWorkshop");
    resize(800, 600);
    ParserDeclarations1.SetVarNames({"t", "x", "y", "z"});
    AppendDeclaredFunction = [this](const std::string& definition) {
        ParserDeclarations1.Functions().Add(definition);
    };
}

TMainForm::~TMainForm() { AppendDeclaredFunction = nullptr; }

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

TParserDeclarations& SharedDeclarations() {
    if (!MainForm) throw std::logic_error("The main window does not exist");
    return MainForm->ParserDeclarations1;
}
