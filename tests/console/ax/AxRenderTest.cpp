// Frames rendered from hand-made sample data: PCM16 (big-endian), PCM8 and DSP-ADPCM frames whose first
// coefficient pair is (2048, 0), so that each decoded sample is the previous one plus nibble x scale.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/ax/AxMixerControlNames.h"
#include "console/ax/AxSampleMemory.h"
#include "console/ax/AxVoice.h"
#include "support/engine/FakeAudioDevice.h"

namespace {

// Voices handed to RecordEnd, in the order they were told. It is a global because the callback
// carries no context pointer; the fixture empties it before each test.
std::vector<AxVoiceHeader*> ended;

void RecordEnd(AxVoiceHeader* voice)
{
    ended.push_back(voice);
}

// Sample data copied into sample memory; its address in the units of a format.
uint32_t Samples(const std::vector<uint8_t>& bytes)
{
    // The result is a byte address cut to 32 bits. Callers turn it into their format's units:
    // halved for PCM16, doubled for ADPCM nibbles, unchanged for PCM8.
    auto* memory = static_cast<uint8_t*>(AxAllocSampleMemory(uint32_t(bytes.size())));
    EXPECT_NE(memory, nullptr);
    memcpy(memory, bytes.data(), bytes.size());
    return uint32_t(uintptr_t(memory));
}

// Writes the high byte first, whatever the host's byte order: 16000 (0x3E80) becomes 3E 80. The
// cast to unsigned before the shift makes negative samples split by their bit pattern.
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& values)
{
    std::vector<uint8_t> bytes;
    for (int16_t value : values) {
        bytes.push_back(uint8_t(uint16_t(value) >> 8));
        bytes.push_back(uint8_t(value));
    }
    return bytes;
}

// What a test chooses about a voice; Start turns it into parameter groups. The end is inclusive,
// so start to start + 199 plays 200 samples. The step is 16.16 fixed point: 0x10000 takes one
// source sample per output sample. Tests fill it by position, so a change in the order of the
// fields changes every test.
struct VoiceSetUp {
    uint16_t format;
    uint32_t start;   // first sample, in the format's units
    uint32_t end;     // last sample played
    uint32_t loopTo;  // with loops
    bool loops;
    uint32_t mixerControl;
    uint16_t volume = 0x8000;      // envelope
    uint16_t mainLeft = 0x8000;    // and every other mixed target
    uint32_t step = 0x10000;
};

