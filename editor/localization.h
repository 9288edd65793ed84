#pragma once

#include <cstdint>
#include <string>

class QObject;
class QString;

// Sets the texts of a window (or any component) and of the components it holds from the
// catalogue by their Tag: text base + Tag, base 40000 for language 1, else 50000. A
// component with Tag 0 keeps its text; a Tag without an entry blanks it.
void LocalizeComponent(QObject& component, std::uint8_t language);

// A caption or hint the windows set without a tag, by its English text, in the current
// Language; a text the catalogue does not hold comes back as it is.
QString UntaggedCaption(const QString& english);
std::string UntaggedCaption(const std::string& english);

// LocalizeComponent with the current Language on every window that exists now, and Qt's own
// windows in the same language.
void LocalizeAllForms();
