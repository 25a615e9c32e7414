/*
 * Routes a volume change to the audio loop: SetVolume calls ApplyVolume directly when there is no
 * loop or the caller is already on it, and otherwise posts a VolumeCommand whose Invoke makes the
 * same call there.
 */
#include "engine/audio/SoundSource.h"

#include "engine/app/LoopCallable.h"

namespace {

// Applies a volume request on the audio loop.
class VolumeCommand final : public LoopCallableBase {
public:
    VolumeCommand(SoundSource* source, float volume, float fadeTime, uint32_t requestCount)
        : source(source), volume(volume), fadeTime(fadeTime), requestCount(requestCount)
    {
    }

    uint32_t Size() const override { return sizeof(VolumeCommand); }
    uint32_t Invoke() override
    {
        source->ApplyVolume(volume, fadeTime, requestCount);
        return sizeof(VolumeCommand);
    }

private:
    // Not owned: the sound must outlive the posted record, since Invoke calls through this
    // pointer.
    SoundSource* source;
    float volume;
    float fadeTime;
    uint32_t requestCount;
};

static_assert(sizeof(VolumeCommand) == SoundSource::kVolumeRecordBytes);

} // namespace

void SoundSource::SetVolume(float volume, float fadeTime)
{
    if (fadeTime == 0.0f)
        CountVolumeRequest(volume);
    if (audioLoop == nullptr || audioLoop->IsOnLoopThread()) {
        ApplyVolume(volume, fadeTime, volumeRequestCount);
        return;
    }
    audioLoop->PostCallable<VolumeCommand>(this, volume, fadeTime, volumeRequestCount);
}
