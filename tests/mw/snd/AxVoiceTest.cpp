// The middleware's handle on an engine voice: address arithmetic of the three formats, the address group,
// volume ramps, the mix, the resampler and the engine taking the voice away.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/ax/AxSampleMemory.h"
#include "mw/snd/AxVoice.h"
#include "support/mw/OutputStageHarness.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::AxVoice;
using mw::snd::kSampleFormatDspAdpcm;
using mw::snd::kSampleFormatPcm16;
using mw::snd::kSampleFormatPcm8;

// A handle on a voice of the harness's engine, with a wave of sample memory.
struct VoiceOnEngine {
    // The handle's own address goes to the engine as the voice's 32-bit user argument, so the
    // object has to stay where it was built. Priority is 16, below the 20 and 31 the last test
    // asks for. SetVoice comes before Setup because Setup works on the voice the handle already
    // holds.
    explicit VoiceOnEngine(OutputStageHarness& harness, uint32_t format = kSampleFormatPcm16, uint32_t rate = 32000)
        : wave(AxAllocSampleMemory(4096))
    {
        AxVoiceHeader* header = harness.Engine().AcquireVoice(16, uint32_t(reinterpret_cast<uintptr_t>(&handle)));
        handle.SetVoice(header);
        handle.Setup(wave, format, rate);
    }
    AxVoiceHeader& Header() { return *handle.GetVoice(); }

    AxVoice handle;
    void* wave;
};

// Every format has its own address unit: nibbles for DSP ADPCM, 16-bit words for PCM16 and bytes
// for PCM8. An ADPCM frame is 8 bytes, one header byte and seven bytes of two samples each, hence
// 14 samples a frame.
TEST(AxVoiceAddress, SamplesBytesAndEngineAddressesConvertForEveryFormat)
{
    struct Bytes {
        uint32_t bytes, samples;
    };
    // Whole frames count 14 samples and the header byte of a started frame counts none. So 9 bytes
    // still give 14, 10 bytes give 14 + 2 = 16, and 15 bytes give 14 + 6 * 2 = 26.
    for (const Bytes& c : {Bytes{8, 14}, Bytes{9, 14}, Bytes{10, 16}, Bytes{16, 28}, Bytes{0, 0}, Bytes{15, 26}})
        EXPECT_EQ(AxVoice::GetSampleByByte(c.bytes, kSampleFormatDspAdpcm), c.samples) << c.bytes;
    EXPECT_EQ(AxVoice::GetSampleByByte(10, kSampleFormatPcm16), 5u);
    EXPECT_EQ(AxVoice::GetSampleByByte(10, kSampleFormatPcm8), 10u);

    void* wave = AxAllocSampleMemory(256);
    const uint32_t a = uint32_t(reinterpret_cast<uintptr_t>(wave));
    struct Address {
        uint32_t sample, address;
    };
    // Nibble addresses start at twice the byte address and skip the two header nibbles of each
    // frame. Sample 13 is nibble 2 + 13 = 15, the last of the first frame; sample 14 opens the
    // second one at 16 + 2 = 18.
    for (const Address& c : {Address{0, 2 * a + 2}, Address{13, 2 * a + 15}, Address{14, 2 * a + 18}})
        EXPECT_EQ(AxVoice::GetDspAddressBySample(wave, c.sample, kSampleFormatDspAdpcm), c.address) << c.sample;
    EXPECT_EQ(AxVoice::GetDspAddressBySample(wave, 3, kSampleFormatPcm16), a / 2 + 3);
    EXPECT_EQ(AxVoice::GetDspAddressBySample(wave, 3, kSampleFormatPcm8), a + 3);
    // Two hundred samples cross 14 ADPCM frame borders, the places where a round trip that forgot
    // a header would slip by two.
    for (uint32_t format : {kSampleFormatPcm16, kSampleFormatPcm8, kSampleFormatDspAdpcm})
        for (uint32_t sample = 0; sample < 200; ++sample)
            ASSERT_EQ(AxVoice::GetSampleByDspAddress(
                          wave, AxVoice::GetDspAddressBySample(wave, sample, format), format), sample)
                << format << " " << sample;

    // The three bad calls below each leave one report, in call order, which is why the reports are
    // picked by index. The two invalid formats also return 0 instead of a converted value.
    PanicCapture capture;
    EXPECT_EQ(AxVoice::GetAxFormat(4), 0);
    EXPECT_EQ(AxVoice::GetSampleByByte(8, 0), 0u);
    // A wave across the top bit from sample memory would lose it in nibble addresses.
    AxVoice::GetDspAddressBySample(reinterpret_cast<void*>(uintptr_t(a ^ 0x80000000u)), 0, kSampleFormatPcm8);
    const std::vector<std::string> reports = capture.Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find("Panic:Invalid format\n"), std::string::npos);
    EXPECT_NE(reports[2].find("MW:Failed assertion ((uintptr_t)baseAddress & 0x80000000) == g_AXMemMostSignificantBit"),
        std::string::npos);
}

