#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/code_buffer.h"
#include "engine/evaluator.h"
#include "engine/native_function.h"
#include "engine/parser_declarations.h"
#include "engine/term_compiler.h"
#include "platform/extended.h"
#include "platform/string_list.h"

enum class TAngleMode : std::uint8_t { RAD, DEG, GON };

class TFormulaKit;

// Told of every failed analysis (except a failed expansion of calls), every failed
// evaluation and every flat term asked of an unanalysed parser.
using TErrorEvent = std::function<void(TFormulaKit* Sender, const std::string& errormessage)>;

// What the component's info box shows. The box adds the picture and completes
// applicationname with the application's title.
struct TFormulaKitInfo {
    std::string productname;
    std::string applicationname;
    std::string description;
    std::string copyright;
    std::string version;
    std::string deeplink;
    bool showauthors = false;
    bool showsolutions = false;
    bool displaydonatebutton = false;
    bool multilang = false;
};

// Shows the info box; the user interface sets it, so that the engine needs none.
extern std::function<void(const TFormulaKitInfo&)> FormulaKitInfoBox;

// Live parsers; the first one writes InvalidValue and seeds the random generator.
extern unsigned ParserInstanceCount;

// Compiles one term into postfix code once, then evaluates it for changing variable values.
// Analysis and evaluation report by ErrorCode and ErrorMessage; only misuse raises
// EParserError.
class TFormulaKit {
public:
    TFormulaKit();
    TFormulaKit(const TFormulaKit&) = delete;
    TFormulaKit& operator=(const TFormulaKit&) = delete;
    virtual ~TFormulaKit();

    TParserDeclarations* Declarations() const { return FDeclarations; }
    // Attaching prepares every list of the declarations again; nullptr is ignored.
    void SetDeclarations(TParserDeclarations* declarations);

    const std::string& Term() const { return FTerm; }
    // Prepares the declarations and analyses the text; ErrorCode holds the outcome.
    void SetTerm(const std::string& term);

    // Evaluates; ErrorCode holds the outcome. 0 unless it succeeded; InvalidValue for NAN.
    Extended Result();
    // The compiled code written back as infix text; Term itself while not analysed.
    std::string FlatTerm();
    std::uint8_t ErrorCode() const { return FErrorCode; }
    const std::string& ErrorMessage() const { return FErrorMessage; }
    // Why the last analysis refused the term, kept when later calls replace ErrorMessage;
    // empty after one that succeeded.
    const std::string& AnalysisMessage() const { return FAnalysisMessage; }
    // Which rule of the grammar the last analysis found broken, if that was its cause.
    const TermFaultInfo& AnalysisFault() const { return FAnalysisFault; }

    TAngleMode Anglemode() const { return FAnglemode; }
    void SetAnglemode(TAngleMode mode);
    Extended trig() const { return FTrig; }

    TErrorEvent OnError;

    void* Data() const { return FData; }
    void SetData(void* data) { FData = data; }
    bool About() const { return FAbout; }
    void SetAbout(bool value);
    std::string Version() const { return "V7.3"; }
    void SetVersion(const std::string&) {}

    // Variables are found by name, without regard to case, in the list the term is
    // compiled against; the position is the slot.
    void SetVarValues(const std::string& Name, Extended value);
    Extended GetVarvalues(const std::string& Name) const;

    // SetVarValues(Name, xs[k]) and Result for each k in turn: values[k] and codes[k] are
    // what Result and ErrorCode gave, and the parser ends as after the last of them. Blocks
    // of points run together where the code allows it, the others one by one.
    void ResultBlock(const std::string& Name, std::span<const Extended> xs, std::span<Extended> values,
                     std::span<std::uint8_t> codes);
    // Whether ResultBlock runs blocks together: code without random draws or native calls.
    bool EvaluatesInBlocks() const { return hana == 0 && blockProgram.depth != 0; }
    // A digest of what Result gives at each value of the variable Name: the code, the angle
    // mode and the values of the other variables the code reads. Equal digests give equal
    // results; 0 where the results may vary between evaluations (random draws, native calls).
    std::uint64_t ResultDigest(const std::string& Name);

    // Registers or replaces a native function; nullptr removes it (and gives false).
    bool DefineUserFunction(const std::string& AName, TFunction1 AUserFunction);
    static bool IsIntrinsic(const std::string& Ident);
    // The last identifier the compiler could not resolve.
    static std::string LastUnknown();
    bool ShowInfo();

    virtual int Evaluate();
    virtual int Analyze();

protected:
    friend class TParserDeclarations;

    // The analysis of a prepared term, from the empty-term check to the compiler.
    int AnalyzeFlatTerm(const platform::StringList& variables);
    int FailAnalysis(std::uint8_t state, int message);
    void FireError();
    // Resizes the variable values to count slots; existing values stay, new ones are 0.
    void SizeVarValues(std::size_t count);
    std::size_t VarSlot(const std::string& Name) const;
    // VarSlot, remembered per name while the variable list stays as it is.
    std::size_t BoundSlot(const std::string& Name);

    std::string fflatterm;
    const platform::StringList* myvarliste = nullptr;

private:
    Extended FTrig = 1;
    TAngleMode FAnglemode = TAngleMode::RAD;
    Extended FResult = 0;
    void* FData = nullptr;
    TParserDeclarations* FDeclarations = nullptr;
    bool FAbout = false;
    std::uint8_t FErrorCode = 0;
    std::string FTerm;
    // The compiled records up to and including the stop record.
    std::vector<umk> code_{umk{}};
    int fmaxheight = 0;
    std::vector<Extended> FVarValues;
    platform::StringList fuserfunctions;
    std::string FErrorMessage;
    std::string FAnalysisMessage;
    TermFaultInfo FAnalysisFault;
    std::uint8_t hana = 6;

    struct BoundName {
        std::string name;
        std::size_t slot;
    };
    std::vector<BoundName> boundNames;
    BlockProgram blockProgram;
    const platform::StringList* boundList = nullptr;
    std::uint64_t boundRevision = 0;
};
