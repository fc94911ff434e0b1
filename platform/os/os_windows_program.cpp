// os_windows_program.cpp: linked into every Windows program before its main.
// The standard streams are set to binary before main runs, so that a
// program's \n stays \n (the CSV, the logs and the pictures written to
// standard output are the same bytes as on Linux); the C library opens
// them in text mode, which writes \r\n. Its manifest (os_windows_program.rc)
// makes the process's code page UTF-8, so that the command line, file
// names and the C library's narrow paths are UTF-8 as everywhere else.
// A program with a window of its own (pendravik.exe) gets no console from
// the system: started from one (pendravik.exe --help in a command prompt),
// it writes to that console, unless its output goes elsewhere.
//
// Depends on the C library of Windows (io.h, fcntl.h), kernel32.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

static bool Goes(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

__attribute__((constructor)) static void StandardStreamsBinary()
{
    if (!Goes(STD_OUTPUT_HANDLE) && !Goes(STD_ERROR_HANDLE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
