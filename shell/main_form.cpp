#include "shell/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPrinter>
#include <QShortcut>
#include <QUrl>

#include "editor/editor_requests.h"
#include "editor/functions_form.h"
#include "editor/invalid_functions.h"
#include "editor/localization.h"
#include "editor/message_window.h"
#include "engine/differentiation_rules.h"
#include "model/catalogue_numbers.h"
#include "model/document.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/shared_declarations.h"
#include "model/window_requests.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "platform/progress.h"
#include "platform/qt_colors.h"
#include "platform/window_frame.h"
#include "platform/work_steps.h"
#include "shell/drop_rules.h"
#include "shell/pref_form.h"
#include "shell/shell_helpers.h"
#include "views/arrow_button.h"
#include "views/main_window_requests.h"
#include "views/pan_zoom.h"
#include "views/slider.h"

TMainForm* MainForm = nullptr;

namespace {

// The product name padded with blanks to 21 characters, before the file name.
const std::string kCaptionPrefix = "CurveWorkshop        ";
const std::string kUntitledCaption = "CurveWorkshop         untitled";

// The view's lines Save would write. In the global and reference modes the curves set the
// ranges, so only a mode where the user sets them counts them.
std::vector<std::string> ViewLines() {
    DocumentView view = InstalledWindowRequests().readDocumentView.AskOr({});
    if (view.scalemode != static_cast<int>(stuser)) view.xmin = view.xmax = view.ymin = view.ymax = 0;
    platform::StringList lines;
    AppendView(lines, view);
    return lines.Lines();
}

// The arrow steps belong to the overview window; the main window stands in while there is none.
TGenericForm& ArrowStepWindow(TGenericForm& main) {
    TGenericForm* overview = OverviewWindow();
    return overview ? *overview : main;
}

// What the windows below ask of the main window. The requests go through MainForm, so only the
// program's main window answers them; while it is not set they do nothing, so they may stay
// installed when a main window goes.
void InstallMainWindowRequests() {
    MainWindowRequests& requests = InstalledMainWindowRequests();
    requests.zoom = [] {
        if (MainForm) MainForm->Zoom1Click();
    };
    requests.unZoom = [] {
        if (MainForm) MainForm->UnZoom1Click();
    };
    requests.refreshSelectionList = [] {
        if (!MainForm) return false;
        MainForm->Aktualisiere_Auswahlliste();
        return true;
    };
    requests.validFunctions = [] {
        return MainForm ? MainForm->Valid_Functions_list : std::vector<std::shared_ptr<TFunktion>>{};
    };
    requests.setFileChanged = [](bool changed) {
        if (MainForm) MainForm->SetFileChanged(changed);
    };
    requests.viewShown = [] {
        if (MainForm) MainForm->MarkViewChange();
    };
    requests.showHelp = [] {
        if (MainForm) MainForm->Help2Click();
    };
    InstalledWindowRequests().setMainCaption = [](const std::string& caption) {
        if (MainForm) MainForm->setWindowTitle(QString::fromStdString(caption));
    };
}

// Files are only ever read: a drop taken as a move would let the source delete them.
void AcceptFilesAsCopy(QDropEvent& event) {
    if (!event.mimeData()->hasUrls()) return;
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : TGenericForm(parent), ParserDeclarations1(ResetSharedDeclarations()) {
    ParserDeclarations1.SetVarNames({"t", "x", "y", "z"});
    AppendDeclaredFunction = [this](const std::string& definition) {
        ParserDeclarations1.Functions().Add(definition);
    };
    setWindowTitle("CurveWorkshop");
    setMinimumSize(200, 200);
    backgroundcolor = platform::clWhite;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    CreateMenus();
    CreatePopupMenu();
    CreateStatusBar();
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        bool callHelp = true;
        Hilfe(0, 1, callHelp);
    });
    qApp->installEventFilter(this);
    InstallMainWindowRequests();
    FormCreate();
}

void TMainForm::FormCreate() {
    GridtextFont = {.Name = "Arial", .Size = 10};
    Valid_Functions_list.clear();
    FileLines.Clear();
    const QSize screen = platform::ScreenSize();
    resize(screen.width() - 10, screen.height() - 60);
    InitDerivationRules();
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    FormDestroy();
    // The parsers compile against this window's declarations and must not outlive them.
    ClearDocument();
    FileLines.Clear();
    Valid_Functions_list.clear();
    AppendDeclaredFunction = nullptr;
    // The document it marked is gone.
    DocumentChanged = false;
}

