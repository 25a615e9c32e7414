/*
 * Runs the effect editor's host task over an in-memory disc and checks its on/off switch, its
 * frame clear and the release of its texture list. The tests wait for the host to load the list
 * and reach its running state, then drive it one frame at a time with chosen pad records. Leaks
 * are looked for through the texture cache's block count and the heap's use, which the padding in
 * the list makes large enough to tell apart from small allocations. Failed loads must end the task
 * and name the file in a report.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "DevTaskFixture.h"
#include "console/gx/GxCopy.h"
#include "game2/debug/editor/EffectEditor.h"
#include "game2/debug/tasks/EffectEditHost.h"
#include "support/Gct0Writer.h"
#include "support/HeapBytes.h"
#include "support/ravav/RslWriter.h"

namespace effect_edit_host {

// Bytes of padding in the list, so that whether its buffer was freed shows in the heap's use.
constexpr size_t kEditHostPadding = 2u << 20;

class EffectEditHost : public DevTaskFixture {
protected:
    void SetUp() override
    {
        DevTaskFixture::SetUp();
        // The clear lives in the graphics context, outside the fixture, so a value left by one
        // test would carry into the next. Depth 0x00FFFFFF reads back as 1.0.
        GxSetCopyClear(0x00000000u, 0x00FFFFFFu);
    }

    // The texture list: textures "tex0".. in its table "TEX", then a large item of padding.
    static Bytes TextureList(int32_t textures)
    {
        RslWriter table, list;
        table.stringTable = false;
        for (int32_t i = 0; i < textures; ++i)
            table.Item("tex" + std::to_string(i), Gct0Writer().Build());
        return list.Table("TEX", table).Item("PAD", Bytes(kEditHostPadding, 0x5a)).Build(true);
    }

    // Returns null if the host ended while loading, so callers assert on the result before using
    // it. The handle is tested before the state is read, because a host that has ended may no
    // longer be there to read. Reaching the frame limit is recorded as a failure but still returns
    // the host.
    EffectEdit* StartRunning()
    {
        EffectEdit* host = Start<EffectEdit>(CreateEffectEdit);
        const TaskHandle handle(host);
        EXPECT_TRUE(FramesUntil([&] { return !handle.IsValid() || host->state == EffectEdit::kRunning; }));
        return handle.IsValid() ? host : nullptr;
    }

    // The frame clear as the graphics context holds it: r, g, b, a and depth.
    static std::string Clear()
    {
        // One string holds all five values, so a mismatch prints the whole clear at once.
        const GxContext& c = GxCtx();
        char text[96];
        std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f %.1f", c.copyClearColor[0], c.copyClearColor[1],
                      c.copyClearColor[2], c.copyClearColor[3], c.copyClearDepth);
        return text;
    }
};

// The pad record must be pressed, not merely held, to switch the editor. While it is on, the frame
// clear follows the editor's background; while it is off, the game's clear is back and nothing is
// drawn.
TEST_F(EffectEditHost, TheEditorStartsOnWithTheListsTexturesAndButton25SwitchesItAndTheFrameClear)
{
    archive->Add("TOVE/TEXTURE.RSL", TextureList(3));
    EffectEdit* host = StartRunning();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->on, 1);
    EXPECT_EQ(host->editor->textureCount, 3);
    EXPECT_NE(cache->FindBlock(host->list.buffer), nullptr) << "the list's buffer is texture memory";

    // Set after the host is running, so the first frame below also shows that a changed background
    // is picked up. Each byte is divided by 255: 0x33 is 51, giving 0.2.
    host->editor->background = 0x336699CCu;
    const std::string editorClear = "0.2000 0.4000 0.6000 0.8000 1.0";
    const std::string gameClear = "0.0000 0.0000 0.0000 0.0000 1.0";
    const struct {
        const char* what;
        bool press;
        int32_t on;
        const char* clear;
        bool drawn;
    } frames[] = {
        {"on", false, 1, editorClear.c_str(), true},
        {"switched off", true, 0, gameClear.c_str(), true},
        {"stays off", false, 0, gameClear.c_str(), false},
        {"held without a press", false, 0, gameClear.c_str(), false},
        {"switched on", true, 1, editorClear.c_str(), false},
        {"stays on", false, 1, editorClear.c_str(), true},
        {"off again", true, 0, gameClear.c_str(), true},
    };
    for (const auto& frame : frames) {
        // Drops what earlier frames recorded, so the drawn check sees this frame alone.
        Begun().clear();
        if (frame.press)
            Press({EffectEdit::kToggleButton});
        else if (std::string(frame.what) == "held without a press")
            Hold({EffectEdit::kToggleButton});
        else
            Frame();
        EXPECT_EQ(host->on, frame.on) << frame.what;
        EXPECT_EQ(Clear(), frame.clear) << frame.what;
        // The frame's draw comes before its update: it shows the state the previous frame left.
        EXPECT_EQ(!Begun().empty(), frame.drawn) << frame.what;
    }
    host->Kill();
}

// Killing must clean up the same way whether the editor is on or off, so both are run.
TEST_F(EffectEditHost, KillUnregistersAndFreesTheListAndLeavesTheGamesFrameClear)
{
    for (const bool on : {true, false}) {
        archive->Add("TOVE/TEXTURE.RSL", TextureList(2));
        // Counted before the host starts, so the same number after the kill means that none of its
        // textures stayed registered.
        const size_t blocks = cache->BlockCount();
        EffectEdit* host = StartRunning();
        ASSERT_NE(host, nullptr);
        host->editor->background = 0xFF0000FFu;
        if (!on)
            Press({EffectEdit::kToggleButton});
        Frame();
        ASSERT_EQ(host->on, on ? 1 : 0);
        // Taken while the host is alive; afterwards the address serves only as a key for the cache
        // lookup.
        const void* buffer = host->list.buffer;

        // The first draws also make the emulation's lasting buffers: only the kill's own drop counts.
        const int64_t running = HeapBytesInUse();
        host->Kill();
        EXPECT_EQ(cache->FindBlock(buffer), nullptr) << "on " << on;
        EXPECT_EQ(cache->BlockCount(), blocks) << "on " << on;
        EXPECT_GE(running - HeapBytesInUse(), int64_t(kEditHostPadding)) << "the buffer is freed; on " << on;
        EXPECT_EQ(Clear(), "0.0000 0.0000 0.0000 0.0000 1.0") << "on " << on;
        // Flushing comes after the checks, so the list must already be released by Kill itself.
        TaskManager::Flush();
    }
}

// Each kind of bad list must end the host by itself within the frame limit, print the quoted file
// name with the reason, and leave no blocks or buffer behind.
TEST_F(EffectEditHost, AListThatIsMissingUnreadableOrNoListEndsTheHostWithAReport)
{
    const struct {
        const char* what;
        std::function<void(MemoryArchive&)> disc;
        const char* report;
    } cases[] = {
        {"missing", [](MemoryArchive&) {}, "is not on the disc"},
        {"no list", [](MemoryArchive& a) { a.Add("TOVE/TEXTURE.RSL", Bytes(kEditHostPadding, 0x11)); },
         "is not a resource list"},
        {"unreadable",
         [](MemoryArchive& a) {
             a.Add("TOVE/TEXTURE.RSL", TextureList(1));
             a.FailReads("TOVE/TEXTURE.RSL");
         },
         "could not be read"},
    };
    for (const auto& c : cases) {
        // A new, empty archive for each case keeps one case's file out of the next; the missing
        // case depends on it.
        FileSystem::UnmountLast();
        archive = MemoryArchive::MountNew();
        c.disc(*archive);
        const size_t blocks = cache->BlockCount();
        // Measured after the disc is filled, so the archive's own copy of the list is not counted
        // as the host's.
        const int64_t before = HeapBytesInUse();
        testing::internal::CaptureStderr();
        EffectEdit* host = Start<EffectEdit>(CreateEffectEdit);
        const TaskHandle handle(host);
        const bool ended = FramesUntil([&] { return !handle.IsValid(); });
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ended) << c.what;
        EXPECT_NE(report.find(std::string("\"TOVE/TEXTURE.RSL\" ") + c.report), std::string::npos)
            << c.what << ": " << report;
        EXPECT_EQ(cache->BlockCount(), blocks) << c.what;
        // Half the padding leaves 1 MiB for small lasting allocations, while a kept list of over 2
        // MiB would still fail.
        EXPECT_LT(HeapBytesInUse() - before, int64_t(kEditHostPadding / 2)) << c.what;
    }
}

} // namespace effect_edit_host
