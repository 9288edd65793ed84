// Opening generated documents: independent functions, functions each drawn by an item as users'
// documents draw theirs, a chain in which each function calls the one before (alone, or with
// an item drawing its last function), and many items over a few functions, read alone, through
// the function editor's Open and through the main window's Open (windows offscreen); saving
// them; one definition typed into an open document, which re-enters every line; Redraw; and
// the actions a user takes on an open document, in the windows shown at the size of the
// layout and painted: Delete, a drop and its removal, a band zoom, a wheel notch, a step of
// the view in pan mode, OK in the parameter dialog with new values and with none changed,
// saving an item's value table. A document's cost should grow about linearly with
// its size, and an action should cost little more than drawing the curves once in both
// windows: the program prints the goals set for the ratios, met or not.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/ratio_goals.h"
#include "bench/support/shown_windows.h"
#include "bench/support/widget_benchmarks.h"
#include "editor/document_edit.h"
#include "editor/function_file_commands.h"
#include "editor/functions_form.h"
#include "editor/item_clicks.h"
#include "editor/item_drop.h"
#include "editor/parameter_form.h"
#include "editor/treeview_form.h"
#include "model/document.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/parser_list.h"
#include "platform/hooks.h"
#include "platform/radio_group.h"
#include "platform/text_file.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/plot_image.h"
#include "views/view_types.h"

namespace {

// Drawn: each function drawn by an item of its own. DrawnChain: a chain whose last function
// an item draws.
enum Shape { Independent, Drawn, Chain, DrawnChain, Items };

// Functions that items draw in an Items document.
constexpr int kItemFunctions = 10;
constexpr int kItemSamples = 200;

std::string Name(int k) { return "F" + std::to_string(k); }

void AddFunction(int k, const std::string& term, const platform::StringList& uses) {
    auto f = std::make_shared<TFunktion>();
    f->SetFunktionsname(Name(k));
    f->SetVariable("X");
    f->SetTerm(term);
    f->SetInputString(Name(k) + "(X)=" + term);
    f->SetUserFunktionen(uses);
    f->SetFunktion_Valid(true);
    f->SetnFu(kItemSamples);
    FunctionList.Add(f);
}

void AddItem(const std::shared_ptr<TFunktion>& f) {
    auto item = std::make_unique<TFktItem>();
    item->Color = f->Linienfarbe();
    item->Funktion1 = f;
    item->Darstellung = true;
    item->Item_Valid = true;
    item->SetN(kItemSamples);
    ItemList.Add(std::move(item));
}

// Writes a document of size functions (or items) as the program saves it.
std::string WriteDocument(Shape shape, int size,
                          const std::filesystem::path& folder = std::filesystem::temp_directory_path()) {
    ClearDocument();
    const int functions = shape == Items ? kItemFunctions : size;
    const bool chain = shape == Chain || shape == DrawnChain;
    for (int k = 1; k <= functions; ++k) {
        // A link adds nothing to the term, so even the longest chain compiles and stays valid.
        if (chain && k > 1) {
            AddFunction(k, Name(k - 1) + "(X)", {Name(k - 1)});
        } else {
            AddFunction(k, "SIN(X)*" + std::to_string(k) + "+X", {});
        }
    }
    if (shape == Items)
        for (int i = 0; i < size; ++i) AddItem(FunctionList[i % kItemFunctions]);
    if (shape == Drawn)
        for (const auto& f : FunctionList) AddItem(f);
    if (shape == DrawnChain) AddItem(FunctionList[functions - 1]);
    // Every curve whole in the main window: x over [-10, 10], y from the curves.
    const DocumentView view{.xmin = -10, .xmax = 10, .ymin = -10, .ymax = 10, .phimin = -10, .phimax = 10,
                            .GridId = gtlinlin, .scalemode = stglobal};
    platform::StringList lines;
    WriteFunctionFileLines(lines, view);
    const std::string path =
        (folder / ("document_bench_" + std::to_string(shape) + "_" + std::to_string(size) + ".fx")).string();
    platform::SaveToFile(lines, path);
    ClearDocument();
    return path;
}

void Open(benchmark::State& state, Shape shape) {
    const std::string path = WriteDocument(shape, static_cast<int>(state.range(0)));
    for (auto _ : state) loadfunctionfile(path);
    int valid = 0;
    for (const auto& f : FunctionList) valid += f->Funktion_Valid() ? 1 : 0;
    state.counters["valid"] = valid;
    ClearDocument();
    std::filesystem::remove(path);
}

void BM_OpenIndependent(benchmark::State& state) { Open(state, Independent); }
BENCHMARK(BM_OpenIndependent)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpenChain(benchmark::State& state) { Open(state, Chain); }
BENCHMARK(BM_OpenChain)->Arg(10)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_OpenItems(benchmark::State& state) { Open(state, Items); }
BENCHMARK(BM_OpenItems)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Saving a document as read from its file.
void Save(benchmark::State& state, Shape shape) {
    const std::string path = WriteDocument(shape, static_cast<int>(state.range(0)));
    loadfunctionfile(path);
    const std::string saved = path + ".saved.fx";
    for (auto _ : state) savefunctionfile(saved);
    ClearDocument();
    std::filesystem::remove(path);
    std::filesystem::remove(saved);
}

void BM_SaveIndependent(benchmark::State& state) { Save(state, Independent); }
BENCHMARK(BM_SaveIndependent)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveChain(benchmark::State& state) { Save(state, Chain); }
BENCHMARK(BM_SaveChain)->Arg(10)->Arg(400)->Unit(benchmark::kMillisecond);

// The open dialog answers with path, the save dialog with saved, every message box with its
// first button and every other dialog with modal.
platform::ScopedHooks AnswerWith(const std::string& path, const std::string& saved,
                                 std::function<int(QDialog&)> modal) {
    const auto answer = [](const std::string& name) {
        return [name](const std::string&, const std::string&, const std::string&) {
            return std::optional<std::string>(name);
        };
    };
    return platform::ScopedHooks(platform::Hooks{.modal = std::move(modal),
                                                 .message = [](const platform::MessageRequest&) { return 1; },
                                                 .openFile = answer(path),
                                                 .saveFile = answer(saved)});
}

int AnswerOk(QDialog&) { return platform::mrOk; }

// The parameter dialog shown, its parameter given the typed values, and closed with OK.
std::function<int(QDialog&)> TypeParameterValues(const std::string& values) {
    return [values](QDialog& dialog) {
        auto& form = dynamic_cast<TParameterForm&>(dialog);
        form.show();
        QApplication::processEvents();
        form.RadioGroup1->SetItemIndex(ptfromList);
        form.RadioGroup1Click();
        form.Memo1->setPlainText(QString::fromStdString(values));
        form.setResult(0);
        form.okClick();
        form.hide();
        return form.result();
    };
}

enum Command {
    EditorOpen,
    MainWindowOpen,
    Enter,
    Redraw,
    DrawOnce,
    Delete,
    Drop,
    Remove,
    BandZoom,
    Wheel,
    Pan,
    ParameterOk,
    ParameterOkChanged,
    ValueTable,
};

void TypeLine(TFunctionsForm& editor, const std::string& definition) {
    QLineEdit& input = *editor.ed_EingabeFunktion;
    input.setText(QString::fromStdString(definition));
    input.setModified(true);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&input, &enter);
}

