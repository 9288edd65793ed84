// Every built-in function called by its name in a term, its arguments read from variables:
// with ordinary arguments, and with a not-a-number, an infinite and the largest value in each
// argument in turn. References come from mpmath (python3) at 400 bits, from the exact 80-bit
// arguments; the largest value is (2^64 - 1) 2^16320, worked with at 17000 bits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "compile_helpers.h"
#include "engine/formula_kit.h"
#include "engine/formula_tables.h"
#include "engine/parser_declarations.h"

namespace {

// The largest finite Extended. It and its negative are the last two entries of SpecialValues, and
// the base that LI, CBRT, ROOT and the others are expected at.
constexpr Extended Largest = std::numeric_limits<Extended>::max();
// Used as an argument where SI must give it back and where CI and EI reach their large negative
// values, just above zero.
constexpr Extended Smallest = std::numeric_limits<Extended>::min();  // the smallest normal value
constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
constexpr Extended NotANumber = std::numeric_limits<Extended>::quiet_NaN();
// ExpectValue scales a ulps bound by this and by the magnitude of the expected value. Is(x, 4)
// therefore allows |value - x| up to 4 * 2^-63 * |x|.
constexpr Extended Ulp = std::numeric_limits<Extended>::epsilon();  // 2^-63
// The limit the arc functions and SI approach at the infinities and the largest values. Pi is the
// matching limit for the negative side of ARCCOT and ATAN2.
constexpr Extended HalfPi = 1.570796326794896619231322L;
constexpr Extended Pi = 3.141592653589793238462643L;
// 1 / Largest, a denormal number.
constexpr Extended SmallestReciprocal = 8.405257857780233766112344e-4933L;
// Far below the smallest normal number only absolute differences mean anything.
constexpr Extended DenormalTolerance = 1e-4948L;

// The default message of Fails(), so every plain Fail expects exactly this text, line breaks
// included. Messages are compared with EXPECT_EQ, so one changed character fails every such row.
const std::string NotDefined = "Function is not defined for the given argument\n\ror division by zero";
// SI and CI use these with Warns for large arguments: the value still counts and the code is 0,
// but the message must match.
const std::string SineWarning = "Argument of integral sine is too large. Result is only approximated";
const std::string CosineWarning = "Argument of integral cosine is too large. Result is only approximated";
// Expected from INVERF at its range ends and at every special value except the not-a-number.
const std::string InverseErfRange = "Argument of inverse Errorfunction is out of the converging region";
// The trailing space is part of the expected text, since comparison is exact.
const std::string IfCondition = "IF: Boolean condition expected ";
const std::string NotBoolean = "Logical NOT:  Boolean argument required";

// One expected outcome of a call. ExpectAnswer checks the code and message from the kind: Failure
// needs code 7 with its message, Value, Near, NaN, Between and Warning need code 0, and Anything
// checks neither. A Warning therefore counts as a success whose message is the warning text rather
// than an empty one.
struct Answer {
    enum class Kind { Value, Near, NaN, Failure, Warning, Between, Anything };
    Kind kind;
    // For Value and Warning this is compared against the result. With a tolerance of zero, or with
    // zero here, only exact equality passes.
    Extended value = 0;  // the expected value, or the lower bound
    Extended bound = 0;  // Value, Warning: tolerance in units of the last place; Near: absolute;
                         // Between: the upper bound
    std::string message;
};

// A tolerance of 0 demands the exact value. This is how Is(5) for CABS(3;4) and Is(Infinity) are
// checked.
Answer Is(Extended value, int ulps = 0) {
    return {Answer::Kind::Value, value, static_cast<Extended>(ulps), ""};
}
// For results near or among the denormals, where a relative bound scaled by the tiny expected
// value would allow no difference at all.
Answer Near(Extended value, Extended absolute) { return {Answer::Kind::Near, value, absolute, ""}; }
// Only the NaN-ness of the result is checked, not its code. IsSuccess still requires code 0 and an
// empty message.
const Answer NaN{Answer::Kind::NaN, 0, 0, ""};
// Without an argument the expected message is NotDefined. Functions with their own wording pass it
// explicitly.
Answer Fails(const std::string& message = NotDefined) { return {Answer::Kind::Failure, 0, 0, message}; }
// A value expected together with a nonzero message under code 0.
Answer Warns(Extended value, int ulps, const std::string& message) {
    return {Answer::Kind::Warning, value, static_cast<Extended>(ulps), message};
}
// Both bounds are inclusive. Used for random draws whose value is not fixed.
Answer Within(Extended low, Extended high) { return {Answer::Kind::Between, low, high, ""}; }
// A random draw that may overflow or not: only an answer is required.
const Answer Anything{Answer::Kind::Anything, 0, 0, ""};
// The common failure: code 7, message NotDefined, value 0.
const Answer Fail = Fails();

// One evaluation: the arguments are bound in order to X, Y and Z by Term.
// TableHoldsEveryFunctionOnceWithItsArity requires args to have as many entries as the row has
// Specials.
struct Call {
    std::vector<Extended> args;
    Answer answer;
};

// The answers with a not-a-number, +infinity, -infinity, the largest and the negative largest
// value in one argument.
using Specials = std::array<Answer, 5>;
// The order here, in SpecialNames and inside each Specials array must agree, since all three are
// indexed by the same k.
constexpr std::array<Extended, 5> SpecialValues = {NotANumber, Infinity, -Infinity, Largest, -Largest};
const char* const SpecialNames[] = {"NaN", "+INF", "-INF", "largest", "-largest"};

// All expectations for one built-in function. The number of Specials arrays is taken as the
// function's arity, both for building the term and for checking the table.
struct Row {
    // Compared as is against FunctionNames in the table test, so the "(" must be kept. Term
    // appends the arguments and the ")".
    const char* name;  // as typed, with its "("
    std::vector<Call> calls;
    // Empty for one-argument functions, in which case zeros are used and the single one is
    // overwritten anyway.
    std::vector<Extended> base;      // the other arguments while one takes the special values
    std::vector<Specials> specials;  // one per argument
};

// Every special value in this argument fails with the default message.
const Specials AllFail = {Fail, Fail, Fail, Fail, Fail};
// For functions that give back their argument: the not-a-number stays a not-a-number, the
// infinities and the largest values stay themselves.
const Specials Unchanged = {NaN, Is(Infinity), Is(-Infinity), Is(Largest), Is(-Largest)};

// One row per built-in function. TableHoldsEveryFunctionOnceWithItsArity checks that each table
// name other than the placeholder appears exactly once here, with matching arity.
const std::vector<Row> Rows = {
    {"CABS(",
     {{{3, 4}, Is(5)}, {{0.5L, -1.25L}, Is(1.346291201783626007812678L, 4)}, {{Largest, Largest}, Fail}},
     {3, 4},
     {{Fail, Is(Infinity), Is(Infinity), Is(Largest), Is(Largest)},
      {Fail, Is(Infinity), Is(Infinity), Is(Largest), Is(Largest)}}},
    {"SQRT(",
     {{{2}, Is(1.414213562373095048801689L, 4)}, {{0.25L}, Is(0.5L)}, {{-1}, Fail}},
     {},
     {{NaN, Is(Infinity), Fail, Is(1.090748135619415929433419e+2466L, 4), Fail}}},
    {"LN(",
     {{{2}, Is(0.6931471805599453094172321L, 4)},
      {{0.75L}, Is(-0.287682072451780927439219L, 4)},
      {{0}, Fail}},
     {},
     {{NaN, Is(Infinity), Fail, Is(11356.52340629414394949188L, 4), Fail}}},
    {"EXP(",
     {{{1}, Is(2.718281828459045235360287L, 4)},
      {{-2.5L}, Is(0.08208499862389879516952867L, 4)},
      {{12000}, Fail}},
     {},
     {{NaN, Is(Infinity), Is(0), Fail, Is(0)}}},
    {"ARCSIN(",
     {{{0.5L}, Is(0.5235987755982988730771072L, 4)}, {{-1}, Is(-HalfPi, 4)}, {{1.5L}, Fail}},
     {},
     {{NaN, Fail, Fail, Fail, Fail}}},
    {"ARCCOS(",
     {{{0.5L}, Is(1.047197551196597746154214L, 4)},
      {{-0.25L}, Is(1.823476581936975272716979L, 4)},
      {{-1.5L}, Fail}},
     {},
     {{NaN, Fail, Fail, Fail, Fail}}},
    {"ARCTAN(",
     {{{1}, Is(0.7853981633974483096156608L, 4)}, {{-3}, Is(-1.249045772398254425829917L, 4)}},
     {},
     {{NaN, Is(HalfPi, 4), Is(-HalfPi, 4), Is(HalfPi, 4), Is(-HalfPi, 4)}}},
    {"ARTANH(",
     {{{0.5L}, Is(0.5493061443340548456976226L, 4)},
      {{-0.75L}, Is(-0.9729550745276566525526764L, 4)},
      {{1}, Is(Infinity)},
      {{2}, Fail}},
     {},
     {AllFail}},
    {"REZ(",
     {{{-3}, Is(-0.3333333333333333333333333L, 4)},
      {{4}, Is(0.25L)},
      {{0}, Warns(1e4000L, 0, "Division by zero. Large value inserted.")}},
     {},
     {{Fail, Is(0), Is(0), Near(SmallestReciprocal, DenormalTolerance),
       Near(-SmallestReciprocal, DenormalTolerance)}}},
    {"INVERF(",
     {{{0.875L}, Is(1.150349380376008178296765L, 4)},
      {{0.25L}, Is(-0.674489750196081743202227L, 4)},
      {{1}, Fails(InverseErfRange)}},
     {},
     {{Fail, Fails(InverseErfRange), Fails(InverseErfRange), Fails(InverseErfRange),
       Fails(InverseErfRange)}}},
    {"SGN(", {{{-2.5L}, Is(-1)}, {{0}, Is(0)}, {{7}, Is(1)}}, {}, {{Fail, Is(1), Is(-1), Is(1), Is(-1)}}},
    {"CBRT(",
     {{{-27}, Is(-3, 4)}, {{2}, Is(1.259921049894873164767211L, 4)}},
     {},
     {{Fail, Is(Infinity), Is(-Infinity), Is(1.059618794738083272493172e+1644L, 4),
       Is(-1.059618794738083272493172e+1644L, 4)}}},
    {"ARSINH(",
     {{{0.5L}, Is(0.4812118250596034474977589L, 4)}, {{-2}, Is(-1.443635475178810342493277L, 4)}},
     {},
     {{NaN, Is(Infinity), Is(-Infinity), Is(11357.21655347470389480129L, 4),
       Is(-11357.21655347470389480129L, 4)}}},
    {"ARCOSH(",
     {{{2}, Is(1.316957896924816708625046L, 4)}, {{1}, Is(0)}, {{0.5L}, Fail}},
     {},
     {{NaN, Is(Infinity), Fail, Is(11357.21655347470389480129L, 4), Fail}}},
    {"SINH(",
     {{{0.5L}, Is(0.5210953054937473616224256L, 4)},
      {{-3}, Is(-10.01787492740990189897459L, 4)},
      {{12000}, Fail}},
     {},
     {{Fail, Is(Infinity), Is(-Infinity), Fail, Fail}}},
    {"COSH(",
     {{{0.5L}, Is(1.127625965206380785226225L, 4)},
      {{-3}, Is(10.06766199577776584195394L, 4)},
      {{12000}, Fail}},
     {},
     {{Fail, Is(Infinity), Is(Infinity), Fail, Fail}}},
    {"TANH(",
     {{{0.5L}, Is(0.4621171572600097585023185L, 4)}, {{-24}, Is(-1)}},
     {},
     {{Fail, Is(1), Is(-1), Is(1), Is(-1)}}},
    {"TAN(",
     {{{1}, Is(1.557407724654902230506975L, 4)}, {{-0.5L}, Is(-0.5463024898437905132551795L, 4)}},
     {},
     {{NaN, Fail, Fail, Is(-7.93436651174057592854012L, 4), Is(7.93436651174057592854012L, 4)}}},
    {"ERF(",
     {{{1}, Is(0.8413447460685429485852325L, 4)}, {{-2.5L}, Is(0.006209665325776135166978105L, 4)}},
     {},
     {{Fail, Is(1), Is(0), Is(1), Is(0)}}},
    {"GAUSS(",
     {{{1}, Is(0.2419707245191433497978302L, 4)}, {{-2.5L}, Is(0.01752830049356853736215832L, 4)}},
     {},
     {{NaN, Is(0), Is(0), Fail, Fail}}},
    {"LG(",
     {{{1000}, Is(3, 4)}, {{2}, Is(0.3010299956639811952137389L, 4)}, {{-1}, Fail}},
     {},
     {{NaN, Is(Infinity), Fail, Is(4932.075448958667902381875L, 4), Fail}}},
    {"J0(",
     {{{1}, Is(0.7651976865579665514497175L, 4)}, {{50}, Is(0.05581232766925181500475048L, 16)}},
     {},
     {{Fail, Fail, Fail, Is(4.485108323581337970585145e-2467L, 4),
       Is(4.485108323581337970585145e-2467L, 4)}}},
    {"J1(",
     {{{2.5L}, Is(0.4970941024642740380108163L, 4)}, {{-7}, Is(0.004682823482345832699113806L, 16)}},
     {},
     {{Fail, Fail, Fail, Is(5.778696805236468565717851e-2467L, 4),
       Is(-5.778696805236468565717851e-2467L, 4)}}},
    {"J2(",
     {{{3}, Is(0.4860912605858910769078311L, 4)}, {{-0.5L}, Is(0.03060402345868264130741363L, 4)}},
     {},
     {{Fail, Fail, Fail, Is(-4.485108323581337970585145e-2467L, 4),
       Is(-4.485108323581337970585145e-2467L, 4)}}},
    {"J3(",
     {{{2.5L}, Is(0.216600391039113524766689L, 16)}, {{45}, Is(-0.03853185185107872112657576L, 16)}},
     {},
     {{Fail, Fail, Fail, Is(-5.778696805236468565717851e-2467L, 4),
       Is(5.778696805236468565717851e-2467L, 4)}}},
    {"J4(",
     {{{0.5L}, Is(0.0001607364763642875968400281L, 4)}, {{10}, Is(-0.2196026861020085351259493L, 16)}},
     {},
     {{Fail, Fail, Fail, Is(4.485108323581337970585145e-2467L, 4),
       Is(4.485108323581337970585145e-2467L, 4)}}},
    {"J5(",
     {{{1}, Is(0.0002497577302112344313750655L, 4)}, {{-41}, Is(-0.0398169288022020412575513L, 16)}},
     {},
     {{Fail, Fail, Fail, Is(5.778696805236468565717851e-2467L, 4),
       Is(-5.778696805236468565717851e-2467L, 4)}}},
    {"SIN(",
     {{{1}, Is(0.8414709848078965066525023L, 4)}, {{-2.5L}, Is(-0.5984721441039564940518547L, 4)}},
     {},
     {{NaN, Fail, Fail, Is(0.9921510991235264959426152L, 4), Is(-0.9921510991235264959426152L, 4)}}},
    {"COS(",
     {{{1}, Is(0.5403023058681397174009366L, 4)}, {{3}, Is(-0.9899924966004454572715728L, 4)}},
     {},
     {{NaN, Fail, Fail, Is(-0.1250447780116319034707568L, 4), Is(-0.1250447780116319034707568L, 4)}}},
    {"THETA(", {{{2}, Is(1)}, {{0}, Is(0)}, {{-1}, Is(0)}}, {}, {{Fail, Is(1), Is(0), Is(1), Is(0)}}},
    {"FRAC(", {{{-2.75L}, Is(-0.75L)}, {{3.5L}, Is(0.5L)}}, {}, {{NaN, Fail, Fail, Is(0), Is(0)}}},
    {"INT(", {{{-2.75L}, Is(-2)}, {{0x1p100L}, Is(0x1p100L)}}, {}, {Unchanged}},
    {"SI(",
     {{{1}, Is(0.9460830703671830149413533L, 4)},
      {{-2.5L}, Is(-1.778520173443826642100312L, 4)},
      {{50}, Warns(1.551617072485935894727986L, 4, SineWarning)},
      {{Smallest}, Is(Smallest)}},
     {},
     {{Fail, Warns(HalfPi, 4, SineWarning), Warns(-HalfPi, 4, SineWarning), Warns(HalfPi, 4, SineWarning),
       Warns(-HalfPi, 4, SineWarning)}}},
    {"CI(",
     {{{1}, Is(0.3374039229009681346626462L, 4)},
      {{2.5L}, Is(0.2858711963653834953891006L, 4)},
      {{-50}, Warns(-0.005628386324116305440185895L, 4, CosineWarning)},
      {{Smallest}, Is(-11354.55989626812252601249L, 4)},
      {{0}, Fail}},
     {},
     {{Fail, Warns(0, 0, CosineWarning), Warns(0, 0, CosineWarning),
       Warns(8.339285822013316682190996e-4933L, 64, CosineWarning),
       Warns(8.339285822013316682190996e-4933L, 64, CosineWarning)}}},
    {"EI(",
     {{{1}, Is(1.895117816355936755466521L, 4)},
      {{-2.5L}, Is(-0.02491491787026973549562801L, 4)},
      {{Smallest}, Is(-11354.55989626812252601249L, 4)},
      {{0}, Fail}},
     {},
     {{Fail, Fail, Is(0), Fail, Is(0)}}},
    // LI(x) is EI(ln x): ln x of the largest x is rounded to 2^-50, which EI carries over
    // into its result.
    {"LI(",
     {{{2}, Is(1.045163780117492784844589L, 4)}, {{0.5L}, Is(-0.3786710430610879767272072L, 4)}, {{1}, Fail}},
     {},
     {{Fail, Fail, Fail, Is(1.047711727603734097485319e+4928L, 4096), Fail}}},
    {"GAMMA(",
     {{{0.5L}, Is(1.772453850905516027298167L, 4)},
      {{-2.5L}, Is(-0.9453087204829418812256893L, 4)},
      {{5}, Is(24, 4)},
      {{-1}, Fail}},
     {},
     {AllFail}},
    {"LB(",
     {{{8}, Is(3, 4)}, {{0.75L}, Is(-0.4150374992788438185462611L, 4)}, {{0}, Fail}},
     {},
     {{NaN, Is(Infinity), Fail, Is(16384, 4), Fail}}},
    {"SQR(", {{{-1.5L}, Is(2.25L)}, {{3}, Is(9)}}, {}, {{NaN, Is(Infinity), Is(Infinity), Fail, Fail}}},
    {"ARCCOT(",
     {{{0.5L}, Is(1.107148717794090503017065L, 4)}, {{-1}, Is(2.356194490192344928846983L, 4)}},
     {},
     {{NaN, Is(0), Is(Pi, 4), Near(SmallestReciprocal, DenormalTolerance), Is(Pi, 4)}}},
    {"ARCOTH(",
     {{{2}, Is(0.5493061443340548456976226L, 4)},
      {{-3}, Is(-0.3465735902799726547086161L, 4)},
      {{0.5L}, Fail}},
     {},
     {{NaN, Is(0), Is(0), Near(SmallestReciprocal, DenormalTolerance),
       Near(-SmallestReciprocal, DenormalTolerance)}}},
    {"COTH(",
     {{{1}, Is(1.313035285499331303636161L, 4)}, {{-0.5L}, Is(-2.163953413738652848770004L, 4)}, {{0}, Fail}},
     {},
     {{NaN, Is(1), Is(-1), Is(1), Is(-1)}}},
    {"COT(",
     {{{1}, Is(0.64209261593433070300642L, 4)}, {{-0.5L}, Is(-1.830487721712451919268019L, 4)}, {{0}, Fail}},
     {},
     {{NaN, Fail, Fail, Is(-0.1260340064352066643089076L, 4), Is(0.1260340064352066643089076L, 4)}}},
    {"RND(",
     {{{0}, Is(0)}, {{2}, Within(0, 2)}},
     {},
     {{NaN, Is(Infinity), Is(-Infinity), Within(0, Largest), Within(-Largest, 0)}}},
    {"MAX(",
     {{{1, 2}, Is(2)}, {{-1, -2}, Is(-1)}},
     {1, 2},
     {{Fail, Is(Infinity), Is(2), Is(Largest), Is(2)}, {Fail, Is(Infinity), Is(1), Is(Largest), Is(1)}}},
    {"MIN(",
     {{{1, 2}, Is(1)}, {{-1, -2}, Is(-2)}},
     {1, 2},
     {{Fail, Is(2), Is(-Infinity), Is(2), Is(-Largest)}, {Fail, Is(1), Is(-Infinity), Is(1), Is(-Largest)}}},
    {"ROOT(",
     {{{3, -8}, Is(-2, 4)},
      {{2, 2}, Is(1.414213562373095048801689L, 4)},
      {{7, -0.5L}, Is(-0.9057236642639066715941729L, 4)},
      {{2, -4}, Fail},
      {{2.5L, 4}, Fails("Unvalid argument for root function")}},
     {3, 2},
     {AllFail,
      {NaN, Is(Infinity), Is(-Infinity), Is(1.059618794738083272493172e+1644L, 4),
       Is(-1.059618794738083272493172e+1644L, 4)}}},
    {"LOG(",
     {{{2, 8}, Is(3, 4)}, {{10, 0.5L}, Is(-0.3010299956639811952137389L, 4)}, {{1, 2}, Fail}},
     {2, 8},
     {{NaN, Is(0), Fail, Is(0.0001831054687500000000000009L, 4), Fail},
      {NaN, Is(Infinity), Fail, Is(16384, 4), Fail}}},
    {"J(",
     {{{0, 1}, Is(0.7651976865579665514497175L, 4)},
      {{3, 2.5L}, Is(0.216600391039113524766689L, 16)},
      {{-3, 5}, Is(-0.3648312306136669944635769L, 16)},
      {{0.5L, 1}, Fails("Order of bessel function must be natural")}},
     {3, 2.5L},
     {AllFail,
      {Fail, Fail, Fail, Is(-5.778696805236468565717851e-2467L, 4),
       Is(5.778696805236468565717851e-2467L, 4)}}},
    {"ATAN2(",
     {{{1, -1}, Is(2.356194490192344928846983L, 4)},
      {{-0.5L, -2}, Is(-2.896613990462929084290561L, 4)},
      {{0, 0}, Is(0)}},
     {1, -1},
     {{NaN, Is(HalfPi, 4), Is(-HalfPi, 4), Is(HalfPi, 4), Is(-HalfPi, 4)},
      {NaN, Is(0), Is(Pi, 4), Near(SmallestReciprocal, DenormalTolerance), Is(Pi, 4)}}},
    {"POISSON(",
     {{{2, 3}, Is(0.1804470443154835891919993L, 4)},
      {{2, 0}, Is(0.1353352832366126918939995L, 4)},
      {{2, 1.5L}, Fails("Poisson distribution:  Discrete argument required")}},
     {2, 3},
     {{NaN, Is(0), Is(-Infinity), Is(0), Fail}, AllFail}},
    {"NORMRAND(",
     {{{3, 0}, Is(3)}, {{0, 1}, Within(-1, 1)}},
     {3, 1},
     {Unchanged,
      {NaN, Within(-Infinity, Infinity), Within(-Infinity, Infinity), Within(-Largest, Largest),
       Within(-Largest, Largest)}}},
    {"MODULO(",
     {{{-1, 3}, Is(-1)}, {{7.5L, -2}, Is(1.5L)}, {{1, 0}, Fail}},
     {7.5L, -2},
     {{NaN, Fail, Fail, Is(0), Is(0)}, {NaN, Is(7.5L), Is(7.5L), Is(7.5L), Is(7.5L)}}},
    {"BINO(",
     {{{5, 2}, Is(10)},
      {{60, 30}, Is(118264581564861424.0L, 4)},
      {{2, 5}, Fails("Binomial coefficient:   2nd argument must be smaller than 1st")}},
     {5, 2},
     {AllFail, AllFail}},
    {"ABS(",
     {{{-2.5L}, Is(2.5L)}, {{3}, Is(3)}},
     {},
     {{NaN, Is(Infinity), Is(Infinity), Is(Largest), Is(Largest)}}},
    {"FAC(",
     {{{5}, Is(120)},
      {{20}, Is(2432902008176640000.0L)},
      {{2.5L}, Fails("Factorial  argument must be natural")}},
     {},
     {AllFail}},
    {"BNOT(",
     {{{0}, Is(-1)}, {{5}, Is(-6)}, {{0.5L}, Fails("Bitwise NOT: Integer argument required")}},
     {},
     {AllFail}},
    {"IF(",
     {{{1, 2, 3}, Is(2)}, {{0, 2, 3}, Is(3)}, {{0.5L, 2, 3}, Fails(IfCondition)}},
     {0, 2, 3},
     {{Fails(IfCondition), Fails(IfCondition), Fails(IfCondition), Fails(IfCondition), Fails(IfCondition)},
      {Is(3), Is(3), Is(3), Is(3), Is(3)},
      Unchanged}},
    {"NOT(",
     {{{1}, Is(0)}, {{0}, Is(1)}, {{2}, Fails(NotBoolean)}},
     {},
     {{Fails(NotBoolean), Fails(NotBoolean), Fails(NotBoolean), Fails(NotBoolean), Fails(NotBoolean)}}},
    {"CEIL(", {{{-2.5L}, Is(-2)}, {{3e9L}, Is(3e9L - 4294967296.0L)}, {{1e19L}, Fail}}, {}, {AllFail}},
    {"FLOOR(", {{{-2.5L}, Is(-3)}, {{2.75L}, Is(2)}, {{-1e19L}, Fail}}, {}, {AllFail}},
    {"ODD(",
     {{{3}, Is(1)}, {{-4}, Is(0)}, {{1.5L}, Fails("Odd: integer argument required")}},
     {},
     {{Fail, Fail, Fail, Is(0), Is(0)}}},
    {"ROUND(", {{{2.5L}, Is(2)}, {{-3.5L}, Is(-4)}, {{-1e19L}, Fail}}, {}, {AllFail}},
    {"POIRAND(",
     {{{0}, Is(0)}, {{4}, Within(0, 100)}, {{1e6L}, Fail}},
     {},
     {{Fail, Fail, Is(0), Fail, Fail}}},
    {"RAND(",
     {{{2, 2}, Is(2)}, {{2, 3}, Within(2, 3)}},
     {2, 3},
     {{NaN, Fail, Fail, Within(3, Largest), Within(-Largest, 3)},
      {NaN, Is(Infinity), Is(-Infinity), Within(2, Largest), Within(-Largest, 2)}}},
    {"POICUM(",
     {{{2, 1}, Is(0.4060058497098380756819985L, 4)},
      {{100, 120}, Is(0.9773306709216473083051697L, 4)},
      {{2, 1.5L}, Fails("Poisson distribution:  Discrete argument required")}},
     {2, 1},
     {{NaN, Is(0), Fail, Is(0), Fail}, AllFail}},
    {"GCD(",
     {{{12, 18}, Is(6)}, {{7, 5}, Is(1)}, {{0, 5}, Fails("GCD  argument must be natural")}},
     {12, 18},
     {AllFail, AllFail}},
    {"LCM(",
     {{{4, 6}, Is(12)}, {{7, 5}, Is(35)}, {{4, 0.5L}, Fails("LCM  Integer arguments required")}},
     {4, 6},
     {AllFail, AllFail}},
    {"COSEC(",
     {{{1}, Is(1.188395105778121216261599L, 4)}, {{-2.5L}, Is(-1.670921545558679927946677L, 4)}, {{0}, Fail}},
     {},
     {{NaN, Fail, Fail, Is(1.00791099348013350006213L, 4), Is(-1.00791099348013350006213L, 4)}}},
    {"SEC(",
     {{{1}, Is(1.850815717680925617911753L, 4)}, {{3}, Is(-1.010108665907993751303036L, 4)}},
     {},
     {{NaN, Fail, Fail, Is(-7.997135233483945206584526L, 4), Is(-7.997135233483945206584526L, 4)}}},
    {"RAMP(",
     {{{0.5L, 0, 2}, Is(0.25L)}, {{-1, 0, 2}, Is(0)}, {{3, 0, 2}, Is(1)}, {{1, 1, 1}, Fail}},
     {0.5L, 0, 2},
     {{Fail, Is(1), Is(0), Is(1), Is(0)},
      {Fail, Is(0), Fail, Is(0), Is(1)},
      {Fail, Is(0), Is(1), Near(4.202628928890116883056172e-4933L, DenormalTolerance), Is(1)}}},
    {"TRIANGLE(",
     {{{1}, Is(0.6366197723675813430755351L, 4)}, {{-2}, Is(-0.7267604552648373138489299L, 4)}},
     {},
     {{Fail, Fail, Fail, Is(0.9201850926493278347873595L, 4), Is(-0.9201850926493278347873595L, 4)}}},
    {"SAWTOOTH(",
     {{{1}, Is(0.3183098861837906715377675L, 4)}, {{-10}, Is(0.8169011381620932846223247L, 4)}},
     {},
     {{Fail, Fail, Fail, Is(0.5399074536753360826063203L, 4), Is(-0.5399074536753360826063203L, 4)}}},
    {"SQUARE(", {{{4}, Is(-1)}, {{1}, Is(1)}, {{0}, Is(0)}}, {}, {{Fail, Fail, Fail, Is(1), Is(-1)}}},
    {"GAUSSRAND(",
     {{{5, 0}, Is(5)}, {{0, 1}, Within(-20, 20)}},
     {5, 1},
     {Unchanged, {NaN, Within(-Infinity, Infinity), Within(-Infinity, Infinity), Anything, Anything}}},
};

// Builds the call text from the name and the first arity letters of "XYZ", joined by ";". For
// example, Term("MAX(", 2) gives "MAX(X;Y)". Only X, Y and Z are declared, so arity is at most
// three.
std::string Term(const std::string& name, std::size_t arity) {
    std::string term = name;
    for (std::size_t i = 0; i < arity; ++i) term += std::string(i == 0 ? "" : ";") + "XYZ"[i];
    return term + ")";
}

// Compiles the term with X, Y and Z declared and evaluates it on args. A compile error is reported
// but does not stop the evaluation, so the answer checks that follow also fail and show where.
engine_test::Evaluated EvaluateWith(const std::string& term, const std::vector<Extended>& args) {
    const engine_test::Compiled compiled = engine_test::Compile(term, {"X", "Y", "Z"});
    EXPECT_EQ(compiled.code, 0) << term << ": " << compiled.message;
    return engine_test::Evaluate(compiled, args);
}

// Text for failure messages only. The arguments are narrowed to double for printing, so extended
// values outside double range do not print exactly.
std::string Described(const std::string& term, const std::vector<Extended>& args) {
    std::string text = term + " with";
    for (const Extended a : args) text += " " + std::to_string(static_cast<double>(a));
    return text;
}

// A Failure answer is the only one that expects code 7 and a value of 0.
bool IsFailure(const Answer& answer) { return answer.kind == Answer::Kind::Failure; }

// Whether the answer has the code 0 (a failure's is 7; a random draw's may be either).
bool IsSuccess(const Answer& answer) { return !IsFailure(answer) && answer.kind != Answer::Kind::Anything; }

// Checks only the value. The code and message are handled by ExpectAnswer, or by the block test,
// which checks codes only.
void ExpectValue(Extended value, const Answer& answer, const std::string& what) {
    using Kind = Answer::Kind;
    // With both sides infinite this is a not-a-number and fails every comparison. That is why the
    // Value case first tests exact equality.
    const Extended gap = std::fabs(value - answer.value);
    switch (answer.kind) {
        case Kind::Value:
        case Kind::Warning:
            // The tolerance is relative to the expected value, so an expected 0 passes only for an
            // exact 0. For example, SGN(0) must give 0, and Is(24, 4) for GAMMA(5) allows 4 *
            // 2^-63 * 24.
            EXPECT_TRUE(value == answer.value || gap <= answer.bound * Ulp * std::fabs(answer.value))
                << what << " gives " << static_cast<double>(value);
            break;
        case Kind::Near:
            // An absolute bound: for SmallestReciprocal the gap must stay within
            // DenormalTolerance.
            EXPECT_LE(gap, answer.bound) << what;
            break;
        case Kind::NaN:
            EXPECT_TRUE(std::isnan(value)) << what << " gives " << static_cast<double>(value);
            break;
        case Kind::Between:
            // Inclusive at both ends, so RAND(2;2) and infinite bounds such as Within(-Infinity,
            // Infinity) accept the bound itself.
            EXPECT_TRUE(value >= answer.value && value <= answer.bound)
                << what << " gives " << static_cast<double>(value);
            break;
        case Kind::Failure:
            // A failed evaluation must also leave 0 as its value, not a partial result.
            EXPECT_EQ(value, 0) << what;
            break;
        // GAUSSRAND with the largest spread may overflow or not, so neither the value nor the code
        // is checked.
        case Kind::Anything:
            break;
    }
}

// A Failure needs code 7 and its exact message. A success needs code 0 and the message in the
// answer: empty for Is, Near, NaN and Within, the warning text for Warns. Anything skips both
// checks and is left to ExpectValue, which accepts any value.
void ExpectAnswer(const engine_test::Evaluated& e, const Answer& answer, const std::string& what) {
    if (IsFailure(answer)) {
        EXPECT_EQ(e.code, 7) << what;
        EXPECT_EQ(e.message, answer.message) << what;
    } else if (IsSuccess(answer)) {
        EXPECT_EQ(e.code, 0) << what << ": " << e.message;
        EXPECT_EQ(e.message, answer.message) << what;
    }
    ExpectValue(e.value, answer, what);
}

// Each call builds its term from its own argument count. The table test is what ties that count to
// the row's arity.
TEST(BuiltInFunctions, AnswerOrdinaryArguments) {
    for (const Row& row : Rows) {
        for (const Call& call : row.calls) {
            const std::string term = Term(row.name, call.args.size());
            ExpectAnswer(EvaluateWith(term, call.args), call.answer, Described(term, call.args));
        }
    }
}

// For each argument position and each special value, the other arguments are taken from base. For
// example, MAX( with base {1, 2} and -INF as argument 2 evaluates MAX(X;Y) at {1, -INF} and
// expects row.specials[1][2], which is Is(1).
TEST(BuiltInFunctions, AnswerNotANumberInfinityAndTheLargestValues) {
    for (const Row& row : Rows) {
        const std::size_t arity = row.specials.size();
        const std::string term = Term(row.name, arity);
        for (std::size_t position = 0; position < arity; ++position) {
            for (std::size_t k = 0; k < SpecialValues.size(); ++k) {
                // A fresh copy for each case, so the special value put in one position never leaks
                // into the next.
                std::vector<Extended> args = row.base.empty() ? std::vector<Extended>(arity, 0) : row.base;
                args[position] = SpecialValues[k];
                const std::string what =
                    term + " with " + SpecialNames[k] + " as argument " + std::to_string(position + 1);
                ExpectAnswer(EvaluateWith(term, args), row.specials[position][k], what);
            }
        }
    }
}

// The plot samples a one-argument function over blocks of values, where the functions that
// have no effect besides their value run over the whole block at once.
TEST(BuiltInFunctions, AnswerTheSameOverABlockOfSamples) {
    // One set of declarations is shared by all the parsers of the loop. Each parser only reads it
    // through SetDeclarations.
    TParserDeclarations declarations;  // variables T, X, Y and Z
    for (const Row& row : Rows) {
        // Only one-argument functions fit, since ResultBlock varies X alone and there is no base
        // to give the others.
        if (row.specials.size() != 1) continue;
        // A fresh parser per row, so no error state or message from one function carries into the
        // next.
        TFormulaKit parser;
        parser.SetDeclarations(&declarations);
        parser.SetTerm(Term(row.name, 1));
        std::vector<Extended> values(SpecialValues.size());
        std::vector<std::uint8_t> codes(SpecialValues.size());
        // One point per special value. values and codes are sized to match before the call, and
        // ResultBlock writes the k-th result and code at index k.
        parser.ResultBlock("X", SpecialValues, values, codes);
        for (std::size_t k = 0; k < SpecialValues.size(); ++k) {
            const Answer& answer = row.specials[0][k];
            const std::string what = Term(row.name, 1) + " over a block, with " + SpecialNames[k];
            // Only the per-point codes are compared here, not messages. A warning answer therefore
            // just needs code 0 and its value.
            if (IsFailure(answer)) {
                EXPECT_EQ(codes[k], 7) << what;
            } else if (IsSuccess(answer)) {
                EXPECT_EQ(codes[k], 0) << what;
            }
            ExpectValue(values[k], answer, what);
        }
    }
}

// A function missing from the table would have no test that reaches it through its name.
TEST(BuiltInFunctions, TableHoldsEveryFunctionOnceWithItsArity) {
    // Function numbers run from 1 through FunctionCount inclusive. fnPlaceholder is skipped, so
    // only it may be absent from Rows.
    for (int number = 1; number <= FunctionCount; ++number) {
        if (number == fnPlaceholder) continue;
        // The names in the table carry their "(", matching Row::name exactly.
        const std::string name(FunctionNames[static_cast<std::size_t>(number)]);
        int found = 0;
        for (const Row& row : Rows) {
            if (row.name != name) continue;
            ++found;
            // The arity in the table must equal the number of Specials arrays, which is also the
            // number of arguments that Term and the special-value test give the function.
            EXPECT_EQ(static_cast<int>(row.specials.size()), FunctionArity(number)) << name;
            // Each ordinary call must pass exactly as many arguments as the arity. Otherwise Term
            // would build a call with the wrong argument list.
            for (const Call& call : row.calls) EXPECT_EQ(call.args.size(), row.specials.size()) << name;
        }
        // Exactly one: zero means the function is untested by name, and two means a duplicate row
        // whose expectations could disagree.
        EXPECT_EQ(found, 1) << name;
    }
}

}  // namespace
