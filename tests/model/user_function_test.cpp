/*
 * Tests TFunktion's lookup and dependence bookkeeping on documents built by the DocumentTest
 * fixture, whose Define makes a named function from the names it uses and its own parameters.
 * FindFunctionByName matches names regardless of a to z case. getBenutzteFunktionenList collects
 * used functions, and getDependenceParams puts used functions' parameters before the function's
 * own, raising "RECURSION DETECTED" on a cycle. RecursionDepth is checked to come back afterwards.
 * Parameter counts, placeholders for unknown used functions and SplitCommaList are covered too.
 */
#include "model/user_function.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "document_fixture.h"

namespace {

using Names = std::vector<std::string>;
using FunktionTest = DocumentTest;

TEST_F(FunktionTest, FindFunctionByName) {
    const auto f1 = Define("F1", {});
    const auto named_nil = Define("nil", {});
    const auto small = Define("g2", {});
    const auto umlaut = Define("\u00e4b", {});
    struct Case {
        std::string name;
        TFunktion* expected;
    };
    // Text from "(" on is dropped before comparing, as "f1(x)" shows. The lower-case "nil" finds
    // nothing although "NIL" finds the function defined as "nil". "F" does not match "F1", and
    // "F1)(" fails without leaving a message.
    const Case cases[] = {
        {"f1(x)", f1.get()}, {"F1", f1.get()},          {"G2", small.get()},  {"g2(t)", small.get()},
        {"nil", nullptr},    {"NIL", named_nil.get()},  {"F1)(", nullptr},    {"F3", nullptr},
        {"F", nullptr},      {"\u00e4B", umlaut.get()}, {"\u00c4B", nullptr},  // only a to z change case
    };
    for (const Case& c : cases) EXPECT_EQ(TFunktion::FindFunctionByName(c.name).get(), c.expected) << c.name;
    EXPECT_TRUE(messages.empty());

    // Only an opening parenthesis left unclosed, as here, records the error message besides
    // returning null.
    EXPECT_EQ(TFunktion::FindFunctionByName("F1(X"), nullptr);
    EXPECT_EQ(messages, Names{"Error in FindFunctionByName"});
}

TEST_F(FunktionTest, UsedFunctionsBreadthFirstThenDirectOnes) {
    Define("F0", {});
    Define("F1", {});
    Define("F2", {"F1", "F0"});
    const auto f3 = Define("F3", {"F2"});
    const auto f4 = Define("F4", {"F3"});
    // For F4 the functions below its direct use come first, F2 then F1 and F0, and the direct use
    // F3 last; F3 likewise gets F1, F0, then F2.
    EXPECT_EQ(f3->getBenutzteFunktionenList().Lines(), (Names{"F1", "F0", "F2"}));
    EXPECT_EQ(f4->getBenutzteFunktionenList().Lines(), (Names{"F2", "F1", "F0", "F3"}));
}

TEST_F(FunktionTest, RecursiveAndMissingFunctionsAreNotFollowed) {
    const auto self = Define("R", {"R", "F1"});
    self->fRecursive = true;
    Define("F1", {"GONE"});
    const auto user = Define("U", {"R"});
    // R is marked recursive, so U's list stops at R and neither R's use of itself nor F1 is
    // followed.
    EXPECT_EQ(user->getBenutzteFunktionenList().Lines(), Names{"R"});
    // GONE is not defined, yet it still appears before F1: a missing function is listed but not
    // followed.
    EXPECT_EQ(Define("V", {"F1"})->getBenutzteFunktionenList().Lines(), (Names{"GONE", "F1"}));
}

TEST_F(FunktionTest, CycleEndsUsedListButRaisesOnDependenceParams) {
    const auto a = Define("A1", {"B1"}, {"P"});
    Define("B1", {"A1"});
    // A1 and B1 use each other; the used list simply ends when the cycle returns.
    EXPECT_EQ(a->getBenutzteFunktionenList().Lines(), (Names{"A1", "B1"}));
    try {
        a->getDependenceParams();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "RECURSION DETECTED");
    }
    // The depth counter is back at 0 after the exception, as it is again after getParameterCount
    // throws below.
    EXPECT_EQ(RecursionDepth, 0);
    EXPECT_THROW(a->getParameterCount(), std::runtime_error);
    EXPECT_EQ(RecursionDepth, 0);
}

