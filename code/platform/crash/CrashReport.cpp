/*
 * Writes a crash to a file descriptor as lines of text, using means that work inside a fault
 * handler. Each line is put together in a Line on the stack and sent with write, without stdio or
 * the heap. WriteCrashReport goes from the comment through the exception and the registers to the
 * frames, and gives up at the first Line that cannot be written. PrepareCrashReports has to run
 * earlier, in normal operation, because the first backtrace call does set-up work that a handler
 * should not do.
 */
#include "platform/crash/CrashReport.h"

#include <execinfo.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr int kMaxFrames = 128;

// A line being built on the stack; text that does not fit is cut, never overrun.
class Line {
public:
    Line& Text(const char* text)
    {
        // Stops at 255 characters, so that the newline WriteTo adds still has a byte.
        while (*text && length < sizeof buffer - 1)
            buffer[length++] = *text++;
        return *this;
    }

    // Prints exactly the given number of digits, highest first and padded with zeros: 0x1A with 4
    // digits gives "0x001a". digits must not exceed two per byte of uintptr_t, the size of the
    // local array.
    Line& Hex(uintptr_t value, int digits)
    {
        char digitsText[2 + 2 * sizeof(uintptr_t) + 1] = "0x";
        for (int i = 0; i < digits; ++i)
            digitsText[2 + i] = "0123456789abcdef"[(value >> (4 * (digits - 1 - i))) & 0xF];
        digitsText[2 + digits] = 0;
        return Text(digitsText);
    }

    Line& Decimal(long value)
    {
        char digits[24];
        int n = 0;
        // Negating in unsigned arithmetic gives the right magnitude even for the smallest long,
        // whose signed negation would overflow.
        unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        // The body runs at least once, so 0 prints as "0". Digits come out lowest first, 42 as '2'
        // then '4', and are reversed below.
        do {
            digits[n++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            Text("-");
        char text[24];
        for (int i = 0; i < n; ++i)
            text[i] = digits[n - 1 - i];
        text[n] = 0;
        return Text(text);
    }

    // Call it once per Line, because it adds the newline to the buffer itself.
    bool WriteTo(int fd)
    {
        buffer[length++] = '\n';
        size_t done = 0;
        while (done < length) {
            // write may take only part of the line or be interrupted by a signal, so the loop
            // carries on from what was accepted. A result of 0 counts as failure, since retrying
            // it could loop forever.
            ssize_t n = write(fd, buffer + done, length - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }

private:
    char buffer[256];
    size_t length = 0;
};

// Keep the cases in step with SignalOfExceptionCode: a code listed only here would be reported
// with signal 0, "none".
const char* ExceptionName(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
        return "access violation";
    case EXCEPTION_IN_PAGE_ERROR:
        return "in-page error";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION:
        return "privileged instruction";
    case EXCEPTION_BREAKPOINT:
        return "breakpoint";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "integer divide by zero";
    case EXCEPTION_INT_OVERFLOW:
        return "integer overflow";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
        return "floating-point exception";
    default:
        return "unknown exception";
    }
}

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGTRAP:
        return "SIGTRAP";
    default:
        return "none";
    }
}

// False means only that a write failed; a missing context record is no failure, and the report
// goes on without registers.
bool WriteRegisters(int fd, const EXCEPTION_POINTERS* exception)
{
#if defined(__i386__)
    if (exception->ContextRecord == nullptr)
        return true;
    // ContextRecord is read as the ucontext_t a signal handler receives, so whoever fills the
    // exception must store that pointer there and not a record in the Windows layout.
    const auto* context = reinterpret_cast<const ucontext_t*>(exception->ContextRecord);
    const greg_t* r = context->uc_mcontext.gregs;
    struct Named {
        const char* name;
        int index;
    };
    static constexpr Named kRows[3][4] = {
        {{"eax", REG_EAX}, {"ebx", REG_EBX}, {"ecx", REG_ECX}, {"edx", REG_EDX}},
        {{"esi", REG_ESI}, {"edi", REG_EDI}, {"ebp", REG_EBP}, {"esp", REG_ESP}},
        {{"eip", REG_EIP}, {"eflags", REG_EFL}, {"cs", REG_CS}, {"ss", REG_SS}},
    };
    if (!Line().Text("registers:").WriteTo(fd))
        return false;
    for (const auto& row : kRows) {
        Line line;
        line.Text(" ");
        for (const Named& named : row)
            line.Text(" ").Text(named.name).Text("=").Hex(uint32_t(r[named.index]), 8);
        if (!line.WriteTo(fd))
            return false;
    }
    return true;
#else
    return Line().Text("registers: not recorded on this processor").WriteTo(fd);
#endif
}

} // namespace

