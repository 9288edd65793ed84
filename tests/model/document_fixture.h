#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/hooks.h"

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
        ItemList.Clear();
        FunctionList.Clear();
        ParameterList.Clear();
        CurrentItem = nullptr;
        CurrentFunktion.reset();
        RecursionDepth = 0;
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
