#include "engine/flat_term.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/formula_tables.h"
#include "platform/number_text.h"

namespace {

// A partial text; the priority of its outermost operator unless it is enclosed. The text is
// also read back on its own terms: the weight its loosest operator outside parentheses has
// when the text is compiled again, and whether it begins with a sign.
struct Entry {
    std::string text;
    std::optional<std::uint16_t> priority;
    std::optional<int> loosest = std::nullopt;
    bool signedText = false;
};

constexpr int PrefixWeight = 3;

// The weight an operator's written form has when the text is compiled again: SHL and SHR
// read back as "{" and "}", whatever they were written for.
int ReadBackWeight(int code) {
    static constexpr int weights[] = {0, 1, 1, 3, 3, PrefixWeight, 4, 2, 3, 2, 1, 2, 4, 1, 3, 0,
                                      0, 0, 0, 0, 0};
    return weights[code];
}

// Leaving out the parentheses around an operand would regroup it when the text is read back.
bool RegroupsAsRight(const Entry& operand, int weight) {
    return operand.signedText || (operand.loosest && *operand.loosest <= weight);
}

bool RegroupsAsLeft(const Entry& operand, int weight) { return operand.loosest && *operand.loosest < weight; }

std::optional<int> Looser(std::optional<int> a, std::optional<int> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

class FlatTermWriter {
public:
    FlatTermWriter(const platform::StringList& varNames, const platform::StringList* natives)
        : varNames_(varNames), natives_(natives) {}

    // False when the record cannot be written: its operands are missing or it names nothing.
    bool Write(const umk& record) {
        switch (record.calccase) {
            case Tcalccase::number: {
                std::string text = platform::FormatGeneral(record.wert);
                const bool negative = text.front() == '-';
                entries_.push_back({std::move(text), std::nullopt,
                                    negative ? std::optional<int>(PrefixWeight) : std::nullopt, negative});
                return true;
            }
            case Tcalccase::variable:
                if (record.nr < 0 || record.nr >= varNames_.Count()) return false;
                entries_.push_back({varNames_[record.nr], std::nullopt});
                return true;
            case Tcalccase::moperator:
                return DecompileOperator(record.nr, record.algeb);
            case Tcalccase::mfunction:
                return DecompileFunction(record.nr);
            default:
                return false;
        }
    }

    std::optional<std::string> Result() const {
        if (entries_.empty()) return std::nullopt;
        return entries_.front().text;
    }

private:
    static bool NeedsParentheses(const Entry& operand, std::uint16_t p) {
        return operand.priority && *operand.priority > p;
    }

    static std::string Enclosed(const std::string& text) { return "(" + text + ")"; }

    bool DecompileOperator(int code, std::uint16_t p) {
        if (code == UnaryMinus || code == BitwiseNotOperator) {
            if (entries_.empty()) return false;
            Entry& t = entries_.back();
            const bool enclose = NeedsParentheses(t, p) || RegroupsAsRight(t, PrefixWeight);
            t.text = (code == UnaryMinus ? "-" : "!") + (enclose ? Enclosed(t.text) : t.text);
            t.priority = enclose ? std::nullopt : std::optional<std::uint16_t>(p);
            t.loosest = PrefixWeight;  // an operand that binds less is enclosed
            t.signedText = true;
            return true;
        }
        if (code < 1 || code > 20 || entries_.size() < 2) return false;
        // Word operators always enclose both operands, so the text reads back as the same term.
        const bool wordOperator = code >= 7 && code <= 14;
        const int weight = ReadBackWeight(code);
        Entry right = std::move(entries_.back());
        entries_.pop_back();
        Entry& left = entries_.back();
        const bool encloseRight =
            wordOperator || NeedsParentheses(right, p) || RegroupsAsRight(right, weight);
        const bool encloseLeft = wordOperator || NeedsParentheses(left, p) || RegroupsAsLeft(left, weight);
        const std::string r = encloseRight ? Enclosed(right.text) : right.text;
        const std::string_view written = OperatorNames[static_cast<std::size_t>(code)];
        std::optional<int> loosest = Looser(weight, encloseRight ? std::nullopt : right.loosest);
        if (encloseLeft) {
            left.text = Enclosed(left.text) + std::string(written) + r;
            left.priority = std::nullopt;
            left.signedText = false;
        } else {
            left.text += std::string(written) + r;
            left.priority = p;
            loosest = Looser(loosest, left.loosest);
        }
        left.loosest = loosest;
        return true;
    }

    bool DecompileFunction(int number) {
        std::string name;
        if (number <= 0) {
            if (natives_ == nullptr || -number >= natives_->Count()) return false;
            name = (*natives_)[-number];
        } else if (number <= FunctionCount && number != fnPlaceholder) {
            name = FunctionNames[static_cast<std::size_t>(number)];
        } else {
            return false;
        }
        const auto taken = static_cast<std::size_t>(number <= 0 ? 1 : FunctionArity(number));
        if (entries_.size() < taken) return false;
        const std::size_t first = entries_.size() - taken;
        std::string call = name;
        for (std::size_t k = first; k < entries_.size(); ++k) {
            if (k > first) call += ";";
            call += entries_[k].text;
        }
        entries_.resize(first);
        entries_.push_back({call + ")", std::nullopt});
        return true;
    }

    const platform::StringList& varNames_;
    const platform::StringList* natives_;
    std::vector<Entry> entries_;
};

}  // namespace

void DecompileCode(const umk* Code, const umk* Stop, const platform::StringList& VarNames, std::string& S,
                   const platform::StringList* NativeList) {
    FlatTermWriter writer(VarNames, NativeList);
    for (const umk* record = Code; record != Stop && record->calccase != Tcalccase::stop; ++record) {
        if (!writer.Write(*record)) return;
    }
    if (const auto text = writer.Result()) S = *text;
}
