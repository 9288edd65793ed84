/*
 * Compiles one term and evaluates it for changing variable values. A term is normalised, expanded
 * by the attached declarations and compiled into postfix records, which are cut after the stop
 * record and also prepared in block form. Evaluation runs those records against FVarValues with
 * the angle factor FTrig and reports through FErrorCode, FErrorMessage and OnError. hana holds the
 * analysis state and stops evaluation while it is nonzero. Declarations must be attached before
 * SetTerm, because analysis reads their variable list, constants and expansion. SetVarValues and
 * ResultBlock share BoundSlot's cache of name-to-slot lookups, and ResultBlock falls back to
 * Result point by point wherever a block cannot vouch for every point.
 */
#include "engine/formula_kit.h"

#include <algorithm>
#include <exception>

#include "engine/constant_resolution.h"
#include "engine/engine_messages.h"
#include "engine/evaluator.h"
#include "engine/flat_term.h"
#include "engine/formula_tables.h"
#include "engine/identifier.h"
#include "engine/math_library.h"
#include "engine/parser_error.h"
#include "engine/random_source.h"
#include "engine/term_compiler.h"
#include "engine/term_preparation.h"
#include "platform/digest.h"

// Empty until the user interface assigns it; ShowInfo then shows nothing and still returns true.
std::function<void(const TFormulaKitInfo&)> FormulaKitInfoBox;
// Raised in the constructor and lowered in the destructor; only the step from 0 to 1 seeds the
// random source, so a parser created after all others are destroyed seeds it again.
unsigned ParserInstanceCount = 0;

namespace {

// The angle factors, each the 80-bit value nearest to the exact quotient.
constexpr Extended DegreeFactor = 0.0174532925199432957692369076848861271344L;  // pi/180
constexpr Extended GonFactor = 0.0157079632679489661923132169163975144210L;     // pi/200

const std::string CrLf = "\r\n";

}  // namespace

// Starts with one variable slot holding 0, and in radians, which sets FTrig to 1.
TFormulaKit::TFormulaKit() : FVarValues(1, 0.0L) {
    if (++ParserInstanceCount == 1) SeedRandomFromClock();
    SetAnglemode(TAngleMode::RAD);
}

TFormulaKit::~TFormulaKit() { --ParserInstanceCount; }

void TFormulaKit::SetDeclarations(TParserDeclarations* declarations) {
    if (declarations == nullptr) return;
    FDeclarations = declarations;
    // Marks constants, functions and variable names as modified so that PrepareDeclarations
    // rebuilds all of them for this parser; myvarliste then feeds VarSlot and FlatTerm.
    FDeclarations->FModif = TParserDeclarations::ModifiedConstants | TParserDeclarations::ModifiedFunctions |
                            TParserDeclarations::ModifiedVarNames;
    myvarliste = &FDeclarations->varliste();
    FDeclarations->PrepareDeclarations(*this);
}

void TFormulaKit::SetTerm(const std::string& term) {
    // Without declarations there is nothing to compile against, so this is treated as misuse and
    // raises instead of setting a code.
    if (FDeclarations == nullptr) RaiseParserError(EngineMessage(emNoDeclarations));
    FTerm = term;
    FDeclarations->PrepareDeclarations(*this);
    // Takes Analyze's result, which is 4 after a failed expansion even though hana is then 1.
    FErrorCode = static_cast<std::uint8_t>(Analyze());
}

void TFormulaKit::SetAnglemode(TAngleMode mode) {
    FAnglemode = mode;
    FTrig = mode == TAngleMode::DEG ? DegreeFactor : mode == TAngleMode::GON ? GonFactor : 1.0L;
}

// FAbout is true only while ShowInfo runs, so About reads false afterwards.
void TFormulaKit::SetAbout(bool value) {
    FAbout = value;
    if (FAbout) ShowInfo();
    FAbout = false;
}

void TFormulaKit::FireError() {
    if (OnError) OnError(this, FErrorMessage);
}

// The returned state becomes the analysis result; both messages are set before OnError fires, so a
// handler already sees them.
int TFormulaKit::FailAnalysis(std::uint8_t state, int message) {
    FErrorMessage = EngineMessage(message);
    FAnalysisMessage = FErrorMessage;
    FAnalysisFault = {};
    hana = state;
    FireError();
    return state;
}

// Analysis checks and compiles fflatterm, the normalised text with word operators replaced, not
// FTerm itself.
int TFormulaKit::Analyze() {
    fflatterm = ReplaceWordOperators(FTerm);
    NormalizeTerm(fflatterm);
    return AnalyzeFlatTerm(FDeclarations->varliste());
}

