#include "model/document.h"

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
