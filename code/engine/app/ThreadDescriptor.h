#pragma once
// How an engine thread is to be created: six 32-bit words, read only while the thread starts. The
// preferred processor and the mask are carried with the descriptor but not applied.
#include <cstdint>

enum ThreadPriorityClass : uint32_t {
    kThreadPriorityIdle = 1,
    kThreadPriorityBelowNormal = 2,
    kThreadPriorityNormal = 3,
    kThreadPriorityAboveNormal = 4,
    kThreadPriorityTimeCritical = 5,
};

constexpr int32_t kNoPreferredProcessor = -2;

struct ThreadDescriptor {
    uint32_t priorityClass; // any value outside 1 to 5 means normal
    uint32_t stackSize;     // bytes
    const char* name;       // UTF-8, or null for a thread without a description
    int32_t preferredProcessor;
    uint32_t processorMask; // 0 means none
    uint32_t reserved;
};

static_assert(sizeof(ThreadDescriptor) == 24, "six 32-bit words");

// The descriptor of short-lived helper threads, and of any start that names none.
constexpr ThreadDescriptor kDefaultThreadDescriptor = {kThreadPriorityNormal, 0x4000, "ZQ Thread",
                                                       kNoPreferredProcessor, 0, 0};
