#include "editor/line_reentry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_requests.h"
#include "editor/item_validation.h"
#include "model/document.h"
#include "model/globals.h"
#include "model/parser_list.h"
#include "platform/hooks.h"
#include "views/main_window_requests.h"

namespace {

// What the selection list shows of one function, with what the main window keeps beside it.
struct Listed {
    const TFunktion* function;
    TStatus status;
    bool valid;
    std::string input;
    bool operator==(const Listed&) const = default;
};

// What the dependency tree is built from for one function.
struct Node {
    std::string name;
    std::string variable;
    std::vector<std::string> uses;
    bool operator==(const Node&) const = default;
};

using TreeContent = std::pair<int, std::vector<Node>>;

// What a window was last filled with, and when: a modal window lets events in that may
// change what it shows. Within a re-entry only the definition input writes what the lists
// show, and every line it stores ends in a rebuild; one that does not count as changing
// anything found each function as it was.
template <class Content>
struct Fill {
    Content content;
    std::uint64_t modalWindows;
    std::uint64_t rebuilds;
};

// What the document's counts of changes stood at when a refresh ran.
struct Counts {
    std::uint64_t modalWindows;
    std::uint64_t rebuilds;
    std::uint64_t validations;
    bool operator==(const Counts&) const = default;
};

struct Shown {
    std::optional<Fill<std::vector<Listed>>> list;
    std::optional<Fill<TreeContent>> tree;
    std::optional<Counts> validation;
    std::optional<Counts> legend;
};

bool shortcuts = true;
int depth = 0;
Shown shown;

// True when the window shows what a fill now would show; otherwise now is taken as its next
// fill. The count is taken before that fill, so a fill that shows a message (a name the tree
// cannot look up) runs again next time.
template <class Content>
bool ShowsAlready(std::optional<Fill<Content>>& last, Content (*now)()) {
    const std::uint64_t modalWindows = platform::ModalWindowsShown();
    const std::uint64_t rebuilds = ChangingRebuilds();
    if (last && last->modalWindows == modalWindows && last->rebuilds == rebuilds) return true;
    Content content = now();
    if (last && last->modalWindows == modalWindows && last->content == content) {
        last->rebuilds = rebuilds;
        return true;
    }
    last = Fill<Content>{std::move(content), modalWindows, rebuilds};
    return false;
}

// True when the counts the refresh reads stand as at its last run; otherwise now is noted
// as its run. The counts are taken before that run, so one that shows a message runs again.
bool Unchanged(std::optional<Counts>& last, Counts now) {
    if (last && *last == now) return true;
    last = now;
    return false;
}

Counts Now() { return {platform::ModalWindowsShown(), ChangingRebuilds(), ItemValidations()}; }

std::vector<Listed> ListedNow() {
    std::vector<Listed> listed;
    listed.reserve(static_cast<std::size_t>(FunctionList.Count()));
    for (const auto& f : FunctionList)
        listed.push_back({f.get(), f->Status(), f->Funktion_Valid(), f->InputString()});
    return listed;
}

TreeContent TreeNow() {
    std::vector<Node> nodes;
    nodes.reserve(static_cast<std::size_t>(FunctionList.Count()));
    for (const auto& f : FunctionList)
        nodes.push_back({f->Funktionsname(), f->Variable(), f->UserFunktionen().Lines()});
    return {Language, std::move(nodes)};
}

}  // namespace

LineReentry::LineReentry() {
    if (!shortcuts) return;
    ++depth;
    parsers_.emplace();
    functions_.emplace();
    lines_.emplace();
}

LineReentry::~LineReentry() {
    if (parsers_ && --depth == 0) ForgetShownLists();
}

ReentryShortcuts::ReentryShortcuts(bool on) : found_(shortcuts) { shortcuts = on; }

ReentryShortcuts::~ReentryShortcuts() { shortcuts = found_; }

bool ReentryShortcuts::On() { return shortcuts; }

void RefillSelectionList() {
    if (depth > 0 && ShowsAlready(shown.list, ListedNow)) return;
    RefreshSelectionList();
}

void RefreshDependencyTree() {
    if (depth > 0 && ShowsAlready(shown.tree, TreeNow)) return;
    UpdateDependencyTree();
}

// The validation reads the functions and the parameters, which only a changing rebuild
// changes; the items it writes itself, the same each time.
bool ItemsValidatedAlready() {
    Counts now = Now();
    now.validations = 0;
    return depth > 0 && Unchanged(shown.validation, now);
}

// The legend reads the items and the names of their functions.
bool LegendFilledAlready() { return depth > 0 && Unchanged(shown.legend, Now()); }

void ForgetShownLists() { shown = {}; }
