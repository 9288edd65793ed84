/*
 * Tests the reading and writing of a document file. The file holds its functions, items,
 * parameters and view, each section closed by a separator line, and a checksum line ends it. The
 * fixture sends the window requests of the reader and writer into its own fields and gives each
 * test a folder of its own. Most tests build a document with MakeDocument or take kDocumentLines,
 * change chosen lines, recompute the checksum and load. A refused file must leave the open
 * document, ErrorNumber and the captions as they were. Other tests cover the bounds on samples and
 * values, the 8-bit character set, names given twice, and that every accepted file saves and reads
 * back the same.
 */
#include "model/function_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "allocation_meter.h"
#include "document_fixture.h"
#include "model/globals.h"
#include "model/shared_declarations.h"
#include "model/text_checksum.h"
#include "model/value_conversions.h"
#include "model/window_requests.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"

namespace {

using Lines = std::vector<std::string>;

// The values come in the order of the file's view section: x range, y range, phi range, GridId,
// scalemode and AnimationSpeed. These are the nine lines before the checksum in kDocumentLines.
const DocumentView kView{-1.5L, 1.5L, -2, 2.5L, 0, 6.28318530717959L, 10, 2, 150};

// The point lists a window makes when it first samples the item.
void SizeAsSampled(TFktItem& item) { item.Funktion1->SetParametercount(item.Funktion1->Parametercount()); }

// The document's view as the windows would hold it; what the reader hands back is recorded.
class FunctionFileTest : public DocumentTest {
protected:
    FunctionFileTest() {
        ErrorNumber = 0;
        ResetSharedDeclarations();
        WindowRequests& requests = InstalledWindowRequests();
        // The lambdas hold this fixture's address, so they read and record only the state of the
        // running test.
        requests.readDocumentView = [this] { return view; };
        requests.showDocumentView = [this](const DocumentView& shown) { readView = shown; };
        requests.setMainCaption = [this](const std::string& caption) { captions.push_back(caption); };
        requests.setInputLine = [this](const std::string& text) { inputLine = text; };
        // Returns false here; ChangedCharacterLeavesErrorSixteenAndStillLoads installs one that
        // clears ErrorNumber and returns true.
        requests.setViewRanges = [](const DocumentView&) { return false; };
        requests.setAnimationSpeed = [](int) {};
        requests.refreshItemGrid = [] {};
        // Created before any test writes; the destructor removes it with all it holds.
        std::filesystem::create_directories(folder);
    }
    ~FunctionFileTest() override {
        // Clears the parsers and the current parser that loads built, then deletes the test's
        // files.
        ParserList.Clear();
        CurrentParser = nullptr;
        std::filesystem::remove_all(folder);
    }