TEST_F(FunktionTest, DependenceParamsOfUsedFunctionsFirstEachOnce) {
    Define("F1", {}, {"A", "B"});
    Define("F0", {}, {"A"});
    const auto f = Define("F", {"F1", "F0"}, {"C", "a"});
    // F0's A is already listed and F's own "a" equals "A" ignoring case, so only C is added after
    // F1's A and B.
    EXPECT_EQ(f->getDependenceParams().Lines(), (Names{"A", "B", "C"}));
    EXPECT_EQ(RecursionDepth, 0);
}

TEST_F(FunktionTest, DependenceParamsOfSmallDocuments) {
    struct Def {
        std::string name;
        platform::StringList uses;
        platform::StringList params;
        bool recursive = false;
    };
    struct Case {
        std::string title;
        std::vector<Def> document;
        Names expected;  // empty: "RECURSION DETECTED"
    };
    // The umlaut case shows parameter names fold Ä and ä together, unlike function lookup, where
    // only a to z change case. In "a cycle broken by a recursive mark" Y is not followed, so only
    // TOP's XP remains.
    const Case cases[] = {
        {"used functions breadth first, then own",
         {{"F1", {}, {"B"}}, {"F2", {"F1"}, {"A"}}, {"F0", {}, {"C"}}, {"TOP", {"F2", "F0"}, {"D", "A"}}},
         {"B", "A", "C", "D"}},
        {"diamond",
         {{"BASE", {}, {"P"}}, {"L", {"BASE"}, {"Q"}}, {"R", {"BASE"}, {"S"}}, {"TOP", {"L", "R"}, {}}},
         {"P", "Q", "S"}},
        {"names alike but for case count once, umlauts too",
         {{"F1", {}, {"a", "\u00c4"}}, {"TOP", {"F1", "f1"}, {"A", "\u00e4", "b", "B"}}},
         {"a", "\u00c4", "b"}},
        {"a recursive function is not followed", {{"R", {"R"}, {"A"}, true}, {"TOP", {"R"}, {"B"}}}, {"B"}},
        {"a missing function is skipped", {{"TOP", {"GONE"}, {"A"}}}, {"A"}},
        {"a cycle broken by a recursive mark",
         {{"Y", {"TOP"}, {"YP"}, true}, {"TOP", {"Y"}, {"XP"}}},
         {"XP"}},
        {"a cycle", {{"B1", {"TOP"}, {}}, {"TOP", {"B1"}, {"P"}}}, {}},
        {"a cycle below", {{"A1", {"B1"}, {}}, {"B1", {"A1"}, {}}, {"TOP", {"A1"}, {"P"}}}, {}},
    };
    for (const Case& c : cases) {
        Reset();
        // fRecursive is set on every function, so cases without the flag leave it false.
        for (const Def& d : c.document) Define(d.name, d.uses, d.params)->fRecursive = d.recursive;
        const auto top = TFunktion::FindFunctionByName("TOP");
        if (c.expected.empty()) {
            EXPECT_THROW(top->getDependenceParams(), std::runtime_error) << c.title;
        } else {
            EXPECT_EQ(top->getDependenceParams().Lines(), c.expected) << c.title;
        }
        // Holds for the throwing cases as well as the successful ones.
        EXPECT_EQ(RecursionDepth, 0) << c.title;
    }
}

