#include "platform/win32/ExceptionGuard.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KVZ_NO_ADDRESS_CHECKS __attribute__((no_sanitize_address))
#else
#define KVZ_NO_ADDRESS_CHECKS
#endif

namespace {

constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};
constexpr size_t kAlternateStackBytes = 64 * 1024;

struct GuardFrame {
    sigjmp_buf jump;
    PEXCEPTION_FILTER filter;
    LPVOID filterContext;
    GuardFrame* outer;
};

thread_local GuardFrame* innermostFrame = nullptr;

std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> unhandledFilter{nullptr};

struct sigaction previousActions[NSIG];

// The thread's alternate signal stack, made on its first guarded call when it had none.
struct AlternateStack {
    void* memory = nullptr;

    void Ensure()
    {
        stack_t current;
        if (memory || sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE))
            return;
        memory = malloc(kAlternateStackBytes);
        if (memory == nullptr)
            return;
        stack_t stack{};
        stack.ss_sp = memory;
        stack.ss_size = kAlternateStackBytes;
        if (sigaltstack(&stack, nullptr) != 0) {
            free(memory);
            memory = nullptr;
        }
    }

    ~AlternateStack()
    {
        if (memory == nullptr)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        free(memory);
    }
};

thread_local AlternateStack alternateStack;

// The address sanitizer marks the guard zones of each frame on the signal stack and clears them when the
// frame returns; a handler left by a jump never returns, so the marks are cleared by hand.
#if defined(__SANITIZE_ADDRESS__)
// The stack's own description is read into thread storage by the bare system call: a local on the
// marked stack, or the checked library entry, would trip over the very marks being cleared.
thread_local stack_t signalStack;
#endif

KVZ_NO_ADDRESS_CHECKS void ClearSignalStackMarks()
{
#if defined(__SANITIZE_ADDRESS__)
    if (syscall(SYS_sigaltstack, nullptr, &signalStack) == 0 && !(signalStack.ss_flags & SS_DISABLE))
        ASAN_UNPOISON_MEMORY_REGION(signalStack.ss_sp, signalStack.ss_size);
#endif
}

DWORD ExceptionCodeOf(int signal, int code)
{
    switch (signal) {
    case SIGSEGV:
        return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        return EXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
        return code == ILL_PRVOPC ? EXCEPTION_PRIV_INSTRUCTION : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGTRAP:
        return EXCEPTION_BREAKPOINT;
    default:
        switch (code) {
        case FPE_INTOVF:
            return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV:
            return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF:
            return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND:
            return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES:
            return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTINV:
            return EXCEPTION_FLT_INVALID_OPERATION;
        default:
            return EXCEPTION_INT_DIVIDE_BY_ZERO;
        }
    }
}

// Hands the signal to whatever handled it before the guards were installed.
void PassOn(int signal, siginfo_t* info, void* context)
{
    const struct sigaction& previous = previousActions[signal];
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    // The default course: a fault repeats when the instruction runs again and now ends the process; a
    // signal sent by a call is sent again, to be delivered once this handler returns.
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    // A breakpoint does not repeat: the trap leaves the instruction pointer past it.
    if (info->si_code <= 0 || signal == SIGTRAP)
        raise(signal);
}

void DispatchToGuards(int signal, siginfo_t* info, void* context)
{
    EXCEPTION_RECORD record{};
    record.ExceptionCode = ExceptionCodeOf(signal, info->si_code);
#if defined(__i386__)
    const auto* machine = &static_cast<ucontext_t*>(context)->uc_mcontext;
    record.ExceptionAddress = reinterpret_cast<LPVOID>(machine->gregs[REG_EIP]);
    bool write = (machine->gregs[REG_ERR] & 2) != 0;
#else
    record.ExceptionAddress = info->si_addr;
    bool write = false;
#endif
    // A sent signal's information holds the sender where a fault's holds the address touched.
    if (info->si_code <= 0) {
        record.ExceptionFlags = kExceptionSentByProcess;
        record.NumberParameters = 1;
        record.ExceptionInformation[0] = uintptr_t(info->si_pid);
    } else if (signal == SIGSEGV || signal == SIGBUS) {
        record.NumberParameters = 2;
        record.ExceptionInformation[0] = write ? 1 : 0;
        record.ExceptionInformation[1] = reinterpret_cast<uintptr_t>(info->si_addr);
    }
    EXCEPTION_POINTERS pointers{&record, static_cast<CONTEXT*>(context)};

    for (GuardFrame* frame = innermostFrame; frame; frame = frame->outer) {
        LONG verdict = frame->filter ? frame->filter(&pointers, frame->filterContext) : EXCEPTION_CONTINUE_SEARCH;
        if (verdict == EXCEPTION_CONTINUE_EXECUTION)
            return;
        if (verdict == EXCEPTION_EXECUTE_HANDLER) {
            innermostFrame = frame->outer;
            ClearSignalStackMarks();
            siglongjmp(frame->jump, 1);
        }
    }
    if (LPTOP_LEVEL_EXCEPTION_FILTER filter = unhandledFilter.load()) {
        LONG verdict = filter(&pointers);
        if (verdict == EXCEPTION_CONTINUE_EXECUTION)
            return;
        if (verdict == EXCEPTION_EXECUTE_HANDLER)
            _exit(int(record.ExceptionCode));
    }
    PassOn(signal, info, context);
}

// Not checked itself, so that it can clear stale marks before any checked frame is built on the stack.
// The signal frame need not keep the 16-byte stack alignment that compiled code assumes (the sanitizer's
// frame layout relies on it), so the handler realigns the stack for everything it calls.
KVZ_NO_ADDRESS_CHECKS __attribute__((force_align_arg_pointer)) void OnSignal(int signal, siginfo_t* info,
                                                                            void* context)
{
    ClearSignalStackMarks();
    DispatchToGuards(signal, info, context);
}

void InstallHandlers()
{
    struct sigaction action{};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kGuardedSignals)
        sigaction(signal, &action, &previousActions[signal]);
}

void PrepareThread()
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    alternateStack.Ensure();
}

} // namespace

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter)
{
    // Removing needs neither the handlers nor a stack (whose making allocates), so a filter can remove
    // itself from inside a fault.
    if (filter != nullptr)
        PrepareThread();
    return unhandledFilter.exchange(filter);
}

DWORD CallWithExceptionFilter(PGUARDED_BODY body, LPVOID argument, PEXCEPTION_FILTER filter,
                              LPVOID filterContext, DWORD handledResult)
{
    PrepareThread();

    GuardFrame frame;
    frame.filter = filter;
    frame.filterContext = filterContext;
    frame.outer = innermostFrame;
    if (sigsetjmp(frame.jump, 1) != 0)
        return handledResult; // the handler has already unlinked the frame
    innermostFrame = &frame;
    DWORD result = body(argument);
    innermostFrame = frame.outer;
    return result;
}
