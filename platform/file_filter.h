#pragma once

#include <string>

namespace platform {

// A file dialog's filter as the desktop writes it, "Description|pattern|Description|pattern"
// with several patterns of one entry separated by ";", in the form Qt's file dialogs read:
// "Description (pattern);;Description (pattern)". "*.*" matches every file on the desktop,
// names without a point included, so it becomes "*".
std::string QtFileFilter(const std::string& filter);

}  // namespace platform
