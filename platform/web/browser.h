// browser.h: the functions of library_pendravik.js that the web device
// calls. Internal to the web device.
//
// Depends on nothing (the JS library is linked with --js-library).
#pragma once

#include <cstdint>

// The key records of a key without a character, beyond every code point
// (library_pendravik.js: PW.extendedKeys).
constexpr int PageExtendedKeys = 0x110000;

extern "C" {
// canvasPixels: 640 x 480 RGBA, the canvas's own, kept by the device. 0, or
// grNotDetected without a canvas.
int pendravik_web_open(const uint32_t* canvasPixels);
void pendravik_web_close_display();
void pendravik_web_present(int left, int top, int right, int bottom); // this box of canvasPixels changed
// async: up to ms, less when input arrives; drawNow: what was presented is
// drawn before the wait even if this animation frame had its draw
void pendravik_web_wait(int ms, bool drawNow);
double pendravik_web_now();   // milliseconds, monotonic
int pendravik_web_next_key(); // a character's code point, PageExtendedKeys + scan code, -1 none
int pendravik_web_next_pointer(int holdButtons, int* x, int* y,
                               int* buttons); // 1 taken; 0 none; -1 one held back by holdButtons
void pendravik_web_report_state(int state);   // while the program sleeps: 0 busy, 1 waiting for
                                              // input, 2 pausing, each with all its input taken
void pendravik_web_tone(int hertz);           // 0: silence
void pendravik_web_show_pointer(int visible);
void pendravik_web_date(uint16_t* yearMonthDayWeekday);
void pendravik_web_console(const char* text);
void pendravik_web_message(const char* text);
void pendravik_web_screen_text(const char* text); // the text map, a line each (device_web.cpp's form)
void pendravik_web_text_pending(int pending);     // the text map changed and the page has not got it
int pendravik_web_take_data_request();            // "Save data" was pressed since the last call
void pendravik_web_save_data(const char* text, int length);
int pendravik_web_take_link_request();              // "Copy link" was pressed since the last call
void pendravik_web_copy_link(const char* fragment); // the address with this fragment, copied
void pendravik_web_page_note(const char* text);     // the line above the screen ("" hides it)
void pendravik_web_exit(int exitCode);
}
