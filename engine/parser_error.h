#pragma once

#include <stdexcept>
#include <string>

// Raised only when the parser is misused; analysis and evaluation report by code instead.
class EParserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void RaiseParserError(const std::string& message);
