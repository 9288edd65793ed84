// The document and the program-wide values beside it. The document's lists hold objects
// that cannot be copied; the program starts on an empty document, and so does every test.
#include "model/document.h"
#include "model/globals.h"
#include "model/shared_declarations.h"
#include "model/window_requests.h"
#include "support/program_state.h"

namespace {

void EmptyDocument() {
    ParserList.Clear();
    CurrentParser = nullptr;
    CurrentParser2 = nullptr;
    ItemList.Clear();
    CurrentItem = nullptr;
    FunctionList.Clear();
    CurrentFunktion.reset();
    ParameterList.Clear();
    RecursionDepth = 0;
    ResetSharedDeclarations();
}

std::function<void()> SaveDocumentState() {
    return [language = Language, error = ErrorNumber, programFolder = ProgramFolder,
            userFolder = UserDataFolder, fileName = CurrentFileName, configName = ConfigFileName,
            hpgl = HpglText, filled = SettingsFormFilled, colors = DefaultColors, xUnit = XUnitText,
            yUnit = YUnitText, table = TableLines, lines = FileLines, variables = InspectVariables,
            params = InspectParams, functions = InspectFunctions, append = AppendDeclaredFunction,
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
        InspectVariables = variables;
        InspectParams = params;
        InspectFunctions = functions;
        AppendDeclaredFunction = append;
        DocumentChanged = changed;
        InstalledWindowRequests() = requests;
    };
}

const bool kept = KeepStateAcrossTests(SaveDocumentState);

}  // namespace