// Each test gets its own fixture, and with it its own engine. The engine member is built before
// SetUp and destroyed after TearDown, so the callback is registered and removed while the engine
// exists.
class AxRenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        AxRegisterVoiceCallback(RecordEnd);
        ended.clear();
    }
    void TearDown() override { AxRegisterVoiceCallback(nullptr); }

    // A voice acquired and set up through the owners' calls, running from the next frame.
    AxVoiceHeader* Start(const VoiceSetUp& s)
    {
        AxVoiceHeader* voice = AxVoiceAcquire(1, 0);
        // Addresses travel as 16-bit halves, high before low, in the order loop, end, current. The
        // first word is the loop flag.
        const AxPbAddress address = {uint16_t(s.loops ? 1 : 0), s.format, uint16_t(s.loopTo >> 16), uint16_t(s.loopTo),
                                     uint16_t(s.end >> 16),   uint16_t(s.end), uint16_t(s.start >> 16),
                                     uint16_t(s.start)};
        AxVoiceSetAddress(voice, &address);
        AxPbAdpcm adpcm = {};
        adpcm.coefficients[0] = 2048;
        AxVoiceSetAdpcm(voice, &adpcm);
        // The step is split into its whole and fractional words, and the phase starts at 0, so the
        // first frame begins exactly on a source sample.
        const AxPbSrc src = {uint16_t(s.step >> 16), uint16_t(s.step), 0, {}};
        AxVoiceSetSrc(voice, &src);
        AxPbMix mix = {};
        // Each target has a volume word followed by a per-sample change. The change words stay 0
        // here, so the volumes hold still through the frame.
        for (int target = 0; target < 6; ++target)
            mix.words[target * 2] = s.mainLeft;
        AxVoiceSetMix(voice, &mix);
        const AxPbEnvelope envelope = {s.volume, 0};
        AxVoiceSetEnvelope(voice, &envelope);
        // These two values are written straight into the pending block, so their change bits have
        // to be raised by hand for SyncVoices to take them.
        voice->pending.envelopeLevel = s.volume;
        voice->syncWord |= kAxChangeEnvelopeLevel;
        voice->pending.mixerControl = s.mixerControl;
        voice->syncWord |= kAxChangeMixerControl;
        AxVoiceSetState(voice, 1);
        return voice;
    }

    // One frame as the engine's pass makes it, left and right interleaved.
    std::vector<int16_t> Frame()
    {
        // 160 sample pairs of 16 bits, which is the 640 bytes checked below.
        std::vector<int16_t> samples(320);
        AxBufferSpan record = {reinterpret_cast<uint8_t*>(samples.data()), 0, 0};
        // The sync comes first: it carries the pending groups into the mixer block that the frame
        // is rendered from. Without it a voice just started would miss this frame.
        audio.engine->SyncVoices();
        audio.engine->RenderFrame(&record);
        EXPECT_EQ(record.length, 640u);
        return samples;
    }

    // Picks one side of the interleaved frame, 0 for left and 1 for right; count must not exceed
    // the 160 pairs.
    static std::vector<int16_t> Channel(const std::vector<int16_t>& frame, int channel, size_t count = 160)
    {
        std::vector<int16_t> values;
        for (size_t i = 0; i < count; ++i)
            values.push_back(frame[i * 2 + channel]);
        return values;
    }

    PublishedAudioEngine audio;
};

TEST_F(AxRenderTest, VoicesReachTheBusesTheirMixerControlSelectsAtHalfAmplitude)
{
    struct Case {
        const char* what;
        uint16_t format;
        std::vector<uint8_t> sample; // repeated over the frame
        uint32_t mixerControl;
        uint16_t volume;
        int16_t left;
        int16_t right;
    };
    // A bus at unity contributes half the sample: 16000 on main left gives 8000, and aux A left
    // adds another 8000. PCM8 repeats its byte in both halves, so 0x80 is 0x8080, or -32640, and
    // comes out as -16320. In the last case half of -3 is rounded down to -2.
    const Case cases[] = {
        {"unity through the general case", kAxFormatPcm16, Pcm16({16000}), 0x3, 0x8000, 8000, 8000},
        {"main left only", kAxFormatPcm16, Pcm16({16000}), 0x1, 0x8000, 8000, 0},
        {"main and aux A left", kAxFormatPcm16, Pcm16({16000}), 0x10001, 0x8000, 16000, 0},
        {"aux C bits fall into the general case", kAxFormatPcm16, Pcm16({16000}), 0x4010001, 0x8000, 8000, 8000},
        {"PCM8 0x80 is -32640", kAxFormatPcm8, {0x80}, 0x1, 0x8000, -16320, 0},
        {"PCM8 0x7F is 0x7F7F", kAxFormatPcm8, {0x7F}, 0x2, 0x8000, 0, 0x7F7F / 2},
        // (0xFFFF x 0x7FFF) >> 15 = 0xFFFD: -3 in the voice's 16 bits, not a saturated 0x7FFF.
        {"a volume above unity wraps", kAxFormatPcm16, Pcm16({0x7FFF}), 0x1, 0xFFFF, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 200 samples outlast the 160 of the frame, so no voice reaches its end here.
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 200; ++i)
            bytes.insert(bytes.end(), c.sample.begin(), c.sample.end());
        const uint32_t base = Samples(bytes);
        const uint32_t start = c.format == kAxFormatPcm16 ? base / 2 : base;
        AxVoiceHeader* voice = Start({c.format, start, start + 199, 0, false, c.mixerControl, c.volume});
        const std::vector<int16_t> frame = Frame();
        EXPECT_EQ(Channel(frame, 0), std::vector<int16_t>(160, c.left));
        EXPECT_EQ(Channel(frame, 1), std::vector<int16_t>(160, c.right));
        // Freed before the next case, so that each frame holds one voice only.
        AxVoiceFree(voice);
    }
    // Neither playing short of the end nor being freed by the owner may reach the callback.
    EXPECT_TRUE(ended.empty());
}

