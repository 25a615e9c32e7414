/*
 * Advances a set of sequence tracks by tempo and keeps the player's place in the sound frame and
 * the dispose list. Setup takes the tracks, SetSeqData gives track 0 its data, and Start joins the
 * frame. From then on Update runs the due or skipped ticks under SoundGlobalLock and pushes the
 * channel parameters. Stop, a new Setup, the end of the sequence and reused data memory all end in
 * Finish, which hands the tracks back.
 */
#include "mw/snd/SeqPlayer.h"

#include <bit>

#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/SeqTrack.h"
#include "mw/snd/SeqTrackAllocator.h"
#include "mw/snd/SoundGlobalLock.h"

namespace mw::snd {

// Takes the player off the frame and dispose lists, which would otherwise keep a pointer to a
// destroyed object.
SeqPlayer::~SeqPlayer()
{
    Stop();
}

int16_t* SeqPlayer::GlobalVariables()
{
    // Filled with -1 on first use and never reset: every sequence player of the process shares them.
    static int16_t* table = [] {
        static int16_t values[kGlobalVariableCount];
        for (int16_t& v : values)
            v = -1;
        return values;
    }();
    return table;
}

int32_t SeqPlayer::Setup(
    SeqTrackAllocator* allocator, uint32_t allocTracks, int32_t voiceOutCount, NoteOnCallback* callback)
{
    {
        // Finish returns the old tracks through the allocator they came from, so it has to run
        // before trackAllocator is replaced below.
        SoundGlobalLock::Scope lock;
        Finish();
    }
    InitParam();
    panRange = 1.0f;
    this->voiceOutCount = voiceOutCount;
    // Priority, tempo and the other sequence parameters go back to their defaults, so
    // SetChannelPriority and SetTempoRatio take effect only when called after Setup.
    seqParams = SeqParams{};
    pauseFlag = false;
    tempoRatio = 1.0f;
    tickFraction = 0.0f;
    skipTickCounter = 0;
    skipTimeCounter = 0.0f;
    tickCounter = 0;
    noteOnCallback = callback;
    for (SeqTrack*& track : tracks)
        track = nullptr;
    for (int16_t& v : localVariable)
        v = -1;
    // Only bits 0 to 15 count, as there are 16 slots: 0x10005 needs two tracks, for slots 0 and 2.
    const int32_t needed = std::popcount(allocTracks & 0xFFFFu);
    {
        AxLock lock;
        // Counting first means a shortage takes no track at all; activeFlag is still false from
        // Finish.
        if (allocator == nullptr || allocator->GetAllocatableTrackCount() < needed)
            return kSetupTrackShortage;
    }
    for (int32_t i = 0; i < kPlayerTrackMax; ++i) {
        if ((allocTracks >> i & 1) == 0)
            continue;
        SeqTrack* track = allocator->AllocTrack(this);
        if (!MW_NOT_NULL(track))
            continue;
        SetPlayerTrack(i, track);
    }
    // Registration and activeFlag go together: Finish unregisters only while the flag is set.
    DisposeCallbackManager::GetInstance().RegisterDisposeCallback(this);
    trackAllocator = allocator;
    activeFlag = true;
    return kSetupSuccess;
}

// Needs a track in slot 0, so a Setup whose allocTracks lacks bit 0 ends here in a report and
// nothing plays.
void SeqPlayer::SetSeqData(const void* base, uint32_t size, uint32_t offset)
{
    SoundGlobalLock::Scope lock;
    SeqTrack* track = tracks[0];
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, track, "seqTrack") || base == nullptr)
        return;
    track->SetSeqData(base, size, offset);
}

// Requests add up over calls. Ticks and milliseconds are kept apart because the length of a tick
// depends on the tempo at the moment it is skipped.
void SeqPlayer::Skip(int32_t type, int32_t count)
{
    SoundGlobalLock::Scope lock;
    if (!activeFlag || count <= 0)
        return;
    if (type == kSkipTick)
        skipTickCounter += uint32_t(count);
    else if (type == kSkipMillisecond)
        skipTimeCounter += float(count);
}

bool SeqPlayer::Start()
{
    SoundGlobalLock::Scope lock;
    // The flag keeps a second Start from adding the listener twice.
    if (!startedFlag) {
        SoundThread::GetInstance().AddPlayerListener(this);
        startedFlag = true;
    }
    return true;
}

void SeqPlayer::Stop()
{
    SoundGlobalLock::Scope lock;
    Finish();
}

