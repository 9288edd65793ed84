#pragma once

#include <string>

class QWidget;

// String-table entry id with no language offset; empty when there is none.
std::string LoadUiString(int id);

// The about box's simpler localizer: captions, hints, titles and filters of a window and
// its components straight from the string table by Tag (only Tags above 0); a list view
// takes its column captions by the columns' Tags.
void TranslateForm(QWidget& form);
