// input_win32.cpp: the window's keyboard and mouse messages into the key
// queue and the mouse driver. Keys without a character come as their
// virtual keys and go in as the program's scan codes (console.h); the
// keypad with NumLock off gives the navigation keys' virtual keys, so it
// acts as them. Characters come as WM_CHAR, so the user's keyboard layout
// decides what they are, in any script (Ctrl+letter arrives as its control
// code); F10 and Alt+Enter come as system keys and never reach the
// system's menu.
//
// The mouse changes wait, as on the other window device, until a press
// before them has been read (mouse_changes.h).
//
// F12 is the window program's export key, never the program's.
//
// Depends on win32.h, window_session.h, mouse_changes.h, typed_text.h, input.h, console.h (scan codes).
#include "platform/console.h"
#include "platform/input.h"
#include "platform/win32/win32.h"
#include "platform/window/mouse_changes.h"
#include "platform/window/typed_text.h"
#include "platform/window/window_session.h"

#include <windows.h>
#include <windowsx.h>
#include <winuser.h>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
static uint16_t Buttons = 0;           // bit 0 left, 1 right, 2 middle
static int PointerX = 0, PointerY = 0; // window pixels of the latest mouse message

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
// The program's scan code of a key without a character; 0 for none.
static char ScanCodeOf(WPARAM key)
{
    if (key >= VK_F1 && key <= VK_F10) return static_cast<char>(ScanF1 + (key - VK_F1));
    switch (key) {
        case VK_UP: return ScanUp;
        case VK_DOWN: return ScanDown;
        case VK_LEFT: return ScanLeft;
        case VK_RIGHT: return ScanRight;
        case VK_HOME: return ScanHome;
        case VK_END: return ScanEnd;
        case VK_PRIOR: return ScanPgUp;
        case VK_NEXT: return ScanPgDn;
        case VK_INSERT: return ScanIns;
        case VK_DELETE: return ScanDel;
        default: return 0;
    }
}

static bool HandleKeyDown(WPARAM key, LPARAM details, bool system)
{
    const bool repeat = details & (1 << 30);
    if (key == VK_F12) {
        if (!repeat) RunExportKeyAction();
        return true;
    }
    if (key == VK_RETURN && (details & (1 << 29))) { // Alt+Enter
        if (!repeat) ToggleWin32FullScreen();
        return true;
    }
    if (key == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000)) {
        QueueExtendedKey(ScanShiftTab);
        return true;
    }
    const char scan = ScanCodeOf(key);
    if (scan) QueueExtendedKey(scan);
    return scan || !system; // Alt+F4 and the like stay the system's
}

// WM_CHAR gives UTF-16 units: a character beyond U+FFFF comes as two
// messages, its surrogates, which wait for each other here.
static Utf16Reader TypedUnits;

static void HandleCharacter(WPARAM unit)
{
    if (unit == 9 && (GetKeyState(VK_SHIFT) & 0x8000)) return; // Shift+Tab came as its scan code
    const bool control = unit == 8 || unit == 9 || unit == 13 || unit == 27 || (unit >= 1 && unit <= 26);
    if (control) {
        TypedUnits = {};
        QueueKey(static_cast<char32_t>(unit));
        return;
    }
    if (unit > 0xFFFF) return; // no UTF-16 unit
    if (const char32_t character = ReadUtf16Unit(TypedUnits, static_cast<char16_t>(unit)))
        QueueKey(character);
}

// A mouse message at window pixels, into the shared waiting of changes.
static void TakeMouseMessage(int windowX, int windowY, uint16_t buttons)
{
    PointerX = windowX, PointerY = windowY;
    int x = 0, y = 0;
    Win32WindowToSurface(windowX, windowY, x, y);
    TakeMouseChange(x, y, buttons);
}

static uint16_t ButtonOf(UINT message)
{
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: return 1;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: return 2;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: return 4;
        default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Public functions (win32.h)
// ---------------------------------------------------------------------------
bool TakeWin32Input(void* window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    ApplyWaitingMouseChanges();
    switch (message) {
        case WM_KEYDOWN: return HandleKeyDown(wParam, lParam, false);
        case WM_SYSKEYDOWN: return HandleKeyDown(wParam, lParam, true);
        case WM_SYSKEYUP: return wParam == VK_F10 || wParam == VK_MENU; // no menu mode
        case WM_CHAR: HandleCharacter(wParam); return true;
        case WM_SYSCHAR: return true; // Alt+letter: no menu, no beep
        case WM_MOUSEMOVE: TakeMouseMessage(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), Buttons); return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            Buttons |= ButtonOf(message);
            SetCapture(static_cast<HWND>(window)); // its release comes even outside the window
            TakeMouseMessage(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), Buttons);
            return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            Buttons &= static_cast<uint16_t>(~ButtonOf(message));
            if (Buttons == 0) ReleaseCapture();
            TakeMouseMessage(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), Buttons);
            return true;
        case WM_KILLFOCUS: // a release elsewhere is never seen
            Buttons = 0;
            TakeMouseMessage(PointerX, PointerY, 0);
            return false;
        default: return false;
    }
}
