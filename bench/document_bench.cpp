// Opening generated documents: independent functions, a chain in which each function calls
// the one before, and many items over a few functions, read alone, through the function
// editor's Open and through the main window's Open (windows offscreen); saving them; and one
// definition typed into an open document, which re-enters every line. A document's cost
// should grow about linearly with its size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"

namespace {

enum Shape { Independent, Chain, Items };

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
    for (int k = 1; k <= functions; ++k) {
        if (shape == Chain && k > 1) {
            AddFunction(k, Name(k - 1) + "(X)+1", {Name(k - 1)});
        } else {
            AddFunction(k, "SIN(X)*" + std::to_string(k) + "+X", {});
        }
    }
    if (shape == Items)
        for (int i = 0; i < size; ++i) AddItem(FunctionList[i % kItemFunctions]);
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
    }
    ~Windows() {
        ClearDocument();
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
};

// Enter on one more definition in an open document of independent functions.
void BM_TypeIntoDocument(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const std::string path = WriteDocument(Independent, size);
    Windows windows;
    loadfunctionfile(path);
    windows.mainForm.Aktualisiere_Auswahlliste();
    QLineEdit& input = *windows.editor.ed_EingabeFunktion;
    for (auto _ : state) {
        input.setText(QString::fromStdString(Name(size) + "(X)=COS(X)+1"));
        input.setModified(true);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&input, &enter);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_TypeIntoDocument)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

enum Command { EditorOpen, MainWindowOpen };

// The editor's File > Open, or the main window's, answering the file dialog with the document.
void OpenWithWindows(benchmark::State& state, Shape shape, Command command) {
    const std::string path = WriteDocument(shape, static_cast<int>(state.range(0)));
    Windows windows;
    InstallFunctionFileRequests();
    const platform::ScopedHooks hooks(platform::Hooks{
        .modal = [](QDialog&) { return static_cast<int>(platform::mrOk); },
        .message = [](const platform::MessageRequest&) { return 1; },
        .openFile = [&path](const std::string&, const std::string&, const std::string&) {
            return std::optional<std::string>(path);
        }});
    for (auto _ : state) {
        if (command == EditorOpen)
            windows.editor.Laden1Click(nullptr);
        else
            windows.mainForm.ffnen1Click();
    }
    std::filesystem::remove(path);
}

void BM_EditorOpenIndependent(benchmark::State& state) { OpenWithWindows(state, Independent, EditorOpen); }
BENCHMARK(BM_EditorOpenIndependent)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MainWindowOpenIndependent(benchmark::State& state) {
    OpenWithWindows(state, Independent, MainWindowOpen);
}
BENCHMARK(BM_MainWindowOpenIndependent)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MainWindowOpenChain(benchmark::State& state) { OpenWithWindows(state, Chain, MainWindowOpen); }
BENCHMARK(BM_MainWindowOpenChain)->Arg(10)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_MainWindowOpenItems(benchmark::State& state) { OpenWithWindows(state, Items, MainWindowOpen); }
BENCHMARK(BM_MainWindowOpenItems)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
