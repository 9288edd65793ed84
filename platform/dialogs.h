#pragma once

#include <QSize>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/colors.h"
#include "platform/drawing_types.h"
#include "platform/hooks.h"

class QDialog;

// The desktop's modal windows, each answered by its hook when a test set one.
namespace platform {

// A dialog opened so opens centred on the screen the first time, and later where it was last.
void OpenCentred(QDialog& dialog);
// Every modal window opens above the windows kept on top, so none can hide it, and whole on
// the screen: centred or where it was last (PlaceDialog).
int ExecModal(QDialog& dialog);
// Places the dialog as ExecModal does; a dialog that changes its size as it is shown places
// itself again.
void PlaceDialog(QDialog& dialog);
// The message box on widgets.
int ExecMessageBox(const MessageRequest& request);
// The filters are written as the desktop writes them (QtFileFilter).
std::optional<std::string> PromptOpenFile(const std::string& title, const std::string& desktopFilter,
                                          const std::string& initial);
// A chosen name without an extension gets defaultExtension; an existing file is only
// chosen after the user agreed to overwrite it.
// An initial name without a folder (or none) is proposed in the folder where the last file of
// its kind (its default extension) went during this run, at first in the user's documents.
std::optional<std::string> PromptSaveFile(const std::string& title, const std::string& desktopFilter,
                                          const std::string& initial,
                                          const std::string& defaultExtension = "");
// The program's rule for a name chosen in a save dialog, applied before the name is returned:
// it may move the name elsewhere (with the user's consent) or drop it (none). Unset, the
// name stays as chosen.
void SetSaveNameRule(std::function<std::optional<std::string>(const std::string& chosen)> rule);
// The folder, ending in "/", where each kind of file was last saved, by default extension.
std::map<std::string, std::string>& LastSaveFolders();
std::optional<TColor> PromptColor(TColor initial);
std::optional<TFont> PromptFont(const TFont& initial);
QSize ScreenSize();

}  // namespace platform