void TMainForm::init() {
    TGenericForm::init();
    if (PrefForm)
        platform::SetBounds(*this, {PrefForm->mleft, PrefForm->mtop, PrefForm->mwidth, PrefForm->mheight});
    heightX = QFontMetrics(WindowCanvasFont).height() + 2;
    // The main window navigates by menu, band and wheel only.
    Slider3->hide();
    Slider3->resize(0, Slider3->height());
    Slider4->resize(Slider4->width(), 0);
    for (TArrowButton* button : {ArrowButtonup, ArrowButtonRight, ArrowButtonDown, ArrowButtonleft})
        button->hide();
    ClearDocument();
    setAcceptDrops(true);
    SetFileChanged(false);
    ZoomMode = true;
    ZoomFactor = 0.8L;
    DefaultColors = {0x010101, 0x000000, 0x00FF00, 0xFF0000, 0xFF00FF, 0xC0C0C0,
                     0x8000FF, 0x800040, 0x408080, 0x00FFFF, 0xFFFF00};
    // Shown whatever the configuration says: it holds File > Exit, and without it the
    // program would run on with no window at all.
    show();
}

void TMainForm::SetFileChanged(bool value) {
    // A document without a file stays "untitled", changed or not.
    std::string caption = CurrentFileName.empty() ? kUntitledCaption : kCaptionPrefix + CurrentFileName;
    if (value) caption += " (*modified*)";
    setWindowTitle(QString::fromStdString(caption));
    DocumentChanged = value;
    if (!value && savedView_) TakeViewAsSaved();
}

void TMainForm::TakeViewAsSaved() { savedView_ = ViewLines(); }

void TMainForm::MarkViewChange() {
    if (savedView_ && !DocumentChanged && ViewLines() != *savedView_) SetFileChanged(true);
}

bool TMainForm::FileChanged() const { return DocumentChanged; }

void TMainForm::Aktualisiere_Auswahlliste() {
    Valid_Functions_list.clear();
    if (!FunctionsForm) return;
    FunctionsForm->Auswahlliste->clear();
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

bool TMainForm::Hilfe(unsigned short, long long, bool& CallHelp) {
    Help2Click();
    CallHelp = false;
    return false;
}

// The help is an HTML page, which any desktop opens; a compiled Windows help file would not.
// It comes in the interface's language.
void TMainForm::Help2Click() {
    OpenDocument(ProgramFolder + (Language == 1 ? "Help/CurveWorkshop-de.html" : "Help/CurveWorkshop.html"));
}

bool TMainForm::ChangesSettled() {
    if (!DocumentChanged) return true;
    switch (ShowMeldung(Language, QuestionSaveSelection, kButtonsYesNoCancel)) {
        case platform::mrYes:
            Speichern1Click();
            return !DocumentChanged;
        case platform::mrNo:
            return true;
        default:
            return false;
    }
}

void TMainForm::Neu1Click() {
    if (!ChangesSettled()) return;
    // A new document has no file yet, so Save asks for one instead of overwriting the last.
    CurrentFileName.clear();
    EndAnimation();
    ClearDocument();
    RefreshItemGrid();
    if (FunctionsForm) FunctionsForm->Auswahlliste->clear();
    UpdateDependencyTree();
    Aktualisiere_Auswahlliste();
    if (TGenericForm* overview = OverviewWindow()) overview->FormReCalc();
    RefreshLegend();
    FormReCalc();
    Valid = true;
    if (TGenericForm* overview = OverviewWindow()) overview->Valid = true;
    // Unmarked as the new document is drawn: its view is the one Save compares with.
    SetFileChanged(false);
    update();
}

void TMainForm::ffnen1Click() {
    TGenericForm* overview = OverviewWindow();
    const bool mainWasReady = Ready;
    const bool overviewWasReady = overview && overview->Ready;
    const auto restoreReady = [&] {
        Ready = mainWasReady;
        if (overview) overview->Ready = overviewWasReady;
    };
    Ready = false;
    if (overview) overview->Ready = false;
    bool documentRead = false;
    try {
        documentRead = FunctionsForm && FunctionsForm->Laden1Click(this);
    } catch (...) {
        // A save in question 100 that failed leaves the document as it was, drawn.
        restoreReady();
        throw;
    }
    // A file read sets the windows ready again; when they are not, the user cancelled and
    // the document stays as it was.
    if (!Ready) {
        restoreReady();
        return;
    }
    if (FunctionsForm) {
        FunctionsForm->setcurrentfunction();
        FunctionsForm->Animatebutton();
    }
    ResizePlotWindows();
    // A document that was not replaced, because its file could not be read or a
    // configuration was opened, keeps its changes to be asked about.
    if (documentRead) SetFileChanged(UnreadValueFilesChangeTheDocument());
}

void TMainForm::SpeichernAls1Click() {
    if (CurrentFileName.empty()) {
        Speichern1Click();
    } else if (FunctionsForm) {
        FunctionsForm->Speichern1Click(nullptr);
    }
}

void TMainForm::Speichern1Click() {
    if (FunctionsForm) FunctionsForm->Speichern1Click(this);
    // The caption follows what the save did: a cancelled dialog keeps the mark.
    SetFileChanged(DocumentChanged);
}

void TMainForm::Beenden1Click() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
    bool settled = false;
    platform::Guarded([&] { settled = ChangesSettled(); });
    if (!settled) {
        event->ignore();
        return;
    }
    event->accept();
    platform::TerminateProgram(0);
}