// Repeating it is harmless: both flags guard their list and CloseTrack passes over empty slots. It
// can run from inside Update, so the listener may be removed during the frame's own callback.
void SeqPlayer::Finish()
{
    if (startedFlag) {
        SoundThread::GetInstance().RemovePlayerListener(this);
        startedFlag = false;
    }
    if (activeFlag) {
        DisposeCallbackManager::GetInstance().UnregisterDisposeCallback(this);
        activeFlag = false;
    }
    for (int32_t i = 0; i < kPlayerTrackMax; ++i)
        CloseTrack(i);
}

// The flag only holds back ticks in later frames; channels already sounding are paused one by one
// here. Channel and voice are compared separately so that neither gets a pause state it already
// has.
void SeqPlayer::Pause(bool flag)
{
    SoundGlobalLock::Scope lock;
    pauseFlag = flag;
    for (SeqTrack* track : tracks) {
        if (track == nullptr)
            continue;
        for (Channel* channel = track->GetChannelList(); channel != nullptr; channel = channel->GetNextTrackChannel()) {
            if (channel->IsPause() == flag)
                continue;
            channel->Pause(flag);
            if (Voice* voice = channel->GetVoice(); voice != nullptr && voice->IsPause() != flag)
                voice->Pause(flag);
        }
    }
}

void SeqPlayer::SetTempoRatio(float ratio)
{
    // A ratio of 0 is allowed and halts the sequence without ending it, since UpdateTick does
    // nothing at zero ticks per millisecond.
    if (!MW_ASSERT_TEXT_AT(MW_HERE, ratio >= 0.0f, "tempoRatio >= 0.0f"))
        return;
    tempoRatio = ratio;
}

void SeqPlayer::SetChannelPriority(int32_t priority)
{
    if (!MW_MINMAX_ASSERT(priority, 0, 127))
        return;
    seqParams.priority = uint8_t(priority);
}

void SeqPlayer::SetLocalVariable(int32_t varNo, int16_t value)
{
    if (MW_MINMAXLT_ASSERT(varNo, 0, kLocalVariableCount))
        localVariable[varNo] = value;
}

int16_t SeqPlayer::GetLocalVariable(int32_t varNo) const
{
    // An index out of range reads as -1, the same value as a variable never written.
    return MW_MINMAXLT_ASSERT(varNo, 0, kLocalVariableCount) ? localVariable[varNo] : int16_t(-1);
}

void SeqPlayer::SetGlobalVariable(int32_t varNo, int16_t value)
{
    if (MW_MINMAXLT_ASSERT(varNo, 0, kGlobalVariableCount))
        GlobalVariables()[varNo] = value;
}

int16_t SeqPlayer::GetGlobalVariable(int32_t varNo)
{
    return MW_MINMAXLT_ASSERT(varNo, 0, kGlobalVariableCount) ? GlobalVariables()[varNo] : int16_t(-1);
}

// Maps one index range onto two tables: 5 is local 5, 20 is global 4. The range check includes 32,
// which gets null without a report, so callers must be ready for null.
int16_t* SeqPlayer::GetVariablePtr(int32_t varNo)
{
    if (!MW_MINMAX_ASSERT(varNo, 0, kLocalVariableCount + kGlobalVariableCount))
        return nullptr;
    if (varNo < kLocalVariableCount)
        return &localVariable[varNo];
    if (varNo < kLocalVariableCount + kGlobalVariableCount)
        return &GlobalVariables()[varNo - kLocalVariableCount];
    return nullptr;
}

const SeqTrackPlayer::ChannelParams& SeqPlayer::GetChannelParams() const
{
    // One mutable member is refilled on each call, which lets this const method return a reference
    // without allocating.
    ChannelParams& p = channelParams;
    p.volume = volume;
    p.pitch = pitch;
    p.pan = pan;
    p.panRange = panRange;
    p.surroundPan = surroundPan;
    p.lpfFreq = lpfFreq;
    p.remoteFilter = remoteFilter;
    p.outputLine = outputLineFlag;
    p.mainOutVolume = mainOutVolume;
    p.mainSend = mainSend;
    for (int32_t bus = 0; bus < kBusCount; ++bus)
        p.fxSend[bus] = fxSend[bus];
    // Only entry 0 of the remote arrays reaches the tracks.
    p.remoteOutVolume = remoteOutVolume[0];
    p.remoteSend = remoteSend[0];
    p.remoteFxSend = remoteFxSend[0];
    p.voiceOutCount = voiceOutCount;
    for (int32_t i = 0; i < kVoiceOutCount; ++i)
        p.voiceOut[i] = voiceOutParam[i];
    p.releasePriorityFix = releasePriorityFix;
    p.panMode = panMode;
    p.panCurve = panCurve;
    return p;
}

