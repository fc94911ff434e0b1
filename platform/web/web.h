// web.h: what the web program adds to the browser device: the message-bar
// lines the page keeps (for its tests) and the text "Save data" downloads.
// Only a program linked with pendravik_platform_web may call these.
//
// Depends on nothing.
#pragma once

#include <string>

void WebNoteMessage(const std::string& shownText); // the message bar shows this ("" when cleared)
void WebSetDataSource(std::string (*source)());    // "Save data" downloads what source returns
