// x11_desktop.cpp: the window manager of an X desktop, asked through Xlib
// on the display SDL opened, and Xlib's handler of errors (see
// x11_desktop.h).
//
// Depends on x11_desktop.h, SDL2, Xlib (where PENDRAVIK_X11 is set).
#include "platform/sdl/x11_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(PENDRAVIK_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <vector>

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static bool XFailed = false;
static XErrorHandler HandlerBefore = nullptr; // Xlib's default, which ends the process

// The window as X knows it, for SendToX; display null: not on X11.
struct WindowOnX {
    SDL_Window* window = nullptr; // the SDL window this was read for
    Display* display = nullptr;
    Window id = 0;
    GC context = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
};
static WindowOnX OnX;

static int NoteXError(Display*, XErrorEvent*)
{
    XFailed = true;
    return 0;
}

// The values of a window's property of a type (up to 4096); none when it
// is unset, of another type, or the window is gone.
static std::vector<unsigned long> PropertyOf(Display* display, Window window, const char* name, Atom type)
{
    std::vector<unsigned long> values;
    const Atom property = XInternAtom(display, name, True);
    if (property == None) return values;
    XSync(display, False);
    XFailed = false;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(NoteXError);
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType,
                                          &format, &count, &after, &data);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (status == Success && !XFailed && actualType == type && format == 32 && data) {
        const auto* items = reinterpret_cast<const unsigned long*>(data); // Xlib's 32-bit items are longs
        values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
}

// ---------------------------------------------------------------------------
// Public functions (x11_desktop.h)
// ---------------------------------------------------------------------------
bool WindowManagerHonoursFullScreen(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return true;
    const Window root = attributes.root;
    // A manager that ended leaves its root properties; its own window is gone.
    const auto check = PropertyOf(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() != 1) return false;
    const auto itself =
        PropertyOf(display, static_cast<Window>(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (itself.size() != 1 || itself[0] != check[0]) return false;
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    for (const unsigned long supported : PropertyOf(display, root, "_NET_SUPPORTED", XA_ATOM))
        if (fullScreen != None && supported == fullScreen) return true;
    return false;
}

static int DropEventsSentToGoneWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return HandlerBefore ? HandlerBefore(display, error) : 0;
}

void IgnoreEventsSentToGoneWindows()
{
    static const XErrorHandler before = XSetErrorHandler(DropEventsSentToGoneWindows);
    HandlerBefore = before;
}

static void ReadWindowOnX(SDL_Window* window)
{
    ForgetWindowOnX();
    OnX.window = window;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return;
    OnX.context = XCreateGC(info.info.x11.display, info.info.x11.window, 0, nullptr);
    if (!OnX.context) return;
    OnX.display = info.info.x11.display, OnX.id = info.info.x11.window;
    OnX.visual = attributes.visual, OnX.depth = attributes.depth;
}

bool SendToX(SDL_Window* window, SDL_Surface* framebuffer, int x, int y, int width, int height)
{
    if (window != OnX.window) ReadWindowOnX(window);
    if (!OnX.display || framebuffer->format->BytesPerPixel != 4) return false;
    XImage* image =
        XCreateImage(OnX.display, OnX.visual, static_cast<unsigned>(OnX.depth), ZPixmap, 0,
                     static_cast<char*>(framebuffer->pixels), static_cast<unsigned>(framebuffer->w),
                     static_cast<unsigned>(framebuffer->h), 32, framebuffer->pitch);
    if (!image) return false;
    // The pixels as SDL made them for this visual, or nothing is sent.
    const SDL_PixelFormat* format = framebuffer->format;
    const bool same = image->bits_per_pixel == 32 && image->red_mask == format->Rmask &&
                      image->green_mask == format->Gmask && image->blue_mask == format->Bmask;
    if (same) {
        XPutImage(OnX.display, OnX.id, OnX.context, image, x, y, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
        XFlush(OnX.display);
    }
    image->data = nullptr; // SDL's
    XDestroyImage(image);
    return same;
}

void ForgetWindowOnX()
{
    if (OnX.display && OnX.context) XFreeGC(OnX.display, OnX.context);
    OnX = WindowOnX{};
}

#else

bool WindowManagerHonoursFullScreen(SDL_Window*)
{
    return true;
}

void IgnoreEventsSentToGoneWindows() {}

bool SendToX(SDL_Window*, SDL_Surface*, int, int, int, int)
{
    return false;
}

void ForgetWindowOnX() {}

#endif
