#include "engine/term_compiler.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/constant_resolution.h"
#include "engine/engine_messages.h"
#include "engine/formula_tables.h"
#include "engine/math_library.h"
#include "engine/term_preparation.h"
#include "platform/text_codec.h"

namespace {

// The compiler marks calls inside its working text. The markers lie far beyond every value
// a UTF-8 decoder yields, so nothing a user types can ever be read as one.
constexpr char32_t CallMarker = 0x40000000;
constexpr char32_t EndMarker = 0x40000001;
constexpr char32_t StruckOut = 0x40000002;  // a sign the precheck removes
// The code character of function number k (negative for native functions) is CodeZero + k.
constexpr char32_t CodeZero = 0x40100000;

char32_t CodeChar(int k) { return static_cast<char32_t>(static_cast<long>(CodeZero) + k); }
int FunctionNumber(char32_t codeChar) { return static_cast<int>(static_cast<long>(codeChar) - CodeZero); }
bool IsCodeChar(char32_t c) { return c >= CodeChar(-0x8000) && c <= CodeChar(FunctionCount); }

// LevelStep x depth + weight must fit the 16 bits of a record's priority.
constexpr int MaxLevel = 0xFFFF - wtFunction;
// The output grows from the first record and waiting operators from the last; their sum
// stays within this so that the stop record always has its place.
constexpr int MaxRecords = kMaxTermRecords;

struct OperatorToken {
    int code;
    int weight;
    bool twoChars;
};

// Reads the operator at c, looking at the character behind it for the two-character forms.
OperatorToken ReadOperator(char32_t c, char32_t next) {
    switch (c) {
        case U'-':
            return {opMinus, wtAdditive, false};
        case U'+':
            return {opPlus, wtAdditive, false};
        case U'*':
            return {opTimes, wtMultiplicative, false};
        case U'/':
            return {opDivide, wtMultiplicative, false};
        case U'_':
            return {UnaryMinus, wtMultiplicative, false};
        case U'^':
            return {opPower, wtPower, false};
        case U'&':
            return {opBitAnd, wtShift, false};
        case U'\\':
            return {opIntegerDivide, wtMultiplicative, false};
        case U'{':
            return {opShiftLeft, wtShift, false};
        case U'|':
            return {opBitOr, wtAdditive, false};
        case U'}':
            return {opShiftRight, wtShift, false};
        case U'`':
            return {opBinomial, wtPower, false};
        case U':':
            return {opBitXor, wtAdditive, false};
        case U'%':
            return {opIntegerModulo, wtMultiplicative, false};
        case U'=':
            return {opEqual, wtComparison, false};
        case U'<':
            if (next == U'=') return {opAtMost, wtComparison, true};
            if (next == U'>') return {opUnequal, wtComparison, true};
            if (next == U'<') return {opShiftLeft, wtComparison, true};
            return {opLess, wtComparison, false};
        case U'>':
            if (next == U'=') return {opAtLeast, wtComparison, true};
            if (next == U'>') return {opShiftRight, wtComparison, true};
            return {opGreater, wtComparison, false};
        default:  // "!"
            if (next == U'=') return {opUnequal, wtComparison, true};
            return {opBitNot, wtMultiplicative, false};
    }
}

bool InDigitSet(char32_t c) {
    return c < 128 && DigitSet.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsTrigger(char32_t c) {
    return c == EndMarker || c == CallMarker || c == U'(' || c == U')' || IsOperatorChar(c);
}

class Compilation {
public:
    Compilation(std::string& errorMsg, TReverse& code, const platform::StringList& constList,
                const platform::StringList* varList, const platform::StringList* nativeList,
                Extended angleFactor)
        : errorMsg_(errorMsg),
          code_(code),
          constList_(constList),
          varList_(varList),
          nativeList_(nativeList),
          angleFactor_(angleFactor) {}

    int Run(const std::string& term, int& tokenCount) {
        w_ = platform::CodePoints(term);
        result_ = ecSuccess;
        MathOk = true;
        LastTermFault = {};
        PrecheckTerm();
        if (!MathOk) return result_;
        m_ = w_;
        EncodeFunctionCalls();
        CheckGrammar();
        if (!MathOk) return result_;
        ConvertToPostfix();
        tokenCount = n_;
        if (MathOk) CheckLeftovers();
        return result_;
    }

private:
    void StrikeOut(std::size_t& at) {
        w_[at] = StruckOut;
        ++at;
    }

    void Fail(int code, std::string message) {
        result_ = code;
        MathOk = false;
        errorMsg_ = std::move(message);
    }

    // Unary signs, and operators that follow an operator or stand at the end. A sign that
    // goes is struck out and all are removed at the end, so that a long term costs one pass.
    // The character behind a unary plus is examined as any other, so that +(-X) keeps its
    // minus unary; behind an exponent's plus it is a digit and passed over.
    void PrecheckTerm() {
        std::size_t i = 0;
        while (i < w_.size() && w_[i] == U'(') ++i;
        if (i < w_.size()) {
            const char32_t c = w_[i];
            if (c == U'-') {
                w_[i] = U'_';
            } else if (c == U'+') {
                w_[i] = StruckOut;
            } else if (c == U')' || c == U'*' || c == U'/' || c == U'^') {
                return Fail(ecMissingOperand, EngineMessage(emMissingOperand));
            }
        }
        for (std::size_t j = i + 1; j < w_.size(); ++j) {
            const char32_t c = w_[j];
            if (c == U'(') {
                while (j < w_.size() && w_[j] == U'(') ++j;
                if (j == w_.size()) break;
                if (w_[j] == U'-') {
                    w_[j] = U'_';
                } else if (w_[j] == U'+') {
                    w_[j] = StruckOut;
                } else if (IsOperatorChar(w_[j]) && w_[j] != U'_') {
                    return Fail(ecMissingOperand, EngineMessage(emMissingOperand));
                }
            } else if (c == U'E' && InDigitSet(w_[j - 1])) {
                // An exponent: its minus is kept apart from the operators until the number is read.
                ++j;
                if (j < w_.size() && w_[j] == U'-') {
                    w_[j] = U'.';
                } else if (j < w_.size() && w_[j] == U'+') {
                    StrikeOut(j);
                }
            } else if (IsOperatorChar(c) && c != U'!' && c != U'<' && c != U'=' && c != U'>' &&
                       j + 1 < w_.size() && (w_[j + 1] == U')' || IsOperatorChar(w_[j + 1]))) {
                return Fail(ecMissingOperand, EngineMessage(emMissingOperand));
            }
        }
        std::erase(w_, StruckOut);
        if (w_.empty()) return Fail(ecInvalidTerm, EngineMessage(emInvalidFunctionTerm));
        if (w_.back() == U'(' || IsOperatorChar(w_.back()))
            return Fail(ecMissingOperand, EngineMessage(emMissingOperand));
    }

    // The built-ins in the order they are replaced, which puts every name before the shorter
    // names it ends with; made once, as every term compiled reads them.
    static const std::vector<std::pair<std::u32string, int>>& BuiltInCallNames() {
        static const std::vector<std::pair<std::u32string, int>> names = [] {
            std::vector<std::pair<std::u32string, int>> list;
            for (int k = 1; k <= FunctionCount; ++k) {
                if (k == fnPlaceholder) continue;
                if (k == fnRand) list.emplace_back(platform::CodePoints(FunctionNames[fnGaussRand]), fnGaussRand);
                if (k == fnGaussRand) continue;
                list.emplace_back(platform::CodePoints(FunctionNames[k]), k);
            }
            return list;
        }();
        return names;
    }

    void EncodeCalls(const std::u32string& name, int k) {
        if (name.size() < 2 || name.back() != U'(') return;
        const std::size_t length = name.size() - 1;
        for (auto p = w_.find(name); p != std::u32string::npos; p = w_.find(name)) {
            w_[p + length - 1] = CodeChar(k);
            w_[p + length] = CallMarker;
            w_.erase(p, length - 1);
            m_[p + length - 1] = U' ';
            m_[p + length] = U' ';
            m_.erase(p, length - 1);
        }
    }

    // Native functions first, last entry first, so they hide built-ins of the same name.
    void EncodeFunctionCalls() {
        for (int j = nativeList_ ? nativeList_->Count() - 1 : -1; j >= 0; --j)
            EncodeCalls(platform::CodePoints((*nativeList_)[j]), -j);
        for (const auto& [name, k] : BuiltInCallNames()) EncodeCalls(name, k);
        w_ += EndMarker;
    }

    void ConvertToPostfix() {
        i_ = 0;
        operandStart_ = 0;
        n_ = 0;
        stackPos_ = CodeRecordCount;
        level_ = 0;
        for (; MathOk && i_ < w_.size(); ++i_) {
            const char32_t c = w_[i_];
            if (!IsTrigger(c)) continue;  // part of the pending operand
            if (i_ < m_.size()) m_[i_] = U' ';
            if (c == EndMarker) {
                if (operandStart_ < i_) FlushOperand();
                if (!MathOk) break;
                PopOperators(0);
                code_[static_cast<std::size_t>(n_)].calccase = Tcalccase::stop;
            } else if (c == CallMarker) {
                const auto token = Token(Tcalccase::mfunction, FunctionNumber(w_[i_ - 1]), wtFunction);
                operandStart_ = i_ + 1;
                if (EnterParenthesis()) PushOperator(token, false);
            } else if (c == U'(') {
                EnterParenthesis();
                operandStart_ = i_ + 1;
            } else if (c == U')') {
                if (operandStart_ < i_) FlushOperand();
                if (!MathOk) break;
                PopOperators(level_);
                level_ -= LevelStep;
                operandStart_ = i_ + 1;
            } else {
                const OperatorToken op = ReadOperator(c, w_[i_ + 1]);
                PushOperator(Token(Tcalccase::moperator, op.code, op.weight), op.twoChars);
            }
        }
    }

    umk Token(Tcalccase kind, int nr, int weight) const {
        umk token{};
        token.calccase = kind;
        token.algeb = static_cast<std::uint16_t>(level_ + weight);
        token.nr = static_cast<std::int16_t>(nr);
        return token;
    }

    bool EnterParenthesis() {
        if (level_ + LevelStep > MaxLevel) {
            Fail(ecInvalidTerm, EngineMessage(emCannotAnalyze));
            return false;
        }
        level_ += LevelStep;
        return true;
    }

    bool RoomForRecord() {
        if (n_ + (CodeRecordCount - stackPos_) < MaxRecords) return true;
        Fail(ecInvalidTerm, EngineMessage(emCannotAnalyze));
        return false;
    }

    // The pending operand ends before the current position.
    void FlushOperand() {
        for (std::size_t k = operandStart_; k < i_; ++k) m_[k] = U' ';
        if (!RoomForRecord()) return;
        umk& record = code_[static_cast<std::size_t>(n_++)];
        record.algeb = 0;
        std::string operand = Text(operandStart_, i_);
        const int index = varList_ ? varList_->IndexOf(operand) : -1;
        if (index >= 0) {
            record.calccase = Tcalccase::variable;
            record.nr = static_cast<std::int16_t>(index);
            return;
        }
        operand = ReplaceAll(std::move(operand), "E.", "E-");
        int code = ecSuccess;
        const Extended value = ResolveConstant(operand, constList_, code, angleFactor_);
        result_ = code;
        errorMsg_ = ParseMessage;
        if (code == ecNotANumber) return;
        if (!MathOk) return Fail(ecUnknownName, operand + EngineMessage(emUnknownOrRecursiveCall));
        record.calccase = Tcalccase::number;
        record.wert = value;
    }

    void PushOperator(const umk& token, bool twoChars) {
        if (operandStart_ < i_) FlushOperand();
        if (!MathOk) return;
        if (twoChars) m_[++i_] = U' ';
        operandStart_ = i_ + 1;
        if (stackPos_ < CodeRecordCount && code_[static_cast<std::size_t>(stackPos_)].algeb >= token.algeb) {
            PopOperators(token.algeb);
        }
        PushToken(token);
    }

    void PopOperators(int bound) {
        while (stackPos_ < CodeRecordCount && code_[static_cast<std::size_t>(stackPos_)].algeb >= bound) {
            code_[static_cast<std::size_t>(n_++)] = code_[static_cast<std::size_t>(stackPos_++)];
        }
    }

    void PushToken(const umk& token) {
        if (!RoomForRecord()) return;
        code_[static_cast<std::size_t>(--stackPos_)] = token;
    }

    // Characters no step consumed, such as the X of XSIN(1).
    void CheckLeftovers() {
        for (char32_t c : m_) {
            if (c != U' ') return Fail(ecUnknownName, EngineMessage(emSyntaxError));
        }
    }

    // Reads the encoded text as the grammar does. A group holds one value: values and
    // operators in turn, a prefix operator only in front of a value. A call takes exactly its
    // function's argument groups. The evaluation would otherwise take the first of values side
    // by side and drop the rest, or run short of operands.
    void CheckGrammar() {
        struct Group {
            int function;  // 0 for a plain parenthesis
            int argumentsLeft;
        };
        std::vector<Group> groups;
        bool haveValue = false;
        bool afterPrefix = false;
        for (std::size_t i = 0; MathOk && w_[i] != EndMarker; ++i) {
            const char32_t c = w_[i];
            if (!IsOperatorChar(c)) afterPrefix = false;
            if (c == U'(') {
                if (haveValue)
                    return FailShape(w_[i + 1] == U')' ? TermFault::emptyValue : TermFault::sideBySide);
                groups.push_back({0, 0});
                continue;
            } else if (c == U')') {
                if (groups.empty()) continue;  // an unbalanced ")" closes everything before it
                Group group = groups.back();
                groups.pop_back();
                if (!haveValue) {
                    if (w_[i - 1] != U'(' && w_[i - 1] != CallMarker) return FailMissingOperand();
                    if (group.function != 0) return FailArgumentCount(group.function);
                    return FailShape(TermFault::emptyValue);
                }
                if (group.function != 0) {
                    const bool another = w_[i + 1] == U'(';
                    if (--group.argumentsLeft > 0 && !another) return FailArgumentCount(group.function);
                    if (group.argumentsLeft == 0 && another) return FailArgumentCount(group.function);
                    if (another) {
                        groups.push_back(group);
                        haveValue = false;
                        ++i;
                        continue;
                    }
                }
            } else if (IsOperatorChar(c)) {
                const OperatorToken op = ReadOperator(c, w_[i + 1]);
                if (op.code == UnaryMinus || op.code == BitwiseNotOperator) {
                    if (haveValue)
                        return FailShape(op.code == UnaryMinus ? TermFault::minusInName
                                                               : TermFault::notBehindValue);
                    // The second would take the first off the stack before their operand is there.
                    if (afterPrefix) return FailMissingOperand();
                    afterPrefix = true;
                    continue;
                }
                if (!haveValue) return FailMissingOperand();
                if (op.twoChars) ++i;
                haveValue = false;
                continue;
            } else {
                std::size_t end = i;
                while (!IsTrigger(w_[end])) ++end;
                if (w_[end] == CallMarker) {
                    if (end - 1 > i) return Fail(ecUnknownName, EngineMessage(emSyntaxError));  // XSIN(1)
                    if (haveValue) return FailShape(TermFault::sideBySide);
                    const int function = FunctionNumber(w_[end - 1]);
                    groups.push_back({function, Arity(function)});
                    i = end;
                    continue;
                }
                if (haveValue) return FailShape(TermFault::sideBySide);
                if (w_[end] == U'(') {
                    const std::string name = Text(i, end);
                    if (IsValueName(name)) return FailShape(TermFault::sideBySide);
                    return Fail(ecUnknownName, EngineMessage(emUndefinedFunction) + name);
                }
                i = end - 1;
            }
            haveValue = true;
        }
        if (!MathOk) return;
        if (!haveValue) return FailMissingOperand();
        // Groups a named constant leaves open close at its end.
        for (; !groups.empty(); groups.pop_back())
            if (groups.back().function != 0 && groups.back().argumentsLeft != 1)
                return FailArgumentCount(groups.back().function);
    }

    // A number, a built-in constant or a variable: what stands before "(" is no function.
    bool IsValueName(const std::string& name) const {
        const char first = name.empty() ? '\0' : name.front();
        return (first >= '0' && first <= '9') || first == '.' || first == '$' || IdentifierKind(name) == 2 ||
               (varList_ && varList_->IndexOf(name) >= 0);
    }

    int Arity(int function) const { return function > 0 ? FunctionArity(function) : 1; }

    void FailShape(TermFault kind) {
        LastTermFault.kind = kind;
        switch (kind) {
            case TermFault::sideBySide:
                return Fail(ecUnknownName, SideBySideMessage());
            case TermFault::emptyValue:
                return Fail(ecUnknownName,
                            EngineMessage(emSyntaxError) +
                                ": a value is missing: empty parentheses, or \";\" or \",\" with "
                                "nothing beside it");
            case TermFault::notBehindValue:
                return Fail(ecUnknownName,
                            EngineMessage(emSyntaxError) +
                                ": \"!\" is NOT and stands in front of its value, at the start; the "
                                "factorial is FAC(x)");
            default:
                return Fail(ecUnknownName,
                            EngineMessage(emSyntaxError) +
                                ": \"_\" is the minus sign and cannot stand in a name or behind a "
                                "value");
        }
    }

    void FailMissingOperand() {
        LastTermFault.kind = TermFault::missingOperand;
        Fail(ecMissingOperand, EngineMessage(emMissingOperand));
    }

    void FailArgumentCount(int function) {
        const std::u32string name = CallName(function);
        LastTermFault = {TermFault::argumentCount,
                         platform::Utf8FromCodePoints(name.substr(0, name.size() - 1)), Arity(function),
                         function > 0 ? CallSignature(function) : platform::Utf8FromCodePoints(name) + "x)"};
        Fail(ecUnknownName, ArgumentCountMessage(LastTermFault));
    }

    // The working text from..to-1 as the user wrote it: a call's marks read as its name.
    std::string Text(std::size_t from, std::size_t to) const {
        std::u32string text;
        for (std::size_t k = from; k < to; ++k) {
            const char32_t c = w_[k];
            if (c == CallMarker) {
                text += U'(';
            } else if (IsCodeChar(c)) {
                const std::u32string name = CallName(FunctionNumber(c));
                text += name.substr(0, name.size() - 1);
            } else {
                text += c;
            }
        }
        return platform::Utf8FromCodePoints(text);
    }

    std::u32string CallName(int k) const {
        return platform::CodePoints(k > 0 ? std::string(FunctionNames[static_cast<std::size_t>(k)])
                                          : (*nativeList_)[-k]);
    }

    std::string& errorMsg_;
    TReverse& code_;
    const platform::StringList& constList_;
    const platform::StringList* varList_;
    const platform::StringList* nativeList_;
    Extended angleFactor_;

    std::u32string w_;  // working text
    std::u32string m_;  // mask: consumed characters blanked
    int result_ = 0;
    std::size_t i_ = 0;
    std::size_t operandStart_ = 0;
    int n_ = 0;                       // records output
    int stackPos_ = CodeRecordCount;  // top of the waiting operators; CodeRecordCount when empty
    int level_ = 0;
};

}  // namespace

TermFaultInfo LastTermFault;

int MaxParenthesisDepth() { return MaxLevel / LevelStep; }

std::string ArgumentCountMessage(const TermFaultInfo& fault) {
    static const char* const counts[] = {"no arguments", "one argument", "two arguments", "three arguments"};
    return fault.function + " takes " + counts[fault.arity] + ": " + fault.signature;
}

std::string SideBySideMessage() {
    return EngineMessage(emSyntaxError) + ": values stand side by side without an operator between them";
}

int CompileTerm(const std::string& Term, std::string& ErrorMsg, TReversePtr Code,
                const platform::StringList& ConstList, const platform::StringList* VarList,
                const platform::StringList* NativeList, Extended AngleFactor, int& TokenCount) {
    Compilation compilation(ErrorMsg, *Code, ConstList, VarList, NativeList, AngleFactor);
    return compilation.Run(Term, TokenCount);
}
