// Random formulas from the grammar, and near-misses of them, read by the program and by a
// reading of the language written here from its rules alone: both must accept the same
// formulas, and the accepted ones must have the same values.
//
// CW_FORMULA_SEED and CW_FORMULA_COUNT choose other seeds and longer runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/definition_parser.h"
#include "engine/parser_declarations.h"

namespace {

// ---------------------------------------------------------------------------------------
// The reference reading.

// The value of every parameter but A and B.
constexpr long double kOtherParameter = 0.9L;

// Upper-cases ASCII letters only, so the program's parameter names can be looked up in
// kParameterValues, for example "a" becomes "A".
std::string UpperName(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// One built-in entry: arity is how many argument groups Call reads, and an empty optional result
// from value means the evaluation fails.
struct Function {
    int arity;
    // Empty for a function the reference reads but does not compute.
    std::optional<long double> (*value)(const std::vector<long double>&);
};

using Args = std::vector<long double>;
// Returns x itself when it is above zero; callers test the result as a bool, so 0 and negative
// numbers both count as failing.
std::optional<long double> Positive(long double x) {
    return x > 0 ? std::optional<long double>(x) : std::nullopt;
}

// Built once; std::map iterates in key order, so Generator's random advance picks functions by
// name order, and Call identifies entries by their address in this one table.
const std::map<std::string, Function>& Functions() {
    static const std::map<std::string, Function> table = {
        {"SIN", {1, [](const Args& a) -> std::optional<long double> { return sinl(a[0]); }}},
        {"COS", {1, [](const Args& a) -> std::optional<long double> { return cosl(a[0]); }}},
        {"EXP", {1, [](const Args& a) -> std::optional<long double> { return expl(a[0]); }}},
        {"ABS", {1, [](const Args& a) -> std::optional<long double> { return fabsl(a[0]); }}},
        {"SQR", {1, [](const Args& a) -> std::optional<long double> { return a[0] * a[0]; }}},
        {"ARCTAN", {1, [](const Args& a) -> std::optional<long double> { return atanl(a[0]); }}},
        {"SQRT",
         {1,
          [](const Args& a) -> std::optional<long double> {
              // A negative radicand fails, while zero gives 0.
              if (a[0] < 0) return std::nullopt;
              return sqrtl(a[0]);
          }}},
        {"LN",
         {1,
          [](const Args& a) -> std::optional<long double> {
              if (!Positive(a[0])) return std::nullopt;
              return logl(a[0]);
          }}},
        {"LG",
         {1,
          [](const Args& a) -> std::optional<long double> {
              if (!Positive(a[0])) return std::nullopt;
              return log10l(a[0]);
          }}},
        {"THETA", {1, [](const Args& a) -> std::optional<long double> { return a[0] > 0 ? 1.0L : 0.0L; }}},
        {"MAX", {2, [](const Args& a) -> std::optional<long double> { return a[0] >= a[1] ? a[0] : a[1]; }}},
        {"MIN", {2, [](const Args& a) -> std::optional<long double> { return a[0] <= a[1] ? a[0] : a[1]; }}},
        {"ATAN2", {2, [](const Args& a) -> std::optional<long double> { return atan2l(a[0], a[1]); }}},
        {"CABS", {2, [](const Args& a) -> std::optional<long double> { return hypotl(a[0], a[1]); }}},
        {"LOG",
         {2,
          [](const Args& a) -> std::optional<long double> {
              // LOG(base;x) is ln x / ln base, so a base of 1 would divide by zero and is refused;
              // for example LOG(2;8) = 3.
              if (!Positive(a[0]) || !Positive(a[1]) || a[0] == 1) return std::nullopt;
              return logl(a[1]) / logl(a[0]);
          }}},
        {"IF",
         {3,
          [](const Args& a) -> std::optional<long double> {
              // The condition must be exactly 1 or 0; any other value, such as 0.5, fails.
              if (a[0] == 1) return a[1];
              if (a[0] == 0) return a[2];
              return std::nullopt;
          }}},
        {"RAMP",
         {3,
          [](const Args& a) -> std::optional<long double> {
              // Below the lower edge the result is 0, above the upper edge it is 1, and between
              // them it is linear, for example RAMP(0.5;0;2) = 0.25; equal edges give 0/0 there,
              // which Checked turns into a failure.
              if (a[0] < a[1]) return 0.0L;
              if (a[0] > a[2]) return 1.0L;
              return (a[0] - a[1]) / (a[2] - a[1]);
          }}},
        {"ROOT", {2, nullptr}},
        {"GCD", {2, nullptr}},
        {"FAC", {1, nullptr}},
    };
    return table;
}

// op covers every character that is not an operand character, a parenthesis or a separator,
// including characters no rule reads.
enum class Kind { number, name, open, close, separator, op };
// For an operator, text holds the normalised spelling ("<=", "<<!"); value is set only for
// numbers.
struct Token {
    Kind kind;
    std::string text;
    long double value = 0;
    // A name typed with blanks inside: the parts between them, as the definition's scan finds them.
    std::vector<std::string> parts = {};
};

// Only upper-case letters count, because Lex upper-cases the text before scanning.
bool IsOperandChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number: digits with at most one point, then E, a sign and digits.
bool IsNumber(const std::string& t) {
    std::size_t i = 0;
    int digits = 0;
    int points = 0;
    // The leading run counts digits and points together: ".5" passes, while "." has no digit and
    // "1.5.2" has two points, so both fail.
    for (; i < t.size() && (IsDigit(t[i]) || t[i] == '.'); ++i) (t[i] == '.' ? points : digits)++;
    if (digits == 0 || points > 1) return false;
    if (i == t.size()) return true;
    // Only E may follow the mantissa; the exponent needs at least one digit after its optional
    // sign, so "1E" and "1E+" fail and "2.5E-1" passes.
    if (t[i++] != 'E') return false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t first = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return i == t.size() && i > first;
}

// Upper case; runs of letters, digits and points are one operand each, and an exponent's
// sign belongs to its number. Blanks go before compiling, so "X X" is the name XX, though the
// definition's scan reads the names between the blanks. Empty when something cannot be an
// operand.
std::optional<std::vector<Token>> Lex(const std::string& typed) {
    // The scan works on an upper-cased copy, so "x" and "X" are the same name.
    std::string s;
    for (char c : typed) s += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Returns the first index at or after i that is not a blank, or s.size() at the end.
    const auto nextSolid = [&](std::size_t i) {
        while (i < s.size() && s[i] == ' ') ++i;
        return i;
    };
    std::vector<Token> tokens;
    for (std::size_t i = nextSolid(0); i < s.size(); i = nextSolid(i)) {
        const char c = s[i];
        if (IsOperandChar(c)) {
            std::string text;
            // parts starts with one empty string; each blank between operand characters opens a
            // new one.
            std::vector<std::string> parts{""};
            bool blank = false;
            std::size_t end = i;
            while (end < s.size() && IsOperandChar(s[end])) {
                parts.back() += s[end];
                text += s[end++];
                const std::size_t n = text.size();
                // A sign is taken into the operand only after an E that follows a digit or a
                // point, so "2E-1" is one number while "XE-1" reads as XE minus 1. The sign goes
                // into text but not into parts.
                if (end < s.size() && n >= 2 && text[n - 1] == 'E' &&
                    (IsDigit(text[n - 2]) || text[n - 2] == '.') && (s[end] == '+' || s[end] == '-'))
                    text += s[end++];
                // A blank followed by another operand character continues the same operand: "X X"
                // gives text "XX" with parts {"X","X"}.
                const std::size_t solid = nextSolid(end);
                if (solid > end && solid < s.size() && IsOperandChar(s[solid])) {
                    blank = true;
                    end = solid;
                    parts.emplace_back();
                }
            }
            // The test runs on the joined text, so "1 E1" is the number 10.
            if (IsNumber(text)) {
                std::string plain;
                // The exponent's "+" is left out of the text handed to strtold.
                for (char d : text)
                    if (d != '+') plain += d;
                // A number beyond the 80-bit range is no number; one below it is 0 or denormal.
                const long double value = std::strtold(plain.c_str(), nullptr);
                // "1E5000" overflows to infinity, so the whole formula has no tokens and counts as
                // refused.
                if (!std::isfinite(value)) return std::nullopt;
                tokens.push_back({Kind::number, text, value});
            } else if (c >= 'A' && c <= 'Z' && text.find_first_of(".+-") == std::string::npos) {
                // parts is kept only when a blank was inside the name; otherwise it stays empty.
                tokens.push_back({Kind::name, text, 0, blank ? parts : std::vector<std::string>{}});
            } else {
                return std::nullopt;
            }
            i = end;
        } else if (c == '(' || c == ')') {
            tokens.push_back({c == '(' ? Kind::open : Kind::close, std::string(1, c)});
            ++i;
        } else if (c == ';' || c == ',') {
            // "," and ";" both become one separator spelled ";".
            tokens.push_back({Kind::separator, ";"});
            ++i;
        } else {
            // The second character is looked for past any blanks, so "< =" still reads as "<=".
            const std::size_t second = nextSolid(i + 1);
            const std::string two = second < s.size() ? std::string{c, s[second]} : std::string();
            const bool pair =
                two == "<>" || two == "<=" || two == ">=" || two == "!=" || two == "<<" || two == ">>";
            // The input's plausibility test reads the typed text: "<" straight before "<" is refused.
            tokens.push_back({Kind::op, two == "<<" && second == i + 1 ? "<<!"
                                        : pair                         ? two
                                                                       : std::string(1, c)});
            // A pair consumes everything up to and including its second character.
            i = pair ? second + 1 : i + 1;
        }
    }
    return tokens;
}

// The lowest priority: the comparisons, and the shifts written "<<" and ">>".
bool IsComparison(const std::string& op) {
    // "<<!" is included so that Expr0 takes the token and refuses it there, instead of leaving it
    // behind the end.
    return op == "=" || op == "<>" || op == "<=" || op == ">=" || op == "<" || op == ">" || op == "!=" ||
           op == "<<" || op == "<<!" || op == ">>";
}

// What the reading of one formula gives: refused, or accepted with the values it has.
struct Reading {
    bool accepted = false;
    // Holds the text that Refuse threw, or is empty when the formula was accepted.
    std::string why;
};

// Combine and Call carry fragile and outside up from every operand, so one edge case anywhere
// marks the whole result.
struct Value {
    std::optional<long double> v;  // empty: the evaluation fails
    bool fragile = false;          // a decision within rounding of its edge
    bool outside = false;          // beyond what the reference computes
};

// Recursive descent with rising priority: Expr0 (comparisons and shifts), Expr1 (+ and -), Expr3
// (* and /), Unary, Power and Primary. Parse runs the tokens without computing, and Evaluate runs
// them again computing values from x and the parameter map.
class Reference {
public:
    Reference(std::vector<Token> tokens, long double x, std::map<std::string, long double> params)
        : t_(std::move(tokens)), x_(x), params_(std::move(params)) {}

    // The whole right side is one group, as the definition's own parentheses make it.
    Reading Parse() {
        // A refusal is a thrown string caught only here; Evaluate does not catch, so it may run
        // only on tokens Parse has accepted.
        try {
            Run(false);
        } catch (const std::string& why) {
            return {false, why};
        }
        return {true, ""};
    }

    Value Evaluate() { return Run(true); }

    // The names this run used as parameters; each Run refills it.
    std::set<std::string> parameters;

private:
    [[noreturn]] static void Refuse(const std::string& why) { throw why; }

    Value Run(bool evaluate) {
        // Resetting here lets Parse and Evaluate run one after the other on the same object.
        pos_ = 0;
        evaluate_ = evaluate;
        parameters.clear();
        // The whole term opens as a leading group, where "!" may stand at the start.
        GroupStart(true);
        Value v = Expr0();
        // Leftover tokens, such as a stray ")", refuse the formula.
        if (pos_ != t_.size()) Refuse("tokens behind the end");
        return v;
    }

    // Returns null at the end of the tokens.
    const Token* Peek() const { return pos_ < t_.size() ? &t_[pos_] : nullptr; }
    bool PeekOp(const std::string& op) const {
        return Peek() && Peek()->kind == Kind::op && Peek()->text == op;
    }

    // At a group's start: one sign, "+" with a "!" behind it, and "!" only at the term's start.
    void GroupStart(bool leading) {
        leading_ = leading;
        groupStart_ = true;
    }

    Value Expr0() {
        Value left = Expr1();
        while (Peek() && Peek()->kind == Kind::op && IsComparison(Peek()->text)) {
            const std::string op = t_[pos_++].text;
            // The definition input's plausibility test: "<" may not stand before "<".
            if (op == "<<!") Refuse("\"<\" before \"<\"");
            // This lets the right side start with "!" ("x=!x"), but not with a sign: "x=-1" ends
            // in "two prefixes".
            afterComparison_ = true;
            Value right = Expr1();
            // Shifts parse at this level but their values are never compared, since outside skips
            // the sample.
            right.outside |= op == "<<" || op == ">>";
            left = Combine(left, right, [&](long double a, long double b, Value& r) {
                // Operands that differ by at most 1e-12 relative, such as 1 and 1+1e-13, could
                // compare either way after the program's rounding, so the sample is not compared.
                if (std::fabs(a - b) <= 1e-12L * std::max({1.0L, std::fabs(a), std::fabs(b)}) && a != b)
                    r.fragile = true;
                const bool holds = op == "="                  ? a == b
                                   : op == "<>" || op == "!=" ? a != b
                                   : op == "<="               ? a <= b
                                   : op == ">="               ? a >= b
                                   : op == "<"                ? a < b
                                                              : a > b;
                return std::optional<long double>(holds ? 1.0L : 0.0L);
            });
        }
        return left;
    }

    Value Expr1() {
        Value left = Expr3();
        // The loop runs left to right, so 3-1-1 = 1.
        while (PeekOp("+") || PeekOp("-")) {
            const bool plus = t_[pos_++].text == "+";
            const Value right = Expr3();
            left = Combine(left, right, [&](long double a, long double b, Value&) {
                return std::optional<long double>(plus ? a + b : a - b);
            });
        }
        return left;
    }

    Value Expr3() {
        Value left = Unary();
        while (PeekOp("*") || PeekOp("/")) {
            const bool times = t_[pos_++].text == "*";
            const Value right = Unary();
            left = Combine(left, right,
                           [&](long double a, long double b, Value& r) -> std::optional<long double> {
                               if (times) return a * b;
                               // A divisor that is not zero but at most 1e-12 is marked fragile; a
                               // zero divisor fails.
                               if (std::fabs(b) <= 1e-12L && b != 0) r.fragile = true;
                               if (b == 0) return std::nullopt;
                               return a / b;
                           });
        }
        return left;
    }

    // A prefix stands in front of a power: -2^2 is -(2^2), and (-2)*3 is how -2*3 is read.
    Value Unary() {
        // The flags are read and cleared at once, so they apply only to the first Unary of a
        // group.
        const bool start = groupStart_;
        const bool leading = leading_;
        const bool comparison = afterComparison_;
        groupStart_ = leading_ = afterComparison_ = false;
        bool negate = false;
        bool complement = false;
        bool sign = false;
        // A sign stands only at a group's start: "(-x)*2" is accepted and "x*-1" is refused.
        if (start && (PeekOp("-") || PeekOp("+"))) {
            sign = true;
            negate = t_[pos_++].text == "-";
            // A deleted "+" leaves a "!" behind it unexamined; a kept "-" takes no second prefix.
            if (!negate && PeekOp("!")) {
                ++pos_;
                complement = true;
            }
        } else if (PeekOp("!")) {
            // "!" stands only in the term's leading groups or right after a comparison: "!x+1" is
            // accepted and "1+(!x)" is refused.
            if (!(start && leading) && !comparison) Refuse("\"!\" where no prefix may stand");
            ++pos_;
            complement = true;
        }
        // A second prefix is refused, so "-!x" fails.
        if (PeekOp("!") || PeekOp("-") || PeekOp("+")) Refuse("two prefixes");
        // "((!X))": the leading run of parentheses goes on into a group that opens here.
        // A sign, even the "+" that goes, ends the leading run: +(!X) is refused.
        leadingGroup_ = start && leading && !sign && !complement;
        Value v = Power();
        // Parse-only runs and failed operands go back unchanged.
        if (!evaluate_ || !v.v) return v;
        if (negate) v.v = -*v.v;
        if (complement) {
            // Integral within 1E-14, and then the complement of the nearest whole number.
            const long double x = *v.v;
            const long double f = std::fabs(x - std::trunc(x));
            // f is the distance to the whole number below; 2.99999999999999999 lies within 1E-14
            // of 3 and counts as 3.
            if (f >= 1e-14L && 1 - f >= 1e-14L) {
                v.v.reset();
            } else if (std::fabs(x) >= 2147483647.0L) {
                v.outside = true;
            } else {
                v.v = -std::nearbyint(x) - 1;
            }
        }
        return v;
    }

    // The loop runs left to right, so 2^3^2 = (2^3)^2 = 64.
    Value Power() {
        Value left = Primary();
        while (PeekOp("^")) {
            ++pos_;
            // The exponent is a Primary, so a sign directly behind "^" is refused as a missing
            // value.
            const Value right = Primary();
            left = Combine(left, right,
                           [&](long double a, long double b, Value& r) -> std::optional<long double> {
                               // An exponent within 1e-9 of a whole number but not whole is marked
                               // fragile.
                               const long double whole = std::nearbyint(b);
                               if (b != whole && std::fabs(b - whole) < 1e-9L) r.fragile = true;
                               // A whole power is a product, and a negative one 1 divided by it.
                               if (b == whole && std::fabs(b) <= 2147483647.0L) {
                                   const long double product = powl(a, std::fabs(b));
                                   if (!std::isfinite(product) || (b < 0 && product == 0))
                                       return std::nullopt;
                                   return b < 0 ? 1 / product : product;
                               }
                               // A fractional exponent gives 0 for base 0, fails for a negative
                               // base, and otherwise is exp(b ln a), so 4^0.5 = 2.
                               if (a == 0) return 0.0L;
                               if (a < 0) return std::nullopt;
                               return expl(b * logl(a));
                           });
        }
        return left;
    }

    Value Primary() {
        const Token* t = Peek();
        if (!t) Refuse("a value is missing at the end");
        ++pos_;
        // Taking and clearing the flag means only the group opened right here inherits the leading
        // run.
        const bool leading = leadingGroup_;
        leadingGroup_ = false;
        switch (t->kind) {
            case Kind::number:
                return Known(t->value);
            case Kind::open: {
                // The new group inherits the leading state, which lets "((!x))" through.
                GroupStart(leading);
                Value v = Expr0();
                Close();
                return v;
            }
            case Kind::name:
                return Name(*t);
            default:
                // A ")", a separator or an operator where a value should stand.
                Refuse("a value is missing before " + t->text);
        }
    }

    void Close() {
        if (!Peek() || Peek()->kind != Kind::close) Refuse("no \")\" where the group ends");
        ++pos_;
    }

    // The definition's scan takes each name between blanks as a parameter; the compiler reads
    // the name joined, which it knows only as a built-in or as a parameter the term names whole.
    Value Name(const Token& token) {
        const std::string& name = token.text;
        const bool call = Peek() && Peek()->kind == Kind::open;
        // Each part between blanks counts toward the two parameters: "a+ab+a b" has A, AB and B,
        // so it is refused.
        for (const std::string& part : token.parts)
            if (IsParameterName(part)) AddParameter(part);
        // "xx+x x" passes because XX also appears whole, giving 0.9+0.9; "x x" alone is refused.
        if (!token.parts.empty() && !call && IsParameterName(name) && !NamedWhole(name))
            Refuse(name + " is no name: a blank splits it");
        const auto function = Functions().find(name);
        if (call) {
            if (function == Functions().end()) Refuse(name + " is no function");
            return Call(function->second);
        }
        // A function name without "(", or NAN, is refused as a value.
        if (function != Functions().end() || name == "NAN") Refuse(name + " is no value here");
        if (name == "X") return Known(x_);
        // C is a constant here and never a parameter: "a*x+c" at x = 2 is 2.6 plus this value.
        if (name == "C") return Known(0.5772156649015328606L);
        if (name == "TRUE" || name == "FALSE") return Known(name == "TRUE" ? 1 : 0);
        // Infinities parse, but their samples are skipped.
        if (name == "INFINITY" || name == "NEGINFINITY") {
            Value v;
            v.outside = true;
            return v;
        }
        if (name == "PI") return Known(3.14159265358979323846264338327950288L);
        if (name == "E") return Known(2.71828182845904523536028747135266250L);
        if (IsOperatorWord(name)) Refuse(name + " is an operator word");
        AddParameter(name);
        // Names missing from the map take kOtherParameter.
        return Known(params_.count(name) ? params_.at(name) : kOtherParameter);
    }

    static bool IsOperatorWord(const std::string& name) {
        return name == "AND" || name == "OR" || name == "XOR" || name == "DIV" || name == "MOD" || name == "SHL" ||
               name == "SHR" || name == "OVER";
    }

    static bool IsParameterName(const std::string& name) {
        static const std::set<std::string> builtIn = {"NAN",      "X",           "C",  "TRUE", "FALSE",
                                                      "INFINITY", "NEGINFINITY", "PI", "E"};
        // A parameter name starts with a letter and is no function, built-in name or operator
        // word.
        return !name.empty() && name[0] >= 'A' && name[0] <= 'Z' && !Functions().contains(name) &&
               !builtIn.contains(name) && !IsOperatorWord(name);
    }

    // Whether the term names the parameter somewhere without a blank inside.
    bool NamedWhole(const std::string& name) const {
        // A whole naming is a name token without parts that is not followed by "(".
        for (std::size_t k = 0; k < t_.size(); ++k)
            if (t_[k].kind == Kind::name && t_[k].parts.empty() && t_[k].text == name &&
                (k + 1 == t_.size() || t_[k + 1].kind != Kind::open))
                return true;
        return false;
    }

    void AddParameter(const std::string& name) {
        parameters.insert(name);
        // Inserting a name again does not grow the set; a third distinct name refuses.
        if (parameters.size() > 2) Refuse("more than two parameters");
    }

    // Arguments are groups, a separator standing for ")(".
    Value Call(const Function& f) {
        Args args;
        Value result;
        // A function without a value function is outside from the start.
        result.outside = !f.value;
        bool fails = false;
        // Name has only peeked at the "(", so it is consumed here.
        ++pos_;  // "("
        for (int k = 0; k < f.arity; ++k) {
            // Each argument is a group that is not leading, so "!" may not open it.
            GroupStart(false);
            const Value a = Expr0();
            result.outside |= a.outside;
            result.fragile |= a.fragile;
            // A failed argument still parses on; it only stops the value from being computed.
            fails |= !a.v;
            if (a.v) args.push_back(*a.v);
            const Token* next = Peek();
            if (k + 1 < f.arity) {
                if (next && next->kind == Kind::separator) {
                    ++pos_;
                    continue;
                }
                // ")(" between arguments works like a separator, so "MAX(1)(2)" reads as two
                // arguments.
                if (next && next->kind == Kind::close && pos_ + 1 < t_.size() &&
                    t_[pos_ + 1].kind == Kind::open) {
                    pos_ += 2;
                    continue;
                }
                Refuse("too few arguments");
            }
            // The last argument must end with ")".
            if (!next || next->kind != Kind::close) Refuse("an argument does not end");
            ++pos_;
        }
        // A group behind the last is one more argument; a separator there belongs to a call around.
        if (Peek() && Peek()->kind == Kind::open) Refuse("too many arguments");
        if (!evaluate_ || fails || result.outside) return result;
        // Only LOG, LN, LG and SQRT, matched by address in the table, are fragile for an argument
        // within 1e-12 of 0 or 1 without being equal to it.
        if (f.arity <= 2 && (&f == &Functions().at("LOG") || &f == &Functions().at("LN") ||
                             &f == &Functions().at("LG") || &f == &Functions().at("SQRT")))
            for (long double a : args)
                if ((a != 0 && std::fabs(a) <= 1e-12L) || (a != 1 && std::fabs(a - 1) <= 1e-12L))
                    result.fragile = true;
        result.v = Checked(f.value(args));
        return result;
    }

    Value Known(long double v) {
        Value r;
        r.v = v;
        return r;
    }

    template <class Op>
    Value Combine(const Value& a, const Value& b, Op op) {
        Value r;
        r.fragile = a.fragile || b.fragile;
        r.outside = a.outside || b.outside;
        if (!evaluate_ || !a.v || !b.v) return r;
        r.v = Checked(op(*a.v, *b.v, r));
        return r;
    }

    // A value that is no longer finite is a failure, as the evaluation reports an overflow.
    std::optional<long double> Checked(std::optional<long double> v) {
        // largest tracks the greatest size of any computed value, which Compare uses to scale its
        // tolerance.
        if (v && !std::isfinite(*v)) return std::nullopt;
        if (v) largest = std::max(largest, std::fabs(*v));
        return v;
    }

public:
    // Never reset, so Compare builds a fresh Reference for each sample.
    long double largest = 0;

private:
    std::vector<Token> t_;
    long double x_;
    std::map<std::string, long double> params_;
    // Index of the next unread token in t_.
    std::size_t pos_ = 0;
    bool evaluate_ = false;
    // Set by GroupStart and used up by the next Unary.
    bool groupStart_ = false;
    // Whether the current group belongs to the term's leading run of parentheses.
    bool leading_ = false;
    // Set after a comparison operator, so the next Unary may take "!".
    bool afterComparison_ = false;
    // Passes the leading state from Unary through Power to a Primary that opens a group.
    bool leadingGroup_ = false;
};

// ---------------------------------------------------------------------------------------
// The generator: formulas from the grammar, then a few dropped, doubled or moved tokens.

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    // One formula in ten opens with "-" or "!", and half of them are then mutated.
    std::vector<std::string> Formula() {
        std::vector<std::string> out;
        if (Chance(0.1)) out.push_back(Chance(0.5) ? "-" : "!");
        Expr(out, 0);
        if (Chance(0.5)) Mutate(out);
        return out;
    }

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    // n must be at least 1.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

private:
    void Expr(std::vector<std::string>& out, int depth) {
        // Past depth 3 only an operand is chosen, which bounds the nesting; otherwise three draws
        // in ten give an operand, three a binary operation, one a group and three a call.
        const std::size_t choice = depth > 3 ? 0 : Pick(10);
        if (choice <= 2) {
            Operand(out);
        } else if (choice <= 5) {
            Expr(out, depth + 1);
            static const char* ops[] = {"+", "-", "*", "/", "^", "+", "*", "=", "<>", "<=", ">=", "<", ">"};
            out.push_back(ops[Pick(std::size(ops))]);
            Expr(out, depth + 1);
        } else if (choice == 6) {
            out.push_back("(");
            // Three groups in ten open with a sign, which the grammar allows there.
            if (Chance(0.3)) out.push_back("-");
            Expr(out, depth + 1);
            out.push_back(")");
        } else {
            // A random advance through the map picks each function with equal chance.
            auto f = Functions().begin();
            std::advance(f, static_cast<long>(Pick(Functions().size())));
            out.push_back(f->first);
            out.push_back("(");
            for (int k = 0; k < f->second.arity; ++k) {
                // Mostly ";", sometimes ","; Lex reads both as the same separator.
                if (k > 0) out.push_back(Chance(0.8) ? ";" : ",");
                if (Chance(0.15)) out.push_back("-");
                Expr(out, depth + 1);
            }
            out.push_back(")");
        }
    }

    void Operand(std::vector<std::string>& out) {
        // "x" checks lower case, "2.5E-1" and "1E2" exponents, and A and B the two parameters.
        static const char* operands[] = {"0", "1", "2", "3", "0.5", "1.5", "10", "2.5E-1", "1E2",
                                         "7", "X", "X", "X", "x",   "PI",  "E",  "A",      "B"};
        out.push_back(operands[Pick(std::size(operands))]);
    }

    void Mutate(std::vector<std::string>& out) {
        // One or two mutations per formula.
        const std::size_t count = 1 + Pick(2);
        for (std::size_t m = 0; m < count && !out.empty(); ++m) {
            const std::size_t at = Pick(out.size());
            // Case 0 deletes, 1 doubles, 2 moves; the other two of five insert a stray token.
            switch (Pick(5)) {
                case 0:
                    out.erase(out.begin() + static_cast<long>(at));
                    break;
                case 1:
                    out.insert(out.begin() + static_cast<long>(at), out[at]);
                    break;
                case 2: {
                    const std::string moved = out[at];
                    out.erase(out.begin() + static_cast<long>(at));
                    out.insert(out.begin() + static_cast<long>(Pick(out.size() + 1)), moved);
                    break;
                }
                default: {
                    static const char* stray[] = {"!", ";", ",", "(", ")", "-", "+", "2", "X", "=", "!="};
                    out.insert(out.begin() + static_cast<long>(Pick(out.size() + 1)),
                               stray[Pick(std::size(stray))]);
                }
            }
        }
    }

    std::mt19937 rng_;
};

// ---------------------------------------------------------------------------------------
// The program's reading: the definition input's checks and the compiled parser.

struct ProgramReading {
    bool inputAccepts = false;
    bool compiles = false;
    std::string why;
};

// A and B have fixed values; any other parameter takes kOtherParameter in both readings.
const std::map<std::string, long double> kParameterValues = {{"A", 1.3L}, {"B", -0.4L}};
// Zero and negative X values make LN, SQRT and division failures likely.
const long double kSamples[] = {-2.3L, -0.5L, 0.0L, 0.7L, 1.9L, 3.0L};

struct Outcome {
    std::size_t formulas = 0;
    std::size_t accepted = 0;
    std::size_t values = 0;
    std::size_t fragile = 0;
    std::vector<std::string> disagreements;
};

// Both readings see the same right side, written as the definition "F(X)=formula". The program
// accepts only when both the input checks and the compiler accept, and the reference must agree;
// then the values are compared at each sample X.
void Compare(const std::string& formula, TParserDeclarations& declarations, Outcome& outcome) {
    const std::string definition = "F(X)=" + formula;
    std::string name;
    std::string rhs;
    platform::StringList variables;
    platform::StringList calls;
    platform::StringList parameters;
    // A nonzero result means inspect refused the definition.
    const int inspection = TFFormulaKit::inspect(definition, name, rhs, variables, calls, parameters);
    ProgramReading program;
    // The input checks run only for a definition with at most two parameters and no calls;
    // otherwise inputAccepts stays false.
    if (inspection == 0 && parameters.Count() <= 2 && calls.Empty()) {
        platform::StringList names = variables;
        names.AddStrings(parameters);
        // The input refuses what breaks a rule of the grammar; the compiler the rest.
        const TermRefusal refusal = ShapeRefusal(rhs, calls, names);
        program.inputAccepts = refusal.fault.kind == TermFault::none;
        program.why = refusal.message;
    }
    TFFormulaKit parser;
    parser.SetDeclarations(&declarations);
    parser.SetParameters(&parameters);
    parser.SetTerm(definition);
    // The compiler runs even when the input refused, so a compiler that takes what the input
    // refuses can be caught.
    program.compiles = parser.ErrorCode() == 0;
    // The compiler's message replaces the input's.
    if (!program.compiles) program.why = parser.ErrorMessage();
    const bool programAccepts = program.inputAccepts && program.compiles;

    const auto tokens = Lex(formula);
    // When Lex fails, the reference works on no tokens and the formula counts as refused.
    Reference reading(tokens.value_or(std::vector<Token>{}), 0, kParameterValues);
    const Reading reference = tokens ? reading.Parse() : Reading{false, "no operand"};
    ++outcome.formulas;
    const auto disagree = [&](const std::string& what) {
        outcome.disagreements.push_back(
            formula + ": " + what +
            " (reference: " + (reference.accepted ? "accepts" : "refuses, " + reference.why) +
            "; input: " + (program.inputAccepts ? "accepts" : "refuses") +
            "; compiler: " + (program.compiles ? "accepts" : "refuses") + "; " + program.why + ")");
    };
    if (programAccepts != reference.accepted) return disagree("the program reads it otherwise");
    // Only a refusal that carries a message is compared with the compiler's verdict.
    if (!program.inputAccepts && !program.why.empty() && program.compiles)
        return disagree("the compiler takes what the input refuses");
    if (!reference.accepted) return;
    ++outcome.accepted;
    for (long double x : kSamples) {
        // A fresh Reference per sample keeps largest to that one evaluation; Parse runs first
        // because Evaluate does not catch refusals.
        Reference sample(*tokens, x, kParameterValues);
        sample.Parse();
        const Value expected = sample.Evaluate();
        parser.SetVarValues("X", x);
        for (int i = 0; i < parameters.Count(); ++i)
            parser.SetVarValues(parameters[i], kParameterValues.count(UpperName(parameters[i]))
                                                   ? kParameterValues.at(UpperName(parameters[i]))
                                                   : kOtherParameter);
        const long double got = parser.Result();
        const bool ok = parser.ErrorCode() == 0;
        // Outside samples are skipped without being counted; fragile ones are counted but not
        // compared.
        if (expected.outside) continue;
        if (expected.fragile) {
            ++outcome.fragile;
            continue;
        }
        ++outcome.values;
        // The tolerance scales with the largest value the reference computed: a largest value of
        // 1e6 allows 1e-3.
        const long double tolerance = 1e-9L * std::max(1.0L, sample.largest);
        // Both sides must fail together, or agree within the tolerance; written as !(... <=
        // tolerance), a NaN result also disagrees.
        if (ok != expected.v.has_value() || (ok && !(std::fabs(got - *expected.v) <= tolerance))) {
            disagree("at x = " + std::to_string(static_cast<double>(x)) + " the program gives " +
                     (ok ? std::to_string(static_cast<double>(got)) : "a failure") + ", the reference " +
                     (expected.v ? std::to_string(static_cast<double>(*expected.v)) : "a failure"));
            // Only the first disagreeing sample of a formula is recorded.
            return;
        }
    }
}

// A blank goes before a token with chance 0.05, never before the first one, so names get split and
// joined.
std::string Spell(const std::vector<std::string>& tokens, Generator& g) {
    std::string text;
    for (const std::string& t : tokens) {
        if (!text.empty() && g.Chance(0.05)) text += ' ';
        text += t;
    }
    return text;
}

unsigned EnvNumber(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    // An unset variable gives the fallback; text strtoul cannot read gives 0.
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

TEST(FormulaDifferential, ProgramAndReferenceReadRandomFormulasAlike) {
    const unsigned seed = EnvNumber("CW_FORMULA_SEED", 20261215);
    const unsigned count = EnvNumber("CW_FORMULA_COUNT", 3000);
    Generator generator(seed);
    TParserDeclarations declarations;
    Outcome outcome;
    for (unsigned i = 0; i < count; ++i)
        Compare(Spell(generator.Formula(), generator), declarations, outcome);
    std::printf(
        "seed %u: %zu formulas, %zu accepted, %zu values compared, %zu too close to an edge, %zu "
        "disagreements\n",
        seed, outcome.formulas, outcome.accepted, outcome.values, outcome.fragile,
        outcome.disagreements.size());
    // At most 20 disagreements are reported as failures.
    for (std::size_t i = 0; i < outcome.disagreements.size() && i < 20; ++i)
        ADD_FAILURE() << "seed " << seed << ": " << outcome.disagreements[i];
    // A generator that produced nothing valid, or only refusals, would prove nothing.
    EXPECT_GT(outcome.accepted, outcome.formulas / 5);
    EXPECT_GT(outcome.formulas - outcome.accepted, outcome.formulas / 5);
}

// The reference itself, on cases whose reading is known.
TEST(FormulaDifferential, ReferenceReadsTheGrammarAsWritten) {
    struct Case {
        const char* formula;
        bool accepted;
        long double value;  // at x = 2
    } cases[] = {
        {"-2^2", true, -4},     {"2^3^2", true, 64},      {"1+2*3", true, 7},
        {"max(x;5)", true, 5},  {"log(2;8)", true, 3},    {"(x+1)(x-1)", false, 0},
        {"log(x)", false, 0},   {"2,5*log(x)", false, 0}, {"3!+x", false, 0},
        {"!x+1", true, -2},     {"x=!x", true, 0},        {"1+(!x)", false, 0},
        {"sin(x;2)", false, 0}, {"x;", false, 0},         {"sqrt(x;)", false, 0},
        {"2(x)", false, 0},     {"x*-1", false, 0},       {"(-x)*2", true, -4},
        {"x+(+!x)", true, -1},  {"-!x", false, 0},        {"2E-1*x", true, 0.4L},
        {"1E5000+x", false, 0}, {"+(!x)", false, 0},      {"((!x))", true, -3},
        {"+(-x)", true, -2},    {"if(x>1;3;4)", true, 3}, {"x=-1", false, 0},
        {"a*x+b", true, 2.2L},  {"a+b+d", false, 0},      {"a*x+c", true, 2.6L + 0.5772156649015329L},
        // Blanks go before compiling: a name split by one is the joined name, which the term
        // must name whole, while the names between the blanks count as parameters.
        {"x x", false, 0},      {"a b", false, 0},        {"xx+x x", true, 1.8L},
        {"a+ab+a b", false, 0}, {"1 E1*x", true, 20},
        {"max(sqrt(b>=xx);(-x x-2>=x))", true, 0},
    };
    // When Lex refuses, the case must be expected to be refused.
    for (const Case& c : cases) {
        const auto tokens = Lex(c.formula);
        if (!tokens) {
            EXPECT_FALSE(c.accepted) << c.formula;
            continue;
        }
        Reference r(*tokens, 2, kParameterValues);
        EXPECT_EQ(r.Parse().accepted, c.accepted) << c.formula;
        if (!c.accepted) continue;
        const Value v = r.Evaluate();
        ASSERT_TRUE(v.v) << c.formula;
        // The comparison is made in double with a margin of 1e-12.
        EXPECT_NEAR(static_cast<double>(*v.v), static_cast<double>(c.value), 1e-12) << c.formula;
    }
}

}  // namespace
