#pragma once
// The surroundings of a developer task: the render layer over a texture cache that keeps its textures in
// memory, the disc as an archive in memory served by the resource loop, a fresh task system, the pad with
// one frame's presses and an empty debug text grid. A frame is the task system's draw pass, its update
// pass, then the resource loop's turn.
#include <initializer_list>

#include "engine/files/ResourceLoader.h"
#include "game2/system/task/Task.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"

class DevTaskFixture : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        TaskManager::Init();
        loop = new ResourceLoader();
        GcPad::ClearButtons();
        GcDebugTextReset();
    }
    void TearDown() override
    {
        TaskManager::Flush();
        loop.Reset();
        GcPad::ClearButtons();
        GcDebugTextReset();
        GcDrawFixture::TearDown();
    }

    // A task made by its create function, taken into the active lists.
    template <typename T>
    T* Start(Task* (*create)())
    {
        Task* task = create();
        TaskManager::Flush();
        return static_cast<T*>(task);
    }

    void Frame()
    {
        TaskManager::DrawPass();
        TaskManager::UpdatePass();
        loop->Update();
        GcPad::ClearButtons();
    }
    // One frame with these pad records pressed (and held).
    void Press(std::initializer_list<int32_t> buttons)
    {
        for (int32_t button : buttons) {
            GcPadButton& record = GcPad::State().buttons[button];
            record.hold = record.trigger = record.repeat = 1;
        }
        Frame();
    }
    // One frame with these pad records held, without a press.
    void Hold(std::initializer_list<int32_t> buttons)
    {
        for (int32_t button : buttons)
            GcPad::State().buttons[button].hold = 1;
        Frame();
    }
    // Frames until the predicate holds; false past the limit.
    template <typename Predicate>
    bool FramesUntil(Predicate done, int limit = 100)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    // The text of a debug-grid row, trailing blanks dropped.
    RefPtr<ResourceLoader> loop;
};
