#pragma once

#include <string>

class QLabel;
class QWidget;

// Opens a file or an address (anything with a scheme such as "https:" or "mailto:") with
// the desktop's program for it; true when the desktop took it. When it did not, a message
// names the file or address, so the user can open it another way.
bool OpenDocument(const std::string& target);

// The message that the file or address could not be opened.
void ReportNotOpened(const std::string& target);

// Opens the label's caption like OpenDocument, painting it red while the desktop works
// and purple afterwards, as a visited link.
bool OpenLinkLabel(QLabel& label);
