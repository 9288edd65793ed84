#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/object_list.h"
#include "model/parameter_list.h"
#include "model/plot_item.h"
#include "model/user_function.h"
#include "platform/string_list.h"

class TFFormulaKit;

// The program-wide document: functions, plot items, parameters and compiled parsers.

// Functions are shared: items and other functions keep them alive.
using FunktionList = ObjectList<std::shared_ptr<TFunktion>>;
using FktItemList = ObjectList<std::unique_ptr<TFktItem>>;

// A compiled parser owned by the parser list. The deleter is chosen where the parser is
// made, so the list works without the parser's full type.
using OwnedParser = std::unique_ptr<TFFormulaKit, void (*)(TFFormulaKit*)>;

template <class Kit = TFFormulaKit, class... Args>
OwnedParser MakeOwnedParser(Args&&... args) {
    return OwnedParser(new Kit(std::forward<Args>(args)...),
                       [](TFFormulaKit* parser) { delete static_cast<Kit*>(parser); });
}

extern FunktionList FunctionList;
extern FktItemList ItemList;
extern TFktItem* CurrentItem;
extern std::shared_ptr<TFunktion> CurrentFunktion;
extern ObjectList<OwnedParser> ParserList;
extern TFFormulaKit* CurrentParser;
extern TFFormulaKit* CurrentParser2;
extern TParameter ParameterList;
extern platform::StringList FileLines;
extern platform::StringList InspectVariables;
extern platform::StringList InspectParams;
extern platform::StringList InspectFunctions;
// Nesting depth of TFunktion::getDependenceParams.
extern int RecursionDepth;
// The document has changes not yet saved. The main window shows it in its caption and is the
// one to write it, through its FileChanged setter, so that mark and caption agree.
extern bool DocumentChanged;

// Appends a definition line to the declarations object that all parsers share; set by the
// owner of that object. Left empty, placeholders reach only FunctionList.
extern std::function<void(const std::string& definition)> AppendDeclaredFunction;

// Empties the document and lets go of everything that points into it: functions, items,
// parameters, compiled parsers, the shared declarations' definition lines and the definition
// input's working lists. New, every file read and the start begin from this state.
void ClearDocument();
