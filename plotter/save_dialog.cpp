#include "plotter/save_dialog.h"

#include "platform/hooks.h"

std::optional<std::string> TSaveDialog::Execute() const {
    return platform::PromptSaveFile("", Filter, "", DefaultExt);
}
