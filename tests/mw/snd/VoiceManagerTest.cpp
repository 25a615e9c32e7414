// Voice allocation: the voice pool dropping its lowest voice, engine voices taken one priority up when the
// voices this request could drop hold enough, and handles the engine took away told before the next one
// is handed out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mw/snd/AxVoiceManager.h"
#include "mw/snd/VoiceManager.h"
#include "support/mw/PanicCapture.h"
#include "support/mw/VoicePoolHarness.h"

namespace {

using mw::snd::AxVoice;
using mw::snd::AxVoiceManager;
using mw::snd::Voice;
using mw::snd::VoiceManager;

// What the owners were told, in order: (voice, status). Owners free their voice on 0 and 1.
struct OwnerLog {
    struct Call {
        Voice* voice;
        uint32_t status;
        bool operator==(const Call&) const = default;
    };
    static void Callback(Voice* voice, uint32_t status, void* data)
    {
        static_cast<OwnerLog*>(data)->calls.push_back({voice, status});
        if (status == Voice::kFinished || status == Voice::kCanceled)
            voice->Free();
    }
    Voice* Alloc(int32_t priority, int32_t channels = 1, int32_t outs = 1)
    {
        return VoiceManager::GetInstance().AllocVoice(channels, outs, priority, &Callback, this);
    }
    std::vector<Call> calls;
};

uint32_t FreeEngineVoices(AxSystem& engine)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < AxSystem::kVoiceCount; ++i)
        count += engine.voices[i].header.priority == 0;
    return count;
}

TEST(VoiceAllocation, AFullPoolDropsTheOldestOfTheLowestPriorityAndRefusesALowerRequest)
{
    // Declared first: shutting the pools down at the end tells the owners.
    OwnerLog owners;
    VoicePoolHarness harness;
    std::vector<Voice*> voices;
    for (uint32_t i = 0; i < VoicePoolHarness::kVoices; ++i)
        voices.push_back(owners.Alloc(64));
    ASSERT_EQ(VoiceManager::GetInstance().CountFree(), 0);
    EXPECT_EQ(FreeEngineVoices(harness.Engine()), 0u);
    EXPECT_EQ(VoiceManager::GetInstance().CountAxVoicesInUse(), 96);

    EXPECT_EQ(owners.Alloc(63), nullptr);
    EXPECT_TRUE(owners.calls.empty());

    Voice* taken = owners.Alloc(64);
    EXPECT_EQ(taken, voices[0]);
    EXPECT_EQ(owners.calls, (std::vector<OwnerLog::Call>{{voices[0], Voice::kDropVoice}}));
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->IsActive());
    EXPECT_EQ(taken->GetAxVoiceCount(), 1);
    // The newcomer is the newest of its priority: the next drop takes the second voice.
    EXPECT_EQ(owners.Alloc(64), voices[1]);
}

TEST(VoiceAllocation, AReleasingVoiceIsDroppedBeforeAnyOfPriorityTwoOrAbove)
{
    // Declared first: shutting the pools down at the end tells the owners.
    OwnerLog owners;
    VoicePoolHarness harness;
    std::vector<Voice*> voices;
    for (uint32_t i = 0; i < VoicePoolHarness::kVoices; ++i)
        voices.push_back(owners.Alloc(i % 2 == 0 ? 2 : 90));
    Voice* releasing = voices[95];
    releasing->SetPriority(Voice::kPriorityRelease);
    EXPECT_EQ(releasing->GetAxVoice(0, 0)->GetVoice()->priority, Voice::kAxPriorityRelease);
    EXPECT_EQ(voices[0]->GetAxVoice(0, 0)->GetVoice()->priority, Voice::kAxPriorityNormal);

    EXPECT_EQ(owners.Alloc(2), releasing);
    EXPECT_EQ(owners.calls, (std::vector<OwnerLog::Call>{{releasing, Voice::kDropVoice}}));
    EXPECT_EQ(releasing->GetPriority(), 2);
    EXPECT_EQ(releasing->GetAxVoice(0, 0)->GetVoice()->priority, Voice::kAxPriorityNormal);
    // Then the oldest of priority 2.
    EXPECT_EQ(owners.Alloc(2), voices[0]);
}

