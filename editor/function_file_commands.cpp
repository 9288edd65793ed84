// The function editor's Save and Open commands, and what the function file asks of the windows.
#include "editor/function_file_commands.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QSlider>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "editor/animate_form.h"
#include "editor/draw_grid.h"
#include "editor/editor_requests.h"
#include "editor/functions_form.h"
#include "editor/invalid_functions.h"
#include "editor/item_validation.h"
#include "editor/line_reentry.h"
#include "editor/localization.h"
#include "editor/message_window.h"
#include "model/catalogue_numbers.h"
#include "model/document.h"
#include "model/function_cycle.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "model/save_target.h"
#include "model/window_requests.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "platform/progress.h"
#include "platform/text_file.h"
#include "platform/work_steps.h"
#include "views/main_window_requests.h"
#include "views/plot_window.h"
#include "views/view_requests.h"
#include "views/view_state.h"
#include "views/view_types.h"

namespace {

// The Save menu item writes without asking; every other sender is Save As.
const QString SaveItemName = QStringLiteral("SpeichernAls1");
const std::string SaveFilter = "Functionfile *.fx|*.fx|All *.*|*.*";
const std::string OpenFilter = " Functionfiles|*.fx|Configurationfiles|*.cwf|All Files|*.*";

std::string LowerCaseExtension(const std::string& fileName) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension;
}

// The writer cannot follow a circle of calls; the user learns which functions to change.
void ShowNothingSavedForCycle(const std::vector<std::string>& cycle) {
    std::string names;
    for (const std::string& name : cycle) names += (names.empty() ? "" : ", ") + name;
    std::string nothingSaved;
    std::string changeOne;
    CatalogText(NothingSavedForCycle, nothingSaved);
    CatalogText(ChangeOneOfTheCycle, changeOne);
    platform::ShowMessage(nothingSaved + "\r\n" + names + "\r\n" + changeOne);
}

void ShowNotACurveWorkshopFile() {
    ShowMeldung(Language, NotACurveWorkshopFile, kButtonsOk);
    ErrorNumber = 0;
}

// A function file that fails, or is gone, keeps the open document and its name, so a later
// Save cannot write the old document over the broken file. True when the file was read.
bool OpenFunctionFile(const std::string& fileName) {
    const std::string previous = CurrentFileName;
    CurrentFileName = fileName;
    try {
        if (loadfunctionfile(fileName)) return true;
    } catch (...) {
        CurrentFileName = previous;
        throw;
    }
    CurrentFileName = previous;
    return false;
}

// True when the file became the document.
bool OpenChosenFile(const std::string& fileName) {
    const std::string extension = LowerCaseExtension(fileName);
    if (extension == ".fx") {
        if (!OpenFunctionFile(fileName)) return false;
        ShowPendingReaderMessage();
        return true;
    }
    if (extension == ".cwf") {
        OpenConfigurationFile(fileName);
    } else {
        ShowNotACurveWorkshopFile();
    }
    return false;
}

std::vector<TPlotView*> PlotWindows() {
    std::vector<TPlotView*> windows;
    if (TGenericForm* main = MainWindow()) windows.push_back(main);
    if (TGenericForm* overview = OverviewWindow()) windows.push_back(overview);
    return windows;
}

DocumentView ReadDocumentView() {
    DocumentView view;
    if (MainView) {
        view.xmin = MainView->xmin;
        view.xmax = MainView->xmax;
        view.ymin = MainView->ymin;
        view.ymax = MainView->ymax;
        view.phimin = MainView->phimin;
        view.phimax = MainView->phimax;
    }
    view.GridId = CurrentGridId();
    view.logarithmicX = HasLogX(CurrentGridId());
    view.scalemode = CurrentScaleMode();
    if (AnimateForm) view.AnimationSpeed = AnimateForm->AniTrackBar_Speed->value();
    return view;
}

bool SetViewRanges(const DocumentView& view) {
    for (TPlotView* window : PlotWindows()) {
        window->xmin = view.xmin;
        window->xmax = view.xmax;
        window->ymin = view.ymin;
        window->ymax = view.ymax;
        window->phimin = view.phimin;
        window->phimax = view.phimax;
    }
    if (!GridSettingsExist() || !MainView) return false;
    WriteRangeEdits();
    ActivateGridSettings();
    return true;
}

void ShowDocumentView(const DocumentView& view) {
    for (TPlotView* window : PlotWindows()) window->Valid = true;
    ChangeGridId(static_cast<TGridtype>(view.GridId));
    // Choosing the polar grid puts the angle's range into the x range; a document brings its
    // own view, so its ranges go back in before the windows recalculate with them.
    SetViewRanges(view);
    // The mode is taken as stored; its setter would also move the document's reference marks.
    CurrentViewState().scalemode = static_cast<TScale>(view.scalemode);
    ShowScalemodeInSettings(static_cast<TScale>(view.scalemode));
    for (TPlotView* window : PlotWindows()) window->Ready = true;
    RecalcBothWindows();
}

// Opening enters every line again, and any definition input clears the reference marks; the
// marks and the view mode the document was saved with are the user's, and come back.
class KeptReference {
public:
    KeptReference() : mode_(CurrentScaleMode()) {
        for (const auto& item : ItemList)
            if (item->Referenz) marked_.insert(item.get());
    }