    static std::string Join(const Lines& lines) {
        std::string text;
        // Every line, the last one included, ends in CR LF, the way
        // DocumentIsWrittenLineByLineInWindowsText expects written files to end.
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    }
    // The lines with their last line replaced by the checksum of the others.
    static Lines WithChecksum(Lines lines) {
        // The last line is a placeholder ("checksum" in kDocumentLines, an empty line elsewhere)
        // and is dropped, so a list without one loses a real line.
        lines.pop_back();
        platform::StringList list;
        for (const std::string& line : lines) list.Add(line);
        // The sum covers every line before it, the header included, so any changed line needs
        // WithChecksum again; otherwise the sums differ and the reader leaves 16 in ErrorNumber.
        lines.push_back(std::to_string(StringListChecksum(list, 0)));
        return lines;
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // Plainly written: the saving's care for the disk is not what these files test.
    std::string WriteLines(const std::string& name, const Lines& lines) const {
        // A new file each time: the file system waits for the disk when a written file is cut.
        std::filesystem::remove(Path(name));
        // Converted from UTF-8 to the 8-bit encoding of the program's files, so tests can write
        // their text as UTF-8 literals.
        std::ofstream(Path(name), std::ios::binary) << platform::Utf8ToCp1252(Join(lines));
        return Path(name);
    }
    // What savefunctionfile writes, without its wait for the disk.
    void SaveWithoutSync(const std::string& name) const {
        platform::StringList lines;
        // Unused parameters are dropped first, as a real save does, so these lines match what
        // savefunctionfile would write.
        DropUnusedParameters();
        WriteFunctionFileLines(lines, view);
        WriteLines(name, lines.Lines());
    }
    static Lines FileLinesOf(const std::string& path) {
        platform::StringList lines;
        platform::LoadFromFile(lines, path);
        return lines.Lines();
    }

    // Two functions, the second using the first, a parametric item of both, the listed
    // parameter A they depend on and the parameter B that no function uses.
    static void MakeDocument() {
        // F1 uses no function and depends on A; the parser indexes 0 and 1 set here are what the
        // file's parser index lines hold.
        auto f1 = Define("F1", {}, {"A"});
        f1->SetInputString("F1(X)=X*A");
        f1->SetTerm("X*A");
        f1->SetFlatterm("X*A");
        f1->SetLinienfarbe(255);
        f1->SetStrichstaerke(1);
        f1->SetnFu(200);
        f1->Parser_Index = 0;
        // F2 gets no sample count, so the save writes 200 for it and sets it.
        auto f2 = Define("F2", {"F1"});
        f2->SetInputString("F2(X)=F1(X)+1");
        f2->SetTerm("F1(X)+1");
        f2->SetFlatterm("X*A+1");
        f2->SetLinienfarbe(32768);
        f2->SetLinienart(platform::psDot);
        f2->SetStrichstaerke(2);
        f2->SetPunkteMarkierung(bmKreise);
        f2->setBenutzteFunktionenList({"F1"});
        f2->Parser_Index = 1;
        auto item = std::make_unique<TFktItem>();
        item->Color = 255;
        item->Breite = 1;
        item->Darstellung = true;
        item->SetFkttyp(ftxtyt);
        item->Funktion1 = f1;
        item->Funktion2 = f2;
        item->Item_Valid = true;
        item->active = true;
        item->SetN(200);
        ItemList.Add(std::move(item));
        // B is listed but no function uses it, so a save drops it and leaves one parameter.
        ParameterList.update({"A", "B"});
        TParameterItem& a = *ParameterList.getParameterItem("A");
        // A takes its values from its list; values.fx1 is still written as its file name.
        a.SetParameterVorzugstype(ptfromList);
        a.SetFileName("values.fx1");
        for (const char* function : {"F1(X)=X*A", "F2(X)=F1(X)+1"})
            SharedDeclarations().Functions().Add(function);
    }

    // Opens the document of MakeDocument and writes its file, changed, with a checksum to match.
    std::string WriteChangedDocument(const std::function<void(Lines&)>& change) const;
    // After a refused file: the open document of MakeDocument, as it was.
    static void ExpectDocumentKeptWithError16() {
        EXPECT_EQ(ErrorNumber, 16);
        ExpectDocumentKept();
    }

    static void ExpectDocumentKept() {
        // Only the counts and the first function's name are compared, which is enough to tell
        // MakeDocument's document from anything a damaged file would give.
        ASSERT_EQ(FunctionList.Count(), 2);
        EXPECT_EQ(FunctionList[0]->Funktionsname(), "F1");
        EXPECT_EQ(ItemList.Count(), 1);
        EXPECT_EQ(ParameterList.Count(), 2);
    }

    DocumentView view = kView;
    DocumentView readView;
    Lines captions;
    std::string inputLine;
    // The name holds the run's random seed and the test's name, so separate runs and separate
    // tests never share files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("fx_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// This is the file that MakeDocument's document saves to: two header lines, 21 lines per function,
// *****, 14 lines per item, §§§§§, a parameter count and each parameter's lines, %%%%%, nine view
// lines and a checksum placeholder. Tests change lines by index: 24 is F2's name, 56 the item's
// sample count, 62 how A takes its values, 65 its automatic count and 68 its list count.
const Lines kDocumentLines = {
    "CurveWorkshop        ", "1004",
    // F1
    "F1(X)=X*A", "F1", "X", "X*A", "", "A,", "255", "0", "1", "", "X*A", "", "1", "", "", "A,", "F2,", "3",
    "0", "0", "200",
    // F2
    "F2(X)=F1(X)+1", "F2", "X", "F1(X)+1", "F1,", "", "32768", "2", "2", "", "X*A+1", "F1,", "1", "", "",
    "A,", "", "3", "1", "3", "200", "*****", "255", "0", "1", "0", "1", "1", "F1", "F2", "0", "1", "1", "200",
    // the step of 200 samples over phi 0 .. 6.28318530717959
    "0.0315737955134653", "0", "§§§§§", "1", "A", "0", "1", "10", "5", "values.fx1", "0", "3", "0", "2", "3", "4", "%%%%%",
    "-1.5", "1.5", "-2", "2.5", "0", "6.28318530717959", "10", "2", "150", "checksum"};

std::string FunctionFileTest::WriteChangedDocument(const std::function<void(Lines&)>& change) const {
    // Resetting first makes every case of a loop start from MakeDocument's document with
    // ErrorNumber 0, whatever the last case left.
    Reset();
    MakeDocument();
    ErrorNumber = 0;
    Lines lines = kDocumentLines;
    change(lines);
    // The checksum is computed after the change, so only the change itself, never a checksum
    // mismatch, can be why the file is refused.
    return WriteLines("changed.fx", WithChecksum(lines));
}

TEST_F(FunctionFileTest, EmptyDocumentIsSixteenLinesAndReadsBack) {
    const std::string path = Path("empty.fx");
    // With nothing open, saving writes only the header, the three separators, a parameter count of
    // 0 and the view: 2 + 3 + 1 + 9 + 1 = 16 lines.
    savefunctionfile(path);
    const Lines expected =
        WithChecksum({"CurveWorkshop        ", "1004", "*****", "§§§§§", "0", "%%%%%", "-1.5", "1.5", "-2",
                      "2.5", "0", "6.28318530717959", "10", "2", "150", ""});
    EXPECT_EQ(FileLinesOf(path), expected);

    // A document is built before loading, so the test can see that loading the empty file clears
    // every list.
    MakeDocument();
    loadfunctionfile(path);
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_TRUE(FunctionList.Empty());
    EXPECT_TRUE(ItemList.Empty());
    EXPECT_TRUE(ParameterList.Empty());
    EXPECT_TRUE(SharedDeclarations().Functions().Empty());
    EXPECT_EQ(CurrentItem, nullptr);
    EXPECT_EQ(readView.xmin, kView.xmin);
    EXPECT_EQ(readView.ymax, kView.ymax);
    EXPECT_EQ(readView.phimax, kView.phimax);
    EXPECT_EQ(readView.GridId, 10);
    EXPECT_EQ(readView.scalemode, 2);
    EXPECT_EQ(readView.AnimationSpeed, 150);
    // Two captions, each the header line followed by the path, from the save and the load.
    EXPECT_EQ(captions, (Lines{"CurveWorkshop        " + path, "CurveWorkshop        " + path}));
}

TEST_F(FunctionFileTest, DocumentIsWrittenLineByLineInWindowsText) {
    MakeDocument();
    const std::string path = Path("two.fx");
    savefunctionfile(path);
    // Writing MakeDocument's document must give exactly kDocumentLines, with the checksum computed
    // over them.
    EXPECT_EQ(FileLinesOf(path), WithChecksum(kDocumentLines));
    // The unused parameter is gone; the function without a sample count now holds 200.
    EXPECT_EQ(ParameterList.Count(), 1);
    EXPECT_EQ(FunctionList[1]->nFu(), 200);

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checks the raw bytes for a separator line of five single bytes between CR LF pairs, and a
    // final line break.
    EXPECT_NE(bytes.find("\r\n\xA7\xA7\xA7\xA7\xA7\r\n"), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("\r\n"));
}

// The step written is the one the main window samples with over phi as the file keeps it,
// whatever step the item last had.
TEST_F(FunctionFileTest, TheStepWrittenFollowsFromTheSampleCountAndTheView) {
    // With n samples over phi from phimin to phimax, the step is (phimax - phimin) / (n - 1):
    // 6.28318530717959 / 199 = 0.0315737955134653, and a single sample gives 0.
    struct Case {
        bool logarithmicX;
        Extended phimin, phimax;
        int samples;
        std::string step;
    } const cases[] = {
        {false, 0, 6.28318530717959L, 200, "0.0315737955134653"},
        {false, -1, 1, 1, "0"},
        {true, 1, 1000, 200, "0.0150753768844221"},            // three decades
        {true, 0, 1000, 200, "0.115577889447236"},             // from 1e-20: 23 decades
        {false, 1, 1.0000000000000004L, 3, "0"},               // both bounds are written as 1
    };
    // On a logarithmic x axis the step is in decades: 1 to 1000 is 3 decades, 3 / 199 =
    // 0.0150753768844221. A lower bound of 0 counts from 1e-20, so 23 / 199 = 0.115577889447236.
    for (const Case& c : cases) {
        Reset();
        MakeDocument();
        ItemList[0]->SetN(c.samples);
        view.logarithmicX = c.logarithmicX;
        view.phimin = c.phimin;
        view.phimax = c.phimax;
        const std::string path = Path("step.fx");
        savefunctionfile(path);
        const Lines lines = FileLinesOf(path);
        // The step is the item's 14th line, 13 after the item separator, which is index 57 in
        // kDocumentLines.
        const auto items = std::find(lines.begin(), lines.end(), "*****");
        ASSERT_LT(items + 13, lines.end());
        EXPECT_EQ(items[13], c.step) << c.samples << (c.logarithmicX ? " log " : " linear ") << double(c.phimax);
    }
}

TEST_F(FunctionFileTest, ReadingGivesTheSameDocumentBack) {
    const std::string path = WriteLines("two.fx", WithChecksum(kDocumentLines));
    ErrorNumber = 1004;  // left by a refused definition: a sound file leaves nothing to show
    loadfunctionfile(path);
    EXPECT_EQ(ErrorNumber, 0);
    ASSERT_EQ(FunctionList.Count(), 2);
    const TFunktion& f2 = *FunctionList[1];
    EXPECT_EQ(f2.InputString(), "F2(X)=F1(X)+1");
    EXPECT_EQ(f2.Linienart(), platform::psDot);
    EXPECT_EQ(f2.PunkteMarkierung(), bmKreise);
    EXPECT_EQ(f2.Strichstaerke(), 2);
    EXPECT_EQ(SharedDeclarations().Functions().Lines(), (Lines{"F1(X)=X*A", "F2(X)=F1(X)+1"}));
    ASSERT_EQ(ItemList.Count(), 1);
    TFktItem& item = *ItemList[0];
    EXPECT_EQ(item.Funktion1, FunctionList[0]);
    EXPECT_EQ(item.Funktion2, FunctionList[1]);
    EXPECT_EQ(item.fkttyp(), ftxtyt);
    // No samples yet; once sampled, one point list per combination of A's values with A's
    // values again, each of 200 samples.
    EXPECT_EQ(item.n(), 200);
    EXPECT_TRUE(item.FeldListenListem.Empty());
    EXPECT_TRUE(item.FeldListenListep.Empty());
    SizeAsSampled(item);
    // A has three values and both functions depend on it, so 3 x 3 = 9 point lists each in
    // FeldListenListem and in FeldListenListep.
    EXPECT_EQ(item.FeldListenListem.Count(), 9);
    EXPECT_EQ(item.FeldListenListep.Count(), 9);
    EXPECT_EQ(item.FeldListenListem[8].Count(), 200);
    EXPECT_EQ(CurrentItem, &item);
    // The input line shows the first function of the item that the load made current.
    EXPECT_EQ(inputLine, "F1(X)=X*A");
    ASSERT_EQ(ParameterList.Count(), 1);
    // B was never in the file, so only A comes back, with its three list values.
    EXPECT_EQ(ParameterList[0]->WerteList().Lines(), (Lines{"2", "3", "4"}));
    EXPECT_EQ(ParameterList.fAllParameterStrList.Lines(), Lines{"A"});
    // The load builds one parser for each of the two valid functions.
    EXPECT_EQ(ParserList.Count(), 2);

    // Written again, the file is the same, line for line.
    const std::string again = Path("again.fx");
    savefunctionfile(again);
    Lines expected = WithChecksum(kDocumentLines);
    Lines written = FileLinesOf(again);
    // The flat term is the compiler's own once the parsers are rebuilt.
    written[33] = expected[33];
    // Both sides get their checksum recomputed, because the patched flat term would leave the
    // written checksum stale.
    EXPECT_EQ(WithChecksum(written), expected);
}

TEST_F(FunctionFileTest, ChangedCharacterLeavesErrorSixteenAndStillLoads) {
    // The grid settings clear the pending number while they take the view.
    InstalledWindowRequests().setViewRanges = [](const DocumentView&) {
        ErrorNumber = 0;
        return true;
    };
    Lines lines = WithChecksum(kDocumentLines);
    // The line is changed after the checksum was computed, so the sums differ; the file still
    // loads, and ErrorNumber must still read 16 even though the view step clears it.
    lines[2] = "F1(X)=X*B";
    loadfunctionfile(WriteLines("changed.fx", lines));
    EXPECT_EQ(ErrorNumber, 16);
    ASSERT_EQ(FunctionList.Count(), 2);
    EXPECT_EQ(FunctionList[0]->InputString(), "F1(X)=X*B");
    EXPECT_EQ(ItemList.Count(), 1);
}

TEST_F(FunctionFileTest, RefusedFileLeavesTheOpenDocumentUntouched) {
    struct Case {
        const char* what;
        int line;  // from 0; -1 truncates the file after 40 lines
        const char* text;
        int error;
    };
    // Each case breaks one line but keeps a matching checksum (except truncation), so the refusal
    // comes from the content. The error field is what ErrorNumber must hold after the throw; it is
    // 0 for the two cases refused by a bound on samples.
    const Case cases[] = {
        {"old version", 1, "1003", 15},
        {"truncated", -1, "", 16},
        {"flag that is no truth value", 49, "2", 16},
        {"colour that is no number", 8, "25S", 16},
        {"item without samples", 56, "0", 16},
        {"item with too many samples", 56, "100001", 0},
        {"item kind out of range", 50, "3", 16},
        {"marker out of range", 21, "17", 16},
        {"negative parameter count of a function", 19, "-1", 16},
        {"negative number of parameters", 60, "-1", 16},
        {"negative number of list values", 68, "-4", 16},
        {"grid type out of range", 80, "11", 16},
        {"automatic series too long to sample", 62, "1", 0},
        {"functions calling each other", 6, "F2,", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        ResetSharedDeclarations();
        ParserList.Clear();
        // The open document: one function with an item and a parameter.
        auto g = Define("G", {}, {"K"});
        ParameterList.update({"K"});
        ItemList.Add(std::make_unique<TFktItem>());
        ItemList[0]->Funktion1 = g;
        CurrentItem = ItemList[0].get();
        SharedDeclarations().Functions().Add("G(X)=K");
        ErrorNumber = 0;

        Lines lines = WithChecksum(kDocumentLines);
        // Truncation keeps indices 0 to 39, so the file ends inside F2's lines and has no checksum
        // line.
        if (c.line < 0) {
            lines.resize(40);
        } else {
            lines[c.line] = c.text;
            // Switching A to automatic values overflows only once its count at index 65 asks for
            // 2000000000 values.
            if (c.line == 62) lines[65] = "2000000000";
            lines = WithChecksum(lines);
        }
        // Every case must throw; the checks after it confirm that the open document survived
        // untouched: G, its item, parameter K, the declaration and the current item.
        EXPECT_ANY_THROW(loadfunctionfile(WriteLines("broken.fx", lines)));
        EXPECT_EQ(ErrorNumber, c.error);
        ASSERT_EQ(FunctionList.Count(), 1);
        EXPECT_EQ(FunctionList[0], g);
        ASSERT_EQ(ItemList.Count(), 1);
        EXPECT_EQ(ItemList[0]->Funktion1, g);
        EXPECT_EQ(CurrentItem, ItemList[0].get());
        ASSERT_EQ(ParameterList.Count(), 1);
        EXPECT_EQ(ParameterList[0]->ParameterName(), "K");
        EXPECT_EQ(SharedDeclarations().Functions().Lines(), Lines{"G(X)=K"});
        // No caption was set, so the title still names the document that was open.
        EXPECT_TRUE(captions.empty());
    }
}

TEST_F(FunctionFileTest, MissingFileChangesNothing) {
    MakeDocument();
    CurrentItem = ItemList[0].get();
    // A missing file makes loadfunctionfile return false instead of throwing, and nothing is
    // cleared.
    EXPECT_FALSE(loadfunctionfile(Path("none.fx")));
    EXPECT_EQ(CurrentItem, ItemList[0].get());
    CurrentItem = nullptr;
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_EQ(FunctionList.Count(), 2);
    EXPECT_EQ(ItemList.Count(), 1);
}

// A family drawn from a value file is there after opening, as after the parameter dialog's OK.
TEST_F(FunctionFileTest, ValuesOfAValueFileAreReadWhenTheDocumentOpens) {
    // Only two of the three lines become values: six is skipped and 6,5 reads as 6.5, as the
    // checks below show.
    WriteLines("values.fx1", {"5", "six", "6,5"});
    Lines lines = kDocumentLines;
    lines[62] = "2";  // A takes its values from the file
    lines[66] = Path("values.fx1");
    loadfunctionfile(WriteLines("file.fx", WithChecksum(lines)));
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(ParameterList.Count(), 1);
    EXPECT_EQ(ParameterList[0]->Werte_in_File_List().Lines(), (Lines{"5", "6,5"}));
    EXPECT_EQ(ParameterList.getParameterWert("A", 1), 6.5L);
    // Both functions depend on A: one point list for each pair of its two values.
    ASSERT_EQ(ItemList.Count(), 1);
    SizeAsSampled(*ItemList[0]);
    // Two values of A for each of the two functions give 2 x 2 = 4 point lists.
    EXPECT_EQ(ItemList[0]->FeldListenListem.Count(), 4);
}

// The document opens all the same; one message names every value file it could not read.
TEST_F(FunctionFileTest, ValueFilesThatCannotBeReadAreNamedOnce) {
    // A folder carries a value file's name, so this read fails for a different reason than a
    // missing file.
    std::filesystem::create_directories(Path("folder.fx1"));
    const std::string tail =
        "The curves that use these parameters stay empty until their value files can be read.";
    struct Case {
        std::string fileName, problem;
    };
    const Case cases[] = {
        {Path("none.fx1"), "does not exist."},
        {Path("folder.fx1"), "is a folder."},
    };
    for (const Case& c : cases) {
        messages.clear();
        Lines lines = kDocumentLines;
        lines[62] = "2";
        lines[66] = c.fileName;
        loadfunctionfile(WriteLines("file.fx", WithChecksum(lines)));
        EXPECT_EQ(ErrorNumber, 0);
        // One message per load names the parameter, the file and the problem, then puts the tail
        // on a second line after CR LF.
        EXPECT_EQ(messages,
                  Lines{"Parameter A: The value file \"" + c.fileName + "\" " + c.problem + "\r\n" + tail});
        EXPECT_EQ(FunctionList.Count(), 2);
        ASSERT_EQ(ParameterList.Count(), 1);
        EXPECT_EQ(ParameterList[0]->FileName(), c.fileName);
        // The file name is kept, while the value list from the file stays empty.
        EXPECT_TRUE(ParameterList[0]->Werte_in_File_List().Empty());
    }
}

// Definitions the input refuses may still come from a file: they open invalid.
TEST_F(FunctionFileTest, DefinitionsThatBreakTheGrammarOpenInvalid) {
    // The input line would refuse each of these terms; written straight into a file, each must
    // load without throwing and leave F1 invalid.
    for (const std::string term : {"(X)(A)", "SIN(X)COS(X)", "3,5*A", "X;A", "LOG(X)", "2,5*LOG(X)",
                                   "(X+1)(X-1)*LOG(X)", "3!+0*X", "X!", "SQRT(X;)", "MAX(X,,1)", "SIN()",
                                   "X+(,)", "IF(X>0;1)", "X_0*A", "2(X)", "PI(X)"}) {
        Lines lines = kDocumentLines;
        lines[2] = "F1(X)=" + term;
        // The input string and the term change together, so the file agrees with itself apart from
        // the term.
        lines[5] = term;
        loadfunctionfile(WriteLines("file.fx", WithChecksum(lines)));
        ASSERT_EQ(FunctionList.Count(), 2) << term;
        EXPECT_FALSE(FunctionList[0]->Funktion_Valid()) << term;
        EXPECT_FALSE(FunctionList[1]->Funktion_Valid()) << term;  // F2 calls F1
    }
}

TEST_F(FunctionFileTest, DocumentThatCannotBeReadSaysSoAndStays) {
    MakeDocument();
    std::filesystem::create_directories(Path("folder.fx"));
    // Opening a folder as a document throws an EFileError whose text names the path and the
    // system's reason.
    try {
        loadfunctionfile(Path("folder.fx"));
        FAIL() << "no exception";
    } catch (const platform::EFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot read file \"" + Path("folder.fx") + "\". Is a directory");
    }
    // The failure comes before anything is cleared, and ErrorNumber stays 0 for a file that cannot
    // be read.
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_EQ(FunctionList.Count(), 2);
    EXPECT_EQ(ItemList.Count(), 1);
}

TEST_F(FunctionFileTest, SectionsThatDoNotFitAreRefused) {
    struct Case {
        const char* what;
        std::function<void(Lines&)> damage;
    };
    // These helpers each make one change to kDocumentLines: set replaces the line at an index,
    // erase removes it and insert adds a line before it.
    const auto set = [](int line, const char* text) { return [=](Lines& l) { l[line] = text; }; };
    const auto erase = [](int line) { return [=](Lines& l) { l.erase(l.begin() + line); }; };
    const auto insert = [](int line, const char* text) {
        return [=](Lines& l) { l.insert(l.begin() + line, text); };
    };
    const Case cases[] = {
        {"value count one too high", set(68, "4")},
        {"value count one too low", set(68, "2")},
        {"a value line deleted", erase(72)},
        {"parameter count one too high", set(60, "2")},
        {"parameter count one too low", set(60, "0")},
        {"stray item separator among the functions", insert(23, "*****")},
        {"stray parameter separator at an item's start", insert(45, "§§§§§")},
        {"stray parameter separator inside an item", insert(52, "§§§§§")},
        {"stray view separator before the view", insert(73, "%%%%%")},
        {"item separator missing", erase(44)},
        {"parameter separator missing", erase(59)},
        {"view separator missing", erase(73)},
        {"a view line too many", insert(80, "1")},
        {"a view line missing", erase(80)},
        {"a function line missing", erase(30)},
        {"an item line too many", insert(50, "1")},
    };
    // Each damage breaks the fixed layout, either with a count that no longer matches the lines
    // after it or with a separator out of place. Every case must throw, set 16 and keep the
    // document.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteChangedDocument(c.damage);
        EXPECT_ANY_THROW(loadfunctionfile(path));
        ExpectDocumentKeptWithError16();
    }
}

TEST_F(FunctionFileTest, FileAskingForMoreThanADocumentMayHoldIsRefusedBeforeAllocating) {
    // The meter counts bytes only with the sanitizers' allocator; without it the bounds cannot be
    // observed, so the test is skipped.
    if (!AllocationMeter::Available()) GTEST_SKIP() << "needs the sanitizers' allocator";
    struct Case {
        const char* what;
        std::function<void(Lines&)> ask;
        std::string bound;
    };
    const std::string item = "an item takes at most 1000000.";
    const std::string values = "a parameter takes at most 10000 values";
    const std::string samples = "a curve takes at most 100000 samples";
    // Both functions of the item depend on A: k values of A make k * k sample lists.
    const auto automatic = [](const char* count) {
        return [=](Lines& l) {
            // Setting index 62 to 1 makes A automatic, and index 65 says how many values it takes.
            l[62] = "1";
            l[65] = count;
        };
    };
    const Case cases[] = {
        {"item over its bound",
         [&](Lines& l) {
             // Four values give 16 lists; with 100000 samples at index 56 that is 1600000, over
             // the item's bound of 1000000.
             automatic("4")(l);  // 16 lists of 100000 samples
             l[56] = "100000";
         },
         "The curves of F1(X), F2(X) would have 1600000 samples (samples times parameter values); " + item},
        {"a billion automatic values", automatic("1000000000"), values + " (line 66: 1000000000)."},
        {"automatic values one over", automatic("10001"), values + " (line 66: 10001)."},
        {"list values one over",
         [](Lines& l) {
             // The count at index 68 says 10001, and 9998 values are added to the three already
             // there, so count and lines agree and only the bound refuses the file.
             l[68] = "10001";
             l.insert(l.begin() + 73, 9998, "5");
         },
         values + " (line 69: 10001)."},
        {"file values one over", [](Lines& l) { l[67] = "10001"; }, values + " (line 68: 10001)."},
        {"function samples one over", [](Lines& l) { l[22] = "100001"; }, samples + " (line 23: 100001)."},
        {"item samples one over", [](Lines& l) { l[56] = "100001"; }, samples + " (line 57: 100001)."},
        {"document over its bound: 23 items of 900000 samples",
         [](Lines& l) {
             l[56] = "100000";  // 9 lists of 100000 samples
             const Lines item(l.begin() + 45, l.begin() + 59);
             // The item's 14 lines, indices 45 to 58, are copied 22 times after it, giving 23
             // items of 900000 samples each; the reported 5400000 is six of them.
             for (int k = 0; k < 22; ++k) l.insert(l.begin() + 59, item.begin(), item.end());
         },
         "The curves of the document would have 5400000 samples; a document takes at most 5000000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteChangedDocument(c.ask);
        {
            // While loading, allocations must stay under 16 << 20 bytes, so the refusal has to
            // come before the sample lists are made.
            const AllocationMeter meter;
            try {
                loadfunctionfile(path);
                ADD_FAILURE() << "not refused";
            } catch (const EDocumentBeyondBounds& refusal) {
                EXPECT_EQ(refusal.what(), "The file asks for more than a document may hold:\r\n" + c.bound);
            }
            EXPECT_LT(meter.Bytes(), 16u << 20);
        }
        // A refusal by bound throws EDocumentBeyondBounds and leaves ErrorNumber at 0, unlike the
        // damaged files above.
        EXPECT_EQ(ErrorNumber, 0);
        ExpectDocumentKept();
    }
    // A file larger than any document is not even read.
    std::ofstream(Path("huge.fx"), std::ios::binary) << std::string(20'000'001, 'X');
    ErrorNumber = 0;
    const AllocationMeter meter;
    EXPECT_ANY_THROW(loadfunctionfile(Path("huge.fx")));
    EXPECT_LT(meter.Bytes(), 1u << 20);
    EXPECT_EQ(ErrorNumber, 16);
}

// This item sits exactly at its bound: 10 automatic values make 10 x 10 = 100 lists of 10000
// samples, 1000000 in all.
TEST_F(FunctionFileTest, ItemAtItsBoundOpens) {
    Lines lines = kDocumentLines;
    lines[62] = "1";
    lines[65] = "10";     // 100 lists
    lines[56] = "10000";  // of 10000 samples
    const std::string path = WriteLines("full.fx", WithChecksum(lines));
    {
        // Reading allocates none of the 2 x 100 x 10000 samples of both windows.
        const AllocationMeter meter;
        loadfunctionfile(path);
        // Bytes are checked only where the meter counts them; the load itself runs everywhere.
        if (AllocationMeter::Available()) {
            EXPECT_LT(meter.Bytes(), 4u << 20);
        }
    }
    EXPECT_EQ(ErrorNumber, 0);
    ASSERT_EQ(ItemList.Count(), 1);
    SizeAsSampled(*ItemList[0]);
    EXPECT_EQ(ItemList[0]->FeldListenListem.Count(), 100);
    EXPECT_EQ(ItemList[0]->FeldListenListep[99].Count(), 10000);
}

TEST_F(FunctionFileTest, EveryWindowsCharacterRoundTripsWithAMatchingChecksum) {
    std::string all;
    // Every byte from 0x20 through 0xFF is converted to UTF-8 as the document holds text, so the
    // round trip covers the whole upper half of the 8-bit set.
    for (int b = 0x20; b <= 0xFF; ++b) all += static_cast<char>(b);
    const std::string every = platform::Cp1252ToUtf8(all);
    MakeDocument();
    FunctionList[0]->SetInputString("F1(X)=X*A " + every);
    // The characters go into three different sections: an input string, a parameter's file name
    // and a list value.
    ParameterList.getParameterItem("A")->SetFileName("Daten " + every + "/werte.fx1");
    ParameterList.getParameterItem("A")->WerteList().Assign(platform::StringList{every, "2"});
    const std::string path = Path("every.fx");
    savefunctionfile(path);

    platform::StringList written;
    platform::LoadFromFile(written, path);
    // The list here still ends with the checksum line itself, unlike the list in WithChecksum, and
    // the two calls differ in their second argument to match.
    EXPECT_EQ(written[written.Count() - 1], std::to_string(StringListChecksum(written, 1)));
    Reset();
    loadfunctionfile(path);
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_EQ(FunctionList[0]->InputString(), "F1(X)=X*A " + every);
    EXPECT_EQ(ParameterList[0]->FileName(), "Daten " + every + "/werte.fx1");
    EXPECT_EQ(ParameterList[0]->WerteList().Lines(), (Lines{every, "2"}));
}

// Never a "?" in its place: the save is refused, naming the character, and the file stays.
TEST_F(FunctionFileTest, ACharacterTheFileCannotHoldRefusesTheSaveAndKeepsTheFile) {
    MakeDocument();
    const std::string path = Path("doc.fx");
    savefunctionfile(path);
    const Lines before = FileLinesOf(path);
    // The 8-bit encoding has no place for this character, so the second save must be refused.
    ParameterList.getParameterItem("A")->WerteList().Assign(platform::StringList{"\u221A2"});
    try {
        savefunctionfile(path);
        FAIL() << "no exception";
    } catch (const platform::EFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot write file \"" + path + "\". It cannot hold the character \"\u221A\".");
    }
    // The refused save leaves the earlier file unchanged, line for line.
    EXPECT_EQ(FileLinesOf(path), before);
}

// A file marked as UTF-8 (an editor's save) reads while all it holds fits the 8-bit file, and
// saves and reopens whole; one holding more is refused, naming the character, and the open
// document stays.
TEST_F(FunctionFileTest, AFileWithAByteOrderMarkReadsOnlyWhatTheFileCanHold) {
    const auto writeMarked = [this](const Lines& lines) {
        std::filesystem::remove(Path("marked.fx"));
        // Writes the byte order mark and then the UTF-8 text unconverted, unlike WriteLines.
        std::ofstream(Path("marked.fx"), std::ios::binary) << "\xEF\xBB\xBF" << Join(WithChecksum(lines));
        return Path("marked.fx");
    };
    Lines lines = kDocumentLines;
    // These characters fit the 8-bit set, so the marked file loads.
    lines[2] = "F1(X)=X*A Gr\u00F6\u00DFe";
    loadfunctionfile(writeMarked(lines));
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_EQ(FunctionList[0]->InputString(), "F1(X)=X*A Gr\u00F6\u00DFe");
    // Saved again, now as an ordinary 8-bit file, and read back whole.
    savefunctionfile(Path("saved.fx"));
    Reset();
    loadfunctionfile(Path("saved.fx"));
    EXPECT_EQ(ErrorNumber, 0);
    EXPECT_EQ(FunctionList[0]->InputString(), "F1(X)=X*A Gr\u00F6\u00DFe");

    // A character outside the 8-bit set makes the load refuse and name it, and the document opened
    // before stays.
    lines[2] = "P\u03A9(X)=X^K";
    const std::string path = writeMarked(lines);
    try {
        loadfunctionfile(path);
        FAIL() << "no exception";
    } catch (const platform::EFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot read file \"" + path +
                      "\". It holds the character \"\u03A9\", which the program's files cannot hold.");
    }
    EXPECT_EQ(ErrorNumber, 0);
    ASSERT_EQ(FunctionList.Count(), 2);
    EXPECT_EQ(FunctionList[0]->InputString(), "F1(X)=X*A Gr\u00F6\u00DFe");
}

// Each would be listed, and neither could be changed: the file is refused, naming the name.
// Names are compared as the editor compares them: a function's without regard to case, and
// neither with the blanks around it.
TEST_F(FunctionFileTest, ANameGivenTwiceIsRefusedNamingItAndTheDocumentStays) {
    const auto secondParameterNamed = [](const std::string& name) {
        return [name](Lines& lines) {
            auto at = std::find(lines.begin(), lines.end(), "%%%%%");
            // The second parameter goes in just before the view separator with no values, and the
            // parameter count after the §§§§§ line becomes 2.
            lines.insert(at, {name, "0", "1", "10", "5", "", "0", "0", "0"});
            *(std::find(lines.begin(), lines.end(), "\u00A7\u00A7\u00A7\u00A7\u00A7") + 1) = "2";
        };
    };
    const struct {
        const char* what;
        std::function<void(Lines&)> change;
        std::string message;
    } cases[] = {
        {"function F1 twice", [](Lines& lines) { lines[24] = "F1"; }, "the function \"F1\""},
        {"F1 and f1", [](Lines& lines) { lines[24] = "f1"; }, "the function \"f1\""},
        {"F1 and F1 with a trailing blank", [](Lines& lines) { lines[24] = "F1 "; }, "the function \"F1\""},
        {"parameter A twice", secondParameterNamed("A"), "the parameter \"A\""},
        {"A and A with a trailing blank", secondParameterNamed("A "), "the parameter \"A\""},
    };
    // Each case makes one name appear twice, either by renaming F2 at index 24 or by adding a
    // parameter.
    for (const auto& c : cases) {
        const std::string path = WriteChangedDocument(c.change);
        try {
            loadfunctionfile(path);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const platform::EFileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot read file \"" + path + "\". It names " + c.message + " twice.")
                << c.what;
        }
        EXPECT_EQ(ErrorNumber, 0) << c.what;
        ExpectDocumentKept();
        // The file is refused before any caption is set, so the title is untouched.
        EXPECT_TRUE(captions.empty()) << c.what;
    }
    // Parameters tell case apart: A and a are two.
    const std::string path = WriteChangedDocument(secondParameterNamed("a"));
    EXPECT_NO_THROW(loadfunctionfile(path));
}

