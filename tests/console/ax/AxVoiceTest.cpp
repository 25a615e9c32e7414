/*
 * Checks the setters that write a voice's parameters and the priority lists that hand voices out.
 * A setter stores into the pending block and records what changed as bits in syncWord, so those
 * tests need only a zeroed header. The list tests publish an engine first, because the voice
 * functions take no engine argument. List 0 holds the free voices, and acquiring, freeing or
 * changing priority moves a voice from one list to another. An owner whose voice is stolen is told
 * through the registered callback.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "console/ax/AxSystem.h"
#include "console/ax/AxVoice.h"

namespace {

TEST(AxVoiceSetters, ValueSettersFlagOnlyChangesAndBlockSettersAlwaysFlag)
{
    struct Case {
        const char* what;
        std::function<void(AxVoiceHeader*)> set;
        uint32_t flags; // set by a first call that changes the value; a repeated call must set none
        // True for the setters that raise their flag even when the value stays the same.
        bool alwaysFlags;
    };
    // The lambdas in the table capture these constants by reference, so they must live as long as
    // the table does.
    const AxPbMix mix = {{1, 2, 3}};
    const AxPbAddress address = {1, 0, 0, 10, 0, 200, 0, 10};
    const AxPbAdpcm adpcm = {{1, -1}, 0, 0x17, 3, 4};
    const AxPbSrc src = {1, 0x4000, 0, {0, 0, 0, 0}};
    const AxPbAdpcmLoop loop = {0x22, 5, 6};
    // Each of the two envelopes differs from a zeroed voice in one member only, so each may raise
    // only its own flag.
    const AxPbEnvelope level = {0x8000, 0};
    const AxPbEnvelope step = {0, -4};
    // The low-pass block has two flags, one for the first two members and one for the
    // coefficients. These three values change one pair, the other pair, and both.
    const AxPbLowPass firstPairOnly = {1, 0, 0, 0};
    const AxPbLowPass coefficientsOnly = {0, 0, 0x100, 0x200};
    const AxPbLowPass both = {1, 7, 0x100, 0x200};
    const Case cases[] = {
        {"state", [](AxVoiceHeader* v) { AxVoiceSetState(v, 1); }, kAxChangeState, false},
        {"type", [](AxVoiceHeader* v) { AxVoiceSetType(v, 2); }, kAxChangeType, false},
        {"envelope level", [&](AxVoiceHeader* v) { AxVoiceSetEnvelope(v, &level); }, kAxChangeEnvelopeLevel, false},
        {"envelope step", [&](AxVoiceHeader* v) { AxVoiceSetEnvelope(v, &step); }, kAxChangeEnvelopeStep, false},
        {"ratio", [](AxVoiceHeader* v) { AxVoiceSetSrcRatio(v, 1.5f); }, kAxChangeSrcRatio, false},
        {"adpcm loop", [&](AxVoiceHeader* v) { AxVoiceSetAdpcmLoop(v, &loop); }, kAxChangeAdpcmLoop, false},
        {"low-pass first pair", [&](AxVoiceHeader* v) { AxVoiceSetLowPass(v, &firstPairOnly); }, kAxChangeLowPass,
         false},
        {"low-pass coefficients", [&](AxVoiceHeader* v) { AxVoiceSetLowPass(v, &coefficientsOnly); },
         kAxChangeLowPassCoefs, false},
        {"low-pass both", [&](AxVoiceHeader* v) { AxVoiceSetLowPass(v, &both); },
         kAxChangeLowPass | kAxChangeLowPassCoefs, false},
        {"low-pass coefficient call", [](AxVoiceHeader* v) { AxVoiceSetLowPassCoefs(v, 3, 4); },
         kAxChangeLowPassCoefs, false},
        {"mix", [&](AxVoiceHeader* v) { AxVoiceSetMix(v, &mix); }, kAxChangeMix, true},
        {"address", [&](AxVoiceHeader* v) { AxVoiceSetAddress(v, &address); }, kAxChangeAddress, true},
        {"adpcm", [&](AxVoiceHeader* v) { AxVoiceSetAdpcm(v, &adpcm); }, kAxChangeAdpcm, true},
        {"converter", [&](AxVoiceHeader* v) { AxVoiceSetSrc(v, &src); }, kAxChangeSrc, true},
    };
    for (const Case& c : cases) {
        AxVoiceHeader voice;
        // Setters compare with what is stored, so the zeroed block is the baseline: a non-zero
        // member counts as a change, a zero one does not.
        memset(&voice, 0, sizeof(voice));
        c.set(&voice);
        // The whole word is compared, so a setter that raises an extra flag fails too.
        EXPECT_EQ(voice.syncWord, c.flags) << c.what;
        AxVoiceHeader stored = voice;
        // Without this the flags of the first call would still be there and hide whether the
        // second call raised any.
        voice.syncWord = 0;
        c.set(&voice); // the same value again
        EXPECT_EQ(voice.syncWord, c.alwaysFlags ? c.flags : 0u) << c.what;
        // Flagged or not, repeating a value must leave every byte of the pending block as it was.
        EXPECT_EQ(memcmp(&voice.pending, &stored.pending, sizeof(AxParamBlock)), 0) << c.what;
    }
}

TEST(AxVoiceSetters, SettersStoreTheirValues)
{
    AxVoiceHeader voice;
    memset(&voice, 0, sizeof(voice));
    const AxPbLowPass lowPass = {1, -3, 0x100, 0x200};
    AxVoiceSetLowPass(&voice, &lowPass);
    // Changes the coefficients alone; the 1 and -3 stored by the call before must survive it.
    AxVoiceSetLowPassCoefs(&voice, 0x111, 0x200);
    EXPECT_EQ(voice.pending.lowPass.on, 1);
    EXPECT_EQ(voice.pending.lowPass.history, -3);
    EXPECT_EQ(voice.pending.lowPass.coefficientA, 0x111);
    const AxPbAdpcmLoop loop = {0x22, 0, 6};
    AxVoiceSetAdpcmLoop(&voice, &loop);
    const AxPbAdpcmLoop changed = {0x22, 0, 7}; // only the last word differs
    // The earlier setters left their flags behind, and the check below expects exactly one.
    voice.syncWord = 0;
    // A comparison that stopped before the last word would take this loop for unchanged.
    AxVoiceSetAdpcmLoop(&voice, &changed);
    EXPECT_EQ(voice.syncWord, uint32_t(kAxChangeAdpcmLoop));
    EXPECT_EQ(voice.pending.adpcmLoop.history2, 7);
    const AxPbEnvelope envelope = {0x4000, -2};
    AxVoiceSetEnvelope(&voice, &envelope);
    EXPECT_EQ(voice.pending.envelopeLevel, 0x4000);
    EXPECT_EQ(voice.pending.envelopeStep, -2);
}

TEST(AxVoiceSetters, RatioSplitsIntoIntegerAndFractionOf32768)
{
    struct Case {
        float ratio;
        uint16_t integer;
        uint16_t fraction;
    };
    // The fraction is cut off, not rounded: a third of 32768 is 10922.67 and gives 10922. For 3.75
    // the integer is 3 and the fraction 0.75 * 32768 = 24576.
    const Case cases[] = {{1.5f, 1, 16384}, {2.0f, 2, 0}, {0.25f, 0, 8192}, {1.0f / 3.0f, 0, 10922}, {3.75f, 3, 24576}};
    for (const Case& c : cases) {
        AxVoiceHeader voice;
        memset(&voice, 0, sizeof(voice));
        AxVoiceSetSrcRatio(&voice, c.ratio);
        EXPECT_EQ(voice.pending.src.ratioInteger, c.integer) << c.ratio;
        EXPECT_EQ(voice.pending.src.ratioFraction, c.fraction) << c.ratio;
    }
}

// Voices in the order their owners were told; it outlives a test, so the fixture empties it in
// SetUp.
std::vector<AxVoiceHeader*> droppedVoices;

void RecordDrop(AxVoiceHeader* voice)
{
    droppedVoices.push_back(voice);
}

// A published engine with every voice free, and the sound system's callback registered.
class AxVoiceListTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine = std::make_unique<AxSystem>();
        AxSystem::SetInstance(engine.get());
        AxRegisterVoiceCallback(RecordDrop);
        droppedVoices.clear();
    }

    void TearDown() override
    {
        // The engine is destroyed with the fixture, after this, so the published pointer must be
        // withdrawn first.
        AxSystem::SetInstance(nullptr);
        AxRegisterVoiceCallback(nullptr);
    }

    // Indices of the voices of a list, first to last, checking the links both ways.
    std::vector<uint32_t> List(uint32_t priority)
    {
        std::vector<uint32_t> indices;
        // The list is a ring closed by its sentinel. An empty list ends the loop at once and gives
        // no indices.
        AxListNode* sentinel = &engine->lists[priority];
        for (AxListNode* node = sentinel->next; node != sentinel; node = node->next) {
            // For the last voice, next is the sentinel, so this also checks the sentinel's link
            // back.
            EXPECT_EQ(node->next->previous, node);
            // The cast holds only while the list node sits at the very start of the voice header.
            indices.push_back(reinterpret_cast<AxVoiceHeader*>(node)->index);
        }
        return indices;
    }

    std::unique_ptr<AxSystem> engine;
};

TEST_F(AxVoiceListTest, StartsWithEveryVoiceFreeInIndexOrder)
{
    std::vector<uint32_t> free = List(0);
    ASSERT_EQ(free.size(), 96u);
    for (uint32_t i = 0; i < 96; ++i)
        EXPECT_EQ(free[i], i);
    // 0 is the number of the free list and 32 is too high. Both are refused without taking a voice
    // or keeping the lock.
    EXPECT_EQ(AxVoiceAcquire(0, 1), nullptr);
    EXPECT_EQ(AxVoiceAcquire(32, 1), nullptr);
    EXPECT_EQ(List(0).size(), 96u);
    EXPECT_EQ(engine->voiceListLock, 0);
}

TEST_F(AxVoiceListTest, AcquireTakesFreeVoicesThenStealsFromLowerPriorities)
{
    for (uint32_t i = 0; i < 96; ++i) {
        // Set to 1 beforehand, so that the 0 checked below shows acquiring resets the voice.
        engine->voices[i].header.pending.state = 1;
        AxVoiceHeader* voice = AxVoiceAcquire(1, 1000 + i);
        ASSERT_NE(voice, nullptr) << i;
        EXPECT_EQ(voice->index, i);
        EXPECT_EQ(voice->priority, 1u);
        EXPECT_EQ(voice->userContext, 1000 + i);
        EXPECT_EQ(voice->dropCallback, &RecordDrop);
        EXPECT_EQ(voice->pending.state, 0);
    }
    EXPECT_TRUE(droppedVoices.empty()); // free voices have no owner to tell
    // All 96 voices now have priority 1, and a request may steal only from priorities below its
    // own.
    EXPECT_EQ(AxVoiceAcquire(1, 1), nullptr);
    EXPECT_EQ(List(1).size(), 96u);

    AxVoiceHeader* stolen = AxVoiceAcquire(2, 7);
    ASSERT_NE(stolen, nullptr);
    EXPECT_EQ(stolen->index, 0u); // the one longest in list 1
    ASSERT_EQ(droppedVoices.size(), 1u);
    EXPECT_EQ(droppedVoices[0], stolen);
    EXPECT_EQ(stolen->userContext, 7u);
    EXPECT_EQ(stolen->priority, 2u);
    EXPECT_EQ(List(2), std::vector<uint32_t>{0});
    EXPECT_EQ(List(1).front(), 1u);
    EXPECT_EQ(engine->voiceListLock, 0);
}

TEST_F(AxVoiceListTest, StealingTakesTheOldestVoiceOfTheLowestListThatHoldsOne)
{
    // Even indices go to list 4 and odd ones to list 3. Free voices last for all 96 calls, so this
    // setup steals nothing.
    for (uint32_t i = 0; i < 96; ++i)
        AxVoiceAcquire(i % 2 == 0 ? 4 : 3, i);
    droppedVoices.clear();
    AxVoiceHeader* taken = AxVoiceAcquire(5, 500);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->index, 1u) << "list 3 before list 4, and its first voice";
    EXPECT_EQ(droppedVoices, std::vector<AxVoiceHeader*>{taken}) << "its owner told first";
    // Lists 3 and 4 are still full of voices, but a request at 3 may not touch its own level or a
    // higher one.
    EXPECT_EQ(AxVoiceAcquire(3, 0), nullptr) << "nothing below 3 holds a voice";
}

TEST_F(AxVoiceListTest, SetPriorityMovesToTheEndUnlessUnchanged)
{
    AxVoiceHeader* a = AxVoiceAcquire(5, 0);
    AxVoiceHeader* b = AxVoiceAcquire(5, 0);
    AxVoiceHeader* c = AxVoiceAcquire(5, 0);
    // Had this moved the voice, a would now stand behind c.
    AxVoiceSetPriority(a, 5);
    EXPECT_EQ(List(5), (std::vector<uint32_t>{a->index, b->index, c->index}));
    AxVoiceSetPriority(a, 9);
    AxVoiceSetPriority(b, 9);
    EXPECT_EQ(List(5), std::vector<uint32_t>{c->index});
    EXPECT_EQ(List(9), (std::vector<uint32_t>{a->index, b->index}));
    EXPECT_EQ(a->priority, 9u);
    // A priority out of range is ignored, and the voice keeps its place and its 5.
    AxVoiceSetPriority(c, 40);
    EXPECT_EQ(c->priority, 5u);
}

TEST_F(AxVoiceListTest, FreeReturnsAVoiceInUseToTheEndOfTheFreeList)
{
    AxVoiceHeader* voice = AxVoiceAcquire(3, 42);
    voice->pending.state = 1;
    // The mixer keeps a block of its own beside the pending one; freeing has to stop the voice in
    // both.
    engine->voices[voice->index].mixerBlock.state = 1;
    AxVoiceFree(voice);
    EXPECT_EQ(voice->priority, 0u);
    EXPECT_EQ(voice->dropCallback, nullptr);
    EXPECT_EQ(voice->userContext, 0u);
    EXPECT_EQ(voice->pending.state, 0);
    EXPECT_EQ(engine->voices[voice->index].mixerBlock.state, 0);
    std::vector<uint32_t> free = List(0);
    ASSERT_EQ(free.size(), 96u);
    // Going to the end makes the freed voice the last of the 96 to be handed out again.
    EXPECT_EQ(free.back(), voice->index);

    voice->userContext = 5; // a free voice is left alone
    AxVoiceFree(voice);
    // A second free must not link the voice in twice.
    EXPECT_EQ(List(0), free);
    EXPECT_EQ(voice->userContext, 5u);
    EXPECT_TRUE(List(3).empty());
    // The callback is for voices taken away; an owner that frees its own voice is not called.
    EXPECT_TRUE(droppedVoices.empty());
}

} // namespace
