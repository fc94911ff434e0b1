// reference_window: the floors bench/run measures the window program
// against, a minimal SDL2 program of the same size that uses nothing of
// PENDRAVIK:
//   reference_window first   a window, filled and sent once (start-up);
//   reference_window wait    the same, then blocks on SDL_WaitEvent: what
//                            waiting costs where nothing is due (0 wake-ups);
//   reference_window blink   the same, then waits on the event queue and
//                            inverts a cursor cell every 0.5 s, and at once
//                            on each key (idle cost, blink, response).
// With PENDRAVIK_PRESENT_TIMES set it writes "present T" on standard error
// after each present, T the monotonic clock in microseconds, as the
// program does. Ends on SIGTERM or the close button.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static bool ReportPresents = false;

static void Sent()
{
    if (!ReportPresents) return;
    using namespace std::chrono;
    const auto now = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "present %lld\n", static_cast<long long>(now));
}

static void Invert(SDL_Window* window, SDL_Surface* surface, bool lit)
{
    SDL_Rect cell = {70, 122, 16, 32}; // an 8 x 16 cell at scale 2
    SDL_FillRect(surface, &cell,
                 lit ? SDL_MapRGB(surface->format, 255, 255, 255) : SDL_MapRGB(surface->format, 0, 0, 170));
    SDL_UpdateWindowSurfaceRects(window, &cell, 1);
    Sent();
}

// Blocks on the event queue until the close button or SIGTERM.
static void WaitForQuit()
{
    for (SDL_Event event;;)
        if (SDL_WaitEvent(&event) && event.type == SDL_QUIT) return;
}

// Inverts the cursor cell every 0.5 s, and at once on each key.
static void Blink(SDL_Window* window, SDL_Surface* surface)
{
    bool lit = false;
    Uint32 next = SDL_GetTicks() + 500;
    for (;;) {
        SDL_Event event;
        const int wait = static_cast<int>(next - SDL_GetTicks());
        const bool got = wait < 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, wait);
        if (got && event.type == SDL_QUIT) return;
        if (got && event.type == SDL_KEYDOWN) {
            Invert(window, surface, lit = !lit);
        } else if (!got && SDL_TICKS_PASSED(SDL_GetTicks(), next)) {
            Invert(window, surface, lit = !lit);
            next += 500;
        }
    }
}

int main(int argc, char** argv)
{
    const bool blink = argc > 1 && std::strcmp(argv[1], "blink") == 0;
    ReportPresents = std::getenv("PENDRAVIK_PRESENT_TIMES") != nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); // the program's way of presenting
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
    SDL_UpdateWindowSurface(window);
    Sent();
    if (blink)
        Blink(window, surface);
    else
        WaitForQuit(); // "first" and "wait" alike: start-up stops it at its first present
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