TEST_F(AxRenderTest, VoiceEndingInAFrameIsMixedForItsSamplesOnlyThenToldAndFreedAndPlaysAgainAfterwards)
{
    const uint32_t start = Samples(Pcm16(std::vector<int16_t>(200, 2000))) / 2;
    // The end address is itself played, so start to start + 40 makes 41 samples of 2000, heard as
    // 1000, and silence fills the other 119.
    AxVoiceHeader* voice = Start({kAxFormatPcm16, start, start + 40, 0, false, 0x1});
    std::vector<int16_t> expected(160, 0);
    std::fill(expected.begin(), expected.begin() + 41, int16_t(1000));
    EXPECT_EQ(Channel(Frame(), 0), expected);
    ASSERT_EQ(ended, std::vector<AxVoiceHeader*>{voice});
    // Priority 0 marks a free voice.
    EXPECT_EQ(voice->priority, 0u);
    EXPECT_EQ(audio.engine->lists[0].previous, &voice->links) << "at the end of the free list";

    // Its next owner plays PCM without ever setting the ADPCM group: the voice must not be found ended.
    for (uint32_t i = 0; i < 96; ++i) {
        // The freed voice is last in the free list, so the others are taken first until it comes
        // round. They are never started and stay silent.
        AxVoiceHeader* next = audio.engine->AcquireVoice(1, 0);
        if (next == voice)
            break;
    }
    // Guards against the loop running out without having found the voice.
    ASSERT_EQ(voice->priority, 1u);
    // Loops over all 200 samples. Mix, envelope and mixer control are not set again, so the
    // expected 1000 relies on the values the first owner left in the voice.
    const AxPbAddress address = {1, kAxFormatPcm16, uint16_t(start >> 16), uint16_t(start),
                                 uint16_t((start + 199) >> 16), uint16_t(start + 199), uint16_t(start >> 16),
                                 uint16_t(start)};
    AxVoiceSetAddress(voice, &address);
    AxVoiceSetState(voice, 1);
    EXPECT_EQ(Channel(Frame(), 0), std::vector<int16_t>(160, 1000));
}

TEST_F(AxRenderTest, AdpcmReadsFrameHeadersAndLoopsWithTheLoopContextUnlessTheLoopStartsAFrame)
{
    // Two 8-byte frames: a header (predictor/scale) and 14 nibbles of +1 each. Frame 0 scales by 1, frame 1
    // by 4; the loop context scales by 2 and starts from 100.
    std::vector<uint8_t> bytes = {0x00, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                  0x02, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11};
    // Doubling gives the nibble address; the top bit that falls off is the one the byte conversion
    // puts back. Nibbles 0 and 1 of each frame are its header, so the first sample is at nibble 2
    // and the last at nibble 15.
    const uint32_t nibbles = Samples(bytes) * 2;
    struct Case {
        const char* what;
        uint32_t end;
        bool loops;
        uint32_t loopTo;
        std::vector<int16_t> first20;
    };
    // All cases count 1 to 14 through frame 0. Going on into frame 1 adds 4 each time: 14 + 4 =
    // 18. Looping to nibble 4 takes both scale and history from the loop context: 100 + 2 = 102.
    // Looping to nibble 0 reads the header again, so the scale is 1 while the history is still the
    // context's: 100 + 1 = 101.
    const Case cases[] = {
        {"across a frame header", nibbles + 31, false, 0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 22, 26, 30, 34, 38}},
        {"looping inside a frame", nibbles + 15, true, nibbles + 4,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 102, 104, 106, 108, 110, 112}},
        {"looping to a frame's header", nibbles + 15, true, nibbles,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 101, 102, 103, 104, 105, 106}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AxVoiceHeader* voice = Start({kAxFormatAdpcm, nibbles + 2, c.end, c.loopTo, c.loops, 0x10001});
        // Scale exponent 1, so a scale of 2, then the previous sample and the one before it.
        // Setting it after Start is early enough, because nothing is copied until Frame syncs.
        const AxPbAdpcmLoop loop = {0x01, 100, 0};
        AxVoiceSetAdpcmLoop(voice, &loop);
        // Main and aux A left at unity: the output is the decoded sample itself.
        EXPECT_EQ(Channel(Frame(), 0, 20), c.first20);
        AxVoiceFree(voice);
    }
}

