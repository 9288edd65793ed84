/*
 * Shows the save prompt with the localized filter and the default extension.
 */
#include "plotter/save_dialog.h"

#include "editor/localization.h"
#include "platform/dialogs.h"

std::optional<std::string> TSaveDialog::Execute() const {
    return platform::PromptSaveFile("", UntaggedCaption(Filter), "", DefaultExt);
}