int TFormulaKit::AnalyzeFlatTerm(const platform::StringList& variables) {
    if (FDeclarations == nullptr) RaiseParserError(EngineMessage(emNoDeclarations));
    FErrorMessage.clear();
    FAnalysisMessage.clear();
    FAnalysisFault = {};
    // An empty term gives state 2 and unbalanced parentheses give state 1, each reported through
    // OnError.
    if (fflatterm.empty()) return FailAnalysis(2, emTermEmpty);
    if (!CheckParentheses(fflatterm)) return FailAnalysis(1, emWrongParentheses);
    if (!FDeclarations->flatten(fflatterm)) {
        // A failed expansion is not reported through OnError, and its code differs from the state.
        FErrorMessage = EngineMessage(emRecursiveOrUnknownCall);
        FAnalysisMessage = FErrorMessage;
        hana = 1;
        return 4;
    }
    // The compiler takes a whole buffer; the parser keeps only the records the term fills, so
    // a document of many functions does not hold a buffer for each.
    const auto buffer = std::make_unique_for_overwrite<TReverse>();
    // An exception from the compiler becomes state 2 with a generic message, so analysis reports
    // through codes instead of throwing.
    try {
        hana = static_cast<std::uint8_t>(CompileTerm(fflatterm, FErrorMessage, buffer.get(),
                                                     FDeclarations->Constants(), &variables, &fuserfunctions,
                                                     FTrig, fmaxheight));
    } catch (const std::exception&) {
        FErrorMessage = EngineMessage(emCannotAnalyze);
        hana = 2;
    }
    // Resetting first means that after a failure code_ keeps no records of an earlier term.
    code_.assign(1, umk{});
    if (hana == 0) {
        const auto stop = std::find_if(buffer->begin(), buffer->end(),
                                       [](const umk& record) { return record.calccase == Tcalccase::stop; });
        // Keeps the records up to and including the first stop record, or the whole buffer when
        // there is none.
        code_.assign(buffer->begin(), stop == buffer->end() ? stop : stop + 1);
    }
    // After a failure, a default BlockProgram has depth 0, so EvaluatesInBlocks is false.
    blockProgram = hana == 0 ? PrepareBlockProgram(code_) : BlockProgram{};
    FAnalysisMessage = hana == 0 ? std::string() : FErrorMessage;
    FAnalysisFault = hana == 0 ? TermFaultInfo{} : LastTermFault;
    if (hana != 0) FireError();
    return hana;
}

int TFormulaKit::Evaluate() {
    // While the analysis failed nothing runs, and the analysis state is returned as the code.
    if (hana != 0) {
        // Said once: a parser read again and again must not grow its message without bound.
        const std::string notAnalyzed = CrLf + EngineMessage(emNotAnalyzed);
        if (!FErrorMessage.ends_with(notAnalyzed)) FErrorMessage += notAnalyzed;
        FireError();
        return hana;
    }
    FErrorMessage.clear();
    int code = ecSuccess;
    // A failure inside EvaluateCode arrives through code; an exception is turned into
    // ecNotEvaluated (7) as well.
    try {
        FResult = EvaluateCode(code_, FVarValues, FErrorMessage, FTrig, code, &fuserfunctions);
    } catch (const std::exception&) {
        code = ecNotEvaluated;
        FErrorMessage = EngineMessage(emCannotEvaluate);
    }
    FErrorCode = static_cast<std::uint8_t>(code);
    if (code != ecSuccess) FireError();
    return code;
}

// Evaluate has already set FErrorCode. On failure this returns 0, or InvalidValue when the code is
// ecNotANumber (8).
Extended TFormulaKit::Result() {
    const int code = Evaluate();
    FErrorCode = static_cast<std::uint8_t>(code);
    if (code == ecSuccess) return FResult;
    return code == ecNotANumber ? InvalidValue : 0.0L;
}

// For an unanalysed term, the code and message report the analysis state, and the term comes back
// as it was set.
std::string TFormulaKit::FlatTerm() {
    if (hana != 0) {
        FErrorMessage = EngineMessage(emNotAnalyzed);
        FErrorCode = hana;
        FireError();
        return FTerm;
    }
    std::string flat;
    // Limited to the smaller of fmaxheight and the record count, with a negative fmaxheight
    // counting as 0: for example, fmaxheight 5 with 3 records gives 3.
    const auto records = std::min(static_cast<std::size_t>(std::max(fmaxheight, 0)), code_.size());
    DecompileCode(code_.data(), code_.data() + records, *myvarliste, flat, &fuserfunctions);
    return flat;
}

// Also raises for a listed name whose index is past the sized values, such as index 3 when there
// are 3 slots.
std::size_t TFormulaKit::VarSlot(const std::string& Name) const {
    const int index = myvarliste != nullptr ? myvarliste->IndexOf(Name) : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= FVarValues.size()) {
        RaiseParserError(EngineMessage(emUnknownVariable));
    }
    return static_cast<std::size_t>(index);
}

