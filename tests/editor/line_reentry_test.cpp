#include "editor/line_reentry.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_requests.h"
#include "editor_fixture.h"
#include "engine/definition_parser.h"
#include "model/function_file.h"
#include "model/parser_list.h"
#include "model/text_checksum.h"
#include "platform/event_guard.h"
#include "platform/text_file.h"

namespace {

using Lines = EditorTest::Lines;

// Re-entering every line of a document while parsers may be kept must leave the document,
// the parsers, the lists and the messages exactly as re-entering them with a full rebuild
// for each line does.
class LineReentryTest : public EditorTest {
protected:
    void StartEmpty() {
        Reset();
        ParserList.Clear();
        CurrentParser = nullptr;
        mainForm.ParserDeclarations1.Functions().Clear();
        AppendDeclaredFunction = [this](const std::string& line) {
            mainForm.ParserDeclarations1.Functions().Add(line);
        };
        mainForm.Aktualisiere_Auswahlliste();
        messages.clear();
        ErrorNumber = 0;
    }

    // What the editor's Enter does before it recalculates: the typed line, then every line.
    void Enter(const std::string& typed, bool reuse) {
        platform::Guarded([&] {
            std::optional<LineReentry> scope;
            if (reuse) scope.emplace();
            char Key = TFunctionsForm::Enter;
            if (editor.handleinput(typed, Key) != TFunctionsForm::Enter || ErrorNumber != 0) return;
            const int lines = editor.Auswahlliste->count();
            for (int i = 0; i < lines && i < editor.Auswahlliste->count(); ++i) {
                char again = TFunctionsForm::Enter;
                editor.handleinput(editor.Auswahlliste->item(i)->text().toStdString(), again);
            }
        });
    }

    // What the editor's Open does after reading the file: every line entered again.
    void Open(const std::string& path, bool reuse) {
        platform::Guarded([&] {
            loadfunctionfile(path);
            mainForm.Aktualisiere_Auswahlliste();
            UpdateDependencyTree();
            const Lines definitions = SelectionList();
            std::optional<LineReentry> scope;
            if (reuse) scope.emplace();
            for (const std::string& definition : definitions) {
                char Key = TFunctionsForm::Enter;
                editor.handleinput(definition, Key);
            }
        });
    }

    void Delete(int line) {
        editor.Auswahlliste->setCurrentRow(line);
        editor.Delete2->trigger();
    }

    Lines Trace() {
        Lines trace;
        for (const auto& f : FunctionList) {
            platform::StringList dump;
            f->dump(dump);
            for (const std::string& line : dump.Lines()) trace.push_back(line);
            trace.push_back("  used: " + f->fBenutzteFunktionenList.Text());
            trace.push_back("  users: " + f->fFunktionWirdGenutztVonList.Text());
        }
        for (const auto& parser : ParserList) {
            trace.push_back("parser " + parser->Term() + " flat " + parser->FlatTerm() + " code " +
                            std::to_string(parser->ErrorCode()) + " " + parser->AnalysisMessage());
            trace.push_back("  parameters: " +
                            (parser->Parameters() ? parser->Parameters()->Text() : "none"));
        }
        trace.push_back("current parser " + std::to_string(ParserList.IndexOf(CurrentParser)));
        for (const std::string& line : Declarations()) trace.push_back("declared " + line);
        for (const std::string& line : SelectionList()) trace.push_back("listed " + line);
        for (const auto& parameter : ParameterList)
            trace.push_back("parameter " + parameter->ParameterName());
        for (int i = 0; i < tree.treeview1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem& root = *tree.treeview1->topLevelItem(i);
            std::string node = "tree " + root.text(0).toStdString();
            for (int k = 0; k < root.childCount(); ++k) node += " " + root.child(k)->text(0).toStdString();
            trace.push_back(node);
        }
        for (const std::string& message : messages) trace.push_back("message " + message);
        trace.push_back("error number " + std::to_string(ErrorNumber) + ", depth " +
                        std::to_string(RecursionDepth));
        return trace;
    }

