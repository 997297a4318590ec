// language_catalogues.h -- the translations compiled into the program: one
// msgfmt catalogue for each po/<code>.po, written by cmake/embed_catalogues.cmake.
#pragma once

#include <cstddef>

struct LanguageCatalogue {
    const char* Code;          // the .po file's name: "en"
    const unsigned char* Data; // the .mo file's bytes
    size_t Size;
};

extern const LanguageCatalogue LanguageCatalogues[];
extern const int LanguageCataloguesCount;
