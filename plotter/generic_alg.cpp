/*
 * A linked stack of untyped pointers: Push links a new item on top, Pop unlinks and frees it, and
 * the destructor frees whatever remains.
 */
#include "plotter/generic_alg.h"

TStack::~TStack() {
    while (Top != nullptr) {
        const PStackItem item = Top;
        Top = item->Previous;
        delete item;
    }
}

void TStack::Push(void* Data) { Top = new TStackItem{Data, Top}; }

void* TStack::Pop() {
    if (IsEmpty()) throw EGenericAlg("Stack is empty");
    const PStackItem item = Top;
    void* data = item->Data;
    Top = item->Previous;
    delete item;
    return data;
}
