#pragma once

#include "model/parser_list.h"

// Re-entering every line of the document. While one lives, a rebuild keeps the parsers when
// it would compile what the one before it compiled, and the selection list and the
// dependency tree are filled again only when what they show has changed.
class LineReentry {
public:
    LineReentry();
    LineReentry(const LineReentry&) = delete;
    LineReentry& operator=(const LineReentry&) = delete;
    ~LineReentry();

private:
    ParserReuse parsers_;
};

// The main window's refill of the selection list, and UpdateDependencyTree, each skipped
// inside a LineReentry when it would show what its last fill there showed.
void RefillSelectionList();
void RefreshDependencyTree();

// The windows no longer show what their last fill left.
void ForgetShownLists();