    // Each step is a typed line, or "delete N" for the N-th line of the selection list.
    std::vector<Lines> Run(const Lines& steps, bool reuse) {
        StartEmpty();
        std::vector<Lines> traces;
        for (const std::string& step : steps) {
            if (step.starts_with("delete "))
                Delete(std::stoi(step.substr(7)));
            else
                Enter(step, reuse);
            traces.push_back(Trace());
            // The values of the compiled functions, read as the plots read them.
            Lines values;
            for (const auto& parser : ParserList) {
                parser->SetVarValues("X", 2);
                values.push_back(std::to_string(static_cast<double>(parser->Result())) + " " +
                                 std::to_string(parser->ErrorCode()));
            }
            traces.push_back(values);
        }
        return traces;
    }
};

// The document typed in as the steps say, as saved, with some lines edited by hand.
std::string SavedDocument(const Lines& edits) {
    platform::StringList lines;
    WriteFunctionFileLines(lines, DocumentView{});
    for (const std::string& edit : edits) {
        const auto equals = edit.find('=');
        lines.Put(std::stoi(edit.substr(0, equals)), edit.substr(equals + 1));
    }
    lines.Delete(lines.Count() - 1);
    lines.Add(std::to_string(StringListChecksum(lines, 0)));
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("line_reentry_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".fx"))
            .string();
    platform::SaveToFile(lines, path);
    return path;
}

std::string Sum(int terms) {
    std::string term = "X";
    for (int i = 1; i < terms; ++i) term += "+X";
    return term;
}

TEST_F(LineReentryTest, ReenteringWithKeptParsersEndsAsWithFullRebuilds) {
    struct Case {
        std::string title;
        Lines steps;
    };
    const Case cases[] = {
        {"independent functions and a redefinition",
         {"f1(x)=sin(x)*x", "f2(x)=x+1", "f3(x)=cos(x)", "f2(x)=x+2", "f2(x)=x+2", "f4(x)=x"}},
        {"calls of functions defined later",
         {"g(x)=h(x)*2", "k(x)=g(x)+a", "h(x)=x+1", "h(x)=x-b", "m(x)=k(x)*g(x)"}},
        {"a cycle closed and broken again",
         {"h(x)=x+1", "g(x)=h(x)*2", "k(x)=x-1", "h(x)=g(x)", "k(x)=x-2", "h(x)=x*x"}},
        {"a cycle among invalid functions", {"u(x)=v(x)", "v(x)=u(x)", "w(x)=x", "v(x)=x"}},
        {"definitions calling themselves", {"p(x)=x", "F(x)=F(x)+1", "q(x)=p(x)", "f(x)=x"}},
        {"lines refused or stored invalid",
         {"f(x)=a*x+b*x+c", "f(x y)=x", "e1(x)=x", "e2(x)=" + Sum(251), "e3(x)=e2(x)+1", "e4(x)=x",
          "e1(x)=x+1", "e2(x)=x", "e5(x)=e3(x)"}},
        {"a first line refused", {"r(x)=" + Sum(251), "s(x)=r(x)", "r(x)=" + Sum(251), "r(x)=x"}},
        {"parameters added and dropped",
         {"f(x)=a*x", "g(x)=f(x)+b", "f(x)=a*x+c", "g(x)=f(x)", "h(x)=g(x)*d"}},
        {"deletions leave duplicate declarations",
         {"a(x)=x", "b(x)=a(x)+1", "c(x)=x*x", "delete 0", "d(x)=c(x)", "delete 1", "e(x)=b(x)+d(x)"}},
        {"the same definitions typed in other letters",
         {"f1(x)=x+a", "g(x)=f1(x)*2", "F1(X)=X+A", "f1(x)=x+a", "g(x)=F1(x)*2"}},
        {"a called function refused while its caller stays valid",
         {"h(x)=x", "g(x)=h(x)+a", "k(x)=g(x)", "h(x)=" + Sum(251), "m(x)=x", "h(x)=x*b"}},
    };
    for (const Case& c : cases) {
        const std::vector<Lines> rebuilt = Run(c.steps, false);
        const std::vector<Lines> kept = Run(c.steps, true);
        ASSERT_EQ(kept.size(), rebuilt.size()) << c.title;
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i], rebuilt[i]) << c.title << ", step " << i / 2;
    }
}

TEST_F(LineReentryTest, OpeningWithKeptParsersEndsAsWithFullRebuilds) {
    struct Case {
        std::string title;
        Lines steps;
        Lines edits;  // "line=text" of the saved file
    };
    // A function takes 21 lines from line 2 on: its input line first, the functions it calls fifth.
    const Case cases[] = {
        {"independent functions", {"f1(x)=sin(x)*x", "f2(x)=x+a", "f3(x)=cos(x)"}, {}},
        {"calls, placeholders and a refused line",
         {"g(x)=h(x)*2", "k(x)=g(x)+a", "e(x)=" + Sum(251), "m(x)=e(x)"},
         {}},
        {"a cycle among valid functions", {"a(x)=x", "b(x)=a(x)", "c(x)=x"}, {"2=a(x)=b(x)", "6=B,"}},
        {"a used name with an argument part",
         {"p(x)=x", "q(x)=p(x)", "r(x)=x"},
         {"23=q(x y)=p(x)", "27=P(X,"}},
        {"a chain with a refused link",
         {"c1(x)=x+a", "c2(x)=c1(x)*b", "c3(x)=" + Sum(251) + "+c2(x)", "c4(x)=c3(x)", "d(x)=c2(x)"},
         {}},
        {"a definition changed in the file", {"f(x)=x", "g(x)=f(x)+a", "h(x)=g(x)"}, {"2=f(x)=x*c"}},
        {"an invalid function reaching a call with an argument part",
         {"a(x)=x", "f(x)=x", "g(x)=h(x)", "f(x)=g(x)"},
         {"69=H(X,"}},
    };
    for (const Case& c : cases) {
        std::vector<Lines> traces[2];
        for (const bool reuse : {false, true}) {
            StartEmpty();
            for (const std::string& step : c.steps) Enter(step, false);
            const std::string path = SavedDocument(c.edits);
            StartEmpty();
            Open(path, reuse);
            std::filesystem::remove(path);
            traces[reuse].push_back(Trace());
        }
        EXPECT_EQ(traces[1], traces[0]) << c.title;
    }
}

// Re-entering lines that change nothing must not compile them again: only the first line of
// an unchanged document rebuilds the parser list as a whole.
TEST_F(LineReentryTest, OpeningAnUnchangedDocumentCompilesOnce) {
    StartEmpty();
    for (const char* step : {"f1(x)=sin(x)*x", "f2(x)=f1(x)+a", "f3(x)=f2(x)*b", "g(x)=x"})
        Enter(step, false);
    const std::string path = SavedDocument({});
    StartEmpty();
    platform::Guarded([&] {
        loadfunctionfile(path);
        mainForm.Aktualisiere_Auswahlliste();
    });
    const Lines definitions = SelectionList();
    const std::uint64_t before = ChangingRebuilds();
    platform::Guarded([&] {
        const LineReentry scope;
        for (const std::string& definition : definitions) {
            char Key = TFunctionsForm::Enter;
            editor.handleinput(definition, Key);
        }
    });
    std::filesystem::remove(path);
    EXPECT_EQ(ChangingRebuilds() - before, 1U);
    EXPECT_EQ(ParserList.Count(), 4);
}

}  // namespace
