/*
 * Starts a host program with fork and exec, and lets callers wait for its end and read its exit
 * code. CreateProcessA splits the command line, settles the program's path, forks, and learns
 * through a pipe whether exec worked. The ProcessObject behind the returned handles is shared with
 * a detached thread in Reaper, which waits for the child, stores its code and wakes the waiters.
 * That state changes under the dispatcher lock, which GetExitCodeProcess takes to read it.
 * FormatMessageA stands apart and turns error codes into text.
 */
#include "platform/win32/Process.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/win32/HostPath.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Waitable.h"

namespace {

class ProcessObject : public win32::Waitable {
public:
    ProcessObject() : Waitable(Kind::Process) {}

    bool IsSignalled() const override { return finished; }

    // Set before the reaper starts and not changed afterwards, so Reaper reads it without the
    // lock.
    pid_t pid = 0;
    bool finished = false; // under the dispatcher lock
    DWORD exitCode = STILL_ACTIVE;
};

// Waits for the child on a thread of its own and signals the object; holds one reference meanwhile.
void* Reaper(void* parameter)
{
    auto* self = static_cast<ProcessObject*>(parameter);
    int status = 0;
    pid_t result;
    do {
        result = waitpid(self->pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    DWORD code = 0;
    if (result == self->pid) {
        // A program that returns 3 gives 3; one ended by signal 9 gives 128 + 9 = 137.
        if (WIFEXITED(status))
            code = DWORD(WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            code = 128 + DWORD(WTERMSIG(status));
    }
    // Taken only after the wait, so the lock is not held while the child runs. Code and flag
    // change under one hold, so nobody sees a finished process that is still STILL_ACTIVE. The
    // release comes last because it may destroy the object.
    win32::DispatcherGuard guard;
    self->exitCode = code;
    self->finished = true;
    self->WakeWaiters();
    win32::ReleaseLocked(self);
    return nullptr;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Serves for the child's directory as well as for its program.
std::string HostProgramPath(const std::string& name)
{
    std::u16string wide = WideFromHostUtf8(name);
    return HostPathFor(wide.c_str());
}

// Reads all of n bytes unless the pipe ends first; the count read.
size_t ReadFully(int fd, void* buffer, size_t n)
{
    // An early end of the pipe gives a short count, not an error; CreateProcessA takes that as a
    // successful exec.
    size_t done = 0;
    while (done < n) {
        ssize_t got = read(fd, static_cast<char*>(buffer) + done, n - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += size_t(got);
    }
    return done;
}

} // namespace

// Null or blank text gives an empty list; any other text gives at least the program's name.
std::vector<std::string> SplitCommandLine(const char* commandLine)
{
    std::vector<std::string> arguments;
    if (commandLine == nullptr)
        return arguments;
    const char* p = commandLine;
    while (IsBlank(*p))
        ++p;
    if (*p == 0)
        return arguments;

    // The program's name: quotes group, nothing escapes.
    std::string name;
    bool quoted = false;
    // Blanks inside quotes belong to the name: "C:\My Tools\a.exe" x gives C:\My Tools\a.exe and
    // leaves x for the loop below. A quote that is never closed runs to the end of the text.
    for (; *p != 0 && (quoted || !IsBlank(*p)); ++p) {
        if (*p == '"')
            quoted = !quoted;
        else
            name += *p;
    }
    arguments.push_back(name);

    for (;;) {
        while (IsBlank(*p))
            ++p;
        if (*p == 0)
            return arguments;
        // Started at the first character that is not blank and stored whatever it ends up holding,
        // so a bare pair of quotes gives an empty argument.
        std::string argument;
        quoted = false;
        while (*p != 0 && (quoted || !IsBlank(*p))) {
            if (*p == '\\') {
                size_t slashes = 0;
                while (*p == '\\') {
                    ++slashes;
                    ++p;
                }
                // Three backslashes and a quote give one backslash and a literal quote. After an
                // even count the quote is left in place, and the next pass treats it as the start
                // or end of a run.
                if (*p == '"') {
                    argument.append(slashes / 2, '\\');
                    if (slashes % 2 == 1) {
                        argument += '"';
                        ++p;
                    }
                } else {
                    argument.append(slashes, '\\');
                }
                continue;
            }
            if (*p == '"') {
                // Inside a run "a""b" gives a"b, and the run goes on after the doubled quote.
                if (quoted && p[1] == '"') {
                    argument += '"';
                    p += 2;
                    continue;
                }
                quoted = !quoted;
                ++p;
                continue;
            }
            argument += *p++;
        }
        arguments.push_back(argument);
    }
}

BOOL CreateProcessA(const char* applicationName, char* commandLine, SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*,
                    BOOL, DWORD creationFlags, LPVOID environment, const char* currentDirectory,
                    STARTUPINFOA* startupInfo, PROCESS_INFORMATION* processInformation)
{
    std::vector<std::string> arguments = SplitCommandLine(commandLine);
    bool named = applicationName != nullptr && applicationName[0] != 0;
    // Past this check arguments[0] exists whenever no application name was given, which the choice
    // of the program below relies on.
    if ((!named && arguments.empty()) || creationFlags != 0 || environment != nullptr || startupInfo == nullptr
        || processInformation == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // With no command line the program still receives its own name as its first argument.
    if (arguments.empty())
        arguments.push_back(applicationName);
    std::string program = HostProgramPath(named ? applicationName : arguments[0]);
    std::string directory;
    if (currentDirectory != nullptr && currentDirectory[0] != 0)
        directory = HostProgramPath(currentDirectory);
    // A relative program is looked for from the current directory (never on the search path), before the
    // child moves to its own directory.
    if (program.empty() || program[0] != '/') {
        char here[4096];
        if (getcwd(here, sizeof(here)) == nullptr) {
            SetLastError(Win32ErrorFromErrno(errno));
            return FALSE;
        }
        program = std::string(here) + "/" + program;
    }

    // Everything the child touches is made before the fork: between fork and exec only async-signal-safe
    // calls are allowed.
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, so that list must not change from here on.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int report[2];
    // Close-on-exec makes a successful exec end the pipe. Setting it as the pipe is made also
    // keeps a fork on another thread from carrying the write end into a different program, which
    // would keep the read below waiting.
    if (pipe2(report, O_CLOEXEC) != 0) {
        SetLastError(Win32ErrorFromErrno(errno));
        return FALSE;
    }
    // Made before the fork, so that running out of memory leaves no child behind.
    auto* object = new (std::nothrow) ProcessObject();
    if (object == nullptr) {
        close(report[0]);
        close(report[1]);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }

    pid_t pid = fork();
    if (pid == 0) {
        // A new program starts with no signal blocked, whatever the calling thread holds back.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        int error = 0;
        // A directory that cannot be entered is reported through the pipe just like a failed exec.
        if (!directory.empty() && chdir(directory.c_str()) != 0)
            error = errno;
        if (error == 0) {
            execv(program.c_str(), argv.data());
            error = errno;
        }
        ssize_t ignored = write(report[1], &error, sizeof(error));
        (void)ignored;
        // Unlike exit, this runs none of the parent's exit handlers and flushes none of its
        // buffered output a second time.
        _exit(127);
    }
    // The parent's copy of the write end must go first, or the read below would never see the pipe
    // end.
    close(report[1]);
    if (pid < 0) {
        // Saved first, because close may change errno.
        int error = errno;
        close(report[0]);
        delete object;
        SetLastError(Win32ErrorFromErrno(error));
        return FALSE;
    }
    // The report pipe closes on a successful exec; a failed one writes its errno first.
    int childError = 0;
    size_t got = ReadFully(report[0], &childError, sizeof(childError));
    close(report[0]);
    // A whole errno means that the child never became the program. It is waited for here so that
    // it does not stay a zombie, and the object can be deleted directly because no handle to it
    // exists yet.
    if (got == sizeof(childError)) {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        delete object;
        SetLastError(childError == ENOEXEC ? ERROR_BAD_EXE_FORMAT : Win32ErrorFromErrno(childError));
        return FALSE;
    }

    object->pid = pid;
    // Two handles and the reaper each hold a reference.
    HANDLE process = win32::OpenWaitableHandle(object);
    HANDLE thread = win32::OpenWaitableHandle(object);
    {
        // The reaper's reference is counted before its thread starts, since a program that ends at
        // once lets Reaper release it immediately.
        win32::DispatcherGuard guard;
        ++object->references;
    }
    pthread_t reaper;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Nobody joins the thread, so it is detached and frees its own resources when it ends.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    int created = pthread_create(&reaper, &attributes, Reaper, object);
    pthread_attr_destroy(&attributes);
    if (created != 0) {
        // Without a reaper nobody could see the end; wait for it here rather than hand out a handle that
        // never signals.
        Reaper(object);
    }

    processInformation->hProcess = process;
    processInformation->hThread = thread;
    processInformation->dwProcessId = DWORD(pid);
    processInformation->dwThreadId = DWORD(pid);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode)
{
    // Held over both the lookup and the read, so Reaper cannot change the code in between. The
    // kind check is what makes the cast below valid.
    win32::DispatcherGuard guard;
    win32::Waitable* object = win32::WaitableFromHandleLocked(process);
    if (object == nullptr || object->kind != win32::Waitable::Kind::Process || exitCode == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = static_cast<ProcessObject*>(object)->exitCode;
    return TRUE;
}

DWORD FormatMessageA(DWORD flags, const void*, DWORD messageId, DWORD, char* buffer, DWORD size, va_list*)
{
    struct Text {
        DWORD code;
        const char* text;
    };
    static const Text kTexts[] = {
        {ERROR_SUCCESS, "The operation completed successfully."},
        {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
        {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
        {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
        {ERROR_ACCESS_DENIED, "Access is denied."},
        {ERROR_INVALID_HANDLE, "The handle is invalid."},
        {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
        {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
        {ERROR_BAD_EXE_FORMAT, "The program is not a valid application."},
    };
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (const Text& entry : kTexts) {
        if (entry.code != messageId)
            continue;
        int written = snprintf(buffer, size, "%s\r\n", entry.text);
        // snprintf does not count the terminator, so a result equal to size means that the text
        // was cut. "Access is denied." with CR LF has 19 characters and needs a size of 20.
        if (written < 0 || DWORD(written) >= size) {
            if (size != 0)
                buffer[0] = 0;
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        return DWORD(written);
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}
