#pragma once

class QObject;

namespace platform {

// A component's Tag: a number kept on the object (dynamic property "Tag"), 0 when unset.
// Captions are looked up in the catalogue by it.
int Tag(const QObject& component);
void SetTag(QObject& component, int tag);

}  // namespace platform
