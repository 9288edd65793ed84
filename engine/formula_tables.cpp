#include "engine/formula_tables.h"

#include <algorithm>

bool IsOperatorChar(char32_t c) {
    return c < 128 && OperatorChars.find(static_cast<char>(c)) != std::string_view::npos;
}

const std::array<std::string_view, FunctionCount + 1> FunctionNames = {
    "",      "CABS(",     "SQRT(",     "LN(",     "EXP(",       "ARCSIN(", "ARCCOS(",  "ARCTAN(",   "ARTANH(",
    "REZ(",  "INVERF(",   "SGN(",      "CBRT(",   "ARSINH(",    "ARCOSH(", "SINH(",    "COSH(",     "TANH(",
    "TAN(",  "ERF(",      "GAUSS(",    "LG(",     "J0(",        "J1(",     "J2(",      "J3(",       "J4(",
    "J5(",   "SIN(",      "COS(",      "THETA(",  "FRAC(",      "INT(",    "SI(",      "CI(",       "EI(",
    "LI(",   "GAMMA(",    "LB(",       "SQR(",    "ARCCOT(",    "ARCOTH(", "COTH(",    "COT(",      "RND(",
    "MAX(",  "MIN(",      "ROOT(",     "LOG(",    "J(",         "ATAN2(",  "POISSON(", "NORMRAND(", "MODULO(",
    "BINO(", "ABS(",      "FAC(",      "BNOT(",   "        ",   "IF(",     "NOT(",     "CEIL(",     "FLOOR(",
    "ODD(",  "ROUND(",    "POIRAND(",  "RAND(",   "POICUM(",    "GCD(",    "LCM(",     "COSEC(",    "SEC(",
    "RAMP(", "TRIANGLE(", "SAWTOOTH(", "SQUARE(", "GAUSSRAND(",
};

const std::array<std::string_view, 8> ConstantNames = {"PI",    "E",   "C",        "TRUE",
                                                       "FALSE", "NAN", "INFINITY", "NEGINFINITY"};

const std::array<std::string_view, 31> OperatorNames = {
    "",   "-",  "+",  "*", "/", "-",  "^",  "AND", "DIV", "SHL", "OR", "SHR", "OVER", "XOR", "MOD", "=",
    "<>", ">=", "<=", ">", "<", "<<", ">>", "&",   "|",   "%",   "!",  ":",   "{",    "}",   "`",
};

std::uint8_t IdentifierKind(const std::string& Ident) {
    const std::string call = Ident + "(";
    if (std::find(FunctionNames.begin() + 1, FunctionNames.end(), call) != FunctionNames.end()) return 1;
    if (std::find(ConstantNames.begin(), ConstantNames.end(), Ident) != ConstantNames.end()) return 2;
    if (std::find(OperatorNames.begin() + 1, OperatorNames.end(), Ident) != OperatorNames.end()) return 3;
    return 0;
}
