/*
 * Maps catalogue message numbers to string-table entries by adding a language's identifier base.
 */
#include "model/message_catalog.h"

#include "model/globals.h"
#include "model/string_table.h"

int CatalogBase(int language) { return language == 1 ? kGermanCatalogBase : kEnglishCatalogBase; }

std::string LoadCatalogString(int id) { return LoadStringResource(id); }

void CatalogText(int n, std::string& text) {
    if (Language == 0) text = LoadCatalogString(kEnglishCatalogBase + n);
    // For example, n 12 in German reads entry 40012.
    if (Language == 1) text = LoadCatalogString(kGermanCatalogBase + n);
}
