#pragma once
// For the benchmarks that time frames from inside the game: the program's start-up with the caller's hooks
// runs in a forked child, in a game folder the caller has written, on the null graphics driver, with the
// child's error output in the folder's "errors.txt".
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/Bootstrap.h"
#include "support/RunnerExec.h"
#include "support/TempFolder.h"
#include "support/engine/ProgramRunFolder.h"

// True when the child was made and ended by itself with exit code 0.
inline bool ChildSucceeded(pid_t child)
{
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the program for at most frameLimit frames with hooks; true when it ended with exit code 0.
inline bool RunHookedProgram(TempFolder& folder, int frameLimit, const GameHookTable& hooks)
{
    const pid_t child = fork();
    if (child == 0) {
        const int errors = open(folder.Path("errors.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errors < 0 || dup2(errors, STDERR_FILENO) < 0)
            _exit(122);
        EnterProgramRunFolder(folder, "null", frameLimit);
        _exit(RunProgram(hooks) & 0xFF);
    }
    return ChildSucceeded(child);
}

// A run folder holding the sample game's data set, written by its tool in a child; false when the tool failed.
inline bool WriteSampleGameFolder(TempFolder& folder)
{
    WriteProgramRunFolder(folder);
    const pid_t tool = fork();
    if (tool == 0)
        ExecThroughRunner(KVZ2_RUNNER, {KVZ2_SAMPLE_DATA, folder.Path("game")});
    return ChildSucceeded(tool);
}
