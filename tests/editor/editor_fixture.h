#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <string>
#include <vector>

#include "editor/functions_form.h"
#include "editor/treeview_form.h"
#include "model/document_fixture.h"
#include "model/globals.h"
#include "model/parser_list.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/plot_view.h"

// An empty document with its main window, grid settings, preview, function editor and
// dependency tree; typed lines go through the editor's key handling, and an exception it
// lets out reaches the default error handler, which shows it in the recorded messages.
class EditorTest : public DocumentTest {
public:
    using Lines = std::vector<std::string>;

protected:
    EditorTest() {
        ErrorNumber = 0;
        CurrentFileName = "curves.fx";
        MainForm = &mainForm;
        MainView = &mainForm;
        SettingsForm = &settingsForm;
        PreviewForm = &previewForm;
        FunctionsForm = &editor;
        TreeviewForm = &tree;
    }
    ~EditorTest() override {
        ClearDocument();
        TreeviewForm = nullptr;
        FunctionsForm = nullptr;
        PreviewForm = nullptr;
        SettingsForm = nullptr;
        MainView = nullptr;
        MainForm = nullptr;
    }

    void Type(const std::string& text) {
        editor.ed_EingabeFunktion->setText(QString::fromStdString(text));
        editor.ed_EingabeFunktion->setModified(true);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor.ed_EingabeFunktion, &enter);
    }

    Lines SelectionList() const {
        Lines lines;
        for (int i = 0; i < editor.Auswahlliste->count(); ++i)
            lines.push_back(editor.Auswahlliste->item(i)->text().toStdString());
        return lines;
    }
    // The main window ready to draw over -10..10 in x, y and the variable, on white.
    void ReadyToDraw() {
        mainForm.phimin = mainForm.xmin = mainForm.ymin = -10;
        mainForm.phimax = mainForm.xmax = mainForm.ymax = 10;
        settingsForm.setphiminphimax();
        mainForm.backgroundcolor = platform::clWhite;
        mainForm.ixoff = mainForm.iyoff = 10;
        mainForm.heightX = 16;
        mainForm.Panel1->resize(400, 300);
        mainForm.Valid = true;
    }

    Lines Declarations() { return mainForm.ParserDeclarations1.Functions().Lines(); }

    TMainForm mainForm;
    TSettingsForm settingsForm;
    TPreviewForm previewForm;
    TFunctionsForm editor;
    TTreeviewForm tree;
};
