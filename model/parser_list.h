#pragma once

#include <cstdint>
#include <string>

#include "platform/string_list.h"

class TFunktion;

// Position of the first line whose text before its first "(" is name, compared exactly;
// a line without "(" never matches. -1 when none does.
int IndexOfDeclaration(const platform::StringList& lines, const std::string& name);

// lines.Put(line, text), keeping an index of IndexedDeclarationLines where the line's name
// part stays the same.
void PutDeclarationLine(platform::StringList& lines, int line, const std::string& text);

// While one lives, IndexOfDeclaration finds lines through an index of their name parts, made
// again whenever the lines changed otherwise than through PutDeclarationLine.
class IndexedDeclarationLines {
public:
    IndexedDeclarationLines();
    IndexedDeclarationLines(const IndexedDeclarationLines&) = delete;
    IndexedDeclarationLines& operator=(const IndexedDeclarationLines&) = delete;
    ~IndexedDeclarationLines();
};

// The text after the first "=", empty when there is none.
std::string TextAfterEquals(const std::string& text);

// Throws away every compiled parser and compiles one per function that is kept and valid,
// writing each such function's definition to its line of the shared declarations. A function
// whose used functions form a cycle gets no parser; the rebuild then raises
// "RECURSION DETECTED" after the other functions have theirs.
void RebuildParsers();

// While one lives, a rebuild that would compile exactly what the rebuild before it compiled
// keeps that rebuild's parsers and writes what their compilation gave: re-entering every
// line of a document then compiles only where something changed.
class ParserReuse {
public:
    ParserReuse();
    ParserReuse(const ParserReuse&) = delete;
    ParserReuse& operator=(const ParserReuse&) = delete;
    ~ParserReuse();
};

// A parser that was used no longer stands as its compilation left it.
void ForgetReusableParsers();

// Within a ParserReuse: the definition input redefined f and left it, FunctionList and the
// declaration lines as it found them (linesBefore: the lines' revision before it wrote). When
// nothing else was written since the last rebuild, the next one writes only f's part again.
void NoteRedefinedAsItWas(TFunktion& f, std::uint64_t linesBefore);

// Counts the rebuilds that may have changed what the document shows: one after a
// redefinition that left everything as it was does not count.
std::uint64_t ChangingRebuilds();

// True when the last rebuild did not count as changing and read f's parameters again from
// what the rebuild before it read: f's lists then stand as reading them gives.
bool RebuildReadAgain(const TFunktion& f);

// Takes every function marked for destruction out of FunctionList; its declaration line
// becomes empty, so the lines after it keep their positions.
void RemoveDestroyedFunctions();
