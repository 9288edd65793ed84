#pragma once

#include <string>

class QLabel;

// Opens a file or an address (anything with a scheme such as "https:" or "mailto:") with
// the desktop's program for it; true when the desktop took it.
bool OpenDocument(const std::string& target);

// Opens the label's caption like OpenDocument, painting it red while the desktop works
// and purple afterwards, as a visited link.
bool OpenLinkLabel(QLabel& label);
