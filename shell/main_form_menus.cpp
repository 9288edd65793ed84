// The main window's menus and status bar.
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "editor/functions_form.h"
#include "editor/treeview_form.h"
#include "engine/formula_kit.h"
#include "model/catalogue_numbers.h"
#include "platform/component_tag.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "plotter/plotter_form.h"
#include "shell/about_box.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "shell/shell_helpers.h"
#include "views/pan_zoom.h"
#include "views/tool_window.h"

namespace {

// Each menu gets its tag through platform::SetTag, which the menu items and separators below also
// use.
QMenu* NewMenu(QMenuBar& bar, const char* caption, int tag) {
    QMenu* menu = bar.addMenu(caption);
    platform::SetTag(*menu, tag);
    return menu;
}

// An item whose command runs guarded, as every event handler does.
template <class Command>
QAction* NewItem(QMenu& menu, const char* caption, int tag, QObject& owner, Command command) {
    // A tag of 0 leaves the item untagged. The command is copied into the slot, and the slot runs
    // with owner as context, so the connection ends when owner is destroyed.
    QAction* item = menu.addAction(caption);
    if (tag != 0) platform::SetTag(*item, tag);
    QObject::connect(item, &QAction::triggered, &owner, [command] { platform::Guarded(command); });
    return item;
}

// An item whose window comes with a later part of the program; it has no command yet.
QAction* NewItem(QMenu& menu, const char* caption, int tag) {
    // Only the caption and tag are set; nothing is connected, so a command must be connected to
    // the returned item elsewhere.
    QAction* item = menu.addAction(caption);
    if (tag != 0) platform::SetTag(*item, tag);
    return item;
}

void NewSeparator(QMenu& menu, int tag) {
    // Separators take a tag too, so the two File separators share kTagFileSeparator.
    QAction* separator = menu.addSeparator();
    if (tag != 0) platform::SetTag(*separator, tag);
}

void ShowWindow(QWidget* window) {
    // A window that is not created yet is skipped, so the item then does nothing.
    if (window) ShowAndActivate(*window);
}

QLabel* NewReadoutLabel(QWidget& panel, const QString& text) {
    // The label goes into the panel's own layout, so labels in one panel line up left to right in
    // the order they are made.
    auto* label = new QLabel(text, &panel);
    label->setFont(QFont("Arial"));
    panel.layout()->addWidget(label);
    return label;
}

QWidget* NewPanel(QStatusBar& bar, int width) {
    // A sunken panel of fixed width with a tight horizontal layout; panels sit in the status bar
    // in the order they are added.
    auto* panel = new QFrame(&bar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedWidth(width);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    bar.addWidget(panel);
    return panel;
}

}  // namespace

void TMainForm::CreateMenus() {
    QMenuBar& print1 = *menuBar();
    Datei1 = NewMenu(print1, "&File", kTagFileMenu);
    Neu1 = NewItem(*Datei1, "&New", kTagNew, *this, [this] { Neu1Click(); });
    ffnen1 = NewItem(*Datei1, "&Open", kTagOpen, *this, [this] { ffnen1Click(); });
    // The "&Save" item runs SpeichernAls1Click. That hands FunctionsForm->Speichern1Click a null
    // sender while a file name is set, and goes through Speichern1Click when there is none. "Save
    // &As" runs Speichern1Click.
    SpeichernAls1 = NewItem(*Datei1, "&Save", kTagSave, *this, [this] { SpeichernAls1Click(); });
    Speichern1 = NewItem(*Datei1, "Save &As", kTagSaveAs, *this, [this] { Speichern1Click(); });
    NewSeparator(*Datei1, kTagFileSeparator);
    // ExportImage is given the item itself as sender, and that tells it to put the bitmap on the
    // clipboard rather than save or print it.
    CopytoClipboard1 = NewItem(*Datei1, "&Copy to Clipboard", kTagCopyToClipboard, *this,
                               [this] { ExportImage(CopytoClipboard1); });
    CopytoClipboard1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    SaveasBitmap2 =
        NewItem(*Datei1, "Save as &Bitmap", kTagSaveAsBitmap, *this, [this] { SaveasBitmap2Click(); });
    Drucken1 = NewItem(*Datei1, "&Print", kTagPrint, *this, [this] { Drucken1Click(); });
    // Tag 0: the Plot item stays untagged.
    Plotter1 = NewItem(*Datei1, "Plot", 0, *this, [] { ShowWindow(PlotterForm); });
    NewSeparator(*Datei1, kTagFileSeparator);
    Beenden1 = NewItem(*Datei1, "&Exit", kTagExit, *this, [this] { Beenden1Click(); });

    Bearbeiten1 = NewMenu(print1, "&Window", kTagWindowMenu);
    // The check marks are set afresh each time the menu opens, so they follow windows shown or
    // closed elsewhere.
    connect(Bearbeiten1, &QMenu::aboutToShow, this, [this] { Bearbeiten1Popup(); });
    Funktion1 = NewItem(*Bearbeiten1, "F&unctions", kTagFunctions, *this, [] {
        ShowWindow(FunctionsForm);
        // Already active, the editor would keep the focus where it was.
        if (FunctionsForm) FunctionsForm->FocusInputLine();
    });
    Settings1 = NewItem(*Bearbeiten1, "&Settings", kTagSettings, *this, [] { ShowWindow(SettingsForm); });
    ZoomPosition1 = NewItem(*Bearbeiten1, "&Preview", kTagPreview, *this, [] { ShowWindow(PreviewForm); });
    Dependencies1 =
        NewItem(*Bearbeiten1, "&Dependencies", kTagDependencies, *this, [] { ShowWindow(TreeviewForm); });
    Graphs2 = NewItem(*Bearbeiten1, "L&egend", kTagLegend, *this, [] { ShowWindow(LegendeForm); });
    // Checkable so the menu can mark which of these windows are visible; Bearbeiten1Popup sets the
    // marks.
    for (QAction* item : {Funktion1, Settings1, ZoomPosition1, Dependencies1, Graphs2})
        item->setCheckable(true);

    Options1 = NewMenu(print1, "&Options", kTagOptionsMenu);
    // No command: eventFilter reads the check state on every tooltip event. It starts checked, so
    // hints show until the user unchecks it.
    ShowHint1 = NewItem(*Options1, "&Show Hints", kTagShowHints);
    ShowHint1->setCheckable(true);
    ShowHint1->setChecked(true);
    Preferences1 = NewItem(*Options1, "&Preferences", kTagPreferences, *this, [] {
        // Preferences runs modally, so the main window waits until it closes.
        if (PrefForm) platform::ExecModal(*PrefForm);
    });

    // The Help menu and its Help item share kTagHelp.
    Help1 = NewMenu(print1, "&Help", kTagHelp);
    Help2 = NewItem(*Help1, "&Help", kTagHelp, *this, [this] { Help2Click(); });
    NewSeparator(*Help1, kTagHelpSeparator);
    CurveWorkshopOnline1 =
        NewItem(*Help1, "CurveWorkshop Online", 0, *this, [] { OpenDocument(ProductWebAddress); });
    FormulaKitInfo1 =
        NewItem(*Help1, "About &TFormulaKit", kTagAboutFormulaKit, *this, [] { TFormulaKit().ShowInfo(); });
    About1 = NewItem(*Help1, "&About", kTagAbout, *this, [] { ShowProgramAbout(); });
}

void TMainForm::CreatePopupMenu() {
    PopupMenu1 = new QMenu(this);
    // The item captions are renamed on each opening to fit the current zoom or pan mode.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    UnZoom1 = NewItem(*PopupMenu1, "UnZoom", 0, *this, [this] { UnZoom1Click(); });
    Zoom1 = NewItem(*PopupMenu1, "Zoom", 0, *this, [this] { Zoom1Click(); });
    PopupMenu1->addSeparator();
    Switchtozoom1 = NewItem(*PopupMenu1, "Zoom Mode", 0, *this, [this] { Switchtozoom1Click(); });
    Switchtozoom1->setCheckable(true);
    Switchtozoom1->setChecked(true);
    PopupMenu1->addSeparator();
    GlobalView1 = NewItem(*PopupMenu1, "Global View", 0, *this, [this] { SetViewMode(stglobal); });
    ReferenceView1 = NewItem(*PopupMenu1, "Reference View", 0, *this, [this] { SetViewMode(streference); });
    UserView1 = NewItem(*PopupMenu1, "User View", 0, *this, [this] { SetViewMode(stuser); });
    for (QAction* item : {GlobalView1, ReferenceView1, UserView1}) item->setCheckable(true);
    // Only User View can start checked, and only when the scale mode is stuser already; the other
    // two marks start clear until SetViewMode runs.
    UserView1->setChecked(CurrentScaleMode() == stuser);
}

void TMainForm::CreateStatusBar() {
    StatusBar1 = statusBar();
    // Four panels, 260, 260, 260 and 50 pixels wide. The last two get no labels here.
    QWidget* cartesian = NewPanel(*StatusBar1, 260);
    Label1 = NewReadoutLabel(*cartesian, "(x, y)");
    Label1->hide();
    lbx2 = NewReadoutLabel(*cartesian, "");
    QWidget* polar = NewPanel(*StatusBar1, 260);
    Label6 = NewReadoutLabel(*polar, "(r, ");
    label9 = NewReadoutLabel(*polar, "φ)");
    // The polar read-out shows only once the cursor is over a polar plot.
    Label6->hide();
    label9->hide();
    Label2 = NewReadoutLabel(*polar, "");
    // The stretch after the labels keeps them at the panel's left edge.
    for (QWidget* panel : {cartesian, polar}) static_cast<QHBoxLayout*>(panel->layout())->addStretch();
    NewPanel(*StatusBar1, 260);
    NewPanel(*StatusBar1, 50);
}

void TMainForm::Bearbeiten1Popup() {
    Funktion1->setChecked(FunctionsForm && FunctionsForm->isVisible());
    Settings1->setChecked(SettingsForm && SettingsForm->isVisible());
    ZoomPosition1->setChecked(PreviewForm && PreviewForm->isVisible());
    Graphs2->setChecked(LegendeForm && LegendeForm->isVisible());
    Dependencies1->setChecked(TreeviewForm && TreeviewForm->isVisible());
}

void TMainForm::PopupMenu1Popup() {
    // In pan mode the same two items pan left and right. UnZoom1Click and Zoom1Click run the arrow
    // steps either way and put ZoomMode back afterwards.
    UnZoom1->setText(ZoomMode ? "UnZoom" : "Pan to left");
    Zoom1->setText(ZoomMode ? "Zoom" : "Pan to right");
    Switchtozoom1->setText(ZoomMode ? "Zoom Mode" : "Pan Mode");
}

void TMainForm::Switchtozoom1Click() {
    if (PreviewForm) {
        // With a preview window the switch goes through its button; without one, ZoomMode is
        // flipped here.
        PreviewForm->SpeedButton2Click();
    } else {
        ZoomMode = !ZoomMode;
    }
    // The item stays checked in both modes: its caption, set in PopupMenu1Popup, is what tells the
    // mode.
    Switchtozoom1->setChecked(true);
}

void TMainForm::SetViewMode(TScale mode) {
    GlobalView1->setChecked(mode == stglobal);
    ReferenceView1->setChecked(mode == streference);
    UserView1->setChecked(mode == stuser);
    // Without a preview window only the check marks move; the scale mode itself stays as it was.
    if (PreviewForm) PreviewForm->SetScalemode(mode);
}
