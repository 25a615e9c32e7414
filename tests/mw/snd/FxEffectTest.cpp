// The aux-bus effects: parameters checked, reported and clamped into their working copies, starting only
// with enough work memory, buffer processing that checks and leaves the bus alone, and the allocation
// hooks over an effect's work memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mw/snd/AxFxImpl.h"
#include "mw/snd/FxChorus.h"
#include "mw/snd/FxDelay.h"
#include "mw/snd/FxReverb.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::AxFxImpl;
using mw::snd::FxBase;
using mw::snd::FxChorus;
using mw::snd::FxDelay;
using mw::snd::FxReverbHi;
using mw::snd::FxReverbStd;

TEST(FxParam, OutOfRangeValuesAreReportedAndClampedIntoTheWorkingCopy)
{
    {
        // Each block has its own capture, so the report counts start from zero for every effect.
        PanicCapture panics;
        FxDelay delay;
        mw::snd::DelayParam param;
        // A delay above maxDelay is cut to maxDelay without a report, while GetParam still returns
        // the 200 that was asked for.
        param.delay = 200.0f;
        param.maxDelay = 100.0f;
        EXPECT_TRUE(delay.SetParam(param));
        EXPECT_FLOAT_EQ(delay.GetWorkingParam().delay, 100.0f);
        EXPECT_FLOAT_EQ(delay.GetParam().delay, 200.0f);
        EXPECT_TRUE(panics.Reports().empty());
        param.delay = 0.0f;
        param.feedback = 1.5f;
        delay.SetParam(param);
        // Below the minimum the delay is raised to 0.04 and, unlike above, reported.
        EXPECT_FLOAT_EQ(delay.GetWorkingParam().delay, 0.04f);
        EXPECT_FLOAT_EQ(delay.GetWorkingParam().feedback, 0.99f);
        const std::vector<std::string> reports = panics.Reports();
        // Reports come in the order the fields are checked, delay before feedback, and the indexes
        // below rely on it.
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_NE(reports[0].find("MW:Failed assertion param.delay >= DELAY_MIN"), std::string::npos);
        EXPECT_NE(reports[1].find("param.feedback is out of bounds(1.500000)\n0.000000 <= param.feedback <= "
                                  "0.990000 not satisfied."),
            std::string::npos);
    }
    {
        PanicCapture panics;
        FxChorus chorus;
        mw::snd::ChorusParam param;
        param.depth = 1.5f;
        EXPECT_TRUE(chorus.SetParam(param));
        EXPECT_FLOAT_EQ(chorus.GetWorkingParam().depth, 1.0f);
        ASSERT_EQ(panics.Reports().size(), 1u);
        EXPECT_NE(panics.Reports()[0].find(
                      "param.depth is out of bounds(1.500000)\n0.000000 <= param.depth <= 1.000000 not satisfied."),
            std::string::npos);
    }
    {
        PanicCapture panics;
        FxReverbHi reverb;
        mw::snd::ReverbHiParam param;
        param.preDelayTime = 0.5f; // above its maximum of 0.02: held there without a report
        param.crosstalk = -1.0f;
        // An unusual mode is passed through unchanged and unreported, so the crosstalk value alone
        // accounts for the single report expected below.
        param.mode1 = 9;
        reverb.SetParam(param);
        EXPECT_FLOAT_EQ(reverb.GetWorkingParam().preDelayTime, 0.02f);
        EXPECT_FLOAT_EQ(reverb.GetWorkingParam().crosstalk, 0.0f);
        EXPECT_EQ(reverb.GetWorkingParam().mode1, 9);
        ASSERT_EQ(panics.Reports().size(), 1u);
        EXPECT_NE(panics.Reports()[0].find("param.crosstalk is out of bounds"), std::string::npos);
        FxReverbStd standard;
        mw::snd::ReverbStdParam plain;
        plain.fusedTime = -1.0f;
        standard.SetParam(plain);
        EXPECT_FLOAT_EQ(standard.GetWorkingParam().fusedTime, 0.0f);
        // Both reverbs report into the same capture, so the standard one's message is the last in
        // the list.
        EXPECT_NE(panics.Reports().back().find("MW:Failed assertion param.fusedTime >= FUSED_TIME_MIN"),
            std::string::npos);
    }
}

TEST(FxWorkMemory, AnEffectStartsOnlyWithNinetySixBytesAndKeepsThemForParameterChanges)
{
    alignas(8) uint8_t small[64];
    alignas(8) uint8_t enough[FxBase::kRequiredMemSize];
    FxDelay delay;
    EXPECT_FALSE(delay.Start()); // no work memory
    EXPECT_FALSE(delay.AttachWorkMemory(nullptr, 96));
    // Attaching accepts a block that is too small; the size is checked when the effect starts, so
    // 64 of the needed 96 bytes fail there.
    ASSERT_TRUE(delay.AttachWorkMemory(small, sizeof small));
    EXPECT_FALSE(delay.Start());
    EXPECT_FALSE(delay.IsStarted());
    // A stopped effect can be given another block, which replaces the small one.
    ASSERT_TRUE(delay.AttachWorkMemory(enough, sizeof enough));
    EXPECT_TRUE(delay.Start());
    EXPECT_TRUE(delay.IsStarted());
    mw::snd::DelayParam longer;
    longer.maxDelay = 500.0f;
    // Changing a running effect's parameters needs its work memory again, because the change
    // allocates through the hooks.
    EXPECT_TRUE(delay.SetParam(longer));
    // The hooks were installed for the change and are back as they were.
    EXPECT_EQ(AxFxImpl::CurrentAllocHook(), nullptr);
    // Detaching does not stop the effect. It stays started, and parameter changes fail until it
    // has memory again.
    delay.DetachWorkMemory();
    EXPECT_FALSE(delay.SetParam(longer)); // started without memory
    delay.Stop();
    EXPECT_FALSE(delay.IsStarted());
}

