/*
 * Drives the editor through its own handlers and records everything the document shows after each
 * step. Step turns a step text into a typed line, a deletion from the selection list, a drop onto
 * the item grid, a click on a reference mark or a set of automatic parameter values. Trace turns
 * functions, parsers, declarations, lists, tree, items, legend, reference chooser, messages and
 * globals into lines, so two runs compare line by line. Run repeats the same steps from an empty
 * document with ReentryShortcuts off and then on. The Open test saves a built document, edits and
 * re-checksums it, and opens it under both settings. Counted measures refreshes by counter deltas
 * and model resets.
 */
#include "editor/line_reentry.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/draw_grid.h"
#include "editor/function_file_commands.h"
#include "editor/item_drop.h"
#include "editor/item_validation.h"
#include "editor_fixture.h"
#include "engine/definition_parser.h"
#include "model/function_file.h"
#include "model/parameter_item.h"
#include "model/parser_list.h"
#include "model/text_checksum.h"
#include "platform/text_file.h"
#include "shell/legend_form.h"
#include "shell/reference_chooser.h"
#include "views/mouse_events.h"
#include "views/view_state.h"

namespace {

using Lines = EditorTest::Lines;

// Enter and Open, through the editor's own handlers, must leave the document, the parsers,
// the items, every window that shows them and the messages exactly as they leave them when
// re-entries do all their work.
class LineReentryTest : public EditorTest {
protected:
    // The hooks answer every dialog without blocking: a modal dialog and a message each leave one
    // line in messages, and a file choice always returns openAnswer, whatever it is asked.
    LineReentryTest()
        : hooks_(platform::Hooks{
              .modal =
                  [this](QDialog&) {
                      // A catalogue message is recorded by a fixed text, so two traces agree on
                      // whether one came, not on its wording.
                      messages.push_back("catalogue message");
                      return static_cast<int>(platform::mrOk);
                  },
              .message =
                  [this](const platform::MessageRequest& request) {
                      messages.push_back(request.text);
                      return 1;
                  },
              .openFile = [this](const std::string&, const std::string&,
                                 const std::string&) { return std::optional<std::string>(openAnswer); }}) {
        // The global legend pointer aims at this fixture's legend, so the editor's legend
        // refreshes fill the window that Trace reads.
        LegendeForm = &legend;
        InstallFunctionFileRequests();
        // On screen, so that presses find their lines and cells.
        editor.show();
    }
    // The global is cleared before legend is destroyed, so no later code reaches a dead window
    // through it.
    ~LineReentryTest() override { LegendeForm = nullptr; }

    // Brings both runs of a case to the same start: an empty document, no parsers, no declared
    // functions, refilled list, grid and legend, unchanged flag off, view mode stuser, no messages
    // and error number 0.
    void StartEmpty() {
        Reset();
        ParserList.Clear();
        CurrentParser = nullptr;
        mainForm.ParserDeclarations1.Functions().Clear();
        // Lines the editor declares go into the main form's declarations, which Trace lists as
        // "declared".
        AppendDeclaredFunction = [this](const std::string& line) {
            mainForm.ParserDeclarations1.Functions().Add(line);
        };
        mainForm.Aktualisiere_Auswahlliste();
        RefreshItemGrid();
        legend.RefreshLegend();
        mainForm.SetFileChanged(false);
        CurrentViewState().scalemode = stuser;
        messages.clear();
        ErrorNumber = 0;
    }

    // The open hook answers with path, so Laden1Click loads that file as if the user had chosen
    // it.
    void Open(const std::string& path) {
        openAnswer = path;
        editor.Laden1Click(&mainForm);
    }

