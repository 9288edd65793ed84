#include "editor/line_reentry.h"

#include <optional>
#include <string>
#include <vector>

#include "editor/editor_requests.h"
#include "model/document.h"
#include "model/globals.h"
#include "shell/main_form.h"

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

struct Shown {
    std::optional<std::vector<Listed>> list;
    std::optional<std::pair<int, std::vector<Node>>> tree;
};

int depth = 0;
Shown shown;

std::vector<Listed> ListedNow() {
    std::vector<Listed> listed;
    listed.reserve(static_cast<std::size_t>(FunctionList.Count()));
    for (const auto& f : FunctionList)
        listed.push_back({f.get(), f->Status(), f->Funktion_Valid(), f->InputString()});
    return listed;
}

std::pair<int, std::vector<Node>> TreeNow() {
    std::vector<Node> nodes;
    nodes.reserve(static_cast<std::size_t>(FunctionList.Count()));
    for (const auto& f : FunctionList)
        nodes.push_back({f->Funktionsname(), f->Variable(), f->UserFunktionen().Lines()});
    return {Language, std::move(nodes)};
}

}  // namespace

LineReentry::LineReentry() { ++depth; }

LineReentry::~LineReentry() {
    if (--depth == 0) ForgetShownLists();
}

void RefreshSelectionList() {
    if (!MainForm) return;
    if (depth > 0) {
        std::vector<Listed> now = ListedNow();
        if (shown.list == now) return;
        shown.list = std::move(now);
    }
    MainForm->Aktualisiere_Auswahlliste();
}

void RefreshDependencyTree() {
    if (depth > 0) {
        auto now = TreeNow();
        if (shown.tree == now) return;
        shown.tree = std::move(now);
    }
    UpdateDependencyTree();
}

void ForgetShownLists() { shown = {}; }
