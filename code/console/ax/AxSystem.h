#pragma once
// The emulated console audio voice engine: one object, reached through one process-wide pointer that is
// null until the game's sound start-up creates it; it is never destroyed. It renders frames of 160 stereo
// samples at 32000 Hz (5 ms) from its 96 voices on its own thread, "AX audio", into one voice of its audio
// device, and feeds the movie sound through a stream voice of the same device.
//
// Locks:
// - the recursive lock (owner thread id, depth) guards the pending parameter blocks, the sync words and the
//   output's pause and resume; a thread that owns it only counts up, any other spins on a compare-exchange
//   of the owner from 0, without sleeping. Rendering does not take it: the mixer blocks are the engine
//   thread's alone, and its write-backs into the pending blocks are unlocked.
// - the voice-list lock, a plain spin word, not recursive, guards the 32 priority lists, the priorities
//   and the free or in-use status of every voice. No callback runs under it except the drop callback of a
//   voice taken by an acquisition.
// - the stream lock, a spin word of the same kind, guards the stream voice, its buffers and its pull; the
//   pull runs under it. Pause and resume take it inside the recursive lock; nothing takes them the other
//   way round.
#include <cstdint>

#include "console/ax/AxVoiceHeader.h"
#include "engine/app/ThreadHandle.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/AxBufferSpan.h"
#include "engine/core/RefCounted.h"
#include "platform/win32/WinTypes.h"

struct AxVoiceRecord {
    AxParamBlock mixerBlock; // the renderer's copy, brought up to date at each frame's start
    AxVoiceHeader header;
    // Set when a voice that does not loop passes its end address; cleared when the ADPCM group is taken
    // over and when the voice is freed.
    uint8_t ended;
};

// The three channels an aux callback is given (all three designate the bus's left accumulator).
struct AxAuxChannels {
    int32_t* left;
    int32_t* right;
    int32_t* surround;
};
using AxAuxCallback = void (*)(AxAuxChannels* channels, uint32_t context);
using AxFrameCallback = void (*)();

// The stream voice's pull: it fills up to capacity bytes and sets filled (0 or less: nothing this pass).
struct AxStreamRequest {
    uint8_t* buffer;
    uint32_t capacity;
    int32_t filled;
};
constexpr uint32_t kAxStreamPullReason = 2;
using AxStreamPull = void (*)(AxStreamRequest* request, void* userData, uint32_t reason);

class AxSystem {
public:
    static constexpr uint32_t kVoiceCount = 96;
    static constexpr uint32_t kPriorityCount = 32;
    static constexpr uint32_t kFrameSamples = 160;
    static constexpr uint32_t kSampleRate = 32000;
    static constexpr uint32_t kFrameBytes = kFrameSamples * 4; // interleaved left, right 16-bit
    static constexpr uint32_t kOutputBuffers = 16;
    static constexpr uint32_t kStreamBuffers = 3;
    static constexpr uint32_t kStreamBufferBytes = 8192;
    static constexpr uint16_t kUnity = 0x8000;

    enum Bus { kAuxA, kAuxB, kAuxC, kMain, kBusCount };
    enum Channel { kLeft, kRight, kSurround, kChannelCount };

    // Every voice numbered and free, linked into the free list in index order; both sides' envelope at
    // unity and ratio 1.0; the defaults of the engine-wide settings; all locks clear. No device yet.
    AxSystem();
    // The program's engine is never destroyed; one whose thread was never started may be (it gives its
    // voices and buffers back to the device).
    ~AxSystem();
    AxSystem(const AxSystem&) = delete;
    AxSystem& operator=(const AxSystem&) = delete;

    // The game's sound start-up: a new engine published as the process-wide one, then Init with the
    // platform's audio device and the engine's thread. The engine is never destroyed.
    static AxSystem* Create();
    // The process-wide engine, or null.
    static AxSystem* Instance();
    static void SetInstance(AxSystem* engine);
    static bool IsInitialized() { return Instance() != nullptr; }
    static uint32_t GetMaxVoices() { return kVoiceCount; }

    // Opens the device (a device that cannot be made, or that refuses the output voice, is replaced by
    // the silent one, so the engine always has an output to pace it), makes the output voice and its 16
    // frame buffers, starts the voice and, with startThread, the "AX audio" thread running MixerLoop.
    // Without it the caller runs the passes (RunMixerPass).
    void Init(RefPtr<AudioDevice> device, bool startThread);

    void Lock();
    void Unlock();
    void LockVoiceLists();
    void UnlockVoiceLists();

    // The voice that owners hold is the header. Acquisition takes the first voice of the lowest list below
    // the priority that holds one (so priority 0 gets none); a voice taken from an owner is handed to its
    // drop callback first. It installs the registered voice callback (RegisterVoiceCallback), stops the
    // pending state, stores the context and moves the voice to the end of the priority's list. Null when
    // no list below the priority holds a voice or the priority is above 31.
    AxVoiceHeader* AcquireVoice(uint32_t priority, uint32_t userContext);
    // Stops the record on both sides, clears its callback, context and ended flag and moves it to the end
    // of the free list with priority 0. The caller holds the voice-list lock.
    void FreeVoice(AxVoiceRecord* record);
    // Under the voice-list lock: frees a voice in use; a free voice is left alone.
    void ReleaseVoice(AxVoiceHeader* voice);
    // Under the voice-list lock: moves the voice to the end of the new priority's list when the priority
    // differs; a priority above 31 is ignored.
    void SetVoicePriority(AxVoiceHeader* voice, uint32_t priority);
    AxVoiceRecord* RecordOf(AxVoiceHeader* voice) { return &voices[voice->index]; }

