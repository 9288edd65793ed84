#pragma once

#include <span>
#include <string>

// The program's compiled-in string table: catalogue texts at 40000 + n (German) and
// 50000 + n (English), made at build time from the files under resources/catalog.
struct StringTableEntry {
    int id;
    const char* text;  // UTF-8; lines separated by line feeds
};

// Sorted by id.
std::span<const StringTableEntry> StringTableEntries();

// The entry id, cut to the 255 characters its reading buffer holds; empty when the table
// has no such entry.
std::string LoadStringResource(int id);
