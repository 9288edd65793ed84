// What grows faster than the document: the reader of 1,000 and 10,000 drawn functions, a
// document of 20,000 items opened through the main window, and OK in the parameter dialog
// of a family of 10,000 values, pressed with and without a change. The reader and the open
// should grow about linearly, and an OK that changes nothing should cost next to nothing
// beside one that changes a value: the program prints the goals, met or not.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/ratio_goals.h"
#include "bench/support/shown_windows.h"
#include "bench/support/widget_benchmarks.h"
#include "editor/document_edit.h"
#include "editor/function_file_commands.h"
#include "editor/functions_form.h"
#include "editor/parameter_form.h"
#include "editor/treeview_form.h"
#include "model/document.h"
#include "model/function_file.h"
#include "model/globals.h"
#include "model/parameter_item.h"
#include "platform/hooks.h"
#include "platform/text_file.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"

namespace {

std::string Name(int k) { return "F" + std::to_string(k); }

void AddFunction(int k, const std::string& term, const platform::StringList& parameters, int samples) {
    auto f = std::make_shared<TFunktion>();
    f->SetFunktionsname(Name(k));
    f->SetVariable("X");
    f->SetTerm(term);
    f->SetInputString(Name(k) + "(X)=" + term);
    f->SetUserParameters(parameters);
    f->setDependenceParams(parameters);
    f->SetFunktion_Valid(true);
    f->SetnFu(samples);
    FunctionList.Add(f);
}

void AddItem(const std::shared_ptr<TFunktion>& f, int samples) {
    auto item = std::make_unique<TFktItem>();
    item->Color = f->Linienfarbe();
    item->Funktion1 = f;
    item->Darstellung = true;
    item->Item_Valid = true;
    item->SetN(samples);
    ItemList.Add(std::move(item));
}

// Saves the document built in memory as the program saves it, and empties it.
std::string Saved(const std::string& name) {
    platform::StringList lines;
    WriteFunctionFileLines(lines, DocumentView{});
    const std::string path = (std::filesystem::temp_directory_path() / (name + ".fx")).string();
    platform::SaveToFile(lines, path);
    ClearDocument();
    return path;
}

// Functions each drawn by an item of its own, 200 samples each.
std::string DrawnFunctions(int count) {
    ClearDocument();
    for (int k = 1; k <= count; ++k) AddFunction(k, "SIN(X)*" + std::to_string(k) + "+X", {}, 200);
    for (const auto& f : FunctionList) AddItem(f, 200);
    return Saved("scaling_drawn_" + std::to_string(count));
}

// Items that all draw one function, 200 samples each: 20,000 of them hold 4,000,000 samples,
// within the document's bound.
std::string ManyItems(int count) {
    ClearDocument();
    AddFunction(1, "SIN(X)+X", {}, 200);
    for (int i = 0; i < count; ++i) AddItem(FunctionList[0], 200);
    return Saved("scaling_items_" + std::to_string(count));
}

// One function drawn as a family of values of A, 100 samples a curve, marked for animation as
// the parameter dialog's first OK leaves it.
std::string Family(int values) {
    ClearDocument();
    auto parameter = std::make_unique<TParameterItem>();
    parameter->SetParameterName("A");
    parameter->SetParameterVorzugstype(ptfromList);
    for (int v = 1; v <= values; ++v) parameter->WerteList().Add(std::to_string(v));
    parameter->SetParameterAnzahl_in_Liste(values);
    parameter->SetParameter_is_animated(true);
    ParameterList.Add(std::move(parameter));
    AddFunction(1, "SIN(A*X)", {"A"}, 100);
    FunctionList[0]->SetParametercount(values);
    AddItem(FunctionList[0], 100);
    ItemList[0]->isanimated = true;
    return Saved("scaling_family_" + std::to_string(values));
}

// The file dialog answers with path; a modal dialog is shown and answered with OK, after
// change has had its way with it; every message box with its first button.
platform::ScopedHooks Answering(const std::string& path, std::function<void(TParameterForm&)> change = {}) {
    return platform::ScopedHooks(platform::Hooks{
        .modal =
            [change](QDialog& dialog) {
                auto* form = dynamic_cast<TParameterForm*>(&dialog);
                if (!form) return static_cast<int>(platform::mrOk);
                form->show();
                if (change) change(*form);
                form->setResult(0);
                form->ok->click();
                form->hide();
                return form->result();
            },
        .message = [](const platform::MessageRequest&) { return 1; },
        .openFile = [path](const std::string&, const std::string&,
                           const std::string&) { return std::optional<std::string>(path); }});
}

void BM_ReadDrawn(benchmark::State& state) {
    const std::string path = DrawnFunctions(static_cast<int>(state.range(0)));
    for (auto _ : state) loadfunctionfile(path);
    ClearDocument();
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadDrawn)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MainWindowOpenItems(benchmark::State& state) {
    const std::string path = ManyItems(static_cast<int>(state.range(0)));
    Windows windows;
    const platform::ScopedHooks hooks = Answering(path);
    for (auto _ : state) {
        windows.mainForm.ffnen1Click();
        QApplication::processEvents();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_MainWindowOpenItems)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// OK in the parameter dialog of F1's family, with its values as they are or with the last
// one changed back and forth.
void ParameterOk(benchmark::State& state, bool change) {
    const int values = static_cast<int>(state.range(0));
    const std::string path = Family(values);
    Windows windows;
    int round = 0;
    const platform::ScopedHooks hooks = Answering(path, [&](TParameterForm& form) {
        if (!change) return;
        std::string text;
        for (int v = 1; v < values; ++v) text += std::to_string(v) + "\n";
        text += std::to_string(values + round++ % 2);
        form.Memo1->setPlainText(QString::fromStdString(text));
    });
    windows.mainForm.ffnen1Click();
    QApplication::processEvents();
    CurrentFunktion = FunctionList[0];
    CurrentItem = ItemList[0].get();
    for (auto _ : state) {
        EditParameters();
        QApplication::processEvents();
    }
    std::filesystem::remove(path);
}

void BM_ParameterOkUnchanged(benchmark::State& state) { ParameterOk(state, false); }
BENCHMARK(BM_ParameterOkUnchanged)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParameterOkChanged(benchmark::State& state) { ParameterOk(state, true); }
BENCHMARK(BM_ParameterOkChanged)->Arg(10000)->Unit(benchmark::kMillisecond);

const RatioGoal kGoals[] = {
    {"BM_ReadDrawn/10000", "BM_ReadDrawn/1000", 12},
    {"BM_MainWindowOpenItems/20000", "BM_MainWindowOpenItems/2000", 12},
    // Nothing to recalculate or draw: far below one recalculation of the family.
    {"BM_ParameterOkUnchanged/10000", "BM_ParameterOkChanged/10000", 0.1},
};

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, kGoals); }