TEST(AxVoiceAddress, TheAddressGroupGoesToTheEngineAtOnceAndALoopEndBeforeTheStartParksTheVoice)
{
    OutputStageHarness harness;
    for (uint32_t format : {kSampleFormatPcm16, kSampleFormatPcm8, kSampleFormatDspAdpcm}) {
        VoiceOnEngine v(harness, format);
        // The last argument is one past the final sample: an end of 100 makes the engine's end
        // address that of sample 99.
        v.handle.SetAddr(true, v.wave, 10, 20, 100);
        // A reference into the pending block, not a copy, so the later checks of the loop flag see
        // what each following SetAddr wrote.
        const AxPbAddress& a = v.Header().pending.address;
        EXPECT_NE(v.Header().syncWord & kAxChangeAddress, 0u);
        EXPECT_EQ(a.loopFlag, 1);
        EXPECT_EQ(a.format, AxVoice::GetAxFormat(format));
        EXPECT_EQ(v.handle.GetCurrentAddress(), AxVoice::GetDspAddressBySample(v.wave, 10, format));
        EXPECT_EQ(v.handle.GetLoopAddress(), AxVoice::GetDspAddressBySample(v.wave, 20, format));
        EXPECT_EQ(v.handle.GetEndAddress(), AxVoice::GetDspAddressBySample(v.wave, 99, format));
        EXPECT_FALSE(v.handle.IsPlayFinished());
        EXPECT_EQ(v.handle.GetCurrentPlayingSample(), 10u);

        // An end of 5 lies before the start at 10, so there is nothing to play. The voice is put
        // on the zero buffer from sample 0 to sample 1 with looping off, and counts as finished.
        v.handle.SetAddr(true, v.wave, 10, 20, 5);
        void* zero = mw::snd::AxManager::GetInstance().GetZeroBufferAddress();
        EXPECT_EQ(a.loopFlag, 0) << format;
        EXPECT_EQ(v.handle.GetCurrentAddress(), AxVoice::GetDspAddressBySample(zero, 0, format));
        EXPECT_EQ(v.handle.GetEndAddress(), AxVoice::GetDspAddressBySample(zero, 1, format));
        EXPECT_TRUE(v.handle.IsPlayFinished()) << format;

        // A wave on the other side of 2 GB would be read from another address: reported, never handed on.
        PanicCapture capture;
        // Flipping bit 31 keeps the rest of the address, so the top bit is the one thing the check
        // can object to.
        const void* across = reinterpret_cast<void*>(uintptr_t(v.wave) ^ 0x80000000u);
        // A valid address first takes the voice off the zero buffer. Without it the voice would
        // still be parked from the step above, and the checks after the next call would pass even
        // if that call did nothing.
        v.handle.SetAddr(true, v.wave, 10, 20, 100);
        v.handle.SetAddr(true, across, 10, 20, 100);
        EXPECT_EQ(a.loopFlag, 0) << format;
        EXPECT_EQ(v.handle.GetCurrentAddress(), AxVoice::GetDspAddressBySample(zero, 0, format));
        EXPECT_TRUE(v.handle.IsPlayFinished()) << format;
        // The single-address setters do not park the voice: given a wave across the border they
        // report it and leave the loop and end addresses as they were.
        const uint32_t loop = v.handle.GetLoopAddress();
        const uint32_t end = v.handle.GetEndAddress();
        v.handle.SetLoopStart(across, 1);
        v.handle.SetLoopEnd(across, 50);
        v.handle.StopAtPoint(across, 50);
        EXPECT_EQ(v.handle.GetLoopAddress(), loop);
        EXPECT_EQ(v.handle.GetEndAddress(), end);
        // One report from the refused SetAddr and one from each of the three setters; the valid
        // SetAddr adds none.
        ASSERT_EQ(capture.Reports().size(), 4u) << format;
        for (const std::string& report : capture.Reports())
            EXPECT_NE(report.find("g_AXMemMostSignificantBit"), std::string::npos) << report;
    }
}

