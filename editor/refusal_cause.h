#pragma once

#include <string>

#include "engine/term_compiler.h"

// Why a term was refused, in the user's language: the rule of the formula language it broke,
// or the engine's own message when the fault is of another kind.
std::string RefusalCause(const TermFaultInfo& fault, const std::string& engineMessage);