void PrepareCrashReports()
{
    void* frames[2];
    // Only the call matters and its result is dropped. In glibc the first backtrace may load the
    // unwinder library, which allocates memory.
    backtrace(frames, 2);
}

int SignalOfExceptionCode(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
        return SIGSEGV;
    case EXCEPTION_IN_PAGE_ERROR:
        return SIGBUS;
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
        return SIGILL;
    case EXCEPTION_BREAKPOINT:
        return SIGTRAP;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    // SIGFPE covers integer faults as well as floating-point ones, as it does in POSIX.
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
        return SIGFPE;
    default:
        return 0;
    }
}

bool WriteCrashReport(int fd, const EXCEPTION_POINTERS* exception, const char* comment)
{
    // An empty comment is treated like none, so it leaves no blank line at the top.
    if (comment && comment[0] && !Line().Text(comment).WriteTo(fd))
        return false;
    const EXCEPTION_RECORD* record = exception ? exception->ExceptionRecord : nullptr;
    if (record) {
        int signal = SignalOfExceptionCode(record->ExceptionCode);
        // The chained conditions run from left to right, which fixes the order of the lines and
        // skips the rest after a failed write.
        if (!Line().Text("exception: ").Hex(record->ExceptionCode, 8).Text(" ").Text(ExceptionName(record->ExceptionCode)).WriteTo(fd) ||
            !Line().Text("signal: ").Decimal(signal).Text(" ").Text(SignalName(signal)).WriteTo(fd) ||
            !Line().Text("address: ").Hex(uintptr_t(record->ExceptionAddress), 2 * sizeof(uintptr_t)).WriteTo(fd))
            return false;
        // This flag has to be tested first because it changes the meaning of
        // ExceptionInformation[0]: here it is a process number, below it tells writing from
        // reading.
        if (record->ExceptionFlags & kExceptionSentByProcess) {
            if (!Line().Text("sent by process ").Decimal(long(record->ExceptionInformation[0])).WriteTo(fd))
                return false;
        } else if (record->NumberParameters >= 2) {
            // The second parameter is the memory address the instruction touched, while the
            // address line above gives ExceptionAddress, the one looked for among the frames.
            Line access;
            access.Text(record->ExceptionInformation[0] ? "writing " : "reading ")
                .Hex(record->ExceptionInformation[1], 2 * sizeof(uintptr_t));
            if (!access.WriteTo(fd))
                return false;
        }
        if (!WriteRegisters(fd, exception))
            return false;
    }

    // The walk starts in this function; the frames up to the fault (the handler's own and the signal
    // return) are left out when the faulting instruction is among them.
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    int first = 0;
    if (record) {
        for (int i = 0; i < count; ++i) {
            // Ordinary frames hold return addresses, but the frame a signal interrupted holds the
            // faulting instruction itself, so an exact match finds it. A match at index 4 of 20
            // leaves 16 frames to print; with no match first stays 0 and the whole list is
            // printed.
            if (frames[i] == record->ExceptionAddress) {
                first = i;
                break;
            }
        }
    }
    if (!Line().Text("frames:").WriteTo(fd))
        return false;
    // The _fd form writes straight to the descriptor, whereas backtrace_symbols would return its
    // strings in memory from malloc.
    backtrace_symbols_fd(frames + first, count - first, fd);
    return true;
}
