// The audio voice engine in the program: the game's init creates it over the platform's audio device, and
// its thread, "AX audio", renders frames from then on, running the sound middleware's frame before each one;
// the middleware's task thread waits for work beside it, and the voice pools are the frame's voice stage: a
// voice the game starts is running on its engine voice a sound frame later. Creating the device started the
// media framework and registered the engine's five decoder entries once.
#include <dirent.h>
#include <sched.h>

#include <atomic>
#include <fstream>

#include "ProgramRun.h"
#include "console/ax/AxSampleMemory.h"
#include "console/ax/AxSystem.h"
#include "engine/audio/AudioDecoderTable.h"
#include "game2/system/main/GameMain.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundThread.h"
#include "mw/snd/VoiceManager.h"
#include "platform/win32/MediaFoundation.h"

namespace {

using ProgramAudio = ProgramRun;

std::atomic<int> framesBegun{0};
const char* reportPath = nullptr;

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

// Counts the sound frames the middleware runs, one before each frame the engine renders.
class FrameCounter : public mw::snd::SoundFrameListener {
public:
    void BeginFrame() override { ++framesBegun; }
};
FrameCounter counter;

bool Init()
{
    const bool result = GameMainHooks().init();
    mw::snd::SoundThread::GetInstance().AddFrameListener(&counter);
    return result;
}

mw::snd::Voice* voice = nullptr;
int voiceStartFrame = 0;

// A looping PCM16 wave of sample memory started on a voice of the pool, as an owner does: under the
// global lock.
void StartVoice()
{
    mw::snd::SoundGlobalLock::Scope hold;
    voice = mw::snd::VoiceManager::GetInstance().AllocVoice(1, 1, 64, nullptr, nullptr);
    if (voice == nullptr)
        return;
    mw::snd::WaveData wave;
    wave.loop = true;
    wave.channelParam[0].dataAddr = AxAllocSampleMemory(1024);
    wave.loopEnd = 512;
    voice->Setup(wave, 0);
    voice->Start();
    voiceStartFrame = framesBegun.load();
}

bool VoiceRuns()
{
    mw::snd::SoundGlobalLock::Scope hold;
    return voice != nullptr && voice->IsRun() && voice->GetAxVoice(0, 0)->IsRunning();
}

// Each game frame rewrites the report; the last one stays. Once the sound frame runs, a game frame waits
// for the engine thread's first pass, which renders the whole output queue (16 frames) at once. The first
// such frame starts a voice; the later ones wait for two more sound frames before they look at it.
bool Tick()
{
    while (mw::snd::SoundThread::GetInstance().IsCreated() && framesBegun.load() < 16)
        sched_yield();
    if (voice == nullptr)
        StartVoice();
    else
        while (framesBegun.load() < voiceStartFrame + 2)
            sched_yield();
    const bool stage = mw::snd::SoundVoiceStage::Get() == &mw::snd::VoiceStage::GetInstance();
    std::ofstream report(reportPath, std::ios::trunc);
    report << "engine " << (AxSystem::Instance() != nullptr) << "\n";
    report << "thread " << ThreadRuns("AX audio") << "\n";
    report << "output stage " << mw::snd::AxManager::GetInstance().IsInitialized() << "\n";
    report << "sound frames " << (framesBegun.load() >= 16) << "\n";
    report << "task thread " << ThreadRuns("NWTaskThread") << "\n";
    report << "voice stage " << stage << "\n";
    report << "voice running " << VoiceRuns() << "\n";
    report << "decoders " << AudioDecoderCount() << " media " << (MediaFoundationStartCount() > 0) << "\n";
    return true;
}

TEST_F(ProgramAudio, TheGamesInitStartsTheEngineWhoseThreadRunsTheSoundFrameAndItsVoicesBeforeEachFrame)
{
    const std::string path = folder.Path("audio.txt");
    reportPath = path.c_str();
    GameHookTable hooks = GameMainHooks();
    hooks.init = Init;
    hooks.tick = Tick;
    ASSERT_EQ(Wait(StartWithHooks(kFrames, hooks)), 0);
    EXPECT_EQ(folder.Read("audio.txt"),
        "engine 1\nthread 1\noutput stage 1\nsound frames 1\ntask thread 1\nvoice stage 1\nvoice running 1\n"
        "decoders 5 media 1\n");
}

} // namespace