void TMainForm::changeEvent(QEvent* event) {
    TGenericForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        platform::Guarded([this] { FormActivate(); });
}

// The spare row a removal leaves below the drop row goes when the user comes back here.
void TMainForm::FormActivate() { RefreshItemGrid(); }

void TMainForm::resizeEvent(QResizeEvent* event) {
    TGenericForm::resizeEvent(event);
    if (Valid) ResizeHandler();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Hints of this window's controls show only while Show Hints is checked.
    if (event->type() == QEvent::ToolTip && !ShowHint1->isChecked()) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this) return true;
    }
    return TGenericForm::eventFilter(watched, event);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) { AcceptFilesAsCopy(*event); }

void TMainForm::dragMoveEvent(QDragMoveEvent* event) { AcceptFilesAsCopy(*event); }

void TMainForm::dropEvent(QDropEvent* event) {
    AcceptFilesAsCopy(*event);
    if (!event->isAccepted()) return;
    std::vector<std::string> names;
    for (const QUrl& url : event->mimeData()->urls()) names.push_back(url.toLocalFile().toStdString());
    platform::Guarded([&] { DropFiles(names); });
}

void TMainForm::DropFiles(const std::vector<std::string>& names) {
    // A definition typed but not entered is no part of the document: leaving its line for
    // the drop neither takes it in nor asks about it. It stays typed, for Enter.
    if (FunctionsForm) FunctionsForm->ed_EingabeFunktion->setModified(false);
    const DropPlan plan = PlanDrop(names);
    if (plan.message != 0) {
        ShowMeldung(Language, plan.message, kButtonsOk);
    } else if (!ReadDroppedFiles(plan.functionFile, plan.configFile)) {
        // Kept as question 100 was answered: nothing changed, the windows stay as they are.
        return;
    }
    if (!plan.functionFile.empty() || names.size() == 2) {
        UpdateDependencyTree();
        Aktualisiere_Auswahlliste();
    }
    raise();
    activateWindow();
    FormReCalc();
}

bool TMainForm::ReadDroppedFiles(const std::string& functionFile, const std::string& configFile) {
    // A dropped document replaces the open one: its changes are asked about as on Open.
    if (!functionFile.empty() && !ChangesSettled()) return false;
    const platform::Progress progress(UntaggedCaption(QString("Opening the document")),
                                      functionFile.empty() ? QString() : UntaggedCaption(QString("Cancel")));
    try {
        if (!functionFile.empty() && loadfunctionfile(functionFile)) {
            CurrentFileName = functionFile;
            SetFileChanged(UnreadValueFilesChangeTheDocument());
            ShowPendingReaderMessage();
            ReportFunctionsTurnedInvalid(FunctionsValidAsRead());
        }
        if (!configFile.empty() && PrefForm && PrefForm->OpenConfiguration(configFile))
            PrefForm->ok_btnClick();
    } catch (const platform::EWorkCancelled&) {
        // The open document stays, and so does the layout.
    } catch (const std::exception& error) {
        ShowReaderError(error);
    }
    return true;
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
