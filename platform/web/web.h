// web.h: what the web program adds to the browser device: the message-bar
// lines the page keeps (for its tests), the text "Save data" downloads, the
// fragment "Copy link" puts in the address, and a line above the screen.
// Only a program linked with pendravik_platform_web may call these.
//
// Depends on nothing.
#pragma once

#include <string>

void WebNoteMessage(const std::string& shownText); // the message bar shows this ("" when cleared)
void WebSetDataSource(std::string (*source)());    // "Save data" downloads what source returns
void WebSetLinkSource(std::string (*source)());    // "Copy link" copies the page's address with what
                                                   // source returns as its fragment
void WebShowPageNote(const std::string& text);     // a line above the screen ("" : none)

// The address's fragment is this, in place: no new page, no history entry
// (library_pendravik.js).
extern "C" void pendravik_web_replace_address(const char* fragment);
inline void WebReplaceAddress(const std::string& fragment)
{
    pendravik_web_replace_address(fragment.c_str());
}

// The page's language, its data's forms (library_pendravik.js):
extern "C" {
// The texts of the language the page runs in, fetched before the program
// started (a malloc'd block of *size bytes for LoadCatalogueTexts, which
// the caller frees); nullptr in English or when none came.
char* pendravik_web_language_texts(int* size);
void pendravik_web_offer_spreadsheet(int offered); // "Save data" offers the spreadsheet's form too
int pendravik_web_data_form(); // of the data asked for: 0 the file's form, 1 the spreadsheet's
}