// The document a written file holds: every line but the parser indexes, which only say where
// the parsers rebuilt after reading stand.
Lines DocumentOf(const std::string& path) {
    platform::StringList file;
    platform::LoadFromFile(file, path);
    Lines lines = file.Lines();
    // Functions start at index 2 and take 21 lines each, with the parser index 18 lines after each
    // start; the loop blanks these until it reaches the item separator.
    for (std::size_t first = 2; lines[first] != "*****"; first += 21) lines[first + 18] = "";
    // The checksum line is dropped, since it changes whenever a parser index does.
    lines.pop_back();
    return lines;
}

// Every file the reader takes, written again, reads back to the same document: the mutations
// are those the fuzzer tries most, on every line of a document.
TEST_F(FunctionFileTest, EveryAcceptedFileSavedAgainReadsBackTheSame) {
    // The replacements are an empty line, two small numbers, a function name and two separators.
    const char* const replacements[] = {"", "1", "-1", "F2", "*****", "%%%%%"};
    int accepted = 0;
    // Every line from index 2 up to the one before the checksum is tried; the header stays, and
    // each mutant gets a fresh checksum.
    for (std::size_t line = 2; line + 1 < kDocumentLines.size(); ++line) {
        for (const char* replacement : replacements) {
            Lines lines = kDocumentLines;
            lines[line] = replacement;
            SCOPED_TRACE("line " + std::to_string(line) + " := " + replacement);
            Reset();
            ParserList.Clear();
            ErrorNumber = 0;
            try {
                loadfunctionfile(WriteLines("mutant.fx", WithChecksum(lines)));
            } catch (const std::exception&) {
                // Refused mutants are skipped, because only files the reader accepts must
                // round-trip.
                continue;
            }
            ++accepted;
            // Saved without the disk wait, then reloaded and saved again; the two saves must agree
            // apart from parser indexes and the checksum.
            SaveWithoutSync("first.fx");
            Reset();
            ParserList.Clear();
            ASSERT_NO_THROW(loadfunctionfile(Path("first.fx")));
            EXPECT_EQ(ErrorNumber, 0);
            SaveWithoutSync("second.fx");
            EXPECT_EQ(DocumentOf(Path("second.fx")), DocumentOf(Path("first.fx")));
        }
    }
    // If the reader refused nearly every mutant, the loop would prove nothing, so more than 50
    // must be accepted.
    EXPECT_GT(accepted, 50);
}

