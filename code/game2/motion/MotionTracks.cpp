/*
 * Moves a model by its motion's root track and keeps the frame values, sounds and camera shakes
 * that go with the motion in step with it. BindMotionTracks builds the instances when a motion
 * enters a sub-slot, the Step functions advance them and store the results in the model, and the
 * Model getters at the end read what was stored. Work on a slot uses its current sub-slot,
 * currentSubSlot & 1. An instance belongs to the record that points to it and is destroyed before
 * that record takes another.
 */
#include "game2/motion/MotionTracks.h"

#include <cmath>
#include <cstring>

#include "game2/camera/CameraShake.h"
#include "game2/model/Model.h"
#include "game2/motion/AnimInstance.h"
#include "game2/motion/Motion.h"
#include "game2/motion/MotionShakeTables.h"
#include "game2/motion/MotionSoundLink.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/SeTiming.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/geom/SinTable.h"

namespace {

constexpr float kRadiansToDegrees = 57.295776f;
// The position in this list is the index into frameInfoValues: channel 6 is stored at index 3 and
// channel 8 at index 5. TakeFrameInfo and GetFrameInfoChannel both depend on this order. Channels
// 3 and 4 are angles and are kept in frameInfoAngles.
constexpr uint16_t kFrameInfoIntChannels[6] = {0, 1, 2, 6, 7, 8};
constexpr float kShakeEarliest = 4.0f;
constexpr float kShakeLead = 0.2f;
constexpr float kShakeWindow = 4.4f;

// One reading of the "MOV" track: channels 0 to 2 are the translation, 3 to 5 the rotation.
struct RootValues {
    float translation[3];
    float rotation[3];
};

// A missing instance and a missing track both give null, which HasAnyChannel and ReadRoot accept
// as nothing to read.
AnimChannelSet* TrackSet(AnimInstance* instance, const char* name)
{
    AnimTrack* track = instance != nullptr ? instance->FindTrack(name) : nullptr;
    return track != nullptr ? track->channels : nullptr;
}

// Both ends of the range count. A null set stops the loop before the first lookup and gives false.
bool HasAnyChannel(AnimChannelSet* set, uint16_t first, uint16_t last)
{
    for (uint16_t c = first; set != nullptr && c <= last; ++c)
        if (set->FindChannel(c) != nullptr)
            return true;
    return false;
}

// The "MOV" track's values: translation only when all three channels exist, each rotation 0 when absent.
bool ReadRoot(AnimInstance* instance, RootValues& out)
{
    AnimChannelSet* set = TrackSet(instance, "MOV");
    // out is not written in this case, so the caller must not use it after false.
    if (set == nullptr)
        return false;
    const float* t[3] = {set->FindChannel(0), set->FindChannel(1), set->FindChannel(2)};
    const bool whole = t[0] != nullptr && t[1] != nullptr && t[2] != nullptr;
    for (int i = 0; i < 3; ++i) {
        out.translation[i] = whole ? *t[i] : 0.0f;
        const float* r = set->FindChannel(uint16_t(3 + i));
        out.rotation[i] = r != nullptr ? *r : 0.0f;
    }
    return true;
}

// Adds to the record instead of overwriting it, so that a step run in two parts can contribute
// twice. StepRootMotion zeroes the record first.
void AddDifference(RootMotion& record, const RootValues& to, const RootValues& from)
{
    for (int i = 0; i < 3; ++i) {
        record.translation[i] += to.translation[i] - from.translation[i];
        record.rotation[i] += to.rotation[i] - from.rotation[i];
    }
}

// The frame-information values of the channels present; in a step channels 0, 6, 7 and 8 round up from .9.
void TakeFrameInfo(Model& model, bool stepping)
{
    ModelMotionTracks& tracks = model.motionTracks;
    AnimChannelSet* set = tracks.frameInfoTrack != nullptr ? tracks.frameInfoTrack->channels : nullptr;
    if (set == nullptr)
        return;
    for (int i = 0; i < 6; ++i) {
        const uint16_t channel = kFrameInfoIntChannels[i];
        // The 0.1 lets a value just short of a whole number count as that number: 2.95 becomes 3,
        // while 2.85 still gives 2. A channel that is absent keeps the value stored before.
        if (const float* v = set->FindChannel(channel))
            tracks.frameInfoValues[i] = TruncToInt32(stepping && (channel == 0 || channel >= 6) ? *v + 0.1f : *v);
    }
    for (int i = 0; i < 2; ++i)
        if (const float* v = set->FindChannel(uint16_t(3 + i)))
            tracks.frameInfoAngles[i] = *v * kRadiansToDegrees;
}

bool IsTrackerHandle(int32_t handle)
{
    // Such a handle is negative as an int32_t, so it is made unsigned before the shift to keep
    // sign bits out. The empty mark -1 has 0xFF in its top byte and fails the test.
    return (uint32_t(handle) >> 24) == 0xAAu;
}

} // namespace

