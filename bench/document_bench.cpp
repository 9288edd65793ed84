// Opening generated documents: independent functions, functions each drawn by an item as users'
// documents draw theirs, a chain in which each function calls the one before (alone, or with
// an item drawing its last function), and many items over a few functions, read alone, through
// the function editor's Open and through the main window's Open (windows offscreen); saving
// them; one definition typed into an open document, which re-enters every line; and Redraw.
// A document's cost should grow about linearly with its size: the program prints the goals
// set for the ratios between sizes, met or not.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/ratio_goals.h"
#include "bench/support/widget_benchmarks.h"
#include "editor/function_file_commands.h"
#include "editor/functions_form.h"
#include "editor/treeview_form.h"
#include "model/document.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/parser_list.h"
#include "platform/hooks.h"
#include "platform/text_file.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"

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
std::string WriteDocument(Shape shape, int size) {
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
    platform::StringList lines;
    WriteFunctionFileLines(lines, DocumentView{});
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("document_bench_" + std::to_string(shape) + "_" + std::to_string(size) + ".fx"))
            .string();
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
        InstallFunctionFileRequests();
    }
    ~Windows() {
        ClearDocument();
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
};

// The file dialog answers with path and every message box with its first button.
platform::ScopedHooks AnswerWith(const std::string& path) {
    return platform::ScopedHooks(
        platform::Hooks{.modal = [](QDialog&) { return static_cast<int>(platform::mrOk); },
                        .message = [](const platform::MessageRequest&) { return 1; },
                        .openFile = [path](const std::string&, const std::string&,
                                           const std::string&) { return std::optional<std::string>(path); }});
}

enum Command { EditorOpen, MainWindowOpen, Enter, Redraw };

// The command on a document opened as the user opens it, through the main window.
void Run(benchmark::State& state, Shape shape, Command command) {
    const int size = static_cast<int>(state.range(0));
    const std::string path = WriteDocument(shape, size);
    Windows windows;
    const platform::ScopedHooks hooks = AnswerWith(path);
    if (command == Enter || command == Redraw) windows.mainForm.ffnen1Click();
    QLineEdit& input = *windows.editor.ed_EingabeFunktion;
    int typed = 0;
    for (auto _ : state) {
        switch (command) {
            case EditorOpen:
                windows.editor.Laden1Click(nullptr);
                break;
            case MainWindowOpen:
                windows.mainForm.ffnen1Click();
                break;
            case Enter: {
                // A definition changed each time, so no Enter finds the document as it was.
                input.setText(
                    QString::fromStdString(Name(size + 1) + "(X)=COS(X)+" + std::to_string(typed++ % 2)));
                input.setModified(true);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(&input, &enter);
                break;
            }
            case Redraw:
                windows.editor.BitBtn1Click(nullptr);
                break;
        }
    }
    std::filesystem::remove(path);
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

// What the document should cost at most, as times of a smaller one or of another command.
const RatioGoal kGoals[] = {
    {"BM_EnterDrawn/1000", "BM_EnterDrawn/100", 12},
    {"BM_EnterDrawn/10000", "BM_EnterDrawn/1000", 12},
    {"BM_EditorOpenDrawn/1000", "BM_EditorOpenDrawn/100", 12},
    {"BM_EditorOpenDrawn/10000", "BM_EditorOpenDrawn/1000", 12},
    {"BM_MainWindowOpenDrawn/1000", "BM_MainWindowOpenDrawn/100", 12},
    {"BM_MainWindowOpenDrawn/10000", "BM_MainWindowOpenDrawn/1000", 12},
    {"BM_EnterDrawnChain/400", "BM_EnterDrawnChain/100", 20},
    {"BM_MainWindowOpenDrawnChain/400", "BM_MainWindowOpenDrawnChain/100", 20},
    {"BM_EnterItems/10000", "BM_RedrawItems/10000", 2},
    {"BM_MainWindowOpenIndependent/10000", "BM_MainWindowOpenIndependent/1000", 12},
};

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, kGoals); }
