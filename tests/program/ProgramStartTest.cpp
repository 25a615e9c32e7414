// The program as a user starts it, in a child process without a display: it opens its window, paces and
// presents frames, writes its settings on a first start and ends with exit code 0; a second start while
// one runs ends at once with -1.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Bootstrap.h"
#include "support/TempFolder.h"
#include "support/VfsWriter.h"

namespace {

// Frames are kept few: the program runs under a software rasterizer, here perhaps also an emulator.
constexpr int kFrames = 4;
constexpr auto kTimeLimit = std::chrono::seconds(240);

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer runtime's thread bookkeeping fails under the emulator once windows with graphics
        // contexts run (the engine's windowed tests are left to the normal build for the same reason).
        if (std::string(KVZ2_RUNNER).size() != 0)
            GTEST_SKIP() << "the windowed program runs in the normal build only under the emulator";
#endif
        ASSERT_TRUE(folder.Ok());
        VfsWriter data;
        data.AddFile("Global/Global.bin", "global");
        folder.Write("game/data.vfs", data.Build());
        VfsWriter world;
        world.AddFile("stage/s00.bin", "stage");
        folder.Write("game/world.vfs", world.Build());
        folder.Write("runtime/.keep", "");
    }

    // Starts the program in the game folder with the settings folder and runtime folder of the test.
    pid_t Start(int frameLimit, const char* videoDriver = "offscreen")
    {
        pid_t child = fork();
        if (child == 0) {
            setenv("SDL_VIDEODRIVER", videoDriver, 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("XDG_DATA_HOME", folder.Path("saved").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", folder.Path("runtime").c_str(), 1);
            setenv(kFrameLimitVariable, std::to_string(frameLimit).c_str(), 1);
            if (chdir(folder.Path("game").c_str()) != 0)
                _exit(120);
            std::vector<std::string> words;
            std::istringstream runner(KVZ2_RUNNER);
            for (std::string word; runner >> word;)
                words.push_back(word);
            words.push_back(KVZ2_PROGRAM);
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(121);
        }
        return child;
    }

    // The exit code, or -1000 when the program outlived the time limit (it is then killed).
    static int Wait(pid_t child)
    {
        const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return -1000;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? int(int8_t(WEXITSTATUS(status))) : -2000 - WTERMSIG(status);
    }

    TempFolder folder;
};

TEST_F(ProgramStart, RunsItsFramesWritesTheSettingsAndEndsWithZero)
{
    EXPECT_EQ(Wait(Start(kFrames)), 0);
    const std::string settings = folder.Read("saved/KVZ2/kvz2.ini");
    EXPECT_EQ(settings.rfind("[Version]\r\nVersion=12\r\n", 0), 0u) << settings;
    EXPECT_NE(settings.find("WindowSize=1280,960"), std::string::npos) << settings;
    EXPECT_FALSE(folder.Exists("saved/ZQ_Application")) << "no crash dump";
}

TEST_F(ProgramStart, AGraphicsDeviceThatCannotStartEndsTheStartUpWithOne)
{
    EXPECT_EQ(Wait(Start(kFrames, "no-such-video-driver")), 1);
    EXPECT_FALSE(folder.Exists("saved/KVZ2/kvz2.ini")) << "the application never started";
}

TEST_F(ProgramStart, SecondStartWhileOneRunsEndsWithMinusOne)
{
    pid_t first = Start(1 << 30);
    // The first holds the instance lock once its window exists.
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    while (!folder.Exists("runtime/ZQ_Application.lock") || !folder.Exists("runtime/ZQ_Application.sock")) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        int status = 0;
        ASSERT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first instance ended early";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(Wait(Start(kFrames)), -1);
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
}

} // namespace
