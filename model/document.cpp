/*
 * Defines the program-wide document and empties it. ClearDocument resets the current item and
 * function, then the parsers, the items, functions and parameters, and the recursion depth.
 * FileLines, DocumentChanged and AppendDeclaredFunction are left as they stand.
 */
#include "model/document.h"

#include "model/shared_declarations.h"

FunktionList FunctionList;
FktItemList ItemList;
TFktItem* CurrentItem = nullptr;
std::shared_ptr<TFunktion> CurrentFunktion;
ObjectList<OwnedParser> ParserList;
TFFormulaKit* CurrentParser = nullptr;
TFFormulaKit* CurrentParser2 = nullptr;
TParameter ParameterList;
platform::StringList FileLines;
platform::StringList InspectVariables;
platform::StringList InspectParams;
platform::StringList InspectFunctions;
int RecursionDepth = 0;
bool DocumentChanged = false;
std::function<void(const std::string& definition)> AppendDeclaredFunction;

void ClearDocument() {
    CurrentItem = nullptr;
    CurrentFunktion.reset();
    // The parsers first: they were compiled for the functions and their declaration lines.
    ParserList.Clear();
    CurrentParser = nullptr;
    CurrentParser2 = nullptr;
    ItemList.Clear();
    FunctionList.Clear();
    ParameterList.Clear();
    // Only the shared declarations' function lines go; their constants stay.
    SharedDeclarations().Functions().Clear();
    InspectVariables.Clear();
    InspectParams.Clear();
    InspectFunctions.Clear();
    RecursionDepth = 0;
}