TEST(FxProcess, AStartedEffectChecksTheBusAndLeavesItsBuffersAlone)
{
    struct Case {
        const char* name;
        bool started;
        uint32_t channels, size, format, mode;
        const char* report; // null: none
    };
    // Sizes are in bytes of 32-bit samples: 384 is 96 samples a channel, 640 is 160. Mode 1 is
    // still checked, mode 2 is not, and a stopped effect returns before any check.
    const Case cases[] = {
        {"a well-formed bus", true, 3, 384, 0, 0, nullptr},
        {"a 640-byte buffer", true, 3, 640, 0, 0, "MW:Failed assertion bufferSize == AUX_BUFFER_SIZE"},
        {"two channels", true, 2, 384, 0, 1, "MW:Failed assertion numChannels >= 3"},
        {"another sample format", true, 3, 384, 1, 0, "MW:Failed assertion format == SAMPLE_FORMAT_PCM_S32"},
        {"output mode 2 checks nothing", true, 1, 640, 1, 2, nullptr},
        {"a stopped effect checks nothing", false, 1, 640, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alignas(8) uint8_t memory[FxBase::kRequiredMemSize];
        FxReverbStd reverb;
        reverb.AttachWorkMemory(memory, sizeof memory);
        if (c.started) {
            ASSERT_TRUE(reverb.Start());
        }
        // 160 samples are 640 bytes, enough for the largest size any case passes.
        int32_t buffers[3][160];
        for (auto& buffer : buffers)
            for (int32_t i = 0; i < 160; ++i)
                buffer[i] = i * 7 - 300;
        int32_t before[3][160];
        memcpy(before, buffers, sizeof buffers);
        void* channels[3] = {buffers[0], buffers[1], buffers[2]};
        PanicCapture panics;
        reverb.ProcessBuffer(c.channels, channels, c.size, c.format, 32000.0f, c.mode);
        // Holds for the reported cases too: a failed check must not touch the bus either.
        EXPECT_EQ(memcmp(buffers, before, sizeof buffers), 0);
        if (c.report == nullptr) {
            EXPECT_TRUE(panics.Reports().empty());
        } else {
            ASSERT_EQ(panics.Reports().size(), 1u);
            EXPECT_NE(panics.Reports()[0].find(c.report), std::string::npos);
        }
    }
}

TEST(AxFxImpl, HookedAllocationsComeFromTheCurrentEffectsHeapUntilTheLastIsFreed)
{
    alignas(8) uint8_t memory[256];
    FxChorus chorus;
    ASSERT_TRUE(chorus.AttachWorkMemory(memory, sizeof memory));
    mw::snd::FxAllocHook previousAlloc;
    mw::snd::FxFreeHook previousFree;
    // Makes this effect the current one and hands back the hooks that were in place, which must be
    // kept for RestoreHooks at the end.
    chorus.GetImpl().HookAlloc(&previousAlloc, &previousFree);
    mw::snd::FxAllocHook alloc = AxFxImpl::CurrentAllocHook();
    // This local name hides the C library's function, so the free calls below go to the effect's
    // hook.
    mw::snd::FxFreeHook free = AxFxImpl::CurrentFreeHook();
    ASSERT_NE(alloc, nullptr);
    void* first = alloc(10);
    // A request for 0 bytes still returns an address, and it takes up 4 bytes, as the next
    // allocation behind it shows.
    void* second = alloc(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(second) - static_cast<uint8_t*>(first), 12); // 10 rounded up to 4
    EXPECT_GE(first, static_cast<void*>(memory));
    EXPECT_LT(second, static_cast<void*>(memory + sizeof memory));
    {
        PanicCapture panics;
        // Far more than the 256 bytes attached: the result is null, and the failed request does
        // not change the heap or the count.
        EXPECT_EQ(alloc(4096), nullptr);
        ASSERT_EQ(panics.Reports().size(), 1u);
        EXPECT_NE(panics.Reports()[0].find("MW:Pointer must not be NULL (addr)"), std::string::npos);
    }
    free(second); // one of two: nothing given back yet
    // Freeing lowers a counter and leaves the heap's end where it is, so new memory lies behind
    // the freed block instead of in it.
    EXPECT_EQ(alloc(4), static_cast<uint8_t*>(second) + 4);
    EXPECT_EQ(chorus.GetImpl().mAllocCount, 2u);
    free(first);
    // The count went 2, 1, 2, 1 and now 0. The hook goes by the number of calls, not by which
    // block is passed, and at 0 the heap starts again from its beginning.
    free(first); // the last: the whole heap again
    EXPECT_EQ(alloc(4), first);
    // The sum covers every successful request since the hooks were installed, rounded up to 4: 12
    // + 4 + 4 + 4 = 24. Frees are not subtracted.
    EXPECT_EQ(AxFxImpl::RestoreHooks(previousAlloc, previousFree), 12u + 4u + 4u + 4u);
    EXPECT_EQ(AxFxImpl::CurrentAllocHook(), previousAlloc);
    PanicCapture panics;
    // The saved pointer can still be called, but restoring cleared the current effect, so there is
    // no heap to serve it.
    EXPECT_EQ(alloc(4), nullptr); // no current effect any more
    EXPECT_NE(panics.Reports().at(0).find("MW:Pointer must not be NULL (mCurrentFx)"), std::string::npos);
}

} // namespace