    // Midpoint of the cell's rectangle; a cell from Left 10 to Right 30 and Top 0 to Bottom 20
    // gives (20, 10).
    QPoint CellCenter(int col, int row) const {
        const platform::TRect r = editor.DrawGrid1->CellRect(col, row);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    // Each step is a typed line, or one of: "delete N" (the N-th line of the selection list),
    // "draw N" (line N dropped on the drop row), "pair N R" (line N dropped as second function
    // of item row R), "reference R" (a click on the reference mark of row R), "values P N"
    // (parameter P takes N automatic values).
    void Step(const std::string& step) {
        // The first word picks the command. A command whose numbers fail to parse, such as
        // "delete" alone, falls through to the last branch and is typed as a line.
        std::istringstream words(step);
        std::string command;
        int first = 0;
        words >> command;
        if (command == "delete" && words >> first) {
            // Selecting the row first makes Delete2 act on that line.
            editor.Auswahlliste->setCurrentRow(first);
            editor.Delete2->trigger();
        } else if (command == "draw" && words >> first) {
            // The drop row is ItemList.Count(), one past the last item, so with two items the line
            // lands on row 2 as a new item.
            DropLine(first, kFirstFunctionCol, ItemList.Count());
        } else if (int row = 0; command == "pair" && words >> first >> row) {
            DropLine(first, kSecondFunctionCol, row);
        } else if (command == "reference" && words >> first) {
            // Press and release at the same point of the reference column, as a click on row
            // first's mark.
            const QPoint at = CellCenter(kReferenceCol, first);
            SendMouse(*editor.DrawGrid1->viewport(), QEvent::MouseButtonPress, at);
            SendMouse(*editor.DrawGrid1->viewport(), QEvent::MouseButtonRelease, at);
        } else if (std::string name; command == "values" && words >> name >> first) {
            // ASSERT_NE ends only this Step on failure, and prints the whole trace to show the
            // state the name was missing from.
            TParameterItem* parameter = ParameterList.getParameterItem(name);
            ASSERT_NE(parameter, nullptr) << step << " in\n" << ::testing::PrintToString(Trace());
            // Automatic values from 1 to N in N steps, so "values A 3" asks for three values of A.
            parameter->SetParameterVorzugstype(ptautomatic);
            parameter->SetParameterStartWert(1);
            parameter->SetParameterStopWert(first);
            parameter->SetParameterAnzahlbetweenStartStop(first);
        } else {
            Type(step);
        }
    }

    // Pressing and releasing on the list line makes it the current line and the drag source.
    // DragOver must accept the cell before DragDrop is sent, as a real drag would do.
    void DropLine(int line, int col, int row) {
        const QRect rect = editor.Auswahlliste->visualItemRect(editor.Auswahlliste->item(line));
        Press(*editor.Auswahlliste->viewport(), rect.center());
        Release(*editor.Auswahlliste->viewport(), rect.center());
        ASSERT_TRUE(editor.DrawGrid1DragOver(editor.Auswahlliste, col, row));
        editor.DrawGrid1DragDrop(editor.Auswahlliste, col, row);
    }

    // Items are named by their index in ItemList, so pointers that differ between runs still
    // compare; null gives "no item".
    static std::string ItemName(const TFktItem* item) {
        return item ? "item " + std::to_string(ItemList.IndexOf(item)) : "no item";
    }

    // Every part is written in a fixed order, so equal vectors mean equal state; the links both
    // ways between functions are included, so a stale caller or callee list shows.
    Lines Trace() {
        Lines trace;
        for (const auto& f : FunctionList) {
            platform::StringList dump;
            f->dump(dump);
            for (const std::string& line : dump.Lines()) trace.push_back(line);
            trace.push_back("  used: " + f->fBenutzteFunktionenList.Text());
            trace.push_back("  users: " + f->fFunktionWirdGenutztVonList.Text());
        }
        // Each parser shows its term, flat term, error code and analysis message, and its
        // parameter list or "none".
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
            trace.push_back("parameter " + parameter->ParameterName() + " " +
                            std::to_string(parameter->Anzahl_ParameterWerte_for_specific_Parametername()));
        // One line per tree root, with its children's texts after its own.
        for (int i = 0; i < tree.treeview1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem& root = *tree.treeview1->topLevelItem(i);
            std::string node = "tree " + root.text(0).toStdString();
            for (int k = 0; k < root.childCount(); ++k) node += " " + root.child(k)->text(0).toStdString();
            trace.push_back(node);
        }
        for (const auto& item : ItemList) {
            std::string line = "item " + std::to_string(item->fkttyp()) + " " +
                               (item->Funktion1 ? item->Funktion1->Funktionsname() : "-") + " " +
                               (item->Funktion2 ? item->Funktion2->Funktionsname() : "-");
            // Five item flags in a fixed order, each as 0 or 1, followed by the counts of the
            // item's two point lists.
            for (const bool flag :
                 {item->Item_Valid, item->Darstellung, item->Referenz, item->active, item->isanimated})
                line += flag ? " 1" : " 0";
            trace.push_back(line + " lists " + std::to_string(item->FeldListenListem.Count()) + " " +
                            std::to_string(item->FeldListenListep.Count()));
        }
        trace.push_back("current " + ItemName(CurrentItem));
        for (int row = 0; row < legend.Displayliste->count(); ++row)
            trace.push_back("legend " + legend.Displayliste->item(row)->text().toStdString() + " " +
                            ItemName(legend.EntryItem(row)));
        trace.push_back("legend row " + std::to_string(legend.Displayliste->currentRow()));
        // Each chooser entry is listed with the item it stands for, so an entry left over from a
        // deleted item shows.
        const TReferenceChooser& chooser = *settingsForm.ComboBox1;
        for (int i = 0; i < chooser.count(); ++i)
            trace.push_back("reference chooser " + chooser.itemText(i).toStdString() + " " +
                            ItemName(chooser.EntryItem(i)));
        trace.push_back("reference chosen " + std::to_string(chooser.currentIndex()));
        trace.push_back(std::string("animate ") + (editor.Button3->isHidden() ? "hidden" : "shown") +
                        ", view mode " + std::to_string(CurrentViewState().scalemode) + ", ready " +
                        std::to_string(mainForm.Ready) + std::to_string(previewForm.Ready) + ", input " +
                        editor.ed_EingabeFunktion->text().toStdString());
        for (const std::string& message : messages) trace.push_back("message " + message);
        trace.push_back("error number " + std::to_string(ErrorNumber) + ", depth " +
                        std::to_string(RecursionDepth) + ", changed " + std::to_string(DocumentChanged));
        return trace;
    }

    // The shortcut setting is held for the whole run. Each step adds two entries, its trace and
    // its values, so entry i belongs to step i / 2.
    std::vector<Lines> Run(const Lines& steps, bool shortcuts) {
        const ReentryShortcuts scope(shortcuts);
        StartEmpty();
        std::vector<Lines> traces;
        for (const std::string& step : steps) {
            Step(step);
            traces.push_back(Trace());
            // The values of the compiled functions, read as the plots read them.
            Lines values;
            for (const auto& parser : ParserList) {
                // Each parser is evaluated at X = 2, so compiled code that differs between runs
                // shows even when the texts agree.
                parser->SetVarValues("X", 2);
                values.push_back(std::to_string(static_cast<double>(parser->Result())) + " " +
                                 std::to_string(parser->ErrorCode()));
            }
            traces.push_back(values);
        }
        return traces;
    }

    // How often a step refreshed what shows the document.
    struct Work {
        std::uint64_t rebuilds = 0;
        std::uint64_t validations = 0;
        int legendFills = 0;
        int listFills = 0;
        int treeFills = 0;
        bool operator==(const Work&) const = default;
        friend void PrintTo(const Work& work, std::ostream* out) {
            *out << work.rebuilds << " changing rebuilds, " << work.validations << " validations, "
                 << work.legendFills << " legend, " << work.listFills << " list and " << work.treeFills
                 << " tree fills";
        }
    };

    // Counts, around action, the resets of the legend, list and tree models, and the difference of
    // the rebuild and validation counters before and after.
    template <class Action>
    Work Counted(Action action) {
        Work work;
        // The slot holds a reference into the local work, so each connection must be undone before
        // work goes out of scope.
        const auto count = [](QAbstractItemModel* model, int& fills) {
            return QObject::connect(model, &QAbstractItemModel::modelReset, [&fills] { ++fills; });
        };
        const QMetaObject::Connection connections[] = {count(legend.Displayliste->model(), work.legendFills),
                                                       count(editor.Auswahlliste->model(), work.listFills),
                                                       count(tree.treeview1->model(), work.treeFills)};
        const std::uint64_t rebuilds = ChangingRebuilds();
        const std::uint64_t validations = ItemValidations();
        action();
        work.rebuilds = ChangingRebuilds() - rebuilds;
        work.validations = ItemValidations() - validations;
        // Disconnects before returning; a later reset would otherwise increment a dead object.
        for (const auto& connection : connections) QObject::disconnect(connection);
        return work;
    }

    // Installed as the global legend in the constructor; Trace reads its rows.
    TLegendeForm legend;
    std::string openAnswer;

private:
    // Declared after legend and openAnswer, so it is built after the state its lambdas use and
    // destroyed before it.
    platform::ScopedHooks hooks_;
};

// The document typed in as the steps say, as saved, with some lines edited by hand.
std::string SavedDocument(const Lines& edits) {
    platform::StringList lines;
    WriteFunctionFileLines(lines, DocumentView{});
    for (const std::string& edit : edits) {
        const auto equals = edit.find('=');
        lines.Put(std::stoi(edit.substr(0, equals)), edit.substr(equals + 1));
    }
    // The last line is replaced by a checksum of the edited lines, so a hand-edited file still
    // opens as an intact one.
    lines.Delete(lines.Count() - 1);
    lines.Add(std::to_string(StringListChecksum(lines, 0)));
    // The name carries the test's random seed, so runs under different seeds use different files.
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("line_reentry_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".fx"))
            .string();
    platform::SaveToFile(lines, path);
    return path;
}

// Builds a sum of X terms: Sum(3) gives "X+X+X"; Sum(1) and Sum(0) both give "X". Sum(251) gives
// the lines the case titles call refused.
std::string Sum(int terms) {
    std::string term = "X";
    for (int i = 1; i < terms; ++i) term += "+X";
    return term;
}

TEST_F(LineReentryTest, EnterEndsAsWithoutShortcuts) {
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
        {"drawn functions with parameters and a reference curve",
         {"f(x)=sin(x)*a", "g(x)=f(x)+b", "draw 0", "draw 1", "draw 0", "values A 3", "h(x)=x", "reference 2",
          "f(x)=cos(x)*a", "reference 0", "g(x)=x+b", "values B 2", "k(x)=g(x)*f(x)"}},
        {"a parametric item whose functions turn invalid and valid",
         {"u(x)=cos(x)", "v(x)=sin(x)", "draw 0", "pair 1 0", "draw 1", "v(x)=w(x)", "w(x)=x*q", "values Q 2",
          "u(x)=" + Sum(251), "u(x)=x"}},
        {"items over a cycle closed and broken",
         {"p(x)=x", "q(x)=p(x)*a", "draw 1", "draw 0", "reference 1", "p(x)=q(x)", "p(x)=x+1"}},
        {"items whose function is deleted",
         {"a(x)=x", "b(x)=a(x)", "draw 1", "draw 0", "delete 0", "c(x)=b(x)"}},
    };
    // Each case is run with and without shortcuts from the same empty start; the sizes must agree
    // before the entries are compared pair by pair, and i / 2 names the step.
    for (const Case& c : cases) {
        const std::vector<Lines> full = Run(c.steps, false);
        const std::vector<Lines> shortened = Run(c.steps, true);
        ASSERT_EQ(shortened.size(), full.size()) << c.title;
        for (std::size_t i = 0; i < shortened.size(); ++i)
            EXPECT_EQ(shortened[i], full[i]) << c.title << ", step " << i / 2;
    }
}

// Each document is built and saved with shortcuts off, then opened once with them off and once on;
// only the Open may differ between the two traces.
TEST_F(LineReentryTest, OpenEndsAsWithoutShortcuts) {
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
        {"drawn functions with parameters and a reference curve",
         {"f(x)=sin(x)*a", "g(x)=f(x)+b", "u(x)=x", "draw 0", "draw 1", "pair 2 1", "values A 3",
          "reference 0"},
         {}},
        {"items drawing a changed and an invalid function",
         {"f(x)=x", "g(x)=f(x)+a", "h(x)=k(x)", "draw 1", "draw 2", "draw 0"},
         {"2=f(x)=x*c"}},
    };
    for (const Case& c : cases) {
        // Indexed by the shortcut flag: traces[0] without, traces[1] with shortcuts.
        std::vector<Lines> traces[2];
        for (const bool shortcuts : {false, true}) {
            std::string path;
            {
                // The inner block ends this scope before the Open's own scope starts, so the build
                // always runs without shortcuts and both Opens read the same document.
                const ReentryShortcuts scope(false);
                StartEmpty();
                for (const std::string& step : c.steps) Step(step);
                path = SavedDocument(c.edits);
            }
            const ReentryShortcuts scope(shortcuts);
            StartEmpty();
            Open(path);
            // The file is removed right after it is opened, so the second pass writes it anew
            // under the same name.
            std::filesystem::remove(path);
            traces[shortcuts].push_back(Trace());
        }
        EXPECT_EQ(traces[1], traces[0]) << c.title;
    }
}

// Enter and Open in a document that is longer by some drawn functions refresh what shows the
// document no more often: once per re-entry, or once per change within it, never per line.
TEST_F(LineReentryTest, EnterAndOpenDoNotRefreshPerLine) {
    struct Counts {
        Work enter;
        Work open;
    };
    // Builds the given number of functions, each drawn as an item, and gives A two automatic
    // values, then counts the work of one typed line and of one Open of the saved document.
    const auto measure = [this](int functions) {
        StartEmpty();
        for (int k = 0; k < functions; ++k) {
            // Each function adds a*, so every drawn function depends on A.
            Step("f" + std::to_string(k) + "(x)=x*" + std::to_string(k) + "+a");
            Step("draw " + std::to_string(k));
        }
        Step("values A 2");
        Counts counts;
        // The typed line calls f0, a function drawn by an item.
        counts.enter = Counted([this] { Step("g(x)=f0(x)+1"); });
        const std::string path = SavedDocument({});
        counts.open = Counted([&] { Open(path); });
        std::filesystem::remove(path);
        // After the Open, each function is drawn again, and item 0 has one point list per value of
        // A: two.
        EXPECT_EQ(ItemList.Count(), functions);
        EXPECT_EQ(ItemList[0]->FeldListenListem.Count(), 2);
        return counts;
    };
    const Counts small = measure(3);
    const Counts large = measure(9);
    // Equal work for 3 and 9 drawn functions shows no refresh is paid per line; the rebuilds are
    // also bounded absolutely.
    EXPECT_EQ(large.enter, small.enter);
    EXPECT_EQ(large.open, small.open);
    EXPECT_LE(large.enter.rebuilds, 1U);
    EXPECT_LE(large.open.rebuilds, 2U);
}

}  // namespace
