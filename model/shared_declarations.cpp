/*
 * Holds one lazily made declarations object behind a function-local static; a reset swaps in a
 * fresh one.
 */
#include "model/shared_declarations.h"

#include <memory>

namespace {

std::unique_ptr<TParserDeclarations>& Declarations() {
    // Made at the first call, so the static is never used before it is built.
    static std::unique_ptr<TParserDeclarations> declarations = std::make_unique<TParserDeclarations>();
    return declarations;
}

}  // namespace

TParserDeclarations& SharedDeclarations() { return *Declarations(); }

TParserDeclarations& ResetSharedDeclarations() {
    // The old object is destroyed here, so earlier references from SharedDeclarations no longer
    // point at a live object.
    Declarations() = std::make_unique<TParserDeclarations>();
    return *Declarations();
}
