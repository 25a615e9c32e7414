#pragma once
// The sequence player as its tracks and their commands see it: the sequence settings commands change,
// the variables, the other tracks, the note-on callback and the output parameters the tracks compose into
// their channels every frame. The sequence player implements it over its basic player's parameters.
#include <cstdint>

#include "mw/snd/Voice.h"

namespace mw::snd {

class Channel;
class SeqTrack;
struct NoteOnInfo;

class SeqTrackPlayer {
public:
    static constexpr int32_t kTempoMax = 1023;

    // What sequence commands set on the player.
    struct SeqParams {
        uint8_t volume = 127;   // sequence main volume
        uint8_t priority = 64;  // channel priority base
        uint8_t timebase = 48;  // ticks per quarter note
        uint16_t tempo = 120;   // quarter notes per minute, 0..1023
    };

    // The basic player's output parameters, as the tracks compose them into their channels.
    struct ChannelParams {
        float volume = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        float panRange = 1.0f;
        float surroundPan = 0.0f;
        float lpfFreq = 0.0f;
        int32_t remoteFilter = 0;
        int32_t outputLine = 1;
        float mainOutVolume = 1.0f;
        float mainSend = 0.0f;
        float fxSend[3] = {};
        float remoteOutVolume = 1.0f;
        float remoteSend = 0.0f;
        float remoteFxSend = 0.0f;
        int32_t voiceOutCount = 1;
        VoiceOutParam voiceOut[Voice::kVoiceOutMax];
        bool releasePriorityFix = false;
        int32_t panMode = 0;
        int32_t panCurve = 0;
    };

    virtual SeqParams& GetSeqParams() = 0;
    virtual const ChannelParams& GetChannelParams() const = 0;
    // Local variables 0..15 and global ones 16..31; null for any other number.
    virtual int16_t* GetVariablePtr(int32_t varNo) = 0;
    // The track of slot trackNo, or null.
    virtual SeqTrack* GetPlayerTrack(int32_t trackNo) = 0;
    // Starts the note through the player's note-on callback: the channel, or null.
    virtual Channel* NoteOn(int32_t bankNo, const NoteOnInfo& info) = 0;
    // A channel of one of the tracks ended.
    virtual void ChannelDropped(Channel* channel) = 0;

protected:
    ~SeqTrackPlayer() = default;
};

} // namespace mw::snd