void DestroyRootMotion(Model& model, int32_t slot, int32_t subSlot)
{
    RootMotion& record = model.slots[slot].rootMotion[subSlot];
    AnimInstance::Destroy(record.instance);
    // Resetting the whole record drops the deltas together with the pointer, so neither outlives
    // the instance.
    record = RootMotion{};
}

void DestroyFrameInfo(Model& model)
{
    AnimInstance::Destroy(model.motionTracks.frameInfo);
    model.motionTracks.frameInfo = nullptr;
    // The track was found inside the instance just destroyed, so it has to be cleared with it. The
    // values read from it stay in the model, which is why the getters test the track first.
    model.motionTracks.frameInfoTrack = nullptr;
}

void DestroyEffectInfo(Model& model)
{
    AnimInstance::Destroy(model.motionTracks.effectInfo);
    model.motionTracks.effectInfo = nullptr;
    model.motionTracks.effectTransform = nullptr;
    model.motionTracks.effectParams = nullptr;
}

void BindMotionTracks(Model& model, Motion* motion, int32_t slot, int32_t subSlot)
{
    DestroyRootMotion(model, slot, subSlot);
    if (motion != nullptr && motion->FindNode("MOV") != nullptr) {
        AnimInstance* instance = AnimInstance::Create(motion, "MOV");
        // An instance without any of channels 0 to 5 is destroyed at once. A null instance
        // therefore tells the velocity getters to use the move stored in the motion's data
        // instead.
        if (HasAnyChannel(TrackSet(instance, "MOV"), 0, 5))
            model.slots[slot].rootMotion[subSlot].instance = instance;
        else
            AnimInstance::Destroy(instance);
    }
    if (motion == nullptr || motion->FindNode("FRM_INFO") == nullptr) {
        DestroyFrameInfo(model);
    } else if (slot == 0) {
        // Frame information is built for slot 0 only; another slot's motion that has the node
        // leaves the present instance alone.
        DestroyFrameInfo(model);
        AnimInstance* instance = AnimInstance::Create(motion, "FRM_INFO");
        AnimTrack* track = instance != nullptr ? instance->FindTrack("FRM_INFO") : nullptr;
        if (track != nullptr && HasAnyChannel(track->channels, 0, 8)) {
            model.motionTracks.frameInfo = instance;
            model.motionTracks.frameInfoTrack = track;
        } else {
            AnimInstance::Destroy(instance);
        }
    }
    if (motion == nullptr || motion->FindNode("EFF_INFO") == nullptr)
        DestroyEffectInfo(model);
}

// Gets the deltas by reading the track before and after the instance steps. Without a "MOV" track
// it returns early and the record keeps what it held.
void StepRootMotion(Model& model, int32_t slot, float step)
{
    MotionSlot& s = model.slots[slot];
    RootMotion& record = s.rootMotion[s.currentSubSlot & 1];
    AnimInstance* instance = record.instance;
    RootValues before;
    if (!ReadRoot(instance, before))
        return;
    const float startFrame = instance->frame;
    // With looping off, a step past the end falls short instead of wrapping, and the check on
    // advanced below detects that.
    instance->SetLoop(false);
    instance->SetSpeed(step);
    if (instance->playing != 0)
        instance->Step();
    RootValues after;
    ReadRoot(instance, after);
    memset(record.translation, 0, sizeof record.translation);
    memset(record.rotation, 0, sizeof record.rotation);
    AddDifference(record, after, before);
    const float advanced = instance->frame - startFrame;
    // A step of 1 should move the frame by 100. If the frame goes from 2950 to 3000, advanced is
    // 50 and the rest is run at speed (100 - 50) / 100 = 0.5. The tolerance of 1 keeps float
    // rounding from counting as a short step.
    if (std::fabs(advanced - step * 100.0f) > 1.0f) {
        // The instance did not move by the whole step: run the rest of it from the start.
        RootValues remembered;
        ReadRoot(instance, remembered);
        instance->SetFrame(0.0f);
        instance->SetSpeed((step * 100.0f - advanced) / 100.0f);
        if (instance->playing != 0)
            instance->Step();
        RootValues again;
        ReadRoot(instance, again);
        AddDifference(record, again, remembered);
    }
}

