#include "model/function_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/identifier.h"
#include "model/catalogue_numbers.h"
#include "model/document.h"
#include "model/document_bounds.h"
#include "model/function_users.h"
#include "model/globals.h"
#include "model/parser_list.h"
#include "model/sample_bounds.h"
#include "model/shared_declarations.h"
#include "model/text_checksum.h"
#include "model/user_function.h"
#include "model/value_conversions.h"
#include "model/value_list_file.h"
#include "platform/hooks.h"
#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/work_steps.h"

namespace {

std::vector<std::string> validAsRead;
bool valuesLeftUnread = false;
// The parameters whose value files are left unread because an item would have passed its
// bound with their values; read once no item would.
std::set<std::string> unreadForBound;
// The file last read, without its first two lines, when it left value files unread.
platform::StringList linesLeftUnread;

const std::string ProductLine = "CurveWorkshop        ";
const std::string FormatVersion = "1004";
const std::string ItemSeparator = "*****";
const std::string ParameterSeparator = "§§§§§";
const std::string ViewSeparator = "%%%%%";
constexpr int FunctionLines = 21;
constexpr int ItemLines = 14;
constexpr int ParameterLines = 9;
constexpr int ViewLines = 9;
constexpr int DefaultSamples = 200;
constexpr int MinSamples = 2;

[[noreturn]] void Defective(const std::string& why) {
    throw EFunctionFileError("Defective function file: " + why);
}

std::string NameList(const platform::StringList& names) {
    std::string text;
    for (int i = 0; i < names.Count(); ++i) text += names[i] + ",";
    return text;
}

std::string Flag(bool value) { return std::string(1, booltochar(value)); }

[[noreturn]] void BeyondBounds(const std::string& bound) {
    throw EDocumentBeyondBounds("The file asks for more than a document may hold:\r\n" + bound);
}

// A whole decimal number from lo to hi; a missing line raises the list's index error.
int IntegerAt(const platform::StringList& lines, int index, int lo = INT_MIN, int hi = INT_MAX) {
    const std::string& text = lines[index];
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        Defective("line " + std::to_string(index + 1) + " is no whole number");
    if (value < lo || value > hi) Defective("line " + std::to_string(index + 1) + " is out of range");
    return value;
}

// A count from lo up to a bound of the document; bound names it for the user.
int CountAt(const platform::StringList& lines, int index, int lo, int most, const std::string& bound) {
    const int value = IntegerAt(lines, index, lo);
    if (value > most)
        BeyondBounds(bound + " (line " + std::to_string(index + 3) + ": " + lines[index] + ").");
    return value;
}

std::string CurveSamplesBound() {
    return "a curve takes at most " + std::to_string(kMaxCurveSamples) + " samples";
}

std::string ParameterValuesBound() {
    return "a parameter takes at most " + std::to_string(kMaxParameterValues) + " values";
}

platform::StringList NamesAt(const platform::StringList& lines, int index) {
    platform::StringList names;
    SplitCommaList(lines[index], names);
    return names;
}

// Every function's lines. Reading one function's dependence parameters refreshes the used-function
// lists of the functions the read meets, and the users are found in the lists as they then stand.
void AppendFunctions(platform::StringList& lines) {
    DependenceReads reads;
    UsersByName users;
    // The parser each function would have from a rebuild of the document as saved: an invalid
    // function keeps whatever index its history left, and the reader rebuilds them all.
    int parsers = 0;
    for (auto& slot : FunctionList) {
        TFunktion& f = *slot;
        const bool compiled = f.Funktion_Valid() && f.Status() == sok;
        if (f.nFu() == 0) f.SetnFu(DefaultSamples);
        lines.Add(f.InputString());
        lines.Add(f.Funktionsname());
        lines.Add(f.Variable());
        lines.Add(f.Term());
        lines.Add(NameList(f.UserFunktionen()));
        lines.Add(NameList(f.UserParameters()));
        lines.Add(std::to_string(f.Linienfarbe()));
        lines.Add(std::to_string(f.Linienart()));
        lines.Add(std::to_string(f.Strichstaerke()));
        lines.Add("");
        lines.Add(f.Flatterm());
        lines.Add(NameList(f.fBenutzteFunktionenList));
        lines.Add(Flag(f.Funktion_Valid()));
        lines.Add("");
        lines.Add("");
        lines.Add(NameList(reads.Of(f)));
        users.TakeInWritten(reads.UsedListsWritten());
        lines.Add(NameList(users.Of(f)));
        // The count reads the parameters once more, with what that read says.
        lines.Add(std::to_string(ParameterCountOf(reads.Of(f))));
        users.TakeInWritten(reads.UsedListsWritten());
        lines.Add(std::to_string(compiled ? parsers++ : -1));
        lines.Add(std::to_string(f.PunkteMarkierung()));
        lines.Add(std::to_string(f.nFu()));
    }
}

// The parameters the functions depend on, as their last reads left the lists: Save reads them
// afresh before it writes; writing the lines leaves an unused parameter in the document.
platform::StringList UsedParameterNames() {
    platform::StringList names;
    for (const auto& f : FunctionList) {
        if (!f) continue;
        const platform::StringList& depends = f->StoredDependenceParams();
        for (int i = 0; i < depends.Count(); ++i)
            if (names.IndexOf(depends[i]) < 0) names.Add(depends[i]);
    }
    return names;
}

// The step the main window samples the item with over the ranges as the file keeps them: the
// document opened again computes this very step, whichever window sampled the item last or
// whether one did at all.
Extended SavedStep(const TFktItem& item, const DocumentView& view) {
    const Extended smin = AsWritten(view.phimin);
    const Extended smax = AsWritten(view.phimax);
    return view.logarithmicX ? LogSampleStep(item.n(), smin, smax) : LinearSampleStep(item.n(), smin, smax);
}

void AppendItem(platform::StringList& lines, const TFktItem& item, const DocumentView& view) {
    lines.Add(std::to_string(item.Color));
    lines.Add(std::to_string(item.PenTyp));
    lines.Add(std::to_string(item.Breite));
    lines.Add(std::to_string(item.Punktemarkierung));
    lines.Add(Flag(item.Darstellung));
    lines.Add(std::to_string(item.fkttyp()));
    lines.Add(item.Funktion1 ? item.Funktion1->Funktionsname() : "");
    lines.Add(item.Funktion2 ? item.Funktion2->Funktionsname() : "nil");
    lines.Add(Flag(item.Referenz));
    lines.Add(Flag(item.Item_Valid));
    lines.Add(Flag(item.active));
    lines.Add(std::to_string(item.n()));
    lines.Add(platform::FormatGeneral(SavedStep(item, view)));
    lines.Add(Flag(item.isanimated));
}

// The open document, held aside while a file is read into its place and put back when the
// file fails, so a broken file never leaves the user with half of it.
class HeldDocument {
public:
    explicit HeldDocument(TFktItem* currentItem)
        : functions_(std::exchange(FunctionList, {})),
          items_(std::exchange(ItemList, {})),
          parameters_(std::exchange(ParameterList, {})),
          parsers_(std::exchange(ParserList, {})),
          declarations_(SharedDeclarations().Functions()),
          currentItem_(currentItem),
          currentFunktion_(CurrentFunktion),
          currentParser_(CurrentParser),
          currentParser2_(CurrentParser2) {
        ClearDocument();
    }

