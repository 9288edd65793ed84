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
        ParserList.Clear();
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
        ItemList.Clear();
        CurrentItem = nullptr;
        ParserList.Clear();
        CurrentParser = nullptr;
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
    Lines Declarations() { return mainForm.ParserDeclarations1.Functions().Lines(); }

    TMainForm mainForm;
    TSettingsForm settingsForm;
    TPreviewForm previewForm;
    TFunctionsForm editor;
    TTreeviewForm tree;
};