TEST_F(FunctionFileTest, HandMadeFileOpens) {
    // A fixture file whose parameter file name holds a character beyond ASCII, read through the
    // 8-bit set.
    loadfunctionfile(CW_FIXTURES "/two_curves.fx");
    EXPECT_EQ(ErrorNumber, 0);
    ASSERT_EQ(FunctionList.Count(), 2);
    EXPECT_EQ(FunctionList[0]->Fullstring(), "Wave(X)=SIN(X)*K");
    EXPECT_EQ(FunctionList[1]->Fullstring(), "Kurve(T)=COS(T)");
    EXPECT_EQ(FunctionList[1]->nFu(), 500);
    ASSERT_EQ(ItemList.Count(), 2);
    EXPECT_EQ(ItemList[0]->fkttyp(), fty);
    SizeAsSampled(*ItemList[0]);
    EXPECT_EQ(ItemList[0]->FeldListenListem.Count(), 2);
    EXPECT_EQ(ItemList[1]->fkttyp(), ftxtyt);
    EXPECT_EQ(ItemList[1]->Funktion2, FunctionList[0]);
    EXPECT_EQ(CurrentItem, ItemList[0].get());
    // The input line keeps the case as written, while Fullstring gives the upper-case form.
    EXPECT_EQ(inputLine, "Kurve(T)=cos(T)");
    EXPECT_EQ(ParameterList[0]->FileName(), "Maße.fx1");
    EXPECT_EQ(ParameterList.getParameterWert("K", 1), 2.5L);
    EXPECT_EQ(readView.xmin, -10);
    // Compared through strtoextended, so the expected value is the Extended that the text gives,
    // not a double literal.
    EXPECT_EQ(readView.phimax, strtoextended("6.2832"));
    EXPECT_EQ(readView.GridId, 0);
    EXPECT_EQ(readView.AnimationSpeed, 200);
    EXPECT_EQ(ParserList.Count(), 2);
}

}  // namespace