TEST_F(AxRenderTest, FractionalStepsConsumeTheirShareOfSourceAndCarryThePhaseAcrossFrames)
{
    // Rises by 64 a sample up to 25536, which still fits 16 bits.
    std::vector<int16_t> ramp;
    for (int i = 0; i < 400; ++i)
        ramp.push_back(int16_t(i * 64));
    const uint32_t start = Samples(Pcm16(ramp)) / 2;
    struct Case {
        uint32_t step;
        uint32_t consumedAfterTwo;
        uint16_t fractionAfterOne;
        uint16_t fractionAfterTwo;
    };
    // 160 steps of 0x8000 consume exactly 80 samples. 160 steps of 0x5555 make 0x355520, which is
    // 53 samples and a fraction of 0x5520; two frames make 0x6AAA40, which is 106 samples and
    // 0xAA40. A phase dropped between frames would lose that fraction.
    for (const Case& c : {Case{0x8000, 160, 0, 0}, Case{0x5555, 106, 0x5520, 0xAA40}}) {
        SCOPED_TRACE(c.step);
        AxVoiceHeader* voice = Start({kAxFormatPcm16, start, start + 399, 0, false, 0x1, 0x8000, 0x8000, c.step});
        AxVoiceRecord& record = audio.engine->voices[voice->index];
        const std::vector<int16_t> first = Channel(Frame(), 0);
        EXPECT_EQ(record.mixerBlock.src.currentFraction, c.fractionAfterOne);
        if (c.step == 0x8000) {
            // The engine writes the position it reached back to the owner's pending block; only
            // the low address word is compared.
            EXPECT_EQ(record.header.pending.address.currentAddressLow, uint16_t(start + 80)) << "80 a frame";
        }
        const std::vector<int16_t> second = Channel(Frame(), 0);
        EXPECT_EQ(record.mixerBlock.src.currentFraction, c.fractionAfterTwo);
        EXPECT_EQ(record.header.pending.address.currentAddressLow, uint16_t(start + c.consumedAfterTwo));
        // The output climbs with the ramp without a step back where the frames meet.
        for (size_t i = 1; i < 160; ++i)
            ASSERT_GE(second[i], second[i - 1]) << i;
        EXPECT_GE(second[0], first[159]);
        // At half a source sample per output the ramp climbs 32, halved by the bus to 16; one more
        // is allowed for rounding. The smaller step climbs less.
        EXPECT_LE(second[0] - first[159], 32 / 2 + 1);
        AxVoiceFree(voice);
    }
}

