#pragma once

#include <memory>
#include <string>

class TFunktion;

// The item grid's columns; row r shows ItemList[r], the row after the last item is the drop row.
constexpr int kActiveCol = 0;
constexpr int kShownCol = 1;
constexpr int kReferenceCol = 2;
constexpr int kKindCol = 3;
constexpr int kColorCol = 4;
constexpr int kFirstFunctionCol = 5;
constexpr int kSecondFunctionCol = 6;

// Whether a function dragged from the selection list may be dropped on the cell: the first
// function's column of any row, the second's only beside a first function.
bool acceptsDrop(int col, int row);

// Why the item that the function f dropped on the cell gives would hold more samples than
// an item or the document may; empty when it may be made.
std::string dropBeyondBounds(const std::shared_ptr<TFunktion>& f, int col, int row);

// True when a drop on the row appends an item, which Save always writes: the drop row or below.
bool DropAppends(int row);

// Makes the item that the function f dropped on the cell gives (the drop was accepted) and
// makes it CurrentItem: appended on the drop row or below it, else in place of the row's
// item, whose colour it keeps. Every item becomes inactive. Gives true when it was appended.
bool dropOnCell(const std::shared_ptr<TFunktion>& f, int col, int row);

// Takes the function of the cell out of its item: a parametric item loses that function,
// any other item loses itself when it is its first function.
void RemoveFunctionFromItem(int col, int row);
// True when taking the cell's function out surely changes what Save writes: the item goes, or
// a parametric item becomes an explicit one.
bool RemovalChangesTheDocument(int col, int row);
