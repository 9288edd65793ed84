#pragma once

#include <cstdint>

class QObject;

// Sets the texts of a window (or any component) and of the components it holds from the
// catalogue by their Tag: text base + Tag, base 40000 for language 1, else 50000. A
// component with Tag 0 keeps its text; a Tag without an entry blanks it.
void LocalizeComponent(QObject& component, std::uint8_t language);

// LocalizeComponent with the current Language on every window that exists now, and Qt's own
// windows in the same language.
void LocalizeAllForms();
