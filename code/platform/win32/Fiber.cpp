#include "platform/win32/Fiber.h"

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define KVZ_FIBER_ANNOTATE 1
#endif

namespace {

constexpr size_t kDefaultFiberStack = 64 * 1024;
constexpr size_t kLeastFiberStack = 16 * 1024;

struct FiberRecord {
    ucontext_t context;
    LPVOID parameter = nullptr;
    LPFIBER_START_ROUTINE start = nullptr;
    void* stack = nullptr; // null for a converted thread
    size_t stackBytes = 0;
};

thread_local FiberRecord* currentFiber = nullptr;
thread_local FiberRecord* threadFiber = nullptr;

// The address sanitizer keeps its own idea of which stack runs; it is told of every switch.
#if defined(KVZ_FIBER_ANNOTATE)
thread_local void* switchFakeStack = nullptr;
void BeforeSwitch(FiberRecord* to)
{
    const void* bottom = to->stack;
    size_t size = to->stackBytes;
    if (bottom == nullptr) {
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        void* address;
        pthread_attr_getstack(&attributes, &address, &size);
        pthread_attr_destroy(&attributes);
        bottom = address;
    }
    __sanitizer_start_switch_fiber(&switchFakeStack, bottom, size);
}
void AfterSwitch()
{
    __sanitizer_finish_switch_fiber(switchFakeStack, nullptr, nullptr);
}
#else
void BeforeSwitch(FiberRecord*) {}
void AfterSwitch() {}
#endif

void FiberMain(uintptr_t address)
{
    AfterSwitch();
    auto* fiber = reinterpret_cast<FiberRecord*>(address);
    fiber->start(fiber->parameter);
    fprintf(stderr, "a fiber's start routine returned\n");
    abort();
}

} // namespace

LPVOID ConvertThreadToFiber(LPVOID parameter)
{
    if (threadFiber)
        return nullptr;
    auto* fiber = new (std::nothrow) FiberRecord();
    if (fiber == nullptr)
        return nullptr;
    fiber->parameter = parameter;
    threadFiber = fiber;
    currentFiber = fiber;
    return fiber;
}

BOOL ConvertFiberToThread()
{
    if (threadFiber == nullptr || currentFiber != threadFiber)
        return FALSE;
    delete threadFiber;
    threadFiber = nullptr;
    currentFiber = nullptr;
    return TRUE;
}

LPVOID CreateFiber(size_t stackSize, LPFIBER_START_ROUTINE startAddress, LPVOID parameter)
{
    if (startAddress == nullptr)
        return nullptr;
    size_t page = size_t(sysconf(_SC_PAGESIZE));
    size_t bytes = stackSize == 0 ? kDefaultFiberStack : stackSize < kLeastFiberStack ? kLeastFiberStack : stackSize;
    bytes = (bytes + page - 1) / page * page;
    auto* fiber = new (std::nothrow) FiberRecord();
    if (fiber == nullptr)
        return nullptr;
    // One guard page below the stack turns an overflow into a fault instead of silent damage.
    void* mapping = mmap(nullptr, bytes + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        delete fiber;
        return nullptr;
    }
    mprotect(mapping, page, PROT_NONE);
    fiber->stack = static_cast<char*>(mapping) + page;
    fiber->stackBytes = bytes;
    fiber->start = startAddress;
    fiber->parameter = parameter;
    getcontext(&fiber->context);
    fiber->context.uc_stack.ss_sp = fiber->stack;
    fiber->context.uc_stack.ss_size = bytes;
    fiber->context.uc_link = nullptr;
    static_assert(sizeof(uintptr_t) == sizeof(int), "the fiber's address passes as one argument");
    makecontext(&fiber->context, reinterpret_cast<void (*)()>(FiberMain), 1, reinterpret_cast<uintptr_t>(fiber));
    return fiber;
}

void DeleteFiber(LPVOID handle)
{
    auto* fiber = static_cast<FiberRecord*>(handle);
    if (fiber == nullptr || fiber == currentFiber)
        return;
    if (fiber == threadFiber)
        threadFiber = nullptr;
    if (fiber->stack) {
        size_t page = size_t(sysconf(_SC_PAGESIZE));
        munmap(static_cast<char*>(fiber->stack) - page, fiber->stackBytes + page);
    }
    delete fiber;
}

void SwitchToFiber(LPVOID handle)
{
    auto* to = static_cast<FiberRecord*>(handle);
    FiberRecord* from = currentFiber;
    if (to == nullptr || from == nullptr || to == from)
        return;
    currentFiber = to;
    BeforeSwitch(to);
    swapcontext(&from->context, &to->context);
    AfterSwitch();
}

LPVOID GetCurrentFiber()
{
    return currentFiber;
}

LPVOID GetFiberData()
{
    return currentFiber ? currentFiber->parameter : nullptr;
}