    void Restore() {
        ClearDocument();
        FunctionList = std::move(functions_);
        ItemList = std::move(items_);
        ParameterList = std::move(parameters_);
        ParserList = std::move(parsers_);
        SharedDeclarations().Functions().Assign(declarations_);
        CurrentItem = currentItem_;
        CurrentFunktion = std::move(currentFunktion_);
        CurrentParser = currentParser_;
        CurrentParser2 = currentParser2_;
    }

private:
    FunktionList functions_;
    FktItemList items_;
    TParameter parameters_;
    ObjectList<OwnedParser> parsers_;
    platform::StringList declarations_;
    TFktItem* currentItem_;
    std::shared_ptr<TFunktion> currentFunktion_;
    TFFormulaKit* currentParser_;
    TFFormulaKit* currentParser2_;
};

void ReadFunction(const platform::StringList& lines, int first, TFunktion& f, DependenceReads& reads) {
    f.SetInputString(lines[first]);
    f.SetFunktionsname(lines[first + 1]);
    f.SetVariable(lines[first + 2]);
    f.SetTerm(lines[first + 3]);
    f.SetUserFunktionen(NamesAt(lines, first + 4));
    f.SetUserParameters(NamesAt(lines, first + 5));
    f.SetLinienfarbe(IntegerAt(lines, first + 6));
    f.SetLinienart(static_cast<platform::TPenStyle>(
        IntegerAt(lines, first + 7, platform::psSolid, platform::psInsideFrame)));
    f.SetStrichstaerke(static_cast<std::uint8_t>(IntegerAt(lines, first + 8, 0, UINT8_MAX)));
    f.SetFlatterm(lines[first + 10]);
    f.SetFunktion_Valid(lines[first + 12] == "1");
    // Computed only for its check: a function that closes a cycle raises here. It refreshes
    // the used-function closure from what is read so far, so the file's closure comes after.
    reads.Of(f);
    f.setBenutzteFunktionenList(NamesAt(lines, first + 11));
    f.setDependenceParams(NamesAt(lines, first + 15));
    SplitCommaList(lines[first + 16], f.fFunktionWirdGenutztVonList);
    f.SetParametercount(IntegerAt(lines, first + 17, 0));
    f.Parser_Index = IntegerAt(lines, first + 18);
    f.SetPunkteMarkierung(static_cast<TPunkteModus>(IntegerAt(lines, first + 19, bmverbunden, bm9)));
    f.SetnFu(CountAt(lines, first + 20, MinSamples, kMaxCurveSamples, CurveSamplesBound()));
}

// One point list per combination of the parameter values of both functions. An item
// without its first function gets one; the validation after loading removes it.
long long ParameterCombinations(const TFktItem& item) {
    const long long first = item.Funktion1 ? item.Funktion1->getParameterCount() : 1;
    const long long second = item.Funktion2 ? item.Funktion2->getParameterCount() : 1;
    return first * second;
}

// An item as read, with what its samples would take.
struct ReadFktItem {
    std::unique_ptr<TFktItem> item;
    int samples;
    long long combinations;
};

// A value file that has grown past what an item may hold is left unread, as a missing one
// is: the document opens, and the curves of that parameter stay empty until the file fits.
// False when the item reads no value file.
bool LeaveValueFilesUnread(const TFktItem& item, const std::string& bound, platform::StringList& unread,
                           std::set<std::string>& names_unread) {
    bool left = false;
    for (const auto& f : {item.Funktion1, item.Funktion2}) {
        if (!f) continue;
        const platform::StringList names = f->getDependenceParams();
        for (int k = 0; k < names.Count(); ++k) {
            TParameterItem* parameter = ParameterList.getParameterItem(names[k]);
            if (!parameter || parameter->ParameterVorzugstype() != ptfromFile) continue;
            if (parameter->Werte_in_File_List().Empty()) continue;
            unread.Add("Parameter " + names[k] + ": the value file \"" + parameter->FileName() + "\" holds " +
                       std::to_string(parameter->Werte_in_File_List().Count()) + " values. " + bound);
            parameter->SetWerte_in_File_List({});
            names_unread.insert(names[k]);
            left = true;
        }
    }
    return left;
}

ReadFktItem ReadItem(const platform::StringList& lines, int i, std::optional<std::string>& inputLine,
                     platform::StringList& unreadValueFiles, std::set<std::string>& unreadNames) {
    auto item = std::make_unique<TFktItem>();
    item->Color = IntegerAt(lines, i);
    item->PenTyp =
        static_cast<platform::TPenStyle>(IntegerAt(lines, i + 1, platform::psSolid, platform::psInsideFrame));
    item->Breite = static_cast<std::uint8_t>(IntegerAt(lines, i + 2, 0, UINT8_MAX));
    item->Punktemarkierung = static_cast<TPunkteModus>(IntegerAt(lines, i + 3, bmverbunden, bm9));
    item->Darstellung = strtobool(lines[i + 4]);
    item->SetFkttyp(static_cast<TFktType>(IntegerAt(lines, i + 5, fty, ftfxy)));
    item->Funktion1 = TFunktion::FindFunctionByName(lines[i + 6]);
    item->Funktion2 = TFunktion::FindFunctionByName(lines[i + 7]);
    item->Referenz = strtobool(lines[i + 8]);
    item->Item_Valid = strtobool(lines[i + 9]);
    item->active = lines[i + 10] == "1";
    if (item->active && item->Funktion1) inputLine = item->Funktion1->InputString();
    // Line 12, the step, follows from the sample count and the view; sampling computes it.
    item->isanimated = strtobool(lines[i + 13]);
    const int samples = CountAt(lines, i + 11, MinSamples, kMaxCurveSamples, CurveSamplesBound());
    long long combinations = ParameterCombinations(*item);
    if (combinations > kMaxItemSamples / samples &&
        LeaveValueFilesUnread(*item, TooManyItemSamples(*item, combinations * samples), unreadValueFiles,
                              unreadNames))
        combinations = ParameterCombinations(*item);
    if (combinations > kMaxItemSamples / samples)
        BeyondBounds(TooManyItemSamples(*item, combinations * samples));
    return {std::move(item), samples, combinations};
}

DocumentView ReadView(const platform::StringList& lines, int separator) {
    DocumentView view;
    Extended* const ranges[] = {&view.xmin, &view.xmax, &view.ymin, &view.ymax, &view.phimin, &view.phimax};
    for (int k = 0; k < 6; ++k) *ranges[k] = strtoextended(lines[separator + 1 + k]);
    view.GridId = IntegerAt(lines, separator + 7, 0, 10);
    view.scalemode = IntegerAt(lines, separator + 8, 0, 2);
    view.AnimationSpeed = IntegerAt(lines, separator + 9);
    return view;
}

// Where the sections of a function file stand, its header taken off.
struct Sections {
    int items;       // the line "*****"
    int parameters;  // the line "§§§§§"
    int view;        // the line "%%%%%"
};

// Each section must be as long as its counts say and end on its separator, so that no
// separator is read as a value and no line is left over.
Sections FindSections(const platform::StringList& lines) {
    int p = 0;
    while (p < lines.Count() && lines[p] != ItemSeparator) p += FunctionLines;
    if (p >= lines.Count()) Defective("the items are missing");
    const int items = p;
    ++p;
    while (p < lines.Count() && lines[p] != ParameterSeparator) p += ItemLines;
    if (p >= lines.Count()) Defective("the parameters are missing");
    const int parameters = p;
    const int count = IntegerAt(lines, ++p, 0);
    ++p;
    for (int k = 0; k < count && p < lines.Count(); ++k) {
        // The values must stand in the file; how many a parameter may hold is read after.
        const int values = IntegerAt(lines, p + 7, 0);
        if (values > lines.Count() - p) Defective("the sections do not fit together");
        p += ParameterLines + values;
    }
    if (p >= lines.Count() || lines[p] != ViewSeparator || lines.Count() - p != ViewLines + 2)
        Defective("the sections do not fit together");
    return {items, parameters, p};
}

// The parameter's values from its value file; why they cannot be read, or empty.
std::string ReadValueFile(const std::string& name) {
    const TParameterItem& item = *ParameterList.getParameterItem(name);
    if (std::string problem = ValueFileProblem(item.FileName()); !problem.empty()) return problem;
    try {
        ParameterList.setParameterFileName(name, item.FileName());
    } catch (const platform::EFileError& error) {
        return error.what();
    }
    return {};
}

// A name as the editor compares it: without blanks around it; a function's also without
// regard to case.
std::string ComparedName(const std::string& name, bool ignoreCase) {
    const auto first = name.find_first_not_of(" \t");
    const std::string bare = first == std::string::npos
                                 ? std::string()
                                 : name.substr(first, name.find_last_not_of(" \t") - first + 1);
    return ignoreCase ? UpperCase(bare) : bare;
}

// Two of one name would both be listed, and neither could be changed: the file is refused.
void RefuseRepeatedName(std::unordered_set<std::string>& seen, const std::string& name, bool function,
                        const std::string& fileName) {
    if (!seen.insert(ComparedName(name, function)).second)
        throw EDuplicateFunctionName("Cannot read file \"" + fileName + "\". It names the " +
                                     (function ? "function" : "parameter") + " \"" +
                                     ComparedName(name, false) + "\" twice.");
}

// Reads the lines after the header into the emptied document. Every bound is checked before
// a window allocates the first sample.
DocumentView ReadDocument(const platform::StringList& lines, const std::string& fileName,
                          std::optional<std::string>& inputLine, platform::StringList& unreadValueFiles,
                          std::set<std::string>& unreadNames) {
    const Sections sections = FindSections(lines);
    const DocumentView view = ReadView(lines, sections.view);
    unreadValueFiles = loadparametersection(lines, sections.parameters);
    std::unordered_set<std::string> names;
    for (int k = 0; k < ParameterList.Count(); ++k)
        RefuseRepeatedName(names, ParameterList[k]->ParameterName(), false, fileName);
    DependenceReads reads;
    names.clear();
    platform::WorkSteps(static_cast<std::uint64_t>(sections.items / FunctionLines));
    for (int first = 0; first < sections.items; first += FunctionLines) {
        platform::StepDone();
        RefuseRepeatedName(names, lines[first + 1], true, fileName);
        auto f = std::make_shared<TFunktion>();
        // In the list before it is filled: a function that calls itself must be found.
        FunctionList.Add(f);
        ReadFunction(lines, first, *f, reads);
        SharedDeclarations().Functions().Add(f->Fullstring());
    }
    std::vector<ReadFktItem> items;
    long long documentSamples = 0;
    // Every item names its functions: looked up by name, not by a walk of the list each.
    const IndexedFunctionLookups lookups;
    for (int i = sections.items + 1; i < sections.parameters; i += ItemLines) {
        items.push_back(ReadItem(lines, i, inputLine, unreadValueFiles, unreadNames));
        documentSamples += items.back().samples * items.back().combinations;
        if (documentSamples > kMaxDocumentSamples) BeyondBounds(TooManyDocumentSamples(documentSamples));
    }
    // Only the sample count: a window makes an item's point lists when it first samples it,
    // so a large document does not hold the samples of both windows before anything is drawn.
    for (ReadFktItem& read : items) {
        read.item->SetN(read.samples);
        ItemList.Add(std::move(read.item));
    }
    if (!ItemList.Empty()) CurrentItem = ItemList[0].get();
    return view;
}

// Puts the read view into the windows and makes the document ready to draw.
void ShowReadDocument(const std::string& fileName, const DocumentView& view,
                      const std::optional<std::string>& inputLine) {
    const WindowRequests& requests = InstalledWindowRequests();
    EndAnimation();
    const std::string caption = ProductLine + fileName;
    if (inputLine) requests.setInputLine.Ask(*inputLine);
    requests.setMainCaption.Ask(caption);
    SettingsFormFilled = requests.setViewRanges.AskOr(false, view);
    RebuildParsers();
    requests.setAnimationSpeed.Ask(view.AnimationSpeed);
    requests.setMainCaption.Ask(caption);
    RefreshItemGrid();
    ParameterList.generate_StrList_of_all_Parameternames();
    requests.showDocumentView.Ask(view);
}

}  // namespace

