// Sample memory placed above 2 GB on purpose, as a native 32-bit process usually gets it: DSP-ADPCM
// addresses count nibbles and lose the top bit, which the engine puts back, so every block that voices
// play from must lie up there with it. Each test is a process of its own, which places or fills the
// region before anything else takes sample memory.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "ProgramSoundChannel.h"
#include "console/ax/AxSampleMemory.h"
#include "console/ax/AxVoice.h"
#include "console/os/OsReport.h"
#include "game2/sound/GameSound.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "mw/snd/AxVoice.h"
#include "mw/snd/Channel.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundThread.h"
#include "mw/snd/Voice.h"
#include "support/game2/FakeArchiveSoundPlayback.h"
#include "support/game2/FakeGameSoundHost.h"
#include "support/mw/OutputStageHarness.h"

namespace {

// Above 2 GB, below the 3 GiB that the sanitizer build's emulator leaves to a test program.
constexpr uintptr_t kHighRegion = 0xA0000000;

bool HighSampleMemory(const void* block, uint32_t bytes)
{
    return AxIsSampleMemory(block, bytes) && (uintptr_t(block) & 0x80000000u) != 0;
}

// Two DSP-ADPCM frames: a header (predictor/scale) and 14 nibbles of +1 each; frame 0 scales by 1, frame 1
// by 4. With the first coefficient pair (2048, 0) each sample is the previous one plus nibble x scale.
const uint8_t kAdpcmFrames[16] = {0x00, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                  0x02, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11};

TEST(SampleMemoryAboveTwoGigabytes, TheSoundLayersBlocksLieThereAndAWaveInItsHeapPlaysItsOwnBytes)
{
    ASSERT_TRUE(AxReserveSampleMemory(kHighRegion)) << "the place above 2 GB is taken in this process";
    EXPECT_EQ(g_AXMemMostSignificantBit, 0x80000000u);

    OutputStageHarness output;
    FakeArchiveSoundPlayback playback;
    FakeGameSoundHost host;
    AxSampleBlock streams(static_cast<uint8_t*>(AxAllocSampleMemory(GameSound::kStreamBufferSize)));
    GameSound sound(playback, host, false);
    ASSERT_TRUE(sound.Initialize(streams.get(), GameSound::kStreamBufferSize));
    ASSERT_TRUE(sound.SetupPlayer());
    EXPECT_TRUE(HighSampleMemory(streams.get(), GameSound::kStreamBufferSize));
    EXPECT_TRUE(HighSampleMemory(sound.SetupBlock(), sound.SetupBlockSize()));
    EXPECT_TRUE(HighSampleMemory(sound.ExclusiveHeap().Alloc(16), 16));
    auto* wave = static_cast<uint8_t*>(sound.MainHeap().Alloc(sizeof kAdpcmFrames));
    ASSERT_TRUE(HighSampleMemory(wave, sizeof kAdpcmFrames));
    memcpy(wave, kAdpcmFrames, sizeof kAdpcmFrames);

    // The middleware's handle turns the wave's place into nibble addresses; the rest of the voice is set
    // as owners set it: unity step and envelope, left mixes at unity.
    mw::snd::AxVoice handle;
    AxVoiceHeader* voice = output.Engine().AcquireVoice(16, uint32_t(reinterpret_cast<uintptr_t>(&handle)));
    ASSERT_NE(voice, nullptr);
    handle.SetVoice(voice);
    handle.Setup(wave, mw::snd::kSampleFormatDspAdpcm, 32000);
    handle.SetAddr(false, wave, 0, 0, 28);
    AxPbAdpcm adpcm = {};
    adpcm.coefficients[0] = 2048;
    AxVoiceSetAdpcm(voice, &adpcm);
    const AxPbSrc src = {1, 0, 0, {}};
    AxVoiceSetSrc(voice, &src);
    AxPbMix mix = {};
    for (int target = 0; target < 6; ++target)
        mix.words[target * 2] = 0x8000;
    AxVoiceSetMix(voice, &mix);
    const AxPbEnvelope envelope = {0x8000, 0};
    AxVoiceSetEnvelope(voice, &envelope);
    // Main and aux A left: the output is the decoded sample itself.
    voice->pending.mixerControl = 0x10001;
    voice->syncWord |= kAxChangeMixerControl;
    AxVoiceSetState(voice, 1);

    std::vector<int16_t> frame(2 * AxSystem::kFrameSamples);
    AxBufferSpan record = {reinterpret_cast<uint8_t*>(frame.data()), 0, 0};
    output.Engine().SyncVoices();
    output.Engine().RenderFrame(&record);
    std::vector<int16_t> left;
    for (size_t i = 0; i < 30; ++i)
        left.push_back(frame[2 * i]);
    const std::vector<int16_t> expected = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 18,
                                           22, 26, 30, 34, 38, 42, 46, 50, 54, 58, 62, 66, 70, 0,  0};
    EXPECT_EQ(left, expected);
    handle.ClearVoice();
}

