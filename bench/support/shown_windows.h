/*
 * Builds the main, settings, preview, editor, tree, legend and parameter windows as members and
 * points the program's global window pointers at them for the object's lifetime, MainForm and
 * MainView both at the one main window. The destructor clears the document and then sets each
 * pointer back to null, before the members themselves are destroyed.
 */
#pragma once

#include <QApplication>

#include "editor/function_file_commands.h"
#include "editor/functions_form.h"
#include "editor/parameter_form.h"
#include "editor/treeview_form.h"
#include "model/document.h"
#include "model/globals.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"

// The windows the function editor refreshes after an accepted definition.
struct Windows {
    Windows() {
        MainForm = &mainForm;
        MainView = &mainForm;
        SettingsForm = &settingsForm;
        PreviewForm = &previewForm;
        FunctionsForm = &editor;
        TreeviewForm = &tree;
        LegendeForm = &legend;
        ParameterForm = &parameters;
        InstallFunctionFileRequests();
        // Shown at about the layout's size on a 1366 x 768 screen, so that every action paints.
        mainForm.setGeometry(0, 0, 1000, 700);
        previewForm.setGeometry(1010, 0, 350, 330);
        mainForm.show();
        previewForm.show();
        // Lets the two shown windows take their first layout and paint before any measured work
        // begins.
        QApplication::processEvents();
    }
    ~Windows() {
        ClearDocument();
        ParameterForm = nullptr;
        LegendeForm = nullptr;
        TreeviewForm = nullptr;
        FunctionsForm = nullptr;
        PreviewForm = nullptr;
        SettingsForm = nullptr;
        MainView = nullptr;
        MainForm = nullptr;
    }
    TMainForm mainForm;
    TSettingsForm settingsForm;
    TPreviewForm previewForm;
    TFunctionsForm editor;
    TTreeviewForm tree;
    TLegendeForm legend;
    TParameterForm parameters;
};