void AppendView(platform::StringList& lines, const DocumentView& view) {
    for (Extended value : {view.xmin, view.xmax, view.ymin, view.ymax, view.phimin, view.phimax})
        lines.Add(platform::FormatGeneral(value));
    lines.Add(std::to_string(view.GridId));
    lines.Add(std::to_string(view.scalemode));
    lines.Add(std::to_string(view.AnimationSpeed));
}

void DropUnusedParameters() {
    const platform::StringList used = ParameterList.generate_StrList_of_all_Parameternames();
    for (int i = ParameterList.Count() - 1; i >= 0; --i)
        if (used.IndexOf(ParameterList[i]->ParameterName()) < 0) ParameterList.Delete(i);
}

void WriteFunctionFileLines(platform::StringList& lines, const DocumentView& view) {
    lines.Clear();
    lines.Add(ProductLine);
    lines.Add(FormatVersion);
    AppendFunctions(lines);
    lines.Add(ItemSeparator);
    for (const auto& item : ItemList) AppendItem(lines, *item, view);
    lines.Add(ParameterSeparator);
    lines.AddStrings(ParameterList.ParameterList(UsedParameterNames()));
    lines.Add(ViewSeparator);
    AppendView(lines, view);
    lines.Add(std::to_string(StringListChecksum(lines, 0)));
}

