#pragma once
// The task registry: one record per task class, indexed by the class index that every task is built with,
// and an all-zero record after the last class. A new task copies its priorities and update group from its
// class's record; the start-up's class-loader walk calls each record's load request once and its load poll
// until it reports done, in index order.
#include <cstdint>

class Task;

// Called once by the class-loader walk; its result is not used.
using TaskLoadRequest = bool (*)();
// Called by the class-loader walk again and again until it returns true.
using TaskLoadPoll = bool (*)();
// Builds a task of the class; users call it, the task system never does.
using TaskCreate = Task* (*)();

struct TaskClassInfo {
    uint32_t category; // 1 test and editor classes, 2 the main game task; 0 and 3 the others
    const char* name;
    int32_t drawPriority;
    int32_t drawPriority2; // -1: none
    int32_t updateGroup;
    TaskLoadRequest loadRequest;
    TaskLoadPoll loadPoll;
    TaskCreate create;
};

constexpr int32_t kTaskClassCount = 166;
// The classes and the terminator.
constexpr int32_t kTaskRegistryRecords = kTaskClassCount + 1;

// Class indices that other code names.
enum TaskClassIndex : int32_t {
    kTaskClassBaseSetup = 6,
    kTaskClassMain = 7,
    kTaskClassBlackPlane = 8,
    kTaskClassScriptTask = 44,
    kTaskClassSysMessage = 51,
    kTaskClassBloom = 120,
    kTaskClassGSysMes = 150,
};

// Writable so that a class's own loaders and create function can take their places in its record.
extern TaskClassInfo TaskRegistry[kTaskRegistryRecords];

// The loader pair of a class whose load has nothing to wait for: the request does nothing, the poll reports
// done at once. The classes with loaders hold it until their own loaders are put in their records.
bool LoadNothingRequest();
bool LoadNothingPoll();
