// catalogue.h: the form of the catalogue tables that tools/catalogues.py
// generates from the .po files at build time: each language's entries
// sorted by their English text (strcmp), for a binary search.
//
// Depends on nothing.
#pragma once

#include <span>

struct Entry {
    const char* english;
    const char* translated; // a plural entry: its forms one after another, each ended by a NUL
};

struct Catalogue {
    const char* code;                        // "de", "pt_BR"
    const char* name;                        // in itself: "Deutsch"
    char decimalMark;                        // '.' or ','
    unsigned (*pluralForm)(unsigned long n); // the catalogue's Plural-Forms
    const Entry* entries;
    unsigned count;
};

std::span<const Catalogue> AllCatalogues(); // in the generated catalogues.cpp