void savefunctionfile(const std::string& fileName) {
    FileLines.Clear();
    DropUnusedParameters();
    WriteFunctionFileLines(FileLines, InstalledWindowRequests().readDocumentView.AskOr({}));
    platform::SaveToFile(FileLines, fileName);
}

platform::StringList loadparametersection(const platform::StringList& lines, int separator) {
    platform::StringList unread;
    ParameterList.Clear();
    int j = separator + 1;
    const int count = IntegerAt(lines, j, 0);
    for (int k = 0; k < count; ++k) {
        auto item = std::make_unique<TParameterItem>();
        item->SetParameterName(lines[j + 1]);
        item->SetParameterVorzugstype(
            static_cast<TParameterType>(IntegerAt(lines, j + 2, ptfromList, ptfromFile)));
        item->SetParameterStartWert(strtoextended(lines[j + 3]));
        item->SetParameterStopWert(strtoextended(lines[j + 4]));
        item->SetParameterAnzahlbetweenStartStop(
            CountAt(lines, j + 5, 0, kMaxParameterValues, ParameterValuesBound()));
        item->SetFileName(lines[j + 6]);
        item->SetParameterAnzahl_in_File(
            CountAt(lines, j + 7, 0, kMaxParameterValues, ParameterValuesBound()));
        const int n = CountAt(lines, j + 8, 0, kMaxParameterValues, ParameterValuesBound());
        item->fParameter_is_animated = strtobool(lines[j + 9]);
        item->SetParameterAnzahl_in_Liste(n);
        for (int v = 0; v < n; ++v) item->WerteList().Add(lines[j + 10 + v]);
        const bool fromFile = item->ParameterVorzugstype() == ptfromFile;
        const std::string name = item->ParameterName();
        ParameterList.Add(std::move(item));
        j += ParameterLines + n;
        // The document keeps only the name of a value file: its values come from the file now,
        // as the parameter dialog's OK takes them, or the family would not be drawn.
        if (fromFile) {
            const std::string problem = ReadValueFile(name);
            if (!problem.empty()) unread.Add("Parameter " + name + ": " + problem);
        }
    }
    return unread;
}

