#pragma once
// The interface through which the game starts sounds by id or label: the archive player and the sound
// actors implement SetupSound and the label conversion; starting, preparing and holding are built on them
// here.
#include <cstdint>

namespace mw::snd {

class SoundHandle;

class SoundStartable {
public:
    enum StartResult : int32_t {
        START_SUCCESS = 0,
        START_ERR_LOW_PRIORITY = 1,
        START_ERR_INVALID_LABEL_STRING = 2,
        START_ERR_INVALID_SOUNDID = 3,
        START_ERR_NOT_DATA_LOADED = 4,
        START_ERR_NOT_ENOUGH_PLAYER_HEAP = 5,
        START_ERR_CANNOT_OPEN_FILE = 6,
        START_ERR_NOT_AVAILABLE = 7,
        START_ERR_CANNOT_ALLOCATE_TRACK = 8,
        START_ERR_NOT_ENOUGH_INSTANCE = 9,
        START_ERR_INVALID_PARAMETER = 10,
        START_ERR_INVALID_SEQ_START_LOCATION_LABEL = 11,
        START_ERR_USER = 128,
        START_ERR_UNKNOWN = 255,
    };

    // What a start takes other than from the archive; each field only when its bit is set.
    struct StartInfo {
        enum EnableFlag : uint32_t {
            ENABLE_START_OFFSET = 1u << 0,
            ENABLE_PLAYER_ID = 1u << 1,
            ENABLE_PLAYER_PRIORITY = 1u << 2,
            ENABLE_ACTOR_PLAYER_ID = 1u << 3,
            ENABLE_SEQ_SOUND_INFO = 1u << 4,
        };
        enum StartOffsetType : int32_t {
            START_OFFSET_TYPE_MILLISEC = 0,
            START_OFFSET_TYPE_TICK = 1,
            START_OFFSET_TYPE_SAMPLE = 2,
        };
        // A sequence file image of the caller's instead of the archive's, and where in it to start.
        struct SeqSoundInfo {
            void* seqDataAddress = nullptr;
            uint32_t seqDataSize = 0;
            const char* startLocationLabel = nullptr;
        };

        uint32_t enableFlag = 0;
        int32_t startOffsetType = START_OFFSET_TYPE_MILLISEC;
        int32_t startOffset = 0;
        uint32_t playerId = 0;
        int32_t playerPriority = 0;
        int32_t actorPlayerId = 0;
        SeqSoundInfo seqSoundInfo;
    };

    // The result's name ("START_SUCCESS" ...) for 0 to 10, 128 and 255; the empty text for any other code.
    static const char* GetStartResultName(int32_t result);

    virtual ~SoundStartable() = default;
    // Sets the sound up into the handle, prepared and not started: a StartResult.
    virtual int32_t SetupSound(SoundHandle* handle, uint32_t soundId, bool holdFlag, const StartInfo* startInfo) = 0;
    // The sound id of a label, or 0xFFFFFFFF.
    virtual uint32_t ConvertLabelToSoundId(const char* label) = 0;

    // Set up, then asked to start at its next update.
    int32_t StartSound(SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo = nullptr);
    int32_t StartSound(SoundHandle* handle, const char* label, const StartInfo* startInfo = nullptr);
    // Set up without the hold flag; the caller starts it.
    int32_t PrepareSound(SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo = nullptr);
    int32_t PrepareSound(SoundHandle* handle, const char* label, const StartInfo* startInfo = nullptr);
    // Started unless the handle already holds this sound; either way it stops on its own one frame after
    // the last hold.
    int32_t HoldSound(SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo = nullptr);
    int32_t HoldSound(SoundHandle* handle, const char* label, const StartInfo* startInfo = nullptr);
};

} // namespace mw::snd
