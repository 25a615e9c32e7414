#pragma once
// Runs of the program without a display, on the null graphics driver unless the test reads pixels back,
// each in a child process with a time limit, in a fresh game folder
// (its two data archives, the current folder of the run) with a settings folder and a runtime folder of the
// test, its error output kept in a file of the test: the program itself, started through the host's runner
// as a user starts it, or the program's start-up (the process entry) with game hooks that the test gives,
// in a forked child.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/gx/GxShaderTemplates.h"
#include "engine/app/Bootstrap.h"
#include "engine/app/FramePacing.h"
#include "engine/render/ScreenPrograms.h"
#include "platform/d3d11/GraphicsDriver.h"
#include "program/ProgramPaths.h"
#include "support/ChildWaits.h"
#include "support/RunnerExec.h"
#include "support/TempFolder.h"
#include "support/engine/ProgramRunFolder.h"

// The values of a report file's "name value" lines under a name, in order.
inline std::vector<std::string> ReportValues(const std::string& report, const std::string& name)
{
    std::vector<std::string> values;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, name.size() + 1, name + " ") == 0)
            values.push_back(line.substr(name.size() + 1));
    return values;
}

// The one value under a name, or a note of how many there were.
inline std::string ReportOne(const std::string& report, const std::string& name)
{
    const std::vector<std::string> values = ReportValues(report, name);
    return values.size() == 1 ? values[0] : "(" + std::to_string(values.size()) + " values)";
}

// The software rasterizer's threads that ctest gave a program test room for, 0 where its runs draw on the
// null driver; unset where the test program runs outside ctest (the rasterizer then makes one thread a core).
inline constexpr const char* kGlThreadsVariable = "KVZ_TEST_GL_THREADS";

class ProgramRun : public ::testing::Test {
protected:
    static constexpr int kFrames = 4;
    // Only catches a hang, so it leaves room for a host that runs every test under the emulator with all its
    // processors taken: there the runs that draw with GL's software rasterizer took 5 to 10 minutes and the
    // longest null-driver play-throughs 5 (on a quiet machine a run of 40 frames on the null driver takes
    // about 7 s). ctest's own limit for a program test (1800 s) stays above it.
    static constexpr auto kTimeLimit = std::chrono::seconds(1500);

    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer runtime's thread bookkeeping fails under the emulator once the software
        // rasterizer's threads run (the engine's windowed tests are left to the normal build for the same
        // reason); runs on the null driver start none.
        if (std::string(program_paths::kRunner).size() != 0 && std::string(renderer) == "gl")
            GTEST_SKIP() << "the program's runs that draw with GL run in the normal build only under the emulator";
#endif
        ASSERT_TRUE(folder.Ok());
        WriteProgramRunFolder(folder);
        if (std::string(renderer) == "gl") {
            const std::string problem = DrawingFilesProblem();
            ASSERT_TRUE(problem.empty()) << problem;
        }
    }

    // For a test that reads pixels back: its runs draw with GL rather than the null driver, which draws
    // nothing (false goes back to the null driver).
    void DrawWithGl(bool gl = true) { renderer = gl ? "gl" : "null"; }

    // Starts the program in the game folder, with the given words on its command line.
    pid_t Start(int frameLimit, const char* videoDriver = "offscreen", const std::vector<std::string>& arguments = {})
    {
        ExpectRendererClaimed();
        pid_t child = fork();
        if (child == 0) {
            EnterRun(frameLimit, videoDriver);
            std::vector<std::string> words{program_paths::kProgram};
            words.insert(words.end(), arguments.begin(), arguments.end());
            Exec(words);
        }
        return child;
    }

    // Runs the process entry with hooks in a forked child, in the game folder. The hooks drive the game frame
    // by frame, so each frame run advances it by one tick however busy the host is (a late frame would
    // otherwise run several ticks at once and a press would land on another game frame).
    pid_t StartWithHooks(int frameLimit, const GameHookTable& hooks)
    {
        ExpectRendererClaimed();
        pid_t child = fork();
        if (child == 0) {
            EnterRun(frameLimit, "offscreen");
            SetFramePacingLongestStep(1.0f / 60.0f);
            _exit(RunProgram(hooks) & 0xFF);
        }
        return child;
    }

    // Runs a program of the build through the host's runner, in the test's folder.
    pid_t StartTool(const std::vector<std::string>& arguments)
    {
        pid_t child = fork();
        if (child == 0) {
            if (chdir(folder.Path().c_str()) != 0)
                _exit(120);
            Exec(arguments);
        }
        return child;
    }

    // Puts the sample game's data set, as the build wrote it, into the game folder over the archives there.
    // Empty when it did, else what failed.
    std::string CopySampleDataSet()
    {
        std::error_code failed;
        std::filesystem::copy(program_paths::kSampleDataSet, folder.Path("game"),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing,
                              failed);
        if (failed)
            return std::string("the sample data set ") + program_paths::kSampleDataSet +
                   " could not be copied into the game folder: " + failed.message();
        return "";
    }

    // Waits until the running child has made the file (path in the test's folder); false when it ended
    // first (it is then reaped) or did not make it within the time limit (it is then killed).
    bool WaitForFile(pid_t child, const std::string& path)
    {
        if (child_waits::WaitForFile(child, folder.Path(path), kTimeLimit))
            return true;
        Kill(child);
        return false;
    }

    // The exit code, or -1000 when the child outlived the time limit (it is then killed).
    static int Wait(pid_t child, std::chrono::seconds limit = kTimeLimit)
    {
        int status = 0;
        if (!child_waits::WaitForExit(child, limit, &status)) {
            Kill(child);
            return -1000;
        }
        return WIFEXITED(status) ? int(int8_t(WEXITSTATUS(status))) : -2000 - WTERMSIG(status);
    }

    TempFolder folder;
    // The file of the test's folder that the next runs' error output goes to, and whether they get the
    // test's runtime folder (else $XDG_RUNTIME_DIR is unset).
    std::string errorFile = "errors.txt";
    bool withRuntimeFolder = true;
    // SDL's audio driver for the next runs: the silent dummy device unless a test asks for another.
    std::string audioDriver = "dummy";

