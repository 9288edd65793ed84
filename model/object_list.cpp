/*
 * Raises the EListError that ObjectList's checked indexing throws on a bad index.
 */
#include "model/object_list.h"

void RaiseListIndexError(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