TEST(VoiceAllocation, AStereoVoiceWithTwoOutsRetriesOneEnginePriorityUpOnlyWhenTheFrontVoicesCoverTheRest)
{
    struct Case {
        int32_t othersPriority;
        bool allocated;
    };
    for (const Case& c : {Case{10, true}, Case{50, false}}) {
        SCOPED_TRACE(c.othersPriority);
        OwnerLog owners;
        VoicePoolHarness harness;
        std::vector<Voice*> others;
        for (int i = 0; i < 93; ++i)
            others.push_back(owners.Alloc(c.othersPriority));
        ASSERT_EQ(FreeEngineVoices(harness.Engine()), 3u);

        Voice* stereo = owners.Alloc(10, 2, 2);
        EXPECT_EQ(stereo != nullptr, c.allocated);
        if (!c.allocated) {
            // The three it had acquired went back.
            EXPECT_EQ(FreeEngineVoices(harness.Engine()), 3u);
            EXPECT_EQ(AxVoiceManager::GetInstance().CountInUse(), 93);
            EXPECT_TRUE(owners.calls.empty());
            continue;
        }
        EXPECT_EQ(stereo->GetAxVoiceCount(), 4);
        EXPECT_EQ(stereo->GetAxVoice(1, 1)->GetVoice()->priority, Voice::kAxPriorityNormal);
        // The engine took the first normal voice's engine voice; its owner hears of it at the next frame.
        EXPECT_TRUE(owners.calls.empty());
        EXPECT_EQ(AxVoiceManager::GetInstance().CountDropped(), 1);
        harness.Frame();
        EXPECT_EQ(owners.calls, (std::vector<OwnerLog::Call>{{others[0], Voice::kDropDsp}}));
        EXPECT_FALSE(others[0]->IsActive());
        EXPECT_EQ(AxVoiceManager::GetInstance().CountDropped(), 0);
    }
}

TEST(AxVoicePool, AHandleTheEngineTookIsToldAndFreeBeforeTheNextIsHandedOut)
{
    std::vector<std::pair<AxVoice*, uint32_t>> told;
    VoicePoolHarness harness;
    AxVoiceManager& pool = AxVoiceManager::GetInstance();
    EXPECT_EQ(pool.GetVoiceCount(), 112);
    auto callback = [](AxVoice* voice, uint32_t status, void* data) {
        static_cast<decltype(told)*>(data)->push_back({voice, status});
    };
    std::vector<AxVoice*> handles;
    for (uint32_t i = 0; i < AxSystem::kVoiceCount; ++i)
        handles.push_back(pool.Acquire(16, callback, &told));
    EXPECT_EQ(pool.Acquire(16, callback, &told), nullptr);
    EXPECT_EQ(pool.CountFree(), 16);

    AxVoice* newcomer = pool.Acquire(17, callback, &told);
    ASSERT_NE(newcomer, nullptr);
    EXPECT_TRUE(handles[0]->IsDropped());
    EXPECT_EQ(handles[0]->GetVoice(), nullptr);
    EXPECT_EQ(pool.CountDropped(), 1);
    EXPECT_TRUE(told.empty());

    // The next acquisition first tells the owner and frees the handle.
    AxVoice* bare = pool.Alloc();
    EXPECT_EQ(told, (std::vector<std::pair<AxVoice*, uint32_t>>{{handles[0], AxVoiceManager::kDropped}}));
    EXPECT_EQ(pool.CountDropped(), 0);
    EXPECT_EQ(bare->GetVoice(), nullptr);
    EXPECT_EQ(pool.CountInUse(), 97);

    PanicCapture capture;
    pool.Release(nullptr);
    EXPECT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].find("MW:Pointer must not be NULL (voice)"), std::string::npos);
}

// The engine installs the handles' drop callback inside its own acquisition, so no voice is ever out
// without it while the pool is set up, and none is handed to a pool that has been shut down.
TEST(AxVoicePool, EveryEngineVoiceCarriesTheHandlesDropCallbackWhileThePoolIsSetUp)
{
    {
        VoicePoolHarness harness;
        AxVoiceHeader* voice = harness.Engine().AcquireVoice(5, 0);
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->dropCallback, &AxVoice::DropCallback);
        harness.Engine().ReleaseVoice(voice);
    }
    OutputStageHarness output;
    AxVoiceHeader* voice = output.Engine().AcquireVoice(5, 0);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->dropCallback, nullptr);
}

TEST(VoiceAllocation, OutOfRangeCountsAreReportedAndClamped)
{
    // Declared first: shutting the pools down at the end tells the owners.
    OwnerLog owners;
    VoicePoolHarness harness;
    PanicCapture capture;
    Voice* voice = owners.Alloc(20, 3, 0);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->GetChannelCount(), 2);
    EXPECT_EQ(voice->GetVoiceOutCount(), 1);
    ASSERT_EQ(capture.Reports().size(), 2u);
    EXPECT_NE(capture.Reports()[0].find("channelCount is out of bounds(3)\n1 <= channelCount <= 2 not satisfied."),
        std::string::npos);
    EXPECT_NE(capture.Reports()[1].find("voiceOutCount is out of bounds(0)\n1 <= voiceOutCount <= 4 not satisfied."),
        std::string::npos);
}

} // namespace
