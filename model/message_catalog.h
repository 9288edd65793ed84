#pragma once

#include <string>

// Catalogue message n is string 40000 + n in German and 50000 + n in English.
constexpr int kGermanCatalogBase = 40000;
constexpr int kEnglishCatalogBase = 50000;

// The identifier base of a language: 1 German, anything else English.
int CatalogBase(int language);

// The string-table entry id; empty when there is none.
std::string LoadCatalogString(int id);

// Catalogue text n in the current Language; for a language other than 0 or 1, text
// keeps what it held.
void CatalogText(int n, std::string& text);