TEST(AxVoiceVolume, SyncRampsOneFrameTowardsTheTargetOrJumpsWhenNoStepReachesIt)
{
    OutputStageHarness harness;
    struct Case {
        uint16_t previous, target;
        int16_t delta;
        uint16_t level;      // written this frame
        uint16_t afterFrame; // where FinishRamps leaves it
    };
    // A frame is 160 samples, so a row's last value is its level plus 160 times its step: 1000 -
    // 160 = 840, and 32000 + 4 * 160 = 32640. Rows with a step of 0 write the target itself as the
    // level.
    const Case cases[] = {
        {0x8000, 0x8000, 0, 0x8000, 0x8000},
        {0, 100, 0, 100, 100},      // no step comes nearer: it jumps
        {1000, 900, -1, 1000, 840}, // one step down lands nearer than staying
        {0, 16000, 100, 0, 16000},
        {32000, 0x8000, 4, 32000, 32640}, // not past 0x7FFF
        {100, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        VoiceOnEngine v(harness);
        // The target comes first and the previous volume second, the reverse of the table's order.
        v.handle.SetVolume(c.target, c.previous);
        // Setup may have left change bits behind. Clearing them lets the comparison below be
        // exact: the two bits found there come from Sync alone.
        v.Header().syncWord = 0;
        v.handle.SetVoiceType(1); // a pending bit handed over with the volume
        v.handle.Sync();
        EXPECT_EQ(v.Header().pending.envelopeStep, c.delta) << c.previous << " to " << c.target;
        EXPECT_EQ(v.Header().pending.envelopeLevel, c.level) << c.previous << " to " << c.target;
        EXPECT_EQ(v.Header().syncWord, uint32_t(kAxChangeEnvelopeLevel | kAxChangeType));
        // Adds the whole frame's movement to the level and clears the step, so that the ramp does
        // not run on into another frame.
        v.handle.FinishRamps();
        EXPECT_EQ(v.Header().pending.envelopeLevel, c.afterFrame) << c.previous << " to " << c.target;
        EXPECT_EQ(v.Header().pending.envelopeStep, 0);
        harness.Engine().ReleaseVoice(v.handle.GetVoice());
    }
}

TEST(AxVoiceMix, TheFirstMixIsTakenWholeAndLaterOnesRampWithTheirControlBits)
{
    OutputStageHarness harness;
    VoiceOnEngine v(harness);
    uint16_t mix[AxVoice::kMixChannelCount] = {};
    mix[AxVoice::kMainLeft] = 0x8000;
    mix[AxVoice::kAuxBSurround] = 1600;
    EXPECT_FALSE(v.handle.SetMix(mix)) << "the first mix is the previous one: nothing changed";
    // The words form pairs, a level followed by its step a sample: channel n has its level at 2 *
    // n and its step at 2 * n + 1.
    const AxPbMix& engine = v.Header().pending.mix;
    EXPECT_EQ(engine.words[0], 0x8000);
    EXPECT_EQ(engine.words[1], 0) << "no ramp on the first mix";
    EXPECT_EQ(engine.words[2 * 10], 1600) << "aux B surround is the engine's pair 10";
    EXPECT_EQ(v.Header().pending.mixerControl, 0x1u | 0x1000000u);

    v.handle.Run();
    // The return value tells whether the mix differs from the last one, so the same array again
    // gives false.
    EXPECT_FALSE(v.handle.SetMix(mix));
    mix[AxVoice::kMainRight] = 3200;
    EXPECT_TRUE(v.handle.SetMix(mix));
    EXPECT_EQ(engine.words[2], 0) << "ramps from the previous value";
    EXPECT_EQ(engine.words[3], 20) << "(3200 - 0) / 160 a sample";
    EXPECT_EQ(v.Header().pending.mixerControl, 0x1u | 0x2u | 0x4u | 0x1000000u);
    // The level takes in its ramp, 0 + 20 * 160 = 3200, and the step goes back to 0.
    v.handle.FinishRamps();
    EXPECT_EQ(engine.words[2], 3200);
    EXPECT_EQ(engine.words[3], 0);
    EXPECT_NE(v.Header().syncWord & kAxChangeMix, 0u) << "sent at once";
}

TEST(AxVoiceFormat, ResamplerCoefficientsDecoderGroupsAndTheEngineTakingTheVoice)
{
    OutputStageHarness harness;
    struct Case {
        uint32_t rate;
        float pitch;
        uint16_t set;
    };
    // The set follows the rate times the pitch over the engine's 32000: a ratio of 1.0 selects 2,
    // 1.25 selects 1, and 1.5 and 2.0 select 0. The last row shows that pitch counts as much as
    // the wave's own rate.
    for (const Case& c : {Case{48000, 1.0f, 0}, Case{32000, 1.0f, 2}, Case{40000, 1.0f, 1}, Case{32000, 2.0f, 0}}) {
        VoiceOnEngine v(harness, kSampleFormatPcm16, c.rate);
        v.handle.SetSrcType(c.pitch);
        EXPECT_EQ(v.Header().pending.coefficientSelect, c.set) << c.rate << " " << c.pitch;
        v.handle.SetSrc(c.pitch, true);
        // The ratio is 16.16 fixed point split over two fields. 40000 / 32000 = 1.25 gives
        // 0x14000, an integer part of 1 and a fraction of 0x4000. The ratios used here are exact
        // in a float, so no rounding enters the comparison.
        const uint32_t step = uint32_t(v.Header().pending.src.ratioInteger) << 16 | v.Header().pending.src.ratioFraction;
        EXPECT_EQ(step, uint32_t(float(c.rate) * c.pitch / 32000.0f * 65536.0f));
        harness.Engine().ReleaseVoice(v.handle.GetVoice());
    }

    // Every format sets the decoder group, so a voice that played ADPCM before plays PCM at its gain.
    struct Gain {
        uint32_t format;
        uint16_t gain;
    };
    mw::snd::AdpcmParam adpcm = {};
    adpcm.gain = 77;
    adpcm.coefficients[3] = 1234;
    for (const Gain& g : {Gain{kSampleFormatPcm16, 0x800}, Gain{kSampleFormatPcm8, 0x100}, Gain{kSampleFormatDspAdpcm, 77}}) {
        VoiceOnEngine v(harness, g.format);
        // A leftover from an earlier ADPCM sound. PCM has to replace it with 0; with a block that
        // started out zero the check could not tell a write from no write.
        v.Header().pending.adpcm.coefficients[3] = 99;
        v.handle.SetAdpcm(&adpcm);
        EXPECT_EQ(v.Header().pending.adpcm.gain, g.gain);
        EXPECT_EQ(v.Header().pending.adpcm.coefficients[3], g.format == kSampleFormatDspAdpcm ? 1234 : 0);
        v.handle.Sync();
        EXPECT_NE(v.Header().syncWord & kAxChangeAdpcm, 0u);
        harness.Engine().ReleaseVoice(v.handle.GetVoice());
    }

    // A higher priority takes the voice: the handle forgets it and joins the dropped list.
    AxSystem::RegisterVoiceCallback(&AxVoice::DropCallback);
    // The drop callback is registered before this voice exists, and its priority of 16 makes it
    // the weakest one in the engine.
    VoiceOnEngine low(harness);
    ASSERT_NE(low.handle.GetVoice(), nullptr);
    // Fills the engine until it refuses a request at priority 20. These voices carry 0 as their
    // argument, not a handle's address, so the dropped list below can hold the low handle and
    // nothing else.
    while (harness.Engine().AcquireVoice(20, 0) != nullptr) {
    }
    EXPECT_NE(harness.Engine().AcquireVoice(31, 0), nullptr);
    EXPECT_EQ(low.handle.GetVoice(), nullptr);
    EXPECT_TRUE(low.handle.IsDropped());
    EXPECT_EQ(harness.voices.dropped, std::vector<AxVoice*>{&low.handle});
    // The registration is not tied to this harness, so it is undone before another test starts an
    // engine.
    AxSystem::RegisterVoiceCallback(nullptr);
}

} // namespace
