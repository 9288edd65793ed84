#pragma once

#include "engine/parser_declarations.h"

// The one declarations object every parser of the program compiles against; the function
// editor keeps its definition lines.
TParserDeclarations& SharedDeclarations();

// Replaces the shared declarations by empty ones and returns them; parsers compiled against
// the old object must be gone first.
TParserDeclarations& ResetSharedDeclarations();
