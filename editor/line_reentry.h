#pragma once

#include <optional>

#include "model/parser_list.h"
#include "model/user_function.h"

// Enter and Open re-enter every line of the document, one after another. While a LineReentry
// lives, work that would give what it gave before is left out:
// - A rebuild that would compile what the last one compiled keeps its parsers. When a line
//   stored its definition exactly as it was, the rebuild only writes that function's
//   parameters and parser index again.
// - The selection list, the dependency tree, the item validation, the Animate button and the
//   legend with the reference chooser are refreshed only when what they read may have
//   changed since their last refresh in this re-entry: after a rebuild that counts as
//   changing, after a validation (for what shows the items), or after a message box.
// - Functions, declaration lines and users are found through indexes, not walks.
// This is safe because inside a re-entry only the definition input writes the document: it
// only appends functions, and each line it stores ends in a rebuild that counts as changing
// unless the line left every function as it was. What breaks the rule is anything else that
// writes the document while a re-entry lives. A message box counts as such a change, since
// its event loop lets the user change anything.
class LineReentry {
public:
    LineReentry();
    LineReentry(const LineReentry&) = delete;
    LineReentry& operator=(const LineReentry&) = delete;
    ~LineReentry();

private:
    // Empty while re-entries do all the work.
    std::optional<ParserReuse> parsers_;
    std::optional<IndexedFunctionLookups> functions_;
    std::optional<IndexedDeclarationLines> lines_;
};

// Re-entries leave work out, unless a test turns that off, while this object lives, to compare
// with re-entries doing it all. It puts back what it found.
class ReentryShortcuts {
public:
    explicit ReentryShortcuts(bool on);
    ~ReentryShortcuts();
    ReentryShortcuts(const ReentryShortcuts&) = delete;
    ReentryShortcuts& operator=(const ReentryShortcuts&) = delete;

    static bool On();

private:
    bool found_;
};

// The main window's refill of the selection list, and UpdateDependencyTree, each skipped
// inside a LineReentry when it would show what its last fill there showed.
void RefillSelectionList();
void RefreshDependencyTree();

// Inside a LineReentry: true when what the refresh reads cannot have changed since it last
// ran there; otherwise its coming run is noted. Outside one: false.
bool ItemsValidatedAlready();
bool LegendFilledAlready();

// The windows no longer show what their last fill left.
void ForgetShownLists();