// A jump to a frame is not movement, so the stored deltas are zeroed unless keepDeltas is set.
// Only the kind the track carries is cleared: a track with rotation channels alone leaves the
// translation as it was.
void SetRootMotionFrame(Model& model, int32_t slot, float frame, bool keepDeltas)
{
    MotionSlot& s = model.slots[slot];
    RootMotion& record = s.rootMotion[s.currentSubSlot & 1];
    if (record.instance == nullptr)
        return;
    record.instance->SetFrame(frame);
    if (keepDeltas)
        return;
    AnimChannelSet* set = TrackSet(record.instance, "MOV");
    if (HasAnyChannel(set, 0, 2))
        memset(record.translation, 0, sizeof record.translation);
    if (HasAnyChannel(set, 3, 5))
        memset(record.rotation, 0, sizeof record.rotation);
}

void StepFrameInfo(Model& model, float step)
{
    AnimInstance* instance = model.motionTracks.frameInfo;
    if (instance == nullptr)
        return;
    // The instance may wrap here, unlike in StepRootMotion, because only the values at the new
    // frame are read and no difference is taken.
    instance->SetLoop(model.slots[0].loop != 0);
    instance->SetSpeed(step);
    if (instance->playing != 0)
        instance->Step();
    model.motionTracks.frameInfoTrack = instance->FindTrack("FRM_INFO");
    TakeFrameInfo(model, true);
}

void SetFrameInfoFrame(Model& model, float frame)
{
    if (model.motionTracks.frameInfo == nullptr)
        return;
    model.motionTracks.frameInfo->SetFrame(frame);
    // Without the stepping flag the values are cut as they are, so 2.95 on channel 0 gives 2 here
    // but 3 in StepFrameInfo.
    TakeFrameInfo(model, false);
}

void ClearFrameInfoValues(Model& model)
{
    memset(model.motionTracks.frameInfoValues, 0, sizeof model.motionTracks.frameInfoValues);
    model.motionTracks.frameInfoAngles[0] = 0.0f;
}

void EndMotionSound(Model& model, int32_t slot, int32_t subSlot)
{
    int32_t& handle = model.slots[slot].soundTracker[subSlot];
    // Other values are not passed to Stop. The slot is set to -1 either way, so a second call
    // finds nothing to stop.
    if (IsTrackerHandle(handle))
        SeTiming::Stop(handle);
    handle = -1;
}

void RestartMotionSound(Model& model, int32_t slot, float frame)
{
    MotionSlot& s = model.slots[slot];
    const int32_t c = s.currentSubSlot & 1;
    // The old tracker ends before the checks below, so a motion without a sound row, or a model
    // with motionSound 0, is left with the handle -1.
    EndMotionSound(model, slot, c);
    const Motion* motion = s.motion[c];
    if (motion == nullptr || motion->soundRow < 0 || model.motionSound == 0)
        return;
    const int32_t handle = SeTiming::Start(motion->soundRow, &model.position.x, frame);
    // Whatever Start returns is stored; the other functions test it with IsTrackerHandle before
    // using it.
    s.soundTracker[c] = handle;
    if (!IsTrackerHandle(handle))
        return;
    // The character's footstep handler, and the sounds the owner put in place of the timing's own.
    SeTiming::SetCallback(model.soundEventHandler, model.soundEventArgument, handle);
    int32_t taken = 0;
    // The bit number selects both the variable and the override, and taken only ends the loop
    // early. With mask 0b101 and a count of 2, variables 0 and 2 come from soundOverrides[0] and
    // [2], and j = 3 is not tried.
    for (int32_t j = 0; j < int32_t(kSeTimingVariables) && taken < model.soundOverrideCount; ++j)
        if ((model.soundOverrideMask & (1u << j)) != 0) {
            SeTiming::SetVariable(j, handle, int16_t(model.soundOverrides[j]));
            ++taken;
        }
}

