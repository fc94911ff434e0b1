// run_program.cpp: programs run through the shell with their output caught.
// Depends on POSIX (getpid, the wait status macros) and gtest's TempDir.
#include "tests/support/run_program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // If the file did not open, nothing is inserted and text stays empty, so the result is "".
    text << in.rdbuf();
    return text.str();
}

int RunShell(const std::string& command)
{
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself: the macros turn the status of a
    // program that exited with 3 into 3, and an end by signal into -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string QuotedCommand(const std::string& program, const std::vector<std::string>& args)
{
    std::string command = "'" + program + "'";
    for (const std::string& arg : args) { command += " '" + arg + "'"; }
    return command;
}

ProgramRun RunProgram(const std::string& commandLine, const std::string& stdoutTarget)
{
    // Per process: ctest may run several of these tests at once.
    const std::string base = ::testing::TempDir() + "pendravik_run_program_" + std::to_string(getpid());
    const std::string outPath = base + ".out";
    const std::string errPath = base + ".err";
    // stdoutTarget goes in unquoted, unlike the scratch paths, so the shell reads it exactly as
    // the caller wrote it.
    const std::string command = commandLine + " >" +
                                (stdoutTarget.empty() ? "'" + outPath + "'" : stdoutTarget) + " 2>'" +
                                errPath + "'";
    // Braced initialisers are evaluated left to right, so the command has finished before its
    // output files are read. With a stdoutTarget, outPath is not written and reads as "".
    ProgramRun run{RunShell(command), ReadWholeFile(outPath), ReadWholeFile(errPath)};
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

ProgramRun RunReplayScript(const std::string& replayPath, const std::string& script)
{
    const std::string path =
        ::testing::TempDir() + "pendravik_replay_script_" + std::to_string(getpid()) + ".script";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program opens it.
    std::ofstream(path) << script;
    ProgramRun run = RunProgram(QuotedCommand(replayPath, {path}));
    std::remove(path.c_str());
    return run;
}