// The reader appends function after function, reads each one's dependence parameters and
// then writes its own lists over them; the rebuild reads every function in turn. Reading
// them through one DependenceReads must leave every list, outcome and message as reading
// each on its own does.
TEST_F(FunktionTest, SharedReadsLeaveWhatSeparateReadsLeave) {
    // After each appended function: what its read gave, then every function's lists.
    const auto trace = [&](const DependenceDocument& c, bool shared) {
        Reset();
        messages.clear();
        std::vector<Names> steps;
        DependenceReads reads;
        const auto read = [&](TFunktion& f) -> Names {
            try {
                // A thrown error becomes a step holding its text, so the two runs are compared on
                // outcomes too.
                return (shared ? reads.Of(f) : f.getDependenceParams()).Lines();
            } catch (const std::runtime_error& error) {
                return {error.what()};
            }
        };
        for (const DependenceDocument::Function& d : c.functions) {
            const auto f = Define(d.name, d.uses, d.params);
            steps.push_back(read(*f));
            // Both lists are overwritten right after the read, so later reads in either mode start
            // from the same replaced values.
            f->setBenutzteFunktionenList({"FROM FILE"});
            f->setDependenceParams({"FROM FILE"});
            // Every function's used list is recorded after each append, so a shared read that
            // changed an earlier function would show up.
            for (const auto& g : FunctionList) steps.push_back(g->fBenutzteFunktionenList.Lines());
        }
        // The rebuild pass reads every function once more, in FunctionList order.
        for (const auto& g : FunctionList) steps.push_back(read(*g));
        for (const auto& g : FunctionList) steps.push_back(g->fBenutzteFunktionenList.Lines());
        // Messages go last, so both modes must also report the same errors.
        steps.push_back(messages);
        return steps;
    };
    for (const DependenceDocument& c : DependenceDocuments()) {
        const auto separate = trace(c, false);
        EXPECT_EQ(trace(c, true), separate) << c.title;
        EXPECT_EQ(RecursionDepth, 0) << c.title;
    }
}

// Each link of a chain would double the reads if every read nested the used functions' reads.
TEST_F(FunktionTest, LongChainListsEveryParameterInOrder) {
    // The parameters are expected deepest first: A1 from F1 up to A60 from F60.
    Names expected;
    std::shared_ptr<TFunktion> top;
    for (int k = 1; k <= 60; ++k) {
        const std::string param = "A" + std::to_string(k);
        expected.push_back(param);
        top = Define("F" + std::to_string(k),
                     k > 1 ? platform::StringList{"F" + std::to_string(k - 1)} : platform::StringList{},
                     {param});
    }
    EXPECT_EQ(top->getDependenceParams().Lines(), expected);
    // Reading F30 after F60 still gives exactly its own 30 parameters.
    EXPECT_EQ(TFunktion::FindFunctionByName("F30")->getDependenceParams().Count(), 30);
}

// Reading F5 of a chain F1..F5 nests five reads deep, whichever used function is met first.
TEST_F(FunktionTest, NestingDeeperThanAThousandRaises) {
    for (int k = 1; k <= 5; ++k)
        Define("F" + std::to_string(k),
               k > 1 ? platform::StringList{"F" + std::to_string(k - 1)} : platform::StringList{});
    const auto top = TFunktion::FindFunctionByName("F5");
    // Five nested reads from 995 reach 1000, still allowed; the depth returns to its starting
    // value afterwards.
    RecursionDepth = 995;
    EXPECT_NO_THROW(top->getDependenceParams());
    EXPECT_EQ(RecursionDepth, 995);
    // From 996 the fifth read would reach 1001, so the read throws and the counter is reset to 0.
    RecursionDepth = 996;
    EXPECT_THROW(top->getDependenceParams(), std::runtime_error);
    EXPECT_EQ(RecursionDepth, 0);
}

