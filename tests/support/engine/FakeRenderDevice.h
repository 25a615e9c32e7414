#pragma once
// Recording stand-ins for the renderer behind the render loop and the quad ring: they note what the render
// thread asked of them, on which thread, and do no drawing.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/BackBufferTarget.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderDevice.h"
#include "platform/win32/Thread.h"

class RecordingBackBuffer : public BackBufferTarget {
public:
    RecordingBackBuffer() : BackBufferTarget(true) {}

    void Bind() override { Note("bind"); }
    void ClearColor(float r, float g, float b, float a) override
    {
        Note("clear colour " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " "
             + std::to_string(a));
    }
    void ClearDepthStencil(uint32_t flags, float depth, uint8_t stencil) override
    {
        Note("clear depth " + std::to_string(flags) + " " + std::to_string(depth) + " " + std::to_string(stencil));
    }
    void CreateDepthBuffer(DXGI_FORMAT format) override { Note("depth buffer " + std::to_string(format)); }
    void Resize(const BackBufferSize& size) override
    {
        Note("resize " + std::to_string(size.width) + "x" + std::to_string(size.height) + " "
             + std::to_string(size.flag));
    }

    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> hold(lock);
        return calls;
    }
    std::vector<uint32_t> Threads()
    {
        std::lock_guard<std::mutex> hold(lock);
        return threads;
    }

    std::atomic<uint32_t> presents{0};

protected:
    void PresentSwapChain() override
    {
        presents.fetch_add(1);
        Note("present");
    }

private:
    void Note(const std::string& call)
    {
        std::lock_guard<std::mutex> hold(lock);
        calls.push_back(call);
        threads.push_back(GetCurrentThreadId());
    }

    std::mutex lock;
    std::vector<std::string> calls;
    std::vector<uint32_t> threads;
};

class RecordingRenderDevice : public RenderDevice {
public:
    void BeginRenderThread() override
    {
        beginThread.store(GetCurrentThreadId());
        begun.fetch_add(1);
    }
    void EndRenderThread() override
    {
        endThread.store(GetCurrentThreadId());
        ended.fetch_add(1);
    }
    BackBufferTarget* BackBuffer() override { return &backBuffer; }

    RecordingBackBuffer backBuffer;
    std::atomic<uint32_t> begun{0};
    std::atomic<uint32_t> ended{0};
    std::atomic<uint32_t> beginThread{0};
    std::atomic<uint32_t> endThread{0};
};

// Keeps a copy of every record and of the vertices it points at, then lowers the ring's counter as the
// renderer proper does.
class RecordingQuadRenderer : public QuadRenderer {
public:
    struct Draw {
        QuadDrawRecord record;
        std::vector<QuadVertex> vertices;
        uint32_t inFlightBefore;
        uint32_t sequence; // place among the quad draws and runs
    };

    void DrawQuads(const QuadDrawRecord& record) override
    {
        Draw draw{record, {}, record.inFlight ? record.inFlight->load() : 0, 0};
        const auto* bytes = reinterpret_cast<const uint8_t*>(record.vertices);
        for (uint32_t i = 0; i < record.quadCount * 4; ++i)
            draw.vertices.push_back(*reinterpret_cast<const QuadVertex*>(bytes + size_t(i) * record.stride));
        {
            std::lock_guard<std::mutex> hold(lock);
            draw.sequence = sequence++;
            draws.push_back(draw);
        }
        if (lowerCounter && record.inFlight)
            record.inFlight->fetch_sub(record.quadCount);
    }

    // A 2D batch run as it reached the renderer: its copied vertices and indices.
    struct Run {
        BatchRun run;
        std::vector<QuadVertex> vertices;
        std::vector<uint32_t> indices;
        uint32_t sequence; // place among the quad draws and runs
    };

    void DrawRun(const BatchRun& run) override
    {
        Run copy{run, {}, {}, 0};
        const auto* bytes = static_cast<const uint8_t*>(run.vertices);
        for (uint32_t i = 0; i < run.count; ++i)
            copy.vertices.push_back(*reinterpret_cast<const QuadVertex*>(bytes + size_t(i) * run.stride));
        if (run.indices != nullptr)
            copy.indices.assign(run.indices, run.indices + run.indexCount);
        {
            std::lock_guard<std::mutex> hold(lock);
            copy.sequence = sequence++;
            runs.push_back(copy);
        }
        if (run.pending)
            run.pending->fetch_sub(run.count);
        if (run.indexPending)
            run.indexPending->fetch_sub(run.indexCount);
    }

    GpuTexture* WhiteTexture() override { return white; }

    std::vector<Draw> Draws()
    {
        std::lock_guard<std::mutex> hold(lock);
        return draws;
    }
    std::vector<Run> Runs()
    {
        std::lock_guard<std::mutex> hold(lock);
        return runs;
    }
    void ClearRuns()
    {
        std::lock_guard<std::mutex> hold(lock);
        runs.clear();
    }

    // Cleared to stand for draws that have not reached the renderer yet.
    bool lowerCounter = true;
    // What WhiteTexture answers.
    GpuTexture* white = nullptr;

private:
    std::mutex lock;
    std::vector<Draw> draws;
    std::vector<Run> runs;
    uint32_t sequence = 0;
};