std::size_t TFormulaKit::BoundSlot(const std::string& Name) {
    if (myvarliste == nullptr) return VarSlot(Name);
    // The cache is dropped when the list is another object or its revision has changed, so no slot
    // comes from an outdated list.
    if (boundList != myvarliste || boundRevision != myvarliste->Revision()) {
        boundNames.clear();
        boundList = myvarliste;
        boundRevision = myvarliste->Revision();
    }
    for (const BoundName& bound : boundNames) {
        // The values may have been resized since the name was bound.
        if (bound.name == Name && bound.slot < FVarValues.size()) return bound.slot;
    }
    // VarSlot raises for an unknown name before anything is cached. A name whose cached slot fell
    // out of range is looked up again and appended once more.
    const std::size_t slot = VarSlot(Name);
    boundNames.push_back({Name, slot});
    return slot;
}

void TFormulaKit::SetVarValues(const std::string& Name, Extended value) {
    FVarValues[BoundSlot(Name)] = value;
}

// Each other variable the code reads adds its current value, because that value shapes every
// result; the named variable does not, because it varies across the points.
std::uint64_t TFormulaKit::ResultDigest(const std::string& Name) {
    if (!EvaluatesInBlocks()) return 0;
    const std::size_t slot = BoundSlot(Name);
    Digest digest;
    digest.Add(FTrig);
    digest.Add(std::uint64_t{slot});
    digest.Add(std::uint64_t{FVarValues.size()});
    // Only the fields a record's kind uses: the others may hold what was there before.
    for (const umk& record : code_) {
        digest.Add(std::uint64_t{static_cast<std::uint8_t>(record.calccase)});
        if (record.calccase == Tcalccase::stop) break;
        if (record.calccase == Tcalccase::number) {
            digest.Add(record.wert);
            continue;
        }
        digest.Add(static_cast<std::uint64_t>(record.nr));
        if (record.calccase != Tcalccase::variable) {
            digest.Add(std::uint64_t{record.algeb});
            continue;
        }
        const auto read = static_cast<std::size_t>(record.nr);
        if (read != slot && read < FVarValues.size()) digest.Add(FVarValues[read]);
    }
    // 0 stands for no digest.
    return digest.Value() | 1;
}

// values and codes are indexed like xs, so each must hold xs.size() entries. The work goes in
// chunks of BlockSize: 300 points make blocks of 128, 128 and 44.
void TFormulaKit::ResultBlock(const std::string& Name, std::span<const Extended> xs,
                              std::span<Extended> values, std::span<std::uint8_t> codes) {
    const std::size_t slot = BoundSlot(Name);
    for (std::size_t start = 0; start < xs.size(); start += BlockSize) {
        const std::span<const Extended> block = xs.subspan(start, std::min(BlockSize, xs.size() - start));
        // A successful block leaves the parser as the last point's Result would: the variable at
        // the last x, FResult at its value, and code and message cleared.
        if (EvaluatesInBlocks() &&
            EvaluateBlock(blockProgram, FVarValues, slot, block, &values[start], FTrig)) {
            FVarValues[slot] = block.back();
            FResult = values[start + block.size() - 1];
            FErrorCode = 0;
            FErrorMessage.clear();
            std::fill_n(&codes[start], block.size(), std::uint8_t{0});
            continue;
        }
        // The fallback runs every point of the block through Result, which can fire OnError once
        // for each failing point.
        for (std::size_t k = start; k < start + block.size(); ++k) {
            FVarValues[slot] = xs[k];
            values[k] = Result();
            codes[k] = FErrorCode;
        }
    }
}

Extended TFormulaKit::GetVarvalues(const std::string& Name) const { return FVarValues[VarSlot(Name)]; }

void TFormulaKit::SizeVarValues(std::size_t count) {
    if (FVarValues.size() != count) FVarValues.resize(count, 0.0L);
}

bool TFormulaKit::DefineUserFunction(const std::string& AName, TFunction1 AUserFunction) {
    if (!IsValidIdent(AName)) return false;
    const int index = fuserfunctions.IndexOf(AName + "(");
    // A null function removes any entry of that name, and false is returned either way; an invalid
    // identifier is refused before anything is removed.
    if (AUserFunction == nullptr) {
        if (index >= 0) fuserfunctions.Delete(index);
        return false;
    }
    if (index < 0) {
        fuserfunctions.AddObject(UpperCase(AName) + "(", AUserFunction);
    } else {
        fuserfunctions.SetObject(index, AUserFunction);
    }
    return true;
}

// Upper-cased because IdentifierKind compares exactly.
bool TFormulaKit::IsIntrinsic(const std::string& Ident) { return IdentifierKind(UpperCase(Ident)) != 0; }

std::string TFormulaKit::LastUnknown() { return LastUnknownName; }

bool TFormulaKit::ShowInfo() {
    if (FormulaKitInfoBox) {
        TFormulaKitInfo info;
        info.productname = "TFormulaKit";
        info.applicationname = "Edition for ";
        info.description = "TFormulaKit parses and evaluates mathematical functions.";
        info.copyright = "Copyright (c) the CurveWorkshop developers";
        info.version = "Version: 7.3";
        info.showauthors = false;
        info.showsolutions = false;
        info.deeplink = "https://curveworkshop.example/formulakit";
        info.displaydonatebutton = true;
        info.multilang = false;
        FormulaKitInfoBox(info);
    }
    return true;
}
