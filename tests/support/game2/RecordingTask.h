#pragma once
// A task that writes what the task system does with it into a shared log ("A.U" update, "A.D" draw, "A.D2"
// second draw, "A.K" on-kill, space-separated) and runs a test's hook inside each call. Its members need no
// destructor, since the task system frees tasks without one.
#include <cstdint>
#include <string>
#include <utility>

#include "game2/system/task/Task.h"

struct TaskLog {
    std::string text;

    void Add(const char* name, const char* what)
    {
        if (!text.empty())
            text += ' ';
        text += name;
        text += what;
    }
    std::string Take() { return std::exchange(text, std::string()); }
};

class RecordingTask : public Task {
public:
    using Hook = void (*)(RecordingTask& self);

    RecordingTask(int32_t classIndex, const char* name_, TaskLog* log_) : Task(classIndex), name(name_), log(log_) {}

    void Update() override
    {
        log->Add(name, ".U");
        // Like the many task classes that end themselves at their next update once asked to.
        if (honoursKillRequest && HandleKillRequest())
            return;
        if (onUpdate != nullptr)
            onUpdate(*this);
    }
    void Draw() override
    {
        log->Add(name, ".D");
        if (onDraw != nullptr)
            onDraw(*this);
    }
    void Draw2() override
    {
        log->Add(name, ".D2");
        if (onDraw2 != nullptr)
            onDraw2(*this);
    }
    void OnKill() override { log->Add(name, ".K"); }

    const char* name;
    TaskLog* log;
    Hook onUpdate = nullptr;
    Hook onDraw = nullptr;
    Hook onDraw2 = nullptr;
    bool honoursKillRequest = false;
    void* context = nullptr; // what the hooks work on
};