SeqTrack* SeqPlayer::GetPlayerTrack(int32_t trackNo)
{
    return trackNo >= 0 && trackNo < kPlayerTrackMax ? tracks[trackNo] : nullptr;
}

// A track already in the slot is overwritten, not closed, so call CloseTrack first. The number 16
// passes the inclusive check and is then ignored without a report.
void SeqPlayer::SetPlayerTrack(int32_t trackNo, SeqTrack* track)
{
    if (!MW_MINMAX_ASSERT(trackNo, 0, kPlayerTrackMax) || trackNo == kPlayerTrackMax)
        return;
    tracks[trackNo] = track;
    if (track != nullptr)
        track->SetPlayerTrackNo(trackNo);
}

void SeqPlayer::CloseTrack(int32_t trackNo)
{
    if (!MW_MINMAXLT_ASSERT(trackNo, 0, kPlayerTrackMax))
        return;
    SeqTrack* track = tracks[trackNo];
    if (track == nullptr)
        return;
    // The track is closed while it still belongs to this player, and only then given back for
    // others to take.
    track->Close();
    if (trackAllocator != nullptr)
        trackAllocator->FreeTrack(track);
    tracks[trackNo] = nullptr;
}

// Holds AxLock while the operation runs on each selected track. Empty slots are skipped and
// nothing is remembered for them, so a track put there later does not get the setting.
template <typename Operation>
void SeqPlayer::ForEachTrack(uint32_t trackMask, Operation&& operation)
{
    AxLock lock;
    for (int32_t i = 0; i < kPlayerTrackMax; ++i)
        if ((trackMask >> i & 1) != 0 && tracks[i] != nullptr)
            operation(tracks[i]);
}

void SeqPlayer::SetTrackMute(uint32_t trackMask, int32_t mode)
{
    ForEachTrack(trackMask, [mode](SeqTrack* t) { t->SetMute(mode); });
}

void SeqPlayer::SetTrackSilence(uint32_t trackMask, bool silence, int32_t fadeTimes)
{
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetSilence(silence, fadeTimes); });
}

void SeqPlayer::SetTrackVolume(uint32_t trackMask, float volume)
{
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetExtVolume(volume); });
}

void SeqPlayer::SetTrackPitch(uint32_t trackMask, float pitch)
{
    if (!MW_ASSERT_TEXT_AT(MW_HERE, pitch >= 0.0f, "pitch >= 0.0f"))
        return;
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetExtPitch(pitch); });
}

void SeqPlayer::SetTrackPan(uint32_t trackMask, float pan)
{
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetExtPan(pan); });
}

void SeqPlayer::SetTrackSurroundPan(uint32_t trackMask, float surroundPan)
{
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetExtSurroundPan(surroundPan); });
}

void SeqPlayer::SetTrackPanRange(uint32_t trackMask, float panRange)
{
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetPanRange(panRange); });
}

void SeqPlayer::SetTrackLpfFreq(uint32_t trackMask, float lpfFreq)
{
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetExtLpfFreq(lpfFreq); });
}

void SeqPlayer::SetTrackMainSend(uint32_t trackMask, float send)
{
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetExtMainSend(send); });
}

void SeqPlayer::SetTrackModDepth(uint32_t trackMask, float depth)
{
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetModDepth(depth); });
}

void SeqPlayer::SetTrackModSpeed(uint32_t trackMask, float speed)
{
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetModSpeed(speed); });
}

void SeqPlayer::SetTrackFxSend(uint32_t trackMask, int32_t bus, float send)
{
    // A bus outside 0 to 2 is reported and no track is changed.
    if (!MW_MINMAXLT_ASSERT(bus, 0, 3))
        return;
    ForEachTrack(trackMask, [=](SeqTrack* t) { t->SetExtFxSend(bus, send); });
}

// Ticks per beat times beats per minute, divided by the milliseconds in a minute. Timebase 48 at
// tempo 120 and ratio 1 gives 5760 / 60000 = 0.096, about half a tick in a 5 ms frame.
float SeqPlayer::TicksPerMillisecond() const
{
    return float(seqParams.timebase) * float(seqParams.tempo) * tempoRatio / 60000.0f;
}