namespace {

// A function's lines as saving wrote them when it asked every function for its lists on its
// own, each read of dependence parameters and users going over the whole document.
// parsers counts the parsers a rebuild of the saved document gives the functions before f.
void AppendOneByOne(TFunktion& f, Lines& lines, int& parsers) {
    // Names are joined each with a trailing comma, so A is written as A, and an empty list as an
    // empty line.
    const auto names = [](const platform::StringList& list) {
        std::string text;
        for (int i = 0; i < list.Count(); ++i) text += list[i] + ",";
        return text;
    };
    // A function without a sample count is written with 200, as the writer also sets it.
    if (f.nFu() == 0) f.SetnFu(200);
    // These are the first 15 lines; six more follow, for the 21 lines per function that DocumentOf
    // walks.
    for (const std::string& line :
         {f.InputString(), f.Funktionsname(), f.Variable(), f.Term(), names(f.UserFunktionen()),
          names(f.UserParameters()), std::to_string(f.Linienfarbe()), std::to_string(f.Linienart()),
          std::to_string(f.Strichstaerke()), std::string(), f.Flatterm(), names(f.fBenutzteFunktionenList),
          std::string(f.Funktion_Valid() ? "1" : "0"), std::string(), std::string()})
        lines.push_back(line);
    lines.push_back(names(f.getDependenceParams()));
    lines.push_back(names(f.getFunktionWirdGenutztVonList()));
    lines.push_back(std::to_string(f.getParameterCount()));
    // Only a valid function whose status is sok takes the next parser index; any other gets -1 and
    // the count does not move.
    lines.push_back(std::to_string(f.Funktion_Valid() && f.Status() == sok ? parsers++ : -1));
    lines.push_back(std::to_string(f.PunkteMarkierung()));
    lines.push_back(std::to_string(f.nFu()));
}

TEST_F(FunctionFileTest, SavedFunctionsAreWhatReadingEachOnItsOwnGave) {
    // The lists as a file left them, before anything read them again.
    const auto build = [](const DependenceDocument& c) {
        Reset();
        for (const DependenceDocument::Function& d : c.functions) {
            const auto f = Define(d.name, d.uses, d.params);
            f->fRecursive = d.uses.IndexOf(d.name) >= 0;
            // The stale entries must not survive, because saving reads the lists again; both ways
            // must end in the same state.
            f->setBenutzteFunktionenList({"FROM FILE", "F1", "D"});
            f->fFunktionWirdGenutztVonList.Add("FROM FILE");
        }
    };
    // The state compared is each function's dump and both of its lists, every message and
    // RecursionDepth.
    const auto state = [&] {
        Lines lines;
        for (const auto& f : FunctionList) {
            platform::StringList dump;
            f->dump(dump);
            for (const std::string& line : dump.Lines()) lines.push_back(line);
            lines.push_back(f->fBenutzteFunktionenList.Text() + "|" + f->fFunktionWirdGenutztVonList.Text());
        }
        for (const std::string& message : messages) lines.push_back("message " + message);
        lines.push_back("depth " + std::to_string(RecursionDepth));
        return lines;
    };
    // Each document is built twice: once to produce the expected lines function by function, and
    // once for WriteFunctionFileLines. Both the lines and the state afterwards must agree.
    for (const DependenceDocument& c : DependenceDocuments()) {
        build(c);
        messages.clear();
        Lines expected;
        try {
            int parsers = 0;
            for (const auto& f : FunctionList) AppendOneByOne(*f, expected, parsers);
        } catch (const std::exception& error) {
            // An exception becomes a line of the expectation, so both ways must fail in the same
            // place with the same text.
            expected.push_back(std::string("raised ") + error.what());
        }
        const Lines expectedState = state();

        build(c);
        messages.clear();
        platform::StringList lines;
        Lines saved;
        try {
            WriteFunctionFileLines(lines, kView);
            const auto all = lines.Lines();
            // Only the function lines are kept: after the two header lines, 21 per function,
            // leaving out the items, parameters and view.
            saved.assign(all.begin() + 2, all.begin() + 2 + 21 * FunctionList.Count());
        } catch (const std::exception& error) {
            const auto all = lines.Lines();
            // On a throw, whatever was written before it is compared, followed by the error text.
            saved.assign(all.begin() + 2, all.end());
            saved.push_back(std::string("raised ") + error.what());
        }
        EXPECT_EQ(saved, expected) << c.title;
        EXPECT_EQ(state(), expectedState) << c.title;
    }
}

}  // namespace