private:
    const char* renderer = "null";

    // A run on GL keeps the software rasterizer's threads busy for minutes under the emulator, where a run on
    // the null driver keeps about one processor busy for seconds. ctest gives the tests that draw with GL
    // (program_gl_tests, tests/CMakeLists.txt) the processors of the rasterizer's threads and starts them
    // first, and tells every program test how many threads it has room for: 0 for runs on the null driver
    // alone. A GL run of a test given no room would crowd the processors of the tests beside it, so it fails
    // here until it is added to that list.
    void ExpectRendererClaimed()
    {
        const char* threads = std::getenv(kGlThreadsVariable);
        if (threads != nullptr && std::string(renderer) == "gl" && std::string(threads) == "0")
            ADD_FAILURE() << "this test draws with GL but ctest gave it no room for the rasterizer's threads: add it "
                             "to program_gl_tests in tests/CMakeLists.txt";
    }

    // A run draws with the built-in screen programs and the emulation's shader templates, which the
    // program reads from its own folder; a run that finds neither draws nothing and every pixel reads
    // back zero, which would pass for a drawing fault. Empty when both programs the runs start (this test
    // program, forked, and the game program) find all of them, else what is wrong.
    std::string DrawingFilesProblem()
    {
        const std::string own = OwnFolderFromGameFolder();
        if (own.empty())
            return "started in the game folder, this test program cannot see its own path and so not its "
                   "shader files (a user-mode emulator given a relative program path loses it once the "
                   "program changes folder): start the test program by its absolute path";
        std::vector<std::string> files;
        for (const char* name : ScreenPrograms::kVertexProgramNames)
            files.push_back(std::string("shaders/") + name + ".vs");
        for (const char* name : ScreenPrograms::kPixelProgramNames)
            files.push_back(std::string("shaders/") + name + ".ps");
        for (const char* pattern : kGxTemplatePatterns) {
            std::string name = pattern;
            name.replace(name.find("%s"), 2, kGxTemplateKind);
            files.push_back(name);
        }
        for (const std::filesystem::path& programFolder :
             {std::filesystem::path(own), std::filesystem::path(program_paths::kProgram).parent_path()})
            for (const std::string& file : files)
                if (!std::filesystem::exists(programFolder / file))
                    return "the program's file " + (programFolder / file).string() +
                        " is missing (the screen-program-files and shader-template-files targets make them)";
        return "";
    }

    // The folder of this test program as a forked run in the game folder finds it (through the process's
    // own link, as the program's start-up does); empty when that run cannot see its path.
    std::string OwnFolderFromGameFolder()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return "";
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            char path[PATH_MAX];
            const ssize_t n =
                chdir(folder.Path("game").c_str()) == 0 ? readlink("/proc/self/exe", path, sizeof path) : -1;
            _exit(n > 0 && write(ends[1], path, size_t(n)) == n ? 0 : 1);
        }
        close(ends[1]);
        std::string path;
        char buffer[256];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
            path.append(buffer, size_t(n));
        close(ends[0]);
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "";
        return std::filesystem::path(path).parent_path().string();
    }

    static void Kill(pid_t child)
    {
        int status = 0;
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }

    // In the child: the headless drivers, the test's audio driver, renderer and folders, the rasterizer's
    // threads that ctest gave room for, the frame limit and the game folder; the error output goes to the
    // error file of the test's folder.
    void EnterRun(int frameLimit, const char* videoDriver)
    {
        const int errors = open(folder.Path(errorFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errors < 0 || dup2(errors, STDERR_FILENO) < 0)
            _exit(122);
        EnterProgramRunFolder(folder, renderer, frameLimit, videoDriver);
        setenv("SDL_AUDIODRIVER", audioDriver.c_str(), 1);
        if (const char* threads = std::getenv(kGlThreadsVariable); threads != nullptr && std::string(threads) != "0")
            setenv("LP_NUM_THREADS", threads, 1);
        if (!withRuntimeFolder)
            unsetenv("XDG_RUNTIME_DIR");
    }

    // In the child: runs the program with its arguments through the host's runner; never returns.
    [[noreturn]] static void Exec(const std::vector<std::string>& arguments)
    {
        ExecThroughRunner(program_paths::kRunner, arguments);
    }
};
