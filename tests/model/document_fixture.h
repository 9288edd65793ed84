#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/hooks.h"
#include "platform/string_list.h"

// Small documents of functions that call one another in the ways reads of their lists must
// survive: chains, shared callees, calls of functions defined later, cycles, calls of
// themselves, names with an argument part or differing in case, and a duplicate name.
struct DependenceDocument {
    struct Function {
        std::string name;
        platform::StringList uses;
        platform::StringList params;
    };
    std::string title;
    std::vector<Function> functions;
};

inline const std::vector<DependenceDocument>& DependenceDocuments() {
    static const std::vector<DependenceDocument> documents = {
        {"chain",
         {{"F1", {}, {"A"}}, {"F2", {"F1"}, {"B"}}, {"F3", {"F2"}, {"A", "C"}}, {"F4", {"F3", "F1"}, {}}}},
        {"diamond",
         {{"BASE", {}, {"P"}}, {"L", {"BASE"}, {"Q"}}, {"R", {"BASE"}, {"S"}}, {"TOP", {"L", "R"}, {}}}},
        {"a call of a function defined later",
         {{"G", {"H"}, {"A"}}, {"K", {"G"}, {"B"}}, {"h", {"J"}, {"C"}}, {"J", {}, {"D"}}}},
        {"a cycle closed later",
         {{"A1", {"B1"}, {}}, {"C1", {}, {"P"}}, {"B1", {"A1"}, {}}, {"D1", {"C1"}, {}}}},
        {"a function calling itself", {{"S", {"S"}, {"A"}}, {"T", {"S"}, {}}, {"U", {}, {"B"}}}},
        {"names with an argument part",
         {{"F1", {}, {"A"}}, {"F2", {"F1(X)"}, {}}, {"F3", {"F2(X"}, {}}, {"F4", {"F3", "F1"}, {"B"}}}},
        {"names differing in case", {{"f1", {}, {"A"}}, {"F2", {"F1"}, {}}, {"F3", {"f1", "F2"}, {}}}},
        {"a duplicate name", {{"D", {}, {"A"}}, {"E", {"D"}, {}}, {"D", {}, {"B"}}, {"F", {"D", "E"}, {}}}},
    };
    return documents;
}

// Starts every test on an empty document and records the plain message boxes shown.
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest()
        : hooks_(platform::Hooks{.message = [this](const platform::MessageRequest& request) {
              messages.push_back(request.text);
              return 1;
          }}) {
        Reset();
    }
    ~DocumentTest() override { Reset(); }

    static void Reset() {
        ClearDocument();
        AppendDeclaredFunction = nullptr;
    }

    // A function named name whose term calls the functions and uses the parameters given.
    static std::shared_ptr<TFunktion> Define(const std::string& name, platform::StringList uses,
                                             platform::StringList params = {}) {
        auto f = std::make_shared<TFunktion>();
        f->SetFunktionsname(name);
        f->SetVariable("X");
        f->SetUserFunktionen(uses);
        f->SetUserParameters(params);
        f->SetFunktion_Valid(true);
        FunctionList.Add(f);
        return f;
    }

    std::vector<std::string> messages;

private:
    platform::ScopedHooks hooks_;
};