bool loadfunctionfile(const std::string& fileName) {
    std::error_code error;
    if (!std::filesystem::exists(fileName, error)) return false;
    TFktItem* const openItem = CurrentItem;
    CurrentItem = nullptr;

    std::optional<HeldDocument> held;
    std::optional<std::string> inputLine;
    platform::StringList unreadValueFiles;
    std::set<std::string> unreadNames;
    DocumentView view;
    bool checksumDiffers = false;
    int failure = DefectiveFile;
    const auto keepOpenDocument = [&] {
        if (held)
            held->Restore();
        else
            CurrentItem = openItem;
    };
    try {
        platform::LoadFromFile(FileLines, fileName, kMaxDocumentFileBytes);
        if (FileLines.Count() < 4) Defective("fewer than 4 lines");
        if (FileLines[1] != FormatVersion) {
            failure = ObsoleteFile;
            throw EFunctionFileError("Obsolete function file");
        }
        checksumDiffers = IntegerAt(FileLines, FileLines.Count() - 1) != StringListChecksum(FileLines, 1);
        FileLines.Delete(0);
        FileLines.Delete(0);
        held.emplace(openItem);
        try {
            view = ReadDocument(FileLines, fileName, inputLine, unreadValueFiles, unreadNames);
        } catch (const EDocumentBeyondBounds&) {
            // Its own text names the bound; no catalogue message says it.
            failure = 0;
            throw;
        }
    } catch (const platform::EWorkCancelled&) {
        keepOpenDocument();
        ErrorNumber = 0;
        throw;
    } catch (const platform::EFileTooLarge&) {
        keepOpenDocument();
        ErrorNumber = DefectiveFile;
        throw;
    } catch (const platform::EFileError&) {
        // The file may be sound, or holds what the document cannot: the text says which.
        keepOpenDocument();
        ErrorNumber = 0;
        throw;
    } catch (...) {
        keepOpenDocument();
        ErrorNumber = failure;
        throw;
    }
    // From here the old document goes: the rest of the open cannot be cancelled.
    platform::WorkNoLongerCancellable();
    validAsRead.clear();
    for (const auto& f : FunctionList)
        if (f->Funktion_Valid()) validAsRead.push_back(f->Funktionsname());
    // The old document goes, its parsers with it.
    held.reset();
    ShowReadDocument(fileName, view, inputLine);
    valuesLeftUnread = !unreadValueFiles.Empty();
    unreadForBound = std::move(unreadNames);
    linesLeftUnread = valuesLeftUnread ? FileLines : platform::StringList();
    if (valuesLeftUnread)
        platform::ShowMessage(
            unreadValueFiles.Text() +
            "The curves that use these parameters stay empty until their value files can be read.");
    // Set last: the windows clear the pending number while they take the view. A sound file
    // leaves none, whatever a refused definition left before: the caller would show it.
    ErrorNumber = checksumDiffers ? DefectiveFile : 0;
    return true;
}