// A negative result closes that track. One that is merely inactive keeps its slot but does not
// keep the player going, and with every slot empty the result is true.
bool SeqPlayer::ParseNextTick(bool doNoteOn)
{
    bool anyActive = false;
    for (int32_t i = 0; i < kPlayerTrackMax; ++i) {
        SeqTrack* track = tracks[i];
        if (track == nullptr)
            continue;
        // Update already holds this lock, so the code relies on it being recursive.
        SoundGlobalLock::Scope lock;
        if (track->ParseNextTick(doNoteOn) < 0)
            CloseTrack(i);
        else if (track->IsActive())
            anyActive = true;
    }
    return !anyActive;
}

// tickFraction is the part of a tick still to wait, stored in ticks so that a tempo change between
// frames rescales it. At 0.096 ticks per millisecond and fraction 0, a tick runs at once, the next
// is due after 10.42 ms, and (10.42 - 5) * 0.096 leaves 0.52 for the next frame.
void SeqPlayer::UpdateTick()
{
    float perMs = TicksPerMillisecond();
    if (perMs <= 0.0f)
        return;
    float next = tickFraction / perMs;
    float rest = kFrameMilliseconds;
    // Strictly greater: a tick due exactly at the frame's end leaves fraction 0 and runs first in
    // the next frame.
    while (rest > next) {
        rest -= next;
        if (ParseNextTick(true)) {
            Finish();
            return;
        }
        ++tickCounter;
        // Read again because tracks can change the tempo through GetSeqParams while they parse.
        perMs = TicksPerMillisecond();
        if (perMs <= 0.0f)
            return;
        next = 1.0f / perMs;
    }
    tickFraction = (next - rest) * perMs;
}

void SeqPlayer::SkipTick()
{
    // Skipped ticks start no notes, so what is sounding is released and let go first instead of
    // hanging through the skip.
    for (SeqTrack* track : tracks) {
        if (track == nullptr)
            continue;
        track->ReleaseAllChannel(127);
        track->FreeAllChannel();
    }
    for (int32_t pass = 0; pass < kSkipTicksPerFrame; ++pass) {
        if (skipTickCounter > 0) {
            --skipTickCounter;
        } else {
            const float perMs = TicksPerMillisecond();
            // Less than one tick's worth of time is dropped. Skipping 100 ms at 0.096 runs 9 ticks
            // of 10.42 ms and discards the last 6.25 ms. A tempo of zero also ends the skip here,
            // ahead of the division.
            if (skipTimeCounter * perMs < 1.0f) {
                skipTimeCounter = 0.0f;
                return;
            }
            if (!MW_ASSERT_TEXT_AT(MW_HERE, perMs > 0.0f, "tickPerMsec > 0.0f"))
                return;
            skipTimeCounter -= 1.0f / perMs;
        }
        if (ParseNextTick(false)) {
            Finish();
            return;
        }
        ++tickCounter;
    }
}

void SeqPlayer::UpdateChannelParam()
{
    for (SeqTrack* track : tracks)
        if (track != nullptr)
            track->UpdateChannelParam();
}

void SeqPlayer::Update()
{
    SoundGlobalLock::Scope lock;
    if (!MW_ASSERT_TEXT_AT(MW_HERE, activeFlag, "mActiveFlag") || !startedFlag)
        return;
    // A pending skip runs even while paused, and a frame that skips plays no normal ticks.
    if (skipTickCounter > 0 || skipTimeCounter > 0.0f)
        SkipTick();
    else if (!pauseFlag)
        UpdateTick();
    // Tested again because the ticks above may have finished the player and closed its tracks.
    if (activeFlag)
        UpdateChannelParam();
}

Channel* SeqPlayer::NoteOn(int32_t bankNo, const NoteOnInfo& info)
{
    return noteOnCallback != nullptr ? noteOnCallback->NoteOn(this, bankNo, info) : nullptr;
}

// Compares each track's base address with the range, end included; one hit finishes the whole
// player, not just that track.
void SeqPlayer::InvalidateData(const void* start, const void* end)
{
    if (!activeFlag)
        return;
    const auto* first = static_cast<const uint8_t*>(start);
    const auto* last = static_cast<const uint8_t*>(end);
    for (SeqTrack* track : tracks) {
        if (track != nullptr && track->GetBase() != nullptr && track->GetBase() >= first && track->GetBase() <= last) {
            Finish();
            return;
        }
    }
}

} // namespace mw::snd