    // Appends the voice at the end of the list of its priority. No lock taken.
    void LinkVoice(AxVoiceHeader* voice);
    // Takes the node out of its list and clears both links. No lock taken.
    static void UnlinkVoice(AxListNode* node);
    static bool ListIsEmpty(const AxListNode* list) { return list->next == list; }

    // The owners' voice callback, installed on every acquired voice (null until registered).
    static void RegisterVoiceCallback(AxVoiceCallback callback);

    // Engine-wide settings: plain stores.
    void SetMode(uint32_t value) { mode = value; }
    uint32_t GetMode() const { return mode; }
    void SetMasterVolume(uint16_t volume) { masterVolume = volume; }
    void SetMasterVolume(float volume);
    uint16_t GetMasterVolume() const { return masterVolume; }
    AxFrameCallback RegisterFrameCallback(AxFrameCallback callback);
    // Buses 0, 1, 2 are aux A, B, C; any other bus is ignored (null callback read back).
    void RegisterAuxCallback(uint32_t bus, AxAuxCallback callback, uint32_t context);
    void GetAuxCallback(uint32_t bus, AxAuxCallback* callback, uint32_t* context) const;
    void SetAuxReturnVolume(uint32_t bus, uint16_t volume);

    // The output is paused while the application has lost the focus and while the configuration tool
    // runs, which can overlap: pauses are counted, the output stops at the first and starts again only
    // when each has been resumed. A resume without a pause does nothing. Both under the recursive lock.
    // Pausing stops the device's engine and pauses the output and stream voices; resuming starts the
    // voices and then the engine. Whichever of the three does not exist is left out.
    void PauseOutput();
    void ResumeOutput();
    bool IsOutputPaused() const { return outputPauses != 0; }
    // The same on the process-wide engine; nothing while it does not exist.
    static void PauseInstanceOutput();
    static void ResumeInstanceOutput();

    // The movie sound's pull, registered by the movie player; the stream voice calls it.
    static void RegisterStreamPull(AxStreamPull pull);
    // Under the stream lock. Opening makes the stream voice (16-bit samples), its three 8192-byte buffers,
    // sets its gains to the volume and starts it; false, with no stream voice, when the device refuses the
    // format (1 or 2 channels, 8000 to 48000 Hz) or a buffer cannot be had. An open stream is closed first.
    bool OpenStreamVoice(uint32_t channels, uint32_t sampleRate, uint32_t ignored, void* userData, float volume);
    void CloseStreamVoice();
    void StartStreamVoice();
    void StopStreamVoice();
    void SetStreamVoiceVolume(float volume);
    // Seconds of the stream played, or -1.0 without a stream voice.
    double GetStreamVoiceTime();

    // One pass of the engine's thread: collects the output buffers played, renders a frame into each
    // (frame callback, then SyncVoices, then RenderFrame) and queues it, calls the aux callbacks, and feeds
    // the stream voice. MixerLoop repeats it with the device's yield between passes, for ever.
    void RunMixerPass();
    [[noreturn]] void MixerLoop();

    // Takes the pending groups over into the mixer blocks (AxSync.cpp), under the recursive lock.
    void SyncVoices();
    // Renders one frame into the record's buffer and sets its length to 640 (AxRender.cpp).
    void RenderFrame(AxBufferSpan* output);

    AxVoiceRecord voices[kVoiceCount];
    AxListNode lists[kPriorityCount];

    // The audio device with its output voice, and the movie sound's stream voice: null until Init and the
    // stream's opening make them.
    RefPtr<AudioDevice> device;
    AudioVoice* outputVoice = nullptr;
    AudioVoice* streamVoice = nullptr;
    uint32_t outputPauses = 0;

    volatile LONG lockOwner = 0; // thread id, 0 when free
    int32_t lockDepth = 0;
    volatile LONG voiceListLock = 0;
    volatile LONG streamLock = 0;

private:
    struct AuxBus {
        AxAuxCallback callback;
        uint32_t context;
        uint32_t returnVolume;
    };

    static uint32_t ThreadMain(void* argument);
    static AudioFormat SixteenBitFormat(uint32_t channels, uint32_t sampleRate);
    void CollectOutputBuffers();
    void FeedStream();
    void LockStream();
    void UnlockStream();
    void FreeStreamBuffers();

    uint32_t mode = 0;
    AxFrameCallback frameCallback = nullptr;
    AuxBus aux[3];
    uint16_t masterVolume = kUnity;

    // Bus accumulators [bus][channel][sample] and the voice being mixed.
    int32_t accumulators[kBusCount][kChannelCount][kFrameSamples];
    int16_t voiceSamples[kFrameSamples];

    AxBufferSpan outputRecords[kOutputBuffers];
    // First in, first out.
    AxBufferSpan* freeOutput[kOutputBuffers];
    uint32_t freeOutputCount = 0;

    AxBufferSpan streamRecords[kStreamBuffers];
    // Last in, first out.
    AxBufferSpan* freeStream[kStreamBuffers];
    uint32_t freeStreamCount = 0;
    double streamSampleRate = 32000.0;
    AxStreamPull streamPull = nullptr;
    void* streamUserData = nullptr;

    ThreadHandle thread;

};
