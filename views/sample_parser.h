#pragma once

#include <string>

#include "platform/extended.h"

class TFFormulaKit;

// The three calls a sample makes on a compiled parser of ParserList: set a variable by
// name, evaluate (Result), read the code of that evaluation (0: success). The sampling
// reaches the parser only through them, so the views do not depend on the parser's class;
// a test may stand in for the parser.
struct SampleParserCalls {
    void (*SetVarValues)(TFFormulaKit& parser, const std::string& name, Extended value) = nullptr;
    Extended (*Result)(TFFormulaKit& parser) = nullptr;
    int (*ErrorCode)(const TFFormulaKit& parser) = nullptr;
};

extern SampleParserCalls ParserCalls;
