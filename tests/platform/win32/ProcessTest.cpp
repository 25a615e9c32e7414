/*
 * Starts real shell scripts through the Windows process calls and checks what reaches them and
 * what comes back. The fixture makes a temporary folder current, so relative program names and
 * files written by a script resolve there. Tests write a script, start it, wait on the process
 * handle and only then read its exit code or output file. Command-line splitting and system error
 * messages are checked directly, without a process.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/win32/KernelHandle.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Process.h"
#include "platform/win32/Wait.h"
#include "support/TempFolder.h"

namespace {

// Runs each test in a temporary current directory holding the programs it writes.
class ProcessTest : public testing::Test {
protected:
    // The old directory is saved before the change because TearDown has to return to it, which
    // happens before the temp member is destroyed.
    void SetUp() override
    {
        ASSERT_TRUE(temp.Ok());
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
        previous = buffer;
        ASSERT_EQ(chdir(temp.Path().c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(chdir(previous.c_str()), 0); }

    // The explicit chmod gives exactly the requested mode whatever the umask; 0644 yields a file
    // that exists but cannot be executed.
    void WriteScript(const std::string& name, const std::string& body, mode_t mode = 0755)
    {
        temp.Write(name, "#!/bin/sh\n" + body);
        chmod(temp.Path(name).c_str(), mode);
    }

    // Starts name with commandLine; the process information on success.
    bool Start(const char* name, const std::string& commandLine, PROCESS_INFORMATION& process,
               const char* directory = nullptr)
    {
        // CreateProcessA takes a writable, null-terminated command line, so the text is copied and
        // the terminator added by hand.
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back(0);
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        // Cleared first, so after a failed start a caller can expect null handles.
        process = {};
        return CreateProcessA(name, line.data(), nullptr, nullptr, FALSE, 0, nullptr, directory, &startup, &process)
            != FALSE;
    }

    TempFolder temp;
    std::string previous;
};

TEST(CommandLine, SplitsByTheWindowsRules)
{
    struct Case {
        const char* line;
        std::vector<std::string> arguments;
    };
    // Backslashes are special only before a quote, where each pair gives one and an odd one left
    // over makes the quote literal. In the doubled-quote case, the closing three quotes give one
    // literal quote and then end the run.
    const Case cases[] = {
        {"tool.exe en", {"tool.exe", "en"}},
        {"  tool.exe \t a   b  ", {"tool.exe", "a", "b"}},
        {"\"C:\\Program Files\\tool.exe\" x", {"C:\\Program Files\\tool.exe", "x"}},
        {"t \"two words\" a\"b c\"d", {"t", "two words", "ab cd"}},
        {"t a\\\\b \\\\\\\"q", {"t", "a\\\\b", "\\\"q"}},  // plain backslashes; 3 before a quote: \ and "
        {"t \\\\\"x y\"", {"t", "\\x y"}},                  // 2 before a quote: \ and a quoted run
        {"t \"say \"\"hi\"\"\"", {"t", "say \"hi\""}},      // doubled quotes inside a run
        {"t \"\"", {"t", ""}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST_F(ProcessTest, RunsTheProgramWithItsArgumentsAndReportsTheExitCode)
{
    // The script records its arguments first, then polls for a file named go, so the test decides
    // when it exits and can look at it while it surely still runs.
    WriteScript("Tool.exe",
                "printf '%s\\n' \"$0\" \"$@\" > args.txt\nwhile [ ! -f go ]; do sleep 0.02; done\nexit 7\n");
    PROCESS_INFORMATION process;
    ASSERT_TRUE(Start("Tool.exe", "Tool.exe ja \"two words\" $HOME;x", process));
    EXPECT_NE(process.dwProcessId, 0u);

    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), WAIT_TIMEOUT);
    temp.Write("go", "");
    EXPECT_EQ(WaitForSingleObject(process.hProcess, INFINITE), WAIT_OBJECT_0);
    // The thread handle becomes signalled with the process too, so code that waits on either one
    // wakes.
    EXPECT_EQ(WaitForSingleObject(process.hThread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(process.hProcess));
    EXPECT_TRUE(CloseHandle(process.hThread));
    EXPECT_FALSE(GetExitCodeProcess(process.hProcess, &code));

    // No shell came between: the text reaches the program as written, nothing expanded or split.
    EXPECT_EQ(temp.Read("args.txt"), temp.Path("Tool.exe") + "\nja\ntwo words\n$HOME;x\n");
}

TEST_F(ProcessTest, ProgramStartsWithNoSignalBlockedWhateverTheCallerHolds)
{
    // A blocked mask passes on to a new program. If SIGTERM stayed blocked, the signal would
    // remain pending and the script would reach exit 0.
    WriteScript("Tool.exe", "kill -TERM $$\nexit 0\n");
    sigset_t terminate, previousMask;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &terminate, &previousMask), 0);
    PROCESS_INFORMATION process;
    const bool started = Start("Tool.exe", "Tool.exe", process);
    // Restored before the assertion, so a failed start cannot leave SIGTERM blocked for later
    // tests.
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(code, 128u + SIGTERM) << "the tool ended by the signal it sent itself";
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}

TEST_F(ProcessTest, FindsTheProgramWithoutRegardToCaseAndRunsInTheGivenDirectory)
{
    WriteScript("bin/Tool.exe", "pwd > \"$1\"\n");
    std::string out = temp.Path("where.txt");
    PROCESS_INFORMATION process;
    // The name is looked up from the caller's current directory, not from the bin folder the
    // program runs in. The first word of the command line, "tool", does not choose the program.
    ASSERT_TRUE(Start("BIN\\tool.EXE", "tool " + out, process, temp.Path("bin").c_str()));
    EXPECT_EQ(WaitForSingleObject(process.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 99;
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    EXPECT_EQ(temp.Read("where.txt"), temp.Path("bin") + "\n");
}

TEST_F(ProcessTest, ProgramsThatCannotStartFailWithTheirReason)
{
    WriteScript("NotExecutable.exe", "exit 0\n", 0644);
    struct Case {
        const char* name;
        const char* line;
        DWORD error;
    };
    const Case cases[] = {
        {"Missing.exe", "Missing.exe en", ERROR_FILE_NOT_FOUND},
        {"NotExecutable.exe", "NotExecutable.exe", ERROR_ACCESS_DENIED},
        {nullptr, "", ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an error left by the previous one cannot satisfy the check.
        SetLastError(0);
        PROCESS_INFORMATION process;
        EXPECT_FALSE(Start(c.name, c.line, process)) << c.line;
        EXPECT_EQ(GetLastError(), c.error) << c.line;
        EXPECT_EQ(process.hProcess, nullptr);
    }
    char message[128];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, message, sizeof(message),
                             nullptr);
    EXPECT_EQ(std::string(message, n), "The system cannot find the file specified.\r\n");
    // Eight bytes cannot hold the message, and the call then reports 0 characters instead of a
    // shortened text.
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, message, 8, nullptr), 0u);
}

} // namespace
