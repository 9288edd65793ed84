#pragma once

#include <stdexcept>

// Base of the small containers.
class TGenericStruct {
public:
    virtual ~TGenericStruct() = default;
    virtual bool IsEmpty() const = 0;
};

class EGenericAlg : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TStackItem;
using PStackItem = TStackItem*;

struct TStackItem {
    void* Data;
    PStackItem Previous;
};

// A stack of pointers. It owns its items, not what they point to.
class TStack : public TGenericStruct {
public:
    TStack() = default;
    ~TStack() override;
    TStack(const TStack&) = delete;
    TStack& operator=(const TStack&) = delete;

    void Push(void* Data);
    // Raises EGenericAlg "Stack is empty" when there is nothing to take.
    void* Pop();
    bool IsEmpty() const override { return Top == nullptr; }

    PStackItem Top = nullptr;
};
