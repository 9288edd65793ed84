// The document and the program-wide values beside it. The document's lists hold objects
// that cannot be copied; the program starts on an empty document, and so does every test.
#include "model/document.h"
#include "model/globals.h"
#include "model/shared_declarations.h"
#include "model/window_requests.h"
#include "support/program_state.h"

namespace {

// As the program empties it, and the declarations new: a test may change more of them than
// their definition lines.
void EmptyDocument() {
    ClearDocument();
    ResetSharedDeclarations();
}

std::function<void()> SaveDocumentState() {
    return [language = Language, error = ErrorNumber, programFolder = ProgramFolder,
            userFolder = UserDataFolder, fileName = CurrentFileName, configName = ConfigFileName,
            hpgl = HpglText, filled = SettingsFormFilled, colors = DefaultColors, xUnit = XUnitText,
            yUnit = YUnitText, table = TableLines, lines = FileLines, append = AppendDeclaredFunction,
            changed = DocumentChanged, requests = InstalledWindowRequests()] {
        EmptyDocument();
        Language = language;
        ErrorNumber = error;
        ProgramFolder = programFolder;
        UserDataFolder = userFolder;
        CurrentFileName = fileName;
        ConfigFileName = configName;
        HpglText = hpgl;
        SettingsFormFilled = filled;
        DefaultColors = colors;
        XUnitText = xUnit;
        YUnitText = yUnit;
        TableLines = table;
        FileLines = lines;
        AppendDeclaredFunction = append;
        DocumentChanged = changed;
        InstalledWindowRequests() = requests;
    };
}

const bool kept = KeepStateAcrossTests(SaveDocumentState);

}  // namespace