// The program's own start-up over a region placed above 2 GB by its init hook, before the game's init
// takes the first block: what its tick sees is written to a report, which each frame rewrites.
class ProgramSampleMemory : public ProgramRun {};

const char* g_sampleMemoryReportPath = nullptr;

bool InitAboveTwoGigabytes()
{
    const bool placed = AxReserveSampleMemory(kHighRegion);
    const bool result = GameMainHooks().init();
    programsound::CountSoundFrames();
    return placed && result;
}

// A looping DSP-ADPCM wave from the game's main heap.
void StartHeapChannel(GameSound& sound)
{
    auto* wave = static_cast<uint8_t*>(sound.MainHeap().Alloc(sizeof kAdpcmFrames));
    if (wave == nullptr)
        return;
    memcpy(wave, kAdpcmFrames, sizeof kAdpcmFrames);
    mw::snd::WaveData data;
    data.format = mw::snd::kSampleFormatDspAdpcm;
    data.channelCount = 1;
    data.sampleRate = 32000;
    data.channelParam[0].dataAddr = wave;
    data.channelParam[0].adpcmParam.coefficients[0] = 2048;
    data.loopStart = 0;
    data.loopEnd = 28;
    programsound::StartLoopingChannel(data, 1.0f);
}

// The first frame waits for the engine thread's first pass (16 sound frames), starts the channel and waits
// four sound frames more; every frame rewrites the report.
bool ReportTick()
{
    auto* sound = dynamic_cast<GameSound*>(GamePortSet.sound);
    if (sound != nullptr && programsound::channel == nullptr) {
        programsound::WaitForSoundFrames(16);
        StartHeapChannel(*sound);
        if (programsound::channel != nullptr)
            programsound::WaitForSoundFrames(programsound::channelStartFrame + 4);
    }
    std::ofstream report(g_sampleMemoryReportPath, std::ios::trunc);
    report << "top bit " << (g_AXMemMostSignificantBit == 0x80000000u) << "\n";
    report << "stream buffer " << HighSampleMemory(GameSystem.soundStreamBuffer, kSoundStreamBufferSize) << "\n";
    report << "heaps " << (sound != nullptr && HighSampleMemory(sound->MainHeap().Alloc(16), 16) &&
                              HighSampleMemory(sound->ExclusiveHeap().Alloc(16), 16))
           << "\n";
    report << "heap wave plays "
           << (programsound::ChannelSyncedFor(4) &&
               programsound::ChannelVoiceRuns(
                   [](const mw::snd::Voice& voice) { return !voice.GetAxVoice(0, 0)->IsPlayFinished(); }))
           << "\n";
    return true;
}

TEST_F(ProgramSampleMemory, TheGamesInitTakesItsSoundMemoryFromARegionAboveTwoGigabytesAndPlaysFromIt)
{
    const std::string path = folder.Path("memory.txt");
    g_sampleMemoryReportPath = path.c_str();
    GameHookTable hooks = GameMainHooks();
    hooks.init = InitAboveTwoGigabytes;
    hooks.tick = ReportTick;
    ASSERT_EQ(Wait(StartWithHooks(8, hooks)), 0);
    EXPECT_EQ(folder.Read("memory.txt"), "top bit 1\nstream buffer 1\nheaps 1\nheap wave plays 1\n");
}

// A sound layer that cannot have its heaps fails the game's init through its own report, and nothing after
// the sound start-up is started: the base set-up would otherwise wait for the layer for ever.
std::string initLog;
bool initResult = true;

bool InitWithoutRoomForTheHeaps()
{
    OsSetLogObserver([](const char* message) { initLog += message; });
    // Room for the stream buffer and the zero buffer only.
    AxAllocSampleMemory(kAxSampleMemoryBytes - kSoundStreamBufferSize - 0x10000);
    initResult = GameMainHooks().init();
    OsSetLogObserver(nullptr);
    return initResult;
}

bool ReportInitTick()
{
    std::ofstream report(g_sampleMemoryReportPath, std::ios::trunc);
    report << "init " << initResult << "\n";
    report << "reported " << (initLog.find("ybapp initialize failed!") != std::string::npos) << "\n";
    report << "loaders " << (GameSystem.lzReader != nullptr) << (GameSystem.loader != nullptr) << "\n";
    return true;
}

TEST_F(ProgramSampleMemory, ASoundLayerWithoutRoomForItsHeapsFailsTheGamesInitWithItsReport)
{
    const std::string path = folder.Path("init.txt");
    g_sampleMemoryReportPath = path.c_str();
    GameHookTable hooks = GameMainHooks();
    hooks.init = InitWithoutRoomForTheHeaps;
    hooks.tick = ReportInitTick;
    ASSERT_EQ(Wait(StartWithHooks(kFrames, hooks)), 0);
    EXPECT_EQ(folder.Read("init.txt"), "init 0\nreported 1\nloaders 00\n");
}

} // namespace