// The line of a function in the editor's selection list, made the current one.
void SelectLine(TFunctionsForm& editor, const std::string& name) {
    QListWidget& list = *editor.Auswahlliste;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().startsWith(QString::fromStdString(name + "("))) {
            list.setCurrentRow(i);
            CurrentFunktion = TFunktion::FindFunctionByName(name);
            return;
        }
}

void Mouse(TMainForm& main, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), main.Image1->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main.Image1, &event);
}

// A function no item draws, deleted and dropped by the actions; the parameter dialog's
// actions give it a parameter and draw it.
const std::string kSpare = "SPARE";

// The command on a document opened as the user opens it, through the main window.
void Run(benchmark::State& state, Shape shape, Command command) {
    const int size = static_cast<int>(state.range(0));
    const std::string path = WriteDocument(shape, size);
    const std::string table = path + ".tfx";
    Windows windows;
    std::function<int(QDialog&)> modal = AnswerOk;
    const platform::ScopedHooks hooks =
        AnswerWith(path, table, [&modal](QDialog& dialog) { return modal(dialog); });
    const bool parameterDialog = command == ParameterOk || command == ParameterOkChanged;
    if (command == Enter || command == Redraw) windows.mainForm.ffnen1Click();
    if (command >= DrawOnce) {
        windows.mainForm.ffnen1Click();
        TypeLine(windows.editor, kSpare + (parameterDialog ? "(X)=A*X/2" : "(X)=X/2"));
    }
    if (command == Pan) windows.mainForm.Switchtozoom1Click();
    int typed = 0;
    const auto pause = [&state](const std::function<void()>& untimed) {
        state.PauseTiming();
        untimed();
        QApplication::processEvents();
        state.ResumeTiming();
    };
    const auto dropSpare = [&] {
        SelectLine(windows.editor, kSpare);
        windows.editor.DrawGrid1DragDrop(windows.editor.Auswahlliste, kFirstFunctionCol, ItemList.Count());
    };
    const auto removeSpare = [&] {
        GridCol = kFirstFunctionCol;
        GridRow = ItemList.Count() - 1;
        windows.editor.Remove1Click(nullptr);
    };
    if (parameterDialog) {
        dropSpare();
        QApplication::processEvents();
    }
    if (command == ValueTable) CurrentItem = ItemList[0].get();
    for (auto _ : state) {
        switch (command) {
            case EditorOpen:
                windows.editor.Laden1Click(nullptr);
                break;
            case MainWindowOpen:
                windows.mainForm.ffnen1Click();
                break;
            case Enter:
                // A definition changed each time, so no Enter finds the document as it was.
                TypeLine(windows.editor, Name(size + 1) + "(X)=COS(X)+" + std::to_string(typed++ % 2));
                break;
            case Redraw:
                windows.editor.BitBtn1Click(nullptr);
                break;
            case DrawOnce:
                windows.mainForm.DrawAllCurves(ta_draw);
                windows.previewForm.DrawAllCurves(ta_draw);
                break;
            case Delete:
                SelectLine(windows.editor, kSpare);
                windows.editor.sf_deleteClick(nullptr);
                pause([&] { TypeLine(windows.editor, kSpare + "(X)=X/2"); });
                break;
            case Drop:
                dropSpare();
                pause(removeSpare);
                break;
            case Remove:
                pause(dropSpare);
                removeSpare();
                break;
            case BandZoom:
                Mouse(windows.mainForm, QEvent::MouseButtonPress, {100, 100});
                Mouse(windows.mainForm, QEvent::MouseMove, {300, 250});
                Mouse(windows.mainForm, QEvent::MouseButtonRelease, {500, 400});
                pause([&] { windows.mainForm.ffnen1Click(); });
                break;
            case Wheel:
                if (typed++ % 2 == 0)
                    windows.mainForm.FormMouseWheelUp();
                else
                    windows.mainForm.FormMouseWheelDown();
                break;
            case Pan:
                if (typed++ % 2 == 0)
                    windows.mainForm.Zoom1Click();
                else
                    windows.mainForm.UnZoom1Click();
                break;
            case ParameterOk:
                EditParameters();
                break;
            case ParameterOkChanged:
                // Two values each time, so every OK changes the family but not its size.
                modal = TypeParameterValues(typed++ % 2 == 0 ? "2\n3" : "1\n2");
                SelectLine(windows.editor, kSpare);
                EditParameters();
                break;
            case ValueTable:
                windows.legend.SavetoFile1Click();
                break;
        }
        QApplication::processEvents();
    }
    if (command == Pan) windows.mainForm.Switchtozoom1Click();
    CurrentItem = nullptr;
    std::filesystem::remove(path);
    std::filesystem::remove(table);
}

