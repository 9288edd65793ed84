#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/parser_declarations.h"
#include "views/plot_window.h"

class TFunktion;

// The main window of the program.
class TMainForm : public TGenericForm {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The popup's UnZoom and Zoom: the overview window's left and right arrow steps.
    void UnZoom1Click();
    void Zoom1Click();

    // The document's shared declarations, made afresh for each main window.
    TParserDeclarations& ParserDeclarations1;
    // The valid functions still in the document, in FunctionList order.
    std::vector<std::shared_ptr<TFunktion>> Valid_Functions_list;

    bool FileChanged() const { return FFileChanged; }
    // Shows the document's name in the caption, with a mark while it has unsaved changes.
    void SetFileChanged(bool value);
    // Refills the function editor's selection list and Valid_Functions_list.
    void Aktualisiere_Auswahlliste();
    // Chooses and reads the configuration at start (shell/load_prefs.cpp).
    void loadprefs();

private:
    bool FFileChanged = false;
};

extern TMainForm* MainForm;