    void Restore() const {
        for (const auto& item : ItemList)
            if (marked_.contains(item.get())) item->Referenz = true;
        if (CurrentScaleMode() != mode_) SetPreviewScalemode(mode_);
    }

private:
    TScale mode_;
    std::set<const TFktItem*> marked_;
};

}  // namespace

void ValidateReadItems() {
    const KeptReference reference;
    const std::vector<bool> validAsRead = ItemValidity();
    ValidateFktItems();
    reference.Restore();
    if (ItemValidity() != validAsRead) RecalcBothWindows();
}

void InstallFunctionFileRequests() {
    WindowRequests& requests = InstalledWindowRequests();
    requests.readDocumentView = ReadDocumentView;
    requests.setViewRanges = SetViewRanges;
    requests.setInputLine = [](const std::string& text) {
        if (FunctionsForm) FunctionsForm->ed_EingabeFunktion->setText(QString::fromStdString(text));
    };
    requests.showDocumentView = ShowDocumentView;
    requests.setAnimationSpeed = [](int position) {
        if (AnimateForm) AnimateForm->AniTrackBar_Speed->setValue(position);
    };
    requests.refreshItemGrid = [] {
        if (!FunctionsForm) return;
        FunctionsForm->DrawGrid1->SetRowCount(ItemList.Count() + 1);
        FunctionsForm->DrawGrid1->update();
        FunctionsForm->Animatebutton();
    };
}

void TFunctionsForm::Speichern1Click(QObject* Sender) {
    FileLines.Clear();
    const bool saveItem = Sender == nullptr || Sender->objectName() == SaveItemName;
    const std::string previous = CurrentFileName;
    // The installed start document is saved as the user's own while the user has none; an
    // installed example, or a name the user's folder already holds, is offered in the save
    // dialog, which asks before it replaces the user's file.
    std::string target = SaveTargetFor(CurrentFileName);
    const bool askWhere = target != CurrentFileName &&
                          (target != UserDataFolder + "start.fx" || std::filesystem::exists(target));
    if (!saveItem || target.empty() || askWhere) {
        // A document with a file is offered under its own name, in its own folder.
        const std::string proposed = target.empty() ? "test.fx" : target;
        const auto chosen = platform::PromptSaveFile("", UntaggedCaption(SaveFilter), proposed, "fx");
        if (!chosen) return;
        target = SaveTargetFor(*chosen);
    }
    CurrentFileName = target;
    try {
        savefunctionfile(CurrentFileName);
    } catch (...) {
        // Nothing was written: the document stays with its own file.
        CurrentFileName = previous;
        if (const std::vector<std::string> cycle = FunctionCycle(); !cycle.empty()) {
            ShowNothingSavedForCycle(cycle);
            return;
        }
        throw;
    }
    MarkFileChanged(false);
}

bool TFunctionsForm::Laden1Click(QObject* /*Sender*/) {
    if (DocumentChanged) {
        const int answer = ShowMeldung(Language, QuestionSaveSelection, kButtonsYesNoCancel);
        if (answer == platform::mrCancel) return false;
        if (answer == platform::mrYes) {
            Speichern1Click(nullptr);
            // A save the user cancelled keeps the document, as New and Exit do.
            if (DocumentChanged) return false;
        }
    }
    const auto chosen = platform::PromptOpenFile("", UntaggedCaption(OpenFilter), ProgramFolder + "Examples");
    if (!chosen) return false;
    // Reading a file and entering its lines again change nothing the user made, though the
    // windows take another view on the way: the changed mark stays as it was.
    const bool changed = DocumentChanged;
    bool documentRead = false;
    // Only a document's reading can be cancelled: a layout is applied as it is read.
    const bool document = LowerCaseExtension(*chosen) == ".fx";
    const platform::Progress progress(UntaggedCaption(QString("Opening the document")),
                                      document ? UntaggedCaption(QString("Cancel")) : QString());
    try {
        documentRead = OpenChosenFile(*chosen);
    } catch (const platform::EWorkCancelled&) {
        // The open document stays, as when the file could not be read.
    } catch (const platform::EFileError& error) {
        // A file the system does not let us read may well be a sound document: say why.
        ErrorNumber = 0;
        platform::ShowException(error);
    } catch (const EDocumentBeyondBounds& error) {
        // Likely one this program wrote: not "no CurveWorkshop file", but which bound it asks past.
        platform::ShowException(error);
    } catch (const std::exception&) {
        ShowNotACurveWorkshopFile();
    }
    RefreshSelectionList();
    UpdateDependencyTree();
    // Entering every definition again brings all derived lists of the read functions up to date.
    const KeptReference reference;
    const std::vector<bool> validAsRead = ItemValidity();
    std::vector<std::string> definitions;
    for (int i = 0; i < Auswahlliste->count(); ++i)
        definitions.push_back(Auswahlliste->item(i)->text().toStdString());
    {
        const LineReentry reentry;
        const QScopedValueRollback reentering(reenteringLines_, true);
        platform::WorkSteps(definitions.size());
        for (const std::string& definition : definitions) {
            char Key = Enter;
            handleinput(definition, Key);
            platform::StepDone();
        }
    }
    if (Auswahlliste->count() == 0) ed_EingabeFunktion->clear();
    reference.Restore();
    if (ItemValidity() != validAsRead) RecalcBothWindows();
    MarkFileChanged(changed);
    if (documentRead) ReportFunctionsTurnedInvalid(FunctionsValidAsRead());
    return documentRead;
}