TEST_F(AxRenderTest, RampedMixesWriteTheirFinalVolumesBackToBothBlocks)
{
    const uint32_t start = Samples(Pcm16(std::vector<int16_t>(200, 100))) / 2;
    struct Case {
        uint32_t mixerControl;
        uint32_t rampedTargets; // bits of the six mixed targets
    };
    // The third and fourth cases show that bit 0x4 decides the ramp of the first two targets:
    // 0x630007 ramps them and 0x630003 does not. The remaining four ramp only with the further
    // bits of 0xE70007.
    for (const Case& c : {Case{0xE70007, 0x3F}, Case{0x630007, 0x03}, Case{0x7, 0x03}, Case{0x630003, 0}}) {
        SCOPED_TRACE(c.mixerControl);
        AxVoiceHeader* voice = Start({kAxFormatPcm16, start, start + 199, 0, false, c.mixerControl});
        AxPbMix mix = {};
        for (int target = 0; target < 6; ++target) {
            mix.words[target * 2] = 0x1000;
            mix.words[target * 2 + 1] = uint16_t(-16); // 160 samples take 0xA00 off
        }
        // Replaces the steady mix from Start before any sync has taken it. The change is added in
        // 16 bits, so 0xFFF0 lowers the volume by 16 a sample: 0x1000 - 0xA00 = 0x600.
        AxVoiceSetMix(voice, &mix);
        Frame();
        const AxVoiceRecord& record = audio.engine->voices[voice->index];
        for (uint32_t target = 0; target < 6; ++target) {
            const uint16_t expected = (c.rampedTargets >> target & 1) ? 0x600 : 0x1000;
            // Both copies must agree, so that the owner reads the volume the mixer ended on.
            EXPECT_EQ(record.mixerBlock.mix.words[target * 2], expected) << target;
            EXPECT_EQ(record.header.pending.mix.words[target * 2], expected) << target;
        }
        AxVoiceFree(voice);
    }
}

TEST_F(AxRenderTest, StoppedVoicesWaitForTheirGroupsAndUntakenGroupsKeepTheirBits)
{
    // Acquired but never set running, so the first frame finds it stopped.
    AxVoiceHeader* voice = AxVoiceAcquire(1, 0);
    AxVoiceRecord& record = audio.engine->voices[voice->index];
    AxPbMix mix = {{0x1234}};
    AxVoiceSetMix(voice, &mix);
    // Groups the sync does not take, whether the voice is stopped or running; their bits must
    // outlast both passes below.
    const uint32_t never = kAxChangeBiquad | kAxChangeBiquadCoefs | kAxChangeRemoteSrc | kAxChangeRemoteFilter
                           | kAxChangeRemoteFilterLowPass | kAxChangeRemoteFilterBiquad;
    voice->pending.biquad.on = 1;
    voice->syncWord |= never;
    Frame();
    EXPECT_EQ(record.mixerBlock.mix.words[0], 0) << "not while stopped";
    EXPECT_EQ(voice->syncWord, kAxChangeMix | never);

    // The whole address group with its current-address bit: copied once, both bits cleared.
    const AxPbAddress address = {0, kAxFormatPcm16, 0, 0, 0, 0, 0, 0};
    AxVoiceSetAddress(voice, &address);
    // Changed after the group was set, so the block must receive this 7 and not the 0 passed in
    // the call.
    voice->pending.address.currentAddressLow = 7;
    voice->syncWord |= kAxChangeCurrentAddress;
    AxVoiceSetState(voice, 1);
    // Only the sync is run, as no sample data stands behind these addresses.
    audio.engine->SyncVoices();
    EXPECT_EQ(record.mixerBlock.state, 1);
    EXPECT_EQ(record.mixerBlock.mix.words[0], 0x1234) << "in the first frame it runs";
    EXPECT_EQ(record.mixerBlock.address.currentAddressLow, 7);
    // The mix, address, current-address and state bits are all spent; only the untaken groups
    // remain marked.
    EXPECT_EQ(voice->syncWord, never);
    EXPECT_EQ(record.mixerBlock.biquad.on, 0);
}

