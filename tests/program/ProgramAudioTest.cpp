// The audio voice engine in the program: the game's init creates it over the platform's audio device, and
// its thread, "AX audio", renders frames from then on, running the sound middleware's frame before each one;
// the sound system is set up: its task thread waits for work beside it, and the voice and channel pools are
// the frame's stages: a channel the game starts is running on its voice's engine voice a sound frame later.
// Creating the device started the media framework and registered the engine's five decoder entries once;
// the MPEG entry decodes through the platform's source reader.
// The engine's own sound manager is not started: no platform here runs an audio loop for it.
#include <dirent.h>

#include <atomic>
#include <fstream>
#include <vector>

#include "ProgramRun.h"
#include "ProgramSoundChannel.h"
#include "console/ax/AxSampleMemory.h"
#include "console/ax/AxSystem.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDecoderTable.h"
#include "engine/audio/AudioSystem.h"
#include "support/engine/MemoryAudioByteSource.h"
#include "support/SoundFileWriter.h"
#include "game2/system/main/GameMain.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/Channel.h"
#include "mw/snd/ChannelManager.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundSystem.h"
#include "mw/snd/SoundThread.h"
#include "mw/snd/VoiceManager.h"
#include "platform/win32/MediaFoundation.h"

namespace {

using ProgramAudio = ProgramRun;

const char* g_audioReportPath = nullptr;

bool ThreadRuns(const std::string& wanted)
{
    bool found = false;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = tasks != nullptr ? readdir(tasks) : nullptr) {
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        found = found || name == wanted;
    }
    if (tasks != nullptr)
        closedir(tasks);
    return found;
}


bool AudioInit()
{
    const bool result = GameMainHooks().init();
    programsound::CountSoundFrames();
    return result;
}

// A looping PCM16 wave of sample memory.
void StartChannel()
{
    mw::snd::WaveData wave;
    wave.channelParam[0].dataAddr = AxAllocSampleMemory(1024);
    wave.loopEnd = 512;
    programsound::StartLoopingChannel(wave, 0.5f);
}

// The table's MPEG entry decodes a stream of 40 frames of 384 samples through the platform's source reader:
// the sample frames it delivered before the end (0 when no entry takes the stream or it cannot be opened).
// Decoded once, at the first tick that asks.
uint32_t MpegFramesDecoded()
{
    static const uint32_t frames = [] {
        RefPtr<MemoryAudioByteSource> mpeg(new MemoryAudioByteSource(soundfile::MpegLayer1Frames(40, 2)));
        const AudioDecoderEntry* entry = FindAudioDecoder(mpeg.Get());
        RefPtr<AudioDecoder> decoder(entry != nullptr ? entry->create(mpeg.Get()) : nullptr);
        uint32_t bytes = 0;
        if (decoder && decoder->Open()) {
            std::vector<uint8_t> buffer(8192);
            uint32_t got = 0;
            for (int32_t status = AudioDecoder::kDelivered; status == AudioDecoder::kDelivered; bytes += got)
                status = decoder->ReadPcm16(buffer.data(), uint32_t(buffer.size()), &got);
        }
        return bytes / 4;
    }();
    return frames;
}

// The run's frames: the first waits for the sound thread, the others only rewrite the report.
constexpr int kAudioFrames = 8;

// Each game frame rewrites the report; the last one stays. The first frame waits for the engine thread's
// first pass, which renders the whole output queue (16 frames) at once, starts a channel and waits two sound
// frames more, so the channel is looked at once the sound thread has synced it.
bool AudioTick()
{
    if (programsound::channel == nullptr) {
        programsound::WaitForSoundFrames(16);
        StartChannel();
        programsound::WaitForSoundFrames(programsound::channelStartFrame + 2);
    }
    const bool soundFrames = programsound::framesBegun.load() >= 16;
    const bool stages = mw::snd::SoundVoiceStage::Get() == &mw::snd::VoiceStage::GetInstance() &&
        mw::snd::SoundChannelStage::Get() == &mw::snd::ChannelManager::GetInstance();
    std::ofstream report(g_audioReportPath, std::ios::trunc);
    report << "engine " << (AxSystem::Instance() != nullptr) << "\n";
    report << "thread " << ThreadRuns("AX audio") << "\n";
    report << "sound system " << mw::snd::SoundSystem::IsInitializedSoundSystem() << "\n";
    report << "output stage " << mw::snd::AxManager::GetInstance().IsInitialized() << "\n";
    report << "sound frames " << soundFrames << "\n";
    report << "task thread " << ThreadRuns("NWTaskThread") << "\n";
    report << "voice and channel stages " << stages << "\n";
    report << "channel running "
           << (programsound::ChannelSyncedFor(2) &&
               programsound::ChannelVoiceRuns([](const mw::snd::Voice& voice) { return voice.GetVolume() == 0.5f; }))
           << "\n";
    report << "decoders " << AudioDecoderCount() << " media " << (MediaFoundationStartCount() > 0) << "\n";
    // The decoder table's entries make the engine's own decoders.
    RefPtr<MemoryAudioByteSource> wave(new MemoryAudioByteSource(
        soundfile::WaveChunks({{"fmt ", soundfile::FormatChunk(1, 1, 8000, 16, 2)}, {"data", soundfile::Samples16({1, 2})}})));
    const AudioDecoderEntry* entry = FindAudioDecoder(wave.Get());
    RefPtr<AudioDecoder> decoder(entry != nullptr ? entry->create(wave.Get()) : nullptr);
    report << "wave decoder " << (decoder && decoder->Open()) << "\n";
    report << "mpeg decoder " << MpegFramesDecoded() << "\n";
    // The engine's own sound manager runs only on an audio loop, which no platform here supplies.
    report << "engine sound manager " << (AudioSystem::Instance() != nullptr) << " audio loop "
           << ThreadRuns("ZQ AudioLoop") << "\n";
    return true;
}

TEST_F(ProgramAudio, TheGamesInitSetsUpTheSoundSystemWhoseFrameRunsItsChannelsAndVoicesBeforeEachEngineFrame)
{
    const std::string path = folder.Path("audio.txt");
    g_audioReportPath = path.c_str();
    GameHookTable hooks = GameMainHooks();
    hooks.init = AudioInit;
    hooks.tick = AudioTick;
    ASSERT_EQ(Wait(StartWithHooks(kAudioFrames, hooks)), 0);
    EXPECT_EQ(folder.Read("audio.txt"),
        "engine 1\nthread 1\nsound system 1\noutput stage 1\nsound frames 1\ntask thread 1\n"
        "voice and channel stages 1\nchannel running 1\ndecoders 5 media 1\nwave decoder 1\nmpeg decoder 15360\n"
        "engine sound manager 0 audio loop 0\n");
}

} // namespace
