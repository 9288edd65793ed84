/*
 * Throws an EParserError carrying the caller's message, so the call never returns.
 */
#include "engine/parser_error.h"

void RaiseParserError(const std::string& message) { throw EParserError(message); }
