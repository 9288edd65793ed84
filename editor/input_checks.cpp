/*
 * Text is checked against the files' code page, and a file name is first checked for line breaks;
 * each refusal shows its message and answers false.
 */
#include "editor/input_checks.h"

#include "platform/hooks.h"
#include "platform/text_codec.h"

bool FileTextCanHold(const std::string& text) {
    const auto outside = platform::FirstCharacterOutsideCp1252(text);
    // An empty optional means every character fits, so nothing is shown.
    if (!outside) return true;
    platform::ShowMessage("The character \"" + *outside + "\" cannot be saved in a CurveWorkshop file:\r\n" +
                          text);
    return false;
}

bool FileNameCanBeStored(const std::string& name) {
    if (name.find_first_of("\r\n") != std::string::npos) {
        platform::ShowMessage("A file name cannot hold a line break.");
        return false;
    }
    return FileTextCanHold(name);
}