void BM_EnterIndependent(benchmark::State& state) { Run(state, Independent, Enter); }
BENCHMARK(BM_EnterIndependent)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EnterDrawn(benchmark::State& state) { Run(state, Drawn, Enter); }
BENCHMARK(BM_EnterDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EnterDrawnChain(benchmark::State& state) { Run(state, DrawnChain, Enter); }
BENCHMARK(BM_EnterDrawnChain)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_EnterItems(benchmark::State& state) { Run(state, Items, Enter); }
BENCHMARK(BM_EnterItems)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RedrawItems(benchmark::State& state) { Run(state, Items, Redraw); }
BENCHMARK(BM_RedrawItems)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EditorOpenIndependent(benchmark::State& state) { Run(state, Independent, EditorOpen); }
BENCHMARK(BM_EditorOpenIndependent)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EditorOpenDrawn(benchmark::State& state) { Run(state, Drawn, EditorOpen); }
BENCHMARK(BM_EditorOpenDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MainWindowOpenIndependent(benchmark::State& state) { Run(state, Independent, MainWindowOpen); }
BENCHMARK(BM_MainWindowOpenIndependent)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MainWindowOpenDrawn(benchmark::State& state) { Run(state, Drawn, MainWindowOpen); }
BENCHMARK(BM_MainWindowOpenDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MainWindowOpenChain(benchmark::State& state) { Run(state, Chain, MainWindowOpen); }
BENCHMARK(BM_MainWindowOpenChain)->Arg(10)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_MainWindowOpenDrawnChain(benchmark::State& state) { Run(state, DrawnChain, MainWindowOpen); }
BENCHMARK(BM_MainWindowOpenDrawnChain)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_MainWindowOpenItems(benchmark::State& state) { Run(state, Items, MainWindowOpen); }
BENCHMARK(BM_MainWindowOpenItems)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawOnceDrawn(benchmark::State& state) { Run(state, Drawn, DrawOnce); }
BENCHMARK(BM_DrawOnceDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RedrawDrawn(benchmark::State& state) { Run(state, Drawn, Redraw); }
BENCHMARK(BM_RedrawDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DeleteDrawn(benchmark::State& state) { Run(state, Drawn, Delete); }
BENCHMARK(BM_DeleteDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DropDrawn(benchmark::State& state) { Run(state, Drawn, Drop); }
BENCHMARK(BM_DropDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RemoveDrawn(benchmark::State& state) { Run(state, Drawn, Remove); }
BENCHMARK(BM_RemoveDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BandZoomDrawn(benchmark::State& state) { Run(state, Drawn, BandZoom); }
BENCHMARK(BM_BandZoomDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WheelDrawn(benchmark::State& state) { Run(state, Drawn, Wheel); }
BENCHMARK(BM_WheelDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PanDrawn(benchmark::State& state) { Run(state, Drawn, Pan); }
BENCHMARK(BM_PanDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParameterOkDrawn(benchmark::State& state) { Run(state, Drawn, ParameterOk); }
BENCHMARK(BM_ParameterOkDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParameterOkChangedDrawn(benchmark::State& state) { Run(state, Drawn, ParameterOkChanged); }
BENCHMARK(BM_ParameterOkChangedDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ValueTableDrawn(benchmark::State& state) { Run(state, Drawn, ValueTable); }
BENCHMARK(BM_ValueTableDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The actions on documents of drawn functions, each run at 100, 1,000 and 10,000.
const char* const kDrawnActions[] = {"BM_EnterDrawn",      "BM_RedrawDrawn",      "BM_DeleteDrawn",
                                     "BM_DropDrawn",       "BM_RemoveDrawn",      "BM_BandZoomDrawn",
                                     "BM_WheelDrawn",      "BM_PanDrawn",         "BM_ParameterOkDrawn",
                                     "BM_ParameterOkChangedDrawn", "BM_ValueTableDrawn", "BM_MainWindowOpenDrawn",
                                     "BM_EditorOpenDrawn"};

// What the documents should cost at most, as times of a smaller one or of another command;
// the ratio to one drawing at 100 and 10,000 is shown without a goal.
std::vector<RatioGoal> Goals() {
    std::vector<RatioGoal> goals = {
        {"BM_EnterDrawnChain/400", "BM_EnterDrawnChain/100", 20},
        {"BM_MainWindowOpenDrawnChain/400", "BM_MainWindowOpenDrawnChain/100", 20},
        {"BM_EnterItems/10000", "BM_RedrawItems/10000", 2},
        {"BM_MainWindowOpenIndependent/10000", "BM_MainWindowOpenIndependent/1000", 12},
        {"BM_OpenIndependent/10000", "BM_OpenIndependent/1000", 12},
        {"BM_DrawOnceDrawn/1000", "BM_DrawOnceDrawn/100", 0},
        {"BM_DrawOnceDrawn/10000", "BM_DrawOnceDrawn/1000", 0},
    };
    const auto at = [](const std::string& action, int size) { return action + "/" + std::to_string(size); };
    for (const std::string action : kDrawnActions) {
        goals.push_back({at(action, 1000), at(action, 100), 12});
        goals.push_back({at(action, 10000), at(action, 1000), 12});
        for (const int size : {100, 1000, 10000})
            goals.push_back({at(action, size), at("BM_DrawOnceDrawn", size), size == 1000 ? 1.5 : 0});
    }
    return goals;
}

}  // namespace

// document_bench --write-documents FOLDER writes the documents that bench/desktop_actions
// opens in the installed program, and runs nothing.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-documents") {
        const std::pair<Shape, int> documents[] = {{Drawn, 100},     {Drawn, 1000},      {Drawn, 10000},
                                                   {DrawnChain, 100}, {DrawnChain, 400}, {Items, 10000}};
        for (const auto& [shape, size] : documents) std::printf("%s\n", WriteDocument(shape, size, argv[2]).c_str());
        return 0;
    }
    return RunWidgetBenchmarks(argc, argv, Goals());
}
