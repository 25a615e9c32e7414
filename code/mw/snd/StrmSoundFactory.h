#pragma once
// The stream sounds as the archive player makes and starts them: their records, the stream buffer pool
// their channels draw on, and the stream sound's set-up and preparation. The stream sound type supplies
// it; without one the archive player has no stream sound instances.
#include <cstdint>

namespace mw::ut {
class FileStream;
}

namespace mw::snd {

class BasicSound;
class SoundInstanceHome;

class StrmSoundFactory {
public:
    enum SetupResult : int32_t { kSetupSuccess = 0, kSetupChannelShortage = 1 };

    // Bytes of one stream sound record.
    virtual uint32_t GetInstanceSize() const = 0;
    // A stream sound constructed in record, going back to home when it ends.
    virtual BasicSound* Construct(void* record, SoundInstanceHome* home, int32_t priority, int32_t ambientPriority) = 0;
    // The stream buffer cut into blockCount blocks (at most 32), and its release.
    virtual void SetupBufferPool(void* buffer, uint32_t size, int32_t blockCount) = 0;
    virtual void ShutdownBufferPool() = 0;
    // The sound's player set up over the pool: kSetupSuccess, kSetupChannelShortage, or another failure.
    virtual int32_t Setup(BasicSound* sound, int32_t channelCount, uint16_t allocTrackFlag) = 0;
    // Room in the sound for the stream its file opens into.
    virtual void* GetFileStreamArea(BasicSound* sound, uint32_t* size) = 0;
    // The player prepared on the opened stream from the offset (type 0 milliseconds, 2 samples).
    virtual bool Prepare(BasicSound* sound, int32_t startOffsetType, int32_t startOffset, ut::FileStream* stream) = 0;

protected:
    ~StrmSoundFactory() = default;
};

} // namespace mw::snd
