// main_window.cpp: pendravik, the program in its window. It takes no
// arguments and ends with the program's own exit status.
//
// Depends on: the shell (app/shell.h) and the platform's process end; the
// SDL2 device is chosen when the program is linked.
#include "app/shell/shell.h"
#include "platform/console.h"

int main()
{
    EndProgram(static_cast<int16_t>(ProgramMain()));
}
