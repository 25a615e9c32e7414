#include "game2/sound/SoundStartUp.h"

#include "console/ax/AxSystem.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxManager.h"
#include "mw/snd/AxVoiceManager.h"
#include "mw/snd/SoundThread.h"
#include "mw/snd/TaskThread.h"
#include "mw/snd/VoiceManager.h"

namespace {

// The sound thread's stack in the middleware's work area: the frame runs on "AX audio", so it is never
// used, but the set-up checks that it exists and is word-aligned.
alignas(8) uint8_t soundThreadStack[8];

// The voice pools, one voice for each of the engine's voices; the sound system's set-up will carve them
// out of its work area instead.
constexpr uint32_t kVoiceCount = AxSystem::kVoiceCount;
alignas(8) uint8_t voiceMemory[mw::snd::VoiceManager::GetRequiredMemSize(kVoiceCount)];
alignas(8) uint8_t axVoiceMemory[mw::snd::AxVoiceManager::GetRequiredMemSize(kVoiceCount)];

} // namespace

void StartSoundSystem()
{
    if (!AxSystem::IsInitialized())
        AxSystem::Create();
    mw::snd::AxManager::GetInstance().Init();
    mw::snd::AxVoiceManager::GetInstance().Setup(axVoiceMemory, sizeof axVoiceMemory);
    mw::snd::VoiceManager::GetInstance().Setup(voiceMemory, sizeof voiceMemory);
    mw::snd::SoundVoiceStage::Install(&mw::snd::VoiceStage::GetInstance());
    mw::snd::TaskThread& tasks = mw::snd::TaskThread::GetInstance();
    if (!tasks.IsCreated()) {
        // Without it queued loads never run; the sound goes on.
        const bool result = tasks.Create(3, nullptr, 0);
        MW_ASSERT(result);
    }
    mw::snd::SoundThread::GetInstance().Create(4, soundThreadStack, 0);
}