TEST_F(FunktionTest, UsedByListComparesNamesWithCase) {
    const auto small = Define("f1", {});
    const auto user = Define("F2", {"F1"});
    const auto upper = Define("F3", {"F2"});
    // The used-by lists are checked only after these reads of the used lists.
    user->getBenutzteFunktionenList();
    upper->getBenutzteFunktionenList();
    // f1's used-by list stays empty because F2 asks for "F1" and used-by compares
    // case-sensitively, although FindFunctionByName("F1") still returns f1.
    EXPECT_EQ(small->getFunktionWirdGenutztVonList().Count(), 0);
    EXPECT_EQ(user->getFunktionWirdGenutztVonList().Lines(), Names{"F3"});
    EXPECT_EQ(TFunktion::FindFunctionByName("F1"), small);
}

TEST_F(FunktionTest, ParameterCountIsTheProductOfValueCounts) {
    const auto plain = Define("F0", {});
    // With no parameters the product is the empty product, 1.
    EXPECT_EQ(plain->getParameterCount(), 1);

    ParameterList.update({"A", "B"});
    ParameterList.setWerteList("A", {"1", "2", "3"});
    ParameterList.setParameterVorzugstype("A", ptfromList);
    const auto f = Define("F", {}, {"A", "B"});
    // A takes its 3 listed values and B counts 5, so 3 × 5 = 15.
    EXPECT_EQ(f->getParameterCount(), 15);
    // ParameterList is not extended by the unknown name, as the count of 2 below shows.
    EXPECT_EQ(Define("G", {}, {"NEW"})->getParameterCount(), 5);  // not in the list: counts as new
    EXPECT_EQ(ParameterList.Count(), 2);

    // An empty value list makes the whole product 0.
    ParameterList.setWerteList("A", {});
    EXPECT_EQ(f->getParameterCount(), 0);
}

TEST_F(FunktionTest, PlaceholdersForUnknownUsedFunctions) {
    std::vector<std::string> declared;
    AppendDeclaredFunction = [&declared](const std::string& line) { declared.push_back(line); };
    const auto known = Define("g", {});
    TFunktion f;
    // "G" resolves to the defined g ignoring case. The unknown "h" becomes a new invalid function
    // appended to FunctionList with left side "h(t)", and "h(t)=" is handed to
    // AppendDeclaredFunction.
    f.aktualisiere_Subfunctions({"G", "h"}, "t");
    ASSERT_EQ(f.Subfunctions.size(), 2u);
    EXPECT_EQ(f.Subfunctions[0].lock(), known);
    const auto placeholder = f.Subfunctions[1].lock();
    ASSERT_EQ(FunctionList.Count(), 2);
    EXPECT_EQ(FunctionList[1], placeholder);
    EXPECT_EQ(placeholder->Leftname(), "h(t)");
    EXPECT_FALSE(placeholder->Funktion_Valid());
    EXPECT_EQ(declared, Names{"h(t)="});
}

TEST_F(FunktionTest, FullstringUpperCasesOnlyTheTerm) {
    TFunktion f;
    f.SetFunktionsname("f1");
    f.SetVariable("x");
    f.SetTerm("sin(x)*x");
    // The name and variable keep their case while the term is upper-cased.
    EXPECT_EQ(f.Fullstring(), "f1(x)=SIN(X)*X");
    EXPECT_EQ(f.Status(), sok);
    EXPECT_FALSE(f.fRecursive);
}

TEST(SplitCommaList, EntriesEndWithAComma) {
    struct Case {
        std::string text;
        Names expected;
    };
    const Case cases[] = {
        {"F1,F2,F3,", {"F1", "F2", "F3"}},
        {"F1,F2", {"F1"}},
        {"F1,,F2,", {"F1", "", "F2"}},
        {"F1", {}},
        {"", {}},
    };
    // The list starts with "old" and the first case expects exactly three entries, so each call
    // replaces the contents.
    platform::StringList list{"old"};
    for (const Case& c : cases) {
        // Only entries closed by a comma are taken: trailing text without one is dropped, and an
        // empty entry between two commas is kept.
        SplitCommaList(c.text, list);
        EXPECT_EQ(list.Lines(), c.expected) << c.text;
    }
}

}  // namespace
