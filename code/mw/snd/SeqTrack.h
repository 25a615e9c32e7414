#pragma once
// One voice line of a sequence: a read position in the sequence data, its musical state and the channels
// its notes sound on. Its player drives it once per tick (ParseNextTick) and once per sound frame
// (UpdateChannelParam); the commands are interpreted by the concrete track's Parse.
//
// Sequence data comes from files: a track reads only inside [base, base + size), and a command that
// would read or jump outside ends the track with a report. Everything runs under SoundGlobalLock.
#include <cstdint>

#include "mw/snd/Channel.h"
#include "mw/snd/Lfo.h"

namespace mw::snd {

class SeqTrackPlayer;

// The note a track asks its player's note-on callback to start.
struct NoteOnInfo {
    int32_t prgNo;
    int32_t key;
    int32_t velocity;
    int32_t length; // -1: endless
    int32_t initPan;
    int32_t priority;
    int32_t voiceOutCount;
    Channel::Callback channelCallback;
    void* channelCallbackData;
};

// A track value that moves linearly to its target over a number of ticks.
template <typename T>
struct SeqRamp {
    T origin;
    T target;
    uint16_t frames;
    uint16_t counter;

    void Init(T value)
    {
        origin = target = value;
        frames = counter = 0;
    }
    T Value() const
    {
        if (counter >= frames)
            return target;
        return T(origin + (int32_t(target) - int32_t(origin)) * int32_t(counter) / int32_t(frames));
    }
    void SetTarget(T value, int32_t ticks)
    {
        origin = Value();
        target = value;
        frames = uint16_t(ticks);
        counter = 0;
    }
    void Step()
    {
        if (counter < frames)
            ++counter;
    }
};

class SeqTrack {
public:
    static constexpr int32_t kCallStackDepth = 3;
    static constexpr int32_t kVariableCount = 16;
    static constexpr int32_t kPlayerTrackMax = 16;
    static constexpr uint8_t kEnvelopeKeep = 255; // an override of 128 or more keeps the instrument's

    enum ParseResult { kParseContinue = 0, kParseFinish = 1 };

    struct CallStackEntry {
        uint8_t loopFlag;
        uint8_t loopCount;
        uint32_t address; // offset from the base
    };

    // The state the commands act on, with a fresh track's values (InitParam).
    struct ParserParam {
        uint32_t current; // offset from the base of the next command byte
        bool cmpFlag;
        bool noteWaitFlag;
        bool tieFlag;
        bool monophonicFlag;
        CallStackEntry callStack[kCallStackDepth];
        uint8_t callStackDepth;
        int32_t wait;
        bool muteFlag;
        bool silenceFlag;
        bool noteFinishWait;
        bool portaFlag;
        bool damperFlag;
        int32_t bankNo;
        int32_t prgNo;
        LfoParam lfoParam;
        uint8_t lfoTarget;
        float sweepPitch;
        SeqRamp<uint8_t> volume;
        SeqRamp<int8_t> pan;
        SeqRamp<int8_t> surroundPan;
        uint8_t volume2;
        int8_t pitchBend;
        uint8_t bendRange;
        int8_t initPan;
        int8_t transpose;
        uint8_t priority;
        uint8_t portaKey;
        uint8_t portaTime;
        uint8_t attack;
        uint8_t decay;
        uint8_t sustain;
        uint8_t release;
        int16_t envHold;
        uint8_t mainSend;
        uint8_t fxSend[3];
        uint8_t lpfFreq;
    };

    SeqTrack();
    virtual ~SeqTrack();
    SeqTrack(const SeqTrack&) = delete;
    SeqTrack& operator=(const SeqTrack&) = delete;

    // One command at the current position; kParseFinish when the track ends.
    virtual ParseResult Parse(bool doNoteOn) = 0;

    // A fresh track's state (channels are not touched).
    void InitParam();
    void SetPlayerTrackNo(int32_t playerTrackNo);
    uint8_t GetPlayerTrackNo() const { return playerTrackNo; }
    // The sequence data: size bytes at base, the next command at offset.
    void SetSeqData(const void* base, uint32_t size, uint32_t offset);
    // Opens at offset of the same data: clears the note-finish wait, the call stack and the wait, and runs.
    void Open(uint32_t offset);
    // Releases every channel with its own release, drops them and stops.
    void Close();

    // One tick: channel lengths, then (while active) ramps, waits and commands. 1 continue, -1 the track
    // ended, 0 inactive.
    int32_t ParseNextTick(bool doNoteOn);
    void UpdateChannelLength();
    // Every frame: the track's and player's parameters into its channels.
    void UpdateChannelParam();

    // A note on the player's note-on callback; null when none starts.
    Channel* NoteOn(int32_t key, int32_t velocity, int32_t length, bool tieFlag);
    // release -1 keeps each channel's release rate.
    void ReleaseAllChannel(int32_t release);
    void FreeAllChannel();
    void StopAllChannel();
    void PauseAllChannel(bool flag);
    int32_t GetChannelCount() const;
    void AddChannel(Channel* channel);

    // 0 off, 1 mute new notes, 2 also release and free sounding notes, 3 also stop them.
    void SetMute(int32_t mode);
    void SetSilence(bool silenceFlag, int32_t fadeTimes);

    void SetExtVolume(float volume) { extVolume = volume; }
    void SetExtPitch(float pitch);
    void SetExtPan(float pan) { extPan = pan; }
    void SetExtSurroundPan(float pan) { extSurroundPan = pan; }
    void SetPanRange(float range) { panRange = range; }
    void SetExtLpfFreq(float lpf) { extLpfFreq = lpf; }
    void SetExtMainSend(float send) { extMainSend = send; }
    void SetExtFxSend(int32_t bus, float send);
    void SetModDepth(float depth) { param.lfoParam.depth = depth; }
    void SetModSpeed(float speed) { param.lfoParam.speed = speed; }

    void SetTrackVariable(int32_t varNo, int16_t value);
    int16_t GetTrackVariable(int32_t varNo) const;
    // Track variable 0..15; 16 is none (null); beyond is reported.
    int16_t* GetVariablePtr(int32_t varNo);

    bool IsActive() const { return activeFlag; }
    ParserParam& GetParserTrackParam() { return param; }
    const ParserParam& GetParserTrackParam() const { return param; }
    void SetSeqPlayer(SeqTrackPlayer* player) { seqPlayer = player; }
    SeqTrackPlayer* GetSeqPlayer() const { return seqPlayer; }
    const uint8_t* GetBase() const { return base; }
    uint32_t GetBaseSize() const { return baseSize; }
    Channel* GetChannelList() const { return channelList; }

    // The callback every note's channel is started with: the channel leaves the track's list.
    static void ChannelCallbackFunc(Channel* dropChannel, uint32_t status, void* userData);

private:
    void ReleaseAndDropAll(int32_t release);

    uint8_t playerTrackNo = 0;
    bool activeFlag = false;
    float extVolume = 1.0f;
    float extPitch = 1.0f;
    float extPan = 0.0f;
    float extSurroundPan = 0.0f;
    float panRange = 1.0f;
    float extLpfFreq = 0.0f;
    float extMainSend = 0.0f;
    float extFxSend[3] = {};
    const uint8_t* base = nullptr;
    uint32_t baseSize = 0;
    ParserParam param = {};
    int16_t trackVariable[kVariableCount];
    SeqTrackPlayer* seqPlayer = nullptr;
    Channel* channelList = nullptr;
};

} // namespace mw::snd