void StepMotionSound(Model& model, int32_t slot)
{
    MotionSlot& s = model.slots[slot];
    const int32_t c = s.currentSubSlot & 1;
    const int32_t handle = s.soundTracker[c];
    const Motion* motion = s.motion[c];
    if (!IsTrackerHandle(handle) || motion == nullptr || motion->image == nullptr)
        return;
    const float length = float(motion->Data()->length);
    // A looping slot's frame may run past the length, so it is folded back: frame 3100 with length
    // 3000 gives 100. A length of 0 skips fmod, which would return NaN.
    const float time = s.loop != 0 && length > 0.0f ? std::fmod(s.frame, length) : s.frame;
    int32_t started[kSeTimingMaxEntries];
    int32_t count = 0;
    SeTiming::Update(handle, started, time, &count);
    // When the list is full, further ids are left out of it, but the volume loop below still
    // covers them because it reads started.
    for (int32_t i = 0; i < count && s.soundCount < int32_t(kMotionSoundListRoom); ++i)
        s.soundList[s.soundCount++] = started[i];
    // Quiet motion sounds start at half their volume. Only the ones started now: halving the whole list
    // every step would fade the earlier ones to silence within a few frames.
    MotionSoundLink* link = GetMotionSoundLink();
    GameSoundSlots* sounds = GetGameSoundSlots();
    if (count > 0 && link != nullptr && sounds != nullptr && link->QuietMarkSet())
        for (int32_t i = 0; i < count; ++i) {
            const float volume = sounds->GetVolumeById(started[i]);
            if (volume >= 0.0f)
                sounds->SetVolumeById(started[i], volume * 0.5f);
        }
    // Checked after the update, so that sounds timed at the last frame can still start before the
    // tracker ends.
    if (s.playing == 0 || (s.loop == 0 && s.frame >= length))
        EndMotionSound(model, slot, c);
}

// shakeFired keeps a window from starting a new shake on every step: it is set on the first step
// inside a window and cleared on a step where no entry matches. Entries at frames 10 and 12 of one
// motion have overlapping windows, so moving from one into the other starts no second shake.
void StepCameraShakes(Model& model)
{
    const ModelMotionTracks& tracks = model.motionTracks;
    const char* file = model.motionFileName;
    if (tracks.shakes == nullptr || file == nullptr || file[0] == '\0')
        return;
    // The slot counts in hundredths of a frame while the table uses whole frames: 1000 becomes 10.
    const float frame = model.slots[0].frame / 100.0f;
    for (int32_t i = 0; i < tracks.shakeCount; ++i) {
        const MotionShakeEntry& entry = tracks.shakes[i];
        const size_t length = strlen(entry.motion);
        // The dot makes the name match in full: "run" fits "run.x" but not "run2.x". The
        // comparison comes first because its success shows that file has at least length
        // characters, so reading file[length] stays within the string.
        if (strncmp(file, entry.motion, length) != 0 || file[length] != '.')
            continue;
        // An entry at frame 10 gives a window from 9.8 to 14.2. One at frame 1 is moved up to 4
        // and gives 3.8 to 8.2.
        const float from = std::fmax(kShakeEarliest, entry.frame) - kShakeLead;
        if (!(from < frame && frame < from + kShakeWindow))
            continue;
        if (model.motionTracks.shakeFired == 0) {
            if (CameraShakeLink* link = GetCameraShakeLink())
                link->StartShake(entry.shake, entry.amplitude);
            // Set even when no link is installed, so a link that arrives in mid-window does not
            // start a late shake.
            model.motionTracks.shakeFired = 1;
        }
        return;
    }
    model.motionTracks.shakeFired = 0;
}