const std::vector<std::string>& FunctionsValidAsRead() { return validAsRead; }

Extended AsWritten(Extended value) {
    Extended read = value;
    return platform::ParseExtended(platform::FormatGeneral(value), read) ? read : value;
}

bool ValueFilesLeftUnread() { return valuesLeftUnread; }

bool ReadValueFilesNowInBounds() {
    if (unreadForBound.empty()) return false;
    std::set<std::string> read;
    for (const std::string& name : unreadForBound) {
        const TParameterItem* parameter = ParameterList.getParameterItem(name);
        if (parameter && parameter->ParameterVorzugstype() == ptfromFile &&
            parameter->Werte_in_File_List().Empty() && ReadValueFile(name).empty())
            read.insert(name);
    }
    // As a reopen would: every item in turn, its value files left unread when it passes its bound.
    std::set<std::string> unread;
    platform::StringList messages;
    for (const auto& item : ItemList) {
        if (!item) continue;
        const int samples = std::max(item->n(), 1);
        if (ParameterCombinations(*item) > kMaxItemSamples / samples)
            LeaveValueFilesUnread(*item, {}, messages, unread);
    }
    // A reopen would refuse the whole document: keep it as it is open.
    if (DocumentSamples() > kMaxDocumentSamples) {
        for (const std::string& name : read) ParameterList.getParameterItem(name)->SetWerte_in_File_List({});
        return false;
    }
    bool changed = false;
    for (const std::string& name : read) changed = changed || !unread.contains(name);
    // Parameters gone or no longer from a file have nothing left to read.
    std::erase_if(unreadForBound, [&](const std::string& name) {
        const TParameterItem* parameter = ParameterList.getParameterItem(name);
        return !parameter || parameter->ParameterVorzugstype() != ptfromFile ||
               !parameter->Werte_in_File_List().Empty();
    });
    unreadForBound.insert(unread.begin(), unread.end());
    return changed;
}

bool UnreadValueFilesChangeTheDocument() {
    if (!valuesLeftUnread) return false;
    platform::StringList lines;
    try {
        WriteFunctionFileLines(lines, InstalledWindowRequests().readDocumentView.AskOr({}));
    } catch (const std::exception&) {
        return true;
    }
    // The file read lacks the first two lines, product and format, which Save writes as read.
    lines.Delete(0);
    lines.Delete(0);
    return lines.Lines() != linesLeftUnread.Lines();
}
