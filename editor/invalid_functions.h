#pragma once

#include <string>
#include <vector>

class TFFormulaKit;

// Why the engine refused to compile a definition, with the limit behind that refusal; empty
// when the parser took it.
std::string EngineRefusal(const TFFormulaKit& parser);

// The names of the functions valid now, in list order.
std::vector<std::string> ValidFunctionNames();

// Says once, when functions of wereValid are invalid now, which they are (the first few by
// name) and why the first of them is. A function whose refusal was already shown is left out.
void ReportFunctionsTurnedInvalid(const std::vector<std::string>& wereValid,
                                  const std::string& shownAlready = {});
