/*
 * Links the sounds' ambient callbacks to the 3D engine and supplies their parameter records from a
 * pool. Setup has to build the pool over the caller's buffer before records can be handed out. The
 * engine is held by pointer and not owned; it may be null, and each callback then has a neutral
 * result.
 */
#include "mw/snd/Sound3DManager.h"

#include <new>

#include "mw/db/DbCheck.h"
#include "mw/snd/Sound3DEngine.h"
#include "mw/snd/SoundArchive.h"

namespace mw::snd {

Sound3DManager::Sound3DManager() : engine(&Sound3DEngine::GetDefault()) {}

uint32_t Sound3DManager::GetRequiredMemSize(const SoundArchive* arc)
{
    SoundArchive::SoundArchivePlayerInfo info;
    if (arc == nullptr || !arc->ReadSoundArchivePlayerInfo(&info))
        return 0;
    // For example, 10 sequence, 4 stream and 6 wave sounds need 20 * 40 = 800 bytes.
    return (info.seqSoundCount + info.strmSoundCount + info.waveSoundCount) * uint32_t(sizeof(Sound3DParam));
}

bool Sound3DManager::Setup(const SoundArchive* arc, void* buffer, uint32_t size)
{
    MW_NOT_NULL(arc);
    MW_NOT_NULL(buffer);
    MW_ASSERT_TEXT_AT(MW_HERE, size >= GetRequiredMemSize(arc), "size >= GetRequiredMemSize( arc )");
    if (buffer != nullptr)
        paramPool.Create(buffer, size, sizeof(Sound3DParam));
    return true;
}

void Sound3DManager::UpdateAmbientParam(const void* arg, uint32_t soundId, int32_t voiceOutCount, SoundAmbientParam* param)
{
    if (engine != nullptr)
        engine->UpdateAmbientParam(this, static_cast<const Sound3DParam*>(arg), soundId, voiceOutCount, param);
}

int32_t Sound3DManager::GetAmbientPriority(const void* arg, uint32_t soundId)
{
    return engine != nullptr ? engine->GetAmbientPriority(this, static_cast<const Sound3DParam*>(arg), soundId) : 0;
}

int32_t Sound3DManager::GetRequiredVoiceOutCount(const void* arg, uint32_t soundId)
{
    return engine != nullptr
        ? engine->GetRequiredVoiceOutCount(this, static_cast<const Sound3DParam*>(arg), soundId)
        : 1;
}

void* Sound3DManager::AllocAmbientArg(uint32_t argSize)
{
    // The update callbacks cast the argument to Sound3DParam, so a record of another size is
    // refused.
    if (argSize != sizeof(Sound3DParam))
        return nullptr;
    void* record = paramPool.Alloc();
    // Construction resets a reused record to its defaults; an exhausted pool gives null.
    return record != nullptr ? new (record) Sound3DParam : nullptr;
}

void Sound3DManager::FreeAmbientArg(void* arg, const BasicSound*)
{
    // No destructor runs here, so Sound3DParam must not come to own resources.
    if (arg != nullptr)
        paramPool.Free(arg);
}

} // namespace mw::snd
