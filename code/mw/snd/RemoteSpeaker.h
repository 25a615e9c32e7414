#pragma once
// The state of the pointing remote's small speaker that voices can route their remote output to. The
// speaker is inert in this system: nothing issues its commands, calls the command completions, arms the
// manager's periodic handler or sends it data; only the manager's set-up flag is toggled by the sound
// system's start-up and shut-down. The state machine is kept whole so that a transport can drive it.
//
// States: 0 off or failed, 1 switching on, 2 on, 3 starting to play, 4 ready to play (takes data),
// 5 switching off, 6 off after a successful command. Changes take the engine's lock.
#include <cstdint>

namespace mw::snd {

class RemoteSpeaker {
public:
    enum State : int32_t { kStateInvalid, kStateExecSpeakerOn, kStateSpeakerOn, kStateExecSpeakerPlay, kStateReady,
        kStateExecSpeakerOff, kStateSpeakerOff };
    enum Command : int32_t { kCommandNone, kCommandSpeakerOn, kCommandSpeakerPlay, kCommandSpeakerOff };
    // The results a command completes with.
    enum Result : int32_t { kResultSuccess = 0, kResultNoController = -1, kResultBusy = -2, kResultTransfer = -3 };
    using Callback = void (*)(int32_t speakerIndex, int32_t result);
    static constexpr uint32_t kDataWords = 20;

    // Switching on (Setup) or off (Shutdown): a pending user callback is told 0 first; the command
    // is queued for UpdateCommand and the new callback kept for its completion.
    bool Setup(Callback callback);
    void Shutdown(Callback callback);
    bool IsAvailable() const { return state == kStateReady; }
    bool IsEnabledOutput() const { return setupFlag && enableFlag; }
    // False when not set up.
    bool EnableOutput(bool flag);
    bool IsPlaying() const { return state == kStateReady && playFlag; }
    // Milliseconds of sound without a silent update since the first one, while ready; else 0.
    uint32_t GetContinuousPlayTime() const;

    // Issues the pending command unless one is in progress.
    void UpdateCommand();
    // One block of data for the speaker: sound when output is enabled and any word is not 0. Reported and
    // ignored unless ready.
    void Update(const uint32_t data[kDataWords]);

    // Completions of the three commands (speaker index, result).
    static void SpeakerOnCallback(int32_t index, int32_t result);
    static void SpeakerPlayCallback(int32_t index, int32_t result);
    static void SpeakerOffCallback(int32_t index, int32_t result);

    State GetState() const { return State(state); }
    Command GetQueuedCommand() const { return Command(queuedCommand); }
    Command GetCommand() const { return Command(command); }
    bool IsBusy() const { return commandBusy; }
    bool IsFirstData() const { return firstEncodeFlag; }

private:
    friend class RemoteSpeakerManager;
    // Setup and Shutdown: everything but the output flag, command and set-up flag.
    void Switch(Callback next, bool enable, Command command, bool setUp);
    // A command's result: what the table says, then the user callback unless it goes on.
    void Complete(int32_t index, int32_t result, Command which);
    void NotifyCallback(int32_t index, int32_t result);

    bool setupFlag = false;
    bool playFlag = false;
    bool enableFlag = false;
    bool firstEncodeFlag = false;
    bool validCallback = false;
    bool commandBusy = false;
    bool playTimerFlag = false;
    bool silenceFlag = false;
    int32_t state = kStateInvalid;
    int32_t command = kCommandNone;
    int32_t queuedCommand = kCommandNone;
    uint8_t encodeState[32] = {};
    Callback callback = nullptr;
    int64_t playStartTime = 0;
};

class RemoteSpeakerManager {
public:
    static RemoteSpeakerManager& GetInstance();

    // The periodic handler is never armed.
    void Setup() { initialized = true; }
    void Shutdown() { initialized = false; }
    bool IsInitialized() const { return initialized; }

    // Only index 0 exists; any other is reported and the speaker 0 given.
    RemoteSpeaker& GetRemoteSpeaker(int32_t index);
    // The periodic handler: only checks that it was called for the manager's alarm.
    static void RemoteSpeakerAlarmProc(const void* alarm, void* context);

private:
    RemoteSpeakerManager() = default;

    bool initialized = false;
    uint32_t mRemoteSpeakerAlarm = 0; // the handler's alarm record, never armed
    RemoteSpeaker speaker;
};

} // namespace mw::snd
