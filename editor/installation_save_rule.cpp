/*
 * SaveTargetFor maps a chosen save name to its place outside the installation; an unchanged
 * mapping passes through, and otherwise the user confirms the new place first. InstallSaveNameRule
 * makes this the rule every save dialog applies.
 */
#include "editor/installation_save_rule.h"

#include <QFileInfo>

#include "editor/message_window.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "model/save_target.h"
#include "platform/dialogs.h"
#include "platform/hooks.h"

namespace {

constexpr int kSaveInOwnFolder = 104;
constexpr int kReplaceInOwnFolder = 105;

}  // namespace

std::optional<std::string> SaveNameOutsideInstallation(const std::string& chosen) {
    const std::string target = SaveTargetFor(chosen);
    // A name already outside the installation asks nothing.
    if (target == chosen) return chosen;
    const bool exists = QFileInfo::exists(QString::fromStdString(target));
    std::string question;
    CatalogText(exists ? kReplaceInOwnFolder : kSaveInOwnFolder, question);
    // The replace question ends with the target path alone; the save question adds a question mark
    // after it.
    question += exists ? "\n" + target : "\n" + target + "?";
    // Any answer but Yes gives none.
    if (ShowCatalogText(Language, question, kButtonsYesNo) != platform::mrYes) return std::nullopt;
    return target;
}

void InstallSaveNameRule() { platform::SetSaveNameRule(SaveNameOutsideInstallation); }
