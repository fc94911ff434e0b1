// window_win32.cpp: the window, drawn with GDI. The screen is scaled into a
// 32-bit framebuffer of the client area's size (a DIB section) by the
// window devices' shared picture drawing, and the changed box copied to
// the window; WM_PAINT copies what the framebuffer holds. The process is
// aware of each monitor's DPI (its manifest, and asked here again), so the
// client area is in the monitor's own pixels: the picture is sharp at any
// DPI, and a window moved to a monitor of another DPI takes the size the
// system suggests. Full screen (Alt+Enter, --fullscreen) is a window
// without a frame over the whole monitor, and back.
//
// Depends on win32.h, window_session.h, picture.h, scaling.h, opening_size.h,
// surface.h, graph.h, user32, gdi32.
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/surface.h"
#include "platform/win32/win32.h"
#include "platform/window/opening_size.h"
#include "platform/window/picture.h"
#include "platform/window/window_session.h"

#include <windows.h>
#include <wingdi.h>
#include <winuser.h>

#include <algorithm>
#include <cstdio>
#include <string>

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------
constexpr DWORD WindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD FullScreenStyle = WS_POPUP;

struct WindowState {
    HWND window = nullptr;
    bool shown = false;
    bool fullScreen = false;
    RECT windowed{};               // the window's place before full screen
    HBITMAP framebuffer = nullptr; // the client area's pixels
    HDC framebufferDc = nullptr;
    Framebuffer pixels;
    PictureLayout layout;
    uint32_t colours[16] = {};
    bool pointerVisible = true;
    bool pictureLost = false;
};
static WindowState Screen;
static const wchar_t* const ClassName = L"PendravikWindow";

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static std::wstring Wide(const std::string& utf8)
{
    std::wstring wide(utf8.size() + 1, L'\0');
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return wide;
}

static void FreeFramebuffer()
{
    if (Screen.framebufferDc) DeleteDC(Screen.framebufferDc);
    if (Screen.framebuffer) DeleteObject(Screen.framebuffer);
    Screen.framebufferDc = nullptr, Screen.framebuffer = nullptr;
    Screen.pixels = Framebuffer{};
}

// A framebuffer of the client area's size, and the picture laid out in it.
static bool MakeFramebuffer()
{
    RECT client{};
    GetClientRect(Screen.window, &client);
    const int width = client.right > 0 ? client.right : 1, height = client.bottom > 0 ? client.bottom : 1;
    if (Screen.framebuffer && Screen.pixels.width == width && Screen.pixels.height == height) return true;
    FreeFramebuffer();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Screen.framebuffer = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!Screen.framebuffer) return false;
    Screen.framebufferDc = CreateCompatibleDC(nullptr);
    SelectObject(Screen.framebufferDc, Screen.framebuffer);
    Screen.pixels = {static_cast<uint8_t*>(bits), width, height, width * 4, 4};
    Screen.layout = FitPicture(width, height, true);
    const PaletteColour* palette = SurfacePalette();
    for (int i = 0; i < 16; ++i)
        Screen.colours[i] =
            (uint32_t{palette[i].red} << 16) | (uint32_t{palette[i].green} << 8) | palette[i].blue;
    return true;
}

static void FillBars()
{
    WindowBox bars[4];
    LetterboxBars(Screen.layout, Screen.pixels.width, Screen.pixels.height, bars);
    for (const WindowBox& bar : bars)
        for (int y = bar.y; y < bar.y + bar.height; ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(Screen.pixels.pixels +
                                                    static_cast<size_t>(y) * Screen.pixels.pitch) +
                            bar.x,
                        bar.width, 0u);
}

// The work area of the monitor the window is on (or the primary one).
static RECT WorkArea(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

static RECT MonitorArea(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcMonitor;
}

// The frame's pixels around a client area at the window's DPI.
static RECT FrameOf(HWND window)
{
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, WindowedStyle, FALSE, 0, GetDpiForWindow(window));
    return frame;
}

