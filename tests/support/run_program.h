// run_program.h: a program run as a separate process through the shell, its
// exit status and what it wrote to standard output and error, for the tests
// of the programs' command lines. Depends on the C++ library and POSIX only.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    int status; // the exit status, -1 when the program did not exit
    std::string out;
    std::string err;
};

// The file's bytes ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);

// The shell's command, run; its exit status, -1 when it did not exit.
int RunShell(const std::string& command);

// program and args single-quoted for the shell; none of ours holds a quote.
std::string QuotedCommand(const std::string& program, const std::vector<std::string>& args);

// commandLine run with its standard output and error caught in scratch
// files; standard output goes to stdoutTarget instead when given (then
// ProgramRun::out stays empty).
ProgramRun RunProgram(const std::string& commandLine, const std::string& stdoutTarget = "");

// The replay tool at replayPath run on script's text, written to a scratch
// file for the run.
ProgramRun RunReplayScript(const std::string& replayPath, const std::string& script);