TEST(AxMixerControlNames, NameTheSetBitsInOrder)
{
    // Bits 0, 16 and 26, named from the lowest up.
    EXPECT_STREQ(AxMixCtrlToString(0x4010001).CStr(), "AX_PB_MIXCTRL_L|AX_PB_MIXCTRL_A_L|AX_PB_MIXCTRL_C_L");
    EXPECT_STREQ(AxMixCtrlToString(0x80000004).CStr(), "AX_PB_MIXCTRL_LR_RAMP|AX_PB_MIXCTRL_C_DPL2");
    EXPECT_STREQ(AxMixCtrlToString(0x8000).CStr(), "") << "no named bit";
}

TEST(AxSampleMemory, BlocksAreZeroedAlignedAndShareTheTopBitOfEveryByteAddress)
{
    std::vector<uintptr_t> blocks;
    // Sizes below and just above the 32-byte alignment, then larger ones.
    for (uint32_t bytes : {1u, 33u, 4096u, 1u << 20}) {
        auto* block = static_cast<uint8_t*>(AxAllocSampleMemory(bytes));
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(uintptr_t(block) % 32, 0u);
        for (uint32_t i = 0; i < bytes; ++i)
            ASSERT_EQ(block[i], 0) << i;
        // Dirties the block, so that a later one overlapping it would fail the zero check.
        memset(block, 0xA5, bytes);
        // The first and last byte stand for the whole block in the address checks.
        blocks.push_back(uintptr_t(block));
        blocks.push_back(uintptr_t(block) + bytes - 1);
    }
    for (uintptr_t address : blocks) {
        EXPECT_EQ(uint32_t(address) & 0x80000000u, g_AXMemMostSignificantBit);
        // A nibble address loses the top bit; the byte address comes back whole.
        EXPECT_EQ(AxNibbleToByteAddress(uint32_t(address) * 2), uint32_t(address));
    }
    EXPECT_EQ(AxAllocSampleMemory(kAxSampleMemoryBytes + 1), nullptr);
    for (uintptr_t address : blocks)
        EXPECT_TRUE(AxIsSampleMemory(reinterpret_cast<void*>(address), 1));
    // A stack variable lies outside the region.
    int outside = 0;
    EXPECT_FALSE(AxIsSampleMemory(&outside, sizeof outside));
    // Once blocks exist, the region stays where it is.
    EXPECT_FALSE(AxReserveSampleMemory(0x40000000));
}

TEST(AxSampleMemory, BlocksGivenBackAreTakenAgainZeroedAndNeighboursJoin)
{
    uint8_t* first = static_cast<uint8_t*>(AxAllocSampleMemory(4096));
    uint8_t* second = static_cast<uint8_t*>(AxAllocSampleMemory(4096));
    // Stays held behind the pair, so the freed range cannot merge with the free space beyond it.
    // If the two did not join, 8192 bytes would not fit in front of this block.
    uint8_t* after = static_cast<uint8_t*>(AxAllocSampleMemory(32));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(after, nullptr);
    // Non-zero contents make the later zero check prove that reused memory is cleared.
    memset(first, 0x5A, 4096);
    memset(second, 0x5A, 4096);
    // The later block goes first, so that freeing the earlier one has to join it to the free range
    // that follows.
    AxFreeSampleMemory(second);
    AxFreeSampleMemory(first);
    // Null and an address outside the region must both be ignored, leaving the free ranges as they
    // are.
    AxFreeSampleMemory(nullptr);
    int outside = 0;
    AxFreeSampleMemory(&outside);
    // The two freed neighbours are one range again: a block of both fits where the first began, unless
    // an earlier free range came first.
    auto* joined = static_cast<uint8_t*>(AxAllocSampleMemory(8192));
    ASSERT_NE(joined, nullptr);
    EXPECT_LE(joined, first);
    for (uint32_t i = 0; i < 8192; ++i)
        ASSERT_EQ(joined[i], 0) << i;
    // A block the whole region long fits only once everything is given back; here others hold blocks.
    EXPECT_EQ(AxAllocSampleMemory(kAxSampleMemoryBytes), nullptr);
    AxFreeSampleMemory(joined);
    AxFreeSampleMemory(after);
}

} // namespace