// The opening size for the work area less the frame, centred in it. A
// scale asked for that does not fit gives the largest that does, said once.
static void FitInWorkArea()
{
    const RECT work = WorkArea(Screen.window);
    const RECT frame = FrameOf(Screen.window);
    const int roomWidth = (work.right - work.left) - (frame.right - frame.left);
    const int roomHeight = (work.bottom - work.top) - (frame.bottom - frame.top);
    const int largest = LargestWholeScale(roomWidth, roomHeight);
    int scale = WindowStartupAsked().scale;
    if (scale > largest) {
        std::fprintf(stderr,
                     "pendravik: a window at scale %d does not fit the desktop; it opens at scale %d\n",
                     scale, largest);
        scale = largest;
    }
    const WindowSize size = OpeningSize(roomWidth, roomHeight, scale);
    const int width = size.width + (frame.right - frame.left),
              height = size.height + (frame.bottom - frame.top);
    const int x = work.left + std::max(0L, ((work.right - work.left) - width) / 2);
    const int y = work.top + std::max(0L, ((work.bottom - work.top) - height) / 2);
    SetWindowPos(Screen.window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

static void SetFullScreen(bool on)
{
    if (on == Screen.fullScreen || !Screen.window) return;
    if (on) {
        GetWindowRect(Screen.window, &Screen.windowed);
        const RECT monitor = MonitorArea(Screen.window);
        SetWindowLongPtrW(Screen.window, GWL_STYLE, FullScreenStyle | WS_VISIBLE);
        SetWindowPos(Screen.window, HWND_TOP, monitor.left, monitor.top, monitor.right - monitor.left,
                     monitor.bottom - monitor.top, SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(Screen.window, GWL_STYLE, WindowedStyle | WS_VISIBLE);
        SetWindowPos(Screen.window, nullptr, Screen.windowed.left, Screen.windowed.top,
                     Screen.windowed.right - Screen.windowed.left,
                     Screen.windowed.bottom - Screen.windowed.top, SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    Screen.fullScreen = on;
    Screen.pictureLost = true;
}

static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (TakeWin32Input(window, message, wParam, lParam)) return 0;
    switch (message) {
        case WM_CLOSE: EndProgram(0); return 0; // the close button, Alt+F4
        case WM_ENDSESSION: // the user logs off or the machine shuts down: a recording is finished
            if (wParam) EndProgram(0);
            return 0;
        case WM_SIZE: Screen.pictureLost = true; return 0;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            if (!Screen.fullScreen)
                SetWindowPos(window, nullptr, suggested->left, suggested->top,
                             suggested->right - suggested->left, suggested->bottom - suggested->top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            Screen.pictureLost = true;
            return 0;
        }
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                SetCursor(Screen.pointerVisible ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
                return TRUE;
            }
            break;
        case WM_ERASEBKGND: return 1; // the present paints every pixel
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC target = BeginPaint(window, &paint);
            if (Screen.framebufferDc)
                BitBlt(target, 0, 0, Screen.pixels.width, Screen.pixels.height, Screen.framebufferDc, 0, 0,
                       SRCCOPY);
            EndPaint(window, &paint);
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Public functions (win32.h)
// ---------------------------------------------------------------------------
int16_t OpenWin32Window()
{
    if (Screen.window) {
        ShowWindow(Screen.window, SW_SHOW);
        Screen.shown = true, Screen.pictureLost = true;
        return grOk;
    }
    SetProcessDpiAwarenessContext(
        DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2); // the manifest's, where it was not read
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);
    Screen.window =
        CreateWindowExW(0, ClassName, Wide(WindowRestingTitle()).c_str(), WindowedStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, SurfaceWidth, SurfaceHeight, nullptr, nullptr, instance, nullptr);
    if (!Screen.window) {
        std::fprintf(stderr, "pendravik: cannot open a window (error %lu)\n", GetLastError());
        return grNotDetected;
    }
    FitInWorkArea();
    ShowWindow(Screen.window, SW_SHOW);
    if (WindowStartupAsked().fullScreen) SetFullScreen(true);
    SetForegroundWindow(Screen.window);
    Screen.shown = true, Screen.pictureLost = true;
    return grOk;
}

void HideWin32Window()
{
    if (Screen.window) ShowWindow(Screen.window, SW_HIDE);
    Screen.shown = false;
}

void CloseWin32Window()
{
    FinishSessionRecording();
    if (Screen.window) DestroyWindow(Screen.window);
    FreeFramebuffer();
    Screen = WindowState{};
}

bool Win32WindowShown()
{
    return Screen.shown;
}

void PresentWin32Window(int left, int top, int right, int bottom, bool whole)
{
    if (!Screen.window) return;
    const bool sameSize = Screen.framebuffer && Screen.pixels.width == Screen.layout.windowWidth &&
                          Screen.pixels.height == Screen.layout.windowHeight;
    RECT client{};
    GetClientRect(Screen.window, &client);
    if (!sameSize || client.right != Screen.pixels.width || client.bottom != Screen.pixels.height) {
        if (!MakeFramebuffer()) return;
        whole = true;
    }
    if (whole) {
        FillBars();
        left = 0, top = 0, right = SurfaceWidth - 1, bottom = SurfaceHeight - 1;
    }
    WindowBox box = ScaleBoxIntoFramebuffer(Screen.pixels, Screen.layout, SurfacePixels(), Screen.colours,
                                            left, top, right, bottom);
    if (whole) box = {0, 0, Screen.pixels.width, Screen.pixels.height};
    if (box.width <= 0 || box.height <= 0) return;
    HDC target = GetDC(Screen.window);
    BitBlt(target, box.x, box.y, box.width, box.height, Screen.framebufferDc, box.x, box.y, SRCCOPY);
    ReleaseDC(Screen.window, target);
}

void ToggleWin32FullScreen()
{
    SetFullScreen(!Screen.fullScreen);
}

void ShowWin32Pointer(bool visible)
{
    Screen.pointerVisible = visible;
    POINT at;
    if (Screen.window && GetCursorPos(&at) && WindowFromPoint(at) == Screen.window)
        SetCursor(visible ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}

void Win32WindowToSurface(int windowX, int windowY, int& x, int& y)
{
    x = ScreenPixelAt(Screen.layout.columns, windowX - Screen.layout.left);
    y = ScreenPixelAt(Screen.layout.rows, windowY - Screen.layout.top);
}

bool HandleWin32Messages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    const bool lost = Screen.pictureLost;
    Screen.pictureLost = false;
    return lost;
}

void WaitForWin32Message(int timeoutMs)
{
    const DWORD wait = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

// ---------------------------------------------------------------------------
// The window session's part (window_session.h)
// ---------------------------------------------------------------------------
bool WindowDeviceSetTitle(const std::string& title)
{
    if (!Screen.window) return false;
    SetWindowTextW(Screen.window, Wide(title).c_str());
    return true;
}

// The close button, Alt+F4 and the end of the session come through
// EndProgram, which finishes the recording: nothing to catch beforehand.
void WindowDeviceRecordingStarts() {}
