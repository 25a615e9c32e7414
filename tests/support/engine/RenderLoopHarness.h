#pragma once
// A render loop on its own thread over a recording device, and small commands for tests that watch what the
// render thread does and in which order.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/EngineTimer.h"
#include "engine/app/LoopThread.h"
#include "engine/app/RenderLoop.h"
#include "platform/win32/Thread.h"
#include "support/engine/FakeRenderDevice.h"

// What the render thread did, in order, shared by the commands and jobs of one test.
class RenderLog {
public:
    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> hold(lock);
        entries.push_back(entry);
    }
    std::vector<std::string> Entries()
    {
        std::lock_guard<std::mutex> hold(lock);
        return entries;
    }

private:
    std::mutex lock;
    std::vector<std::string> entries;
};

// Adds its text to the log when executed.
class LogCommand final : public RenderCommand {
public:
    LogCommand(RenderLog* log, const char* text) : log(log), text(text) {}
    uint32_t Execute() override
    {
        log->Add(text);
        return sizeof(*this);
    }

private:
    RenderLog* log;
    const char* text;
};

// Holds the render thread until the gate opens.
class GateCommand final : public RenderCommand {
public:
    explicit GateCommand(std::atomic<bool>* open) : open(open) {}
    uint32_t Execute() override
    {
        while (!open->load())
            Sleep(1);
        return sizeof(*this);
    }

private:
    std::atomic<bool>* open;
};

// A loop whose ring is small enough for tests (1 MB) and which keeps a copy of every block it walks.
class InspectingRenderLoop : public RenderLoop {
public:
    explicit InspectingRenderLoop(RenderDevice* device) : RenderLoop(device, 1 << 20, kJobRingBytes) {}

    void HandleRecord(CommandRingRecord* record) override
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            blocks.emplace_back(record->Payload(), record->Payload() + record->payloadSize);
        }
        RenderLoop::HandleRecord(record);
    }

    std::vector<std::vector<uint8_t>> Blocks()
    {
        std::lock_guard<std::mutex> hold(lock);
        return blocks;
    }
    void ForgetBlocks()
    {
        std::lock_guard<std::mutex> hold(lock);
        blocks.clear();
    }

private:
    std::mutex lock;
    std::vector<std::vector<uint8_t>> blocks;
};

class RunningRenderLoop {
public:
    RunningRenderLoop()
        : device(new RecordingRenderDevice()), loop(new InspectingRenderLoop(device.Get())),
          thread(new LoopThread(loop.Get()))
    {
        EngineTimer::Init();
    }
    ~RunningRenderLoop() { Stop(); }

    bool Start()
    {
        ThreadDescriptor descriptor = {kThreadPriorityNormal, 0x10000, "ZQ RenderLoop", kNoPreferredProcessor, 0, 0};
        started = thread->Start(&descriptor);
        return started;
    }
    void Stop()
    {
        if (started)
            thread->Stop();
        started = false;
    }

    RefPtr<RecordingRenderDevice> device;
    RefPtr<InspectingRenderLoop> loop;
    RefPtr<LoopThread> thread;
    bool started = false;
};
