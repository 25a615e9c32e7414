#pragma once
// Stand-ins for the application and the input manager that note what the main loop and the window asked
// of them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/AppBase.h"
#include "engine/app/PlatformInput.h"
#include "support/ThreadNames.h"
#include "support/WaitWatch.h"

class RecordingApp : public AppBase {
public:
    bool Init() override
    {
        ++inits;
        return true;
    }
    bool Tick(float step, float total) override
    {
        steps.push_back(step);
        totals.push_back(total);
        return tickResult;
    }
    void PostTick(float, float) override { ++postTicks; }
    void Quit() override { ++quits; }
    bool Suspend() override
    {
        ++suspends;
        return true;
    }
    void Resume() override { ++resumes; }
    bool CanQuit() override
    {
        ++canQuitCalls;
        return canQuitCalls > refuseQuit;
    }

    int inits = 0;
    int postTicks = 0;
    int quits = 0;
    int suspends = 0;
    int resumes = 0;
    int canQuitCalls = 0;
    int refuseQuit = 0; // CanQuit answers false this many times first
    bool tickResult = true;
    std::vector<float> steps;
    std::vector<float> totals;
};

class RecordingInput : public PlatformInput {
public:
    struct Record {
        uint32_t type;
        std::vector<uint8_t> payload;
    };

    void Update(float step) override { updates.push_back(step); }
    void PostUpdate(float step) override { postUpdates.push_back(step); }
    void PostRecord(uint32_t type, const void* payload, uint32_t size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(payload);
        records.push_back(Record{type, std::vector<uint8_t>(bytes, bytes + size)});
    }
    void PostRawInput(LPARAM rawInput) override { rawInputs.push_back(rawInput); }

    uint32_t Count(uint32_t type) const
    {
        uint32_t n = 0;
        for (const Record& record : records)
            n += record.type == type;
        return n;
    }

    std::vector<float> updates;
    std::vector<float> postUpdates;
    std::vector<Record> records;
    std::vector<LPARAM> rawInputs;
};

// The input manager the platform's input maker made last; the tests install MakeRecordingInput as the maker.
inline RecordingInput* g_recordingInput = nullptr;

inline RefPtr<PlatformInput> MakeRecordingInput(HWND)
{
    g_recordingInput = new RecordingInput;
    return RefPtr<PlatformInput>(g_recordingInput);
}

// The names of this process's threads that belong to engine loops ("ZQ ...Loop").
inline std::vector<std::string> LoopThreadNames()
{
    std::vector<std::string> names;
    for (const std::string& name : ProcessThreadNames())
        if (name.rfind("ZQ ", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, "Loop") == 0)
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// The loop thread names once they match expected, or as they are after the watch's fail-safe: a joined
// thread can stay listed for a moment while the host finishes its exit (under an emulator in particular).
inline std::vector<std::string> SettledLoopThreadNames(const std::vector<std::string>& expected)
{
    std::vector<std::string> names;
    WaitWatch watch;
    watch.Until([&] {
        names = LoopThreadNames();
        return names == expected;
    });
    return names;
}