// Gives slot 0's movement turned by the model's rotation about y: the deltas from StepRootMotion
// when there is an instance, otherwise the motion's stored move spread over its length.
bool Model::GetRootMotionVelocity(Vec4& out) const
{
    out = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
    const MotionSlot& s = slots[0];
    const int32_t c = s.currentSubSlot & 1;
    const Motion* motion = s.motion[c];
    if (motion == nullptr || motion->image == nullptr)
        return false;
    if (s.rootMotion[c].instance != nullptr) {
        out.x = s.rootMotion[c].translation[0];
        out.y = s.rootMotion[c].translation[1];
        out.z = s.rootMotion[c].translation[2];
    } else {
        const MotionData& data = *motion->Data();
        // The stored move is in sixteenths. A move of 160 is 10 units; with length 3000 and speed
        // 1, perLength is 1/30 and the result is about 0.333. A length of 0 gives no movement
        // instead of a division by zero.
        const float perLength = data.length != 0 ? s.speed * 100.0f / float(data.length) : 0.0f;
        out.x = float(data.move[0]) / 16.0f * perLength;
        out.y = float(data.move[1]) / 16.0f * perLength;
        out.z = float(data.move[2]) / 16.0f * perLength;
    }
    Vec3 v{out.x, out.y, out.z};
    Vec3RotateY(v, rotation.y);
    out = Vec4{v.x, v.y, v.z, 0.0f};
    return true;
}

// With a root-motion instance, inOut is an input: the caller's vector is only turned by the
// model's rotation, and the slot's stored deltas are not read. Without one it is overwritten from
// the motion's move. A bad slot or a missing motion gives zero and false.
bool Model::GetSlotRootVelocity(int32_t slot, Vec4& inOut) const
{
    if (slot < 0 || slot >= kModelMaxSlots) {
        inOut = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
        return false;
    }
    const MotionSlot& s = slots[slot];
    const int32_t c = s.currentSubSlot & 1;
    const Motion* motion = s.motion[c];
    if (motion == nullptr || motion->image == nullptr) {
        inOut = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
        return false;
    }
    if (s.rootMotion[c].instance == nullptr) {
        const MotionData& data = *motion->Data();
        const float perLength = data.length != 0 ? s.speed * 100.0f / float(data.length) : 0.0f;
        inOut = Vec4{float(data.move[0]) / 16.0f * perLength, float(data.move[1]) / 16.0f * perLength,
                     float(data.move[2]) / 16.0f * perLength, 0.0f};
    }
    Vec3 v{inOut.x, inOut.y, inOut.z};
    Vec3RotateY(v, rotation.y);
    inOut = Vec4{v.x, v.y, v.z, 0.0f};
    return true;
}

// These are the deltas of slot 0 as StepRootMotion left them, in the track's own units and not
// turned by the model's rotation.
bool Model::GetRootMotionRotationDelta(Vec4& out) const
{
    const RootMotion& record = slots[0].rootMotion[slots[0].currentSubSlot & 1];
    if (record.instance == nullptr) {
        out = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
        return false;
    }
    out = Vec4{record.rotation[0], record.rotation[1], record.rotation[2], 0.0f};
    return true;
}

int32_t Model::GetFrameInfoChannel(int32_t channel) const
{
    const AnimTrack* track = motionTracks.frameInfoTrack;
    if (motionTracks.frameInfo == nullptr || track == nullptr || track->channels == nullptr)
        return -1;
    // The channel must exist in the present track, because frameInfoValues can still hold a number
    // read from an earlier motion.
    for (int i = 0; i < 6; ++i)
        if (kFrameInfoIntChannels[i] == channel)
            return track->channels->FindChannel(uint16_t(channel)) != nullptr ? motionTracks.frameInfoValues[i] : -1;
    return -1;
}

float Model::GetFrameInfoAngle(int32_t channel) const
{
    const AnimTrack* track = motionTracks.frameInfoTrack;
    if ((channel != 3 && channel != 4) || motionTracks.frameInfo == nullptr || track == nullptr ||
        track->channels == nullptr || track->channels->FindChannel(uint16_t(channel)) == nullptr)
        return -1.0f;
    // Channel 3 is index 0 and channel 4 index 1, both already in degrees.
    return motionTracks.frameInfoAngles[channel - 3];
}

// The list is slot 0's own storage and not a copy. StepMotionSound appends to it, so the count is
// good only until the next step.
const int32_t* Model::GetMotionSoundList(int32_t& count) const
{
    count = slots[0].soundCount;
    return slots[0].soundList;
}

void Model::SetCameraShakeTable(const MotionShakeEntry* table, int32_t count)
{
    // Only the pointer is kept, so the table must outlive its use by the model. Clearing
    // shakeFired lets the new table start a shake even if the old one was inside a window.
    motionTracks.shakes = table;
    motionTracks.shakeCount = count;
    motionTracks.shakeFired = 0;
}
