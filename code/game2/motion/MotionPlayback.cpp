// A model's motion slots once bound: the step with its cross-fades and wraps, frames, stops, speeds and
// loops, and the slot queries.
#include <cmath>

#include "game2/model/Model.h"
#include "game2/model/SineTable.h"
#include "game2/motion/Motion.h"
#include "game2/motion/MotionTracks.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/util/GameScalar.h"

namespace {

bool HasActiveSubSlot(const MotionSlot& s)
{
    return s.active[0] != 0 || s.active[1] != 0;
}

float MotionLengthOf(const MotionSlot& s)
{
    const Motion* motion = s.motion[s.currentSubSlot & 1];
    return motion != nullptr && motion->image != nullptr ? float(motion->Data()->length) : 0.0f;
}

// The material sets belong to the model and not to a slot, so a speed or loop flag applied through
// one slot replaces what another slot applied.
template <typename Work>
void EachMaterialSet(Model& model, Work&& work)
{
    for (uint32_t m = 0; m < model.materialCount; ++m)
        model.materials[m].EachAnimationSet(work);
}

// Clearing the pointer and count together lets the same sub-slot be stopped twice: the second
// delete[] gets null and does nothing.
void FreeSubSlot(MotionSlot& s, int32_t c)
{
    s.channelSet[c].Free();
    delete[] s.outputList[c];
    s.outputList[c] = nullptr;
    s.outputCount[c] = 0;
}

// sin² of progress x pi/2 from the game's sine table, at most 1.
float BlendWeight(float progress)
{
    const float limited = progress < 1.0f ? progress : 1.0f;
    // The factors come to progress x 1024, a quarter of a 4096-step turn. Progress 0.5 gives index
    // 512, a sine of about 0.707 and a weight of about 0.5. A negative progress falls back on
    // entry 0.
    const int32_t index = TruncToInt32(limited * 1.5707964f * 0.15915494f * 4096.0f);
    const float sine = GeometrySineTable().entries[index < 0 ? 0 : index];
    const float weight = sine * sine;
    return weight < 1.0f ? weight : 1.0f;
}

} // namespace

// Answers whether a channel set wrapped in this call. A negative speedOverride leaves each slot
// its own speed; zero or more replaces it for the call. If no slot played, it returns before the
// sets are stepped and boneUpdate is raised.
bool Model::UpdateMotion(float speedOverride, const char* name)
{
    if (firstRoot == nullptr)
        return false;
    // 2. A tick of several frames moves the slots that still run that many frames at once.
    float remembered[kModelMaxSlots];
    bool changed[kModelMaxSlots] = {};
    const int32_t frames = DaRidiziVude::tickFrames;
    if (frames >= 2)
        for (int32_t k = 0; k < slotCount; ++k) {
            MotionSlot& s = slots[k];
            // A slot without loop that has reached its length is left alone. With frames at 3 and
            // no override, a speed of 1 becomes 3, so frame advances by 300 instead of 100.
            if (s.playing != 0 && (s.loop != 0 || s.frame < MotionLengthOf(s))) {
                remembered[k] = SetMotionSpeed(s.speed * float(frames), k);
                changed[k] = true;
            }
        }
    // 3.
    bool played = false, fadeFinished = false;
    // Ends as the step of the highest slot played, which is the one StepFrameInfo gets.
    float lastStep = 0.0f;
    for (int32_t k = 0; k < slotCount; ++k) {
        MotionSlot& s = slots[k];
        s.wrapped[0] = s.wrapped[1] = 0;
        if (!HasActiveSubSlot(s) || s.playing == 0)
            continue;
        const float step = speedOverride < 0.0f ? s.speed : speedOverride;
        if (s.blending != 0) {
            // With blendRate 0.25 and a step of 1 the weight goes through about 0.15, 0.5, 0.85
            // and 1 in four calls. On the fourth, the sub-slot that is not current is released and
            // the blend is reset.
            s.blendProgress += s.blendRate * step;
            s.blendWeight = BlendWeight(s.blendProgress);
            if (s.blendProgress >= 1.0f) {
                StopMotion(k, (s.currentSubSlot & 1) ^ 1);
                s.blending = 0;
                s.blendWeight = 1.0f;
                s.blendProgress = 0.0f;
                fadeFinished = fadeFinished || (k == 0 && layeredMotion != 0);
            }
        }
        s.frame += step * 100.0f;
        StepMotionSound(*this, k);
        StepRootMotion(*this, k, step);
        played = true;
        lastStep = step;
    }
    // 4.
    if (!played)
        return false;
    // 5.
    if (fadeFinished)
        for (int32_t k = 1; k < slotCount; ++k)
            if (slots[k].layerState == 3) {
                slots[k].layerState = 0;
                StopMotion(k, -1);
            }
    // 6.
    StepFrameInfo(*this, lastStep);
    // 7.
    EachMaterialSet(*this, [](AnimChannelSet& set) { set.Step(nullptr); });
    // 8.
    bool wrapped = false;
    for (int32_t k = 0; k < slotCount; ++k) {
        MotionSlot& s = slots[k];
        if (!HasActiveSubSlot(s))
            continue;
        for (int32_t c = 0; c < 2; ++c) {
            AnimChannelSet& set = s.channelSet[c];
            // The override is lent to the set for one step; putting the own speed back keeps it
            // out of later calls.
            const float ownSpeed = set.speed;
            if (speedOverride >= 0.0f)
                set.speed = speedOverride;
            if (set.Step(speedOverride >= 0.0f ? nullptr : name) == kAnimStepWrapped) {
                s.wrapped[c] = 1;
                s.wrapTime[c] = set.time;
                wrapped = true;
            }
            set.speed = ownSpeed;
        }
        for (int32_t c = 0; c < 2; ++c)
            if (s.active[c] != 0)
                for (uint32_t i = 0; i < s.outputCount[c]; ++i)
                    *s.outputList[c][i] = 0;
    }
    // 9.
    if (wrapped)
        for (int32_t k = 0; k < slotCount; ++k) {
            MotionSlot& s = slots[k];
            // frame ran on past the end in the third stage and is brought back to the set's time:
            // if the set wrapped to 50, frame becomes 50. A wrap of the sub-slot fading out is
            // passed over. SetMotionFrame also clears both wrapped flags of the slot, so the
            // return value still reports the wrap when they no longer do.
            const int32_t c = s.currentSubSlot & 1;
            if (s.playing != 0 && s.wrapped[c] != 0)
                SetMotionFrame(k, s.wrapTime[c], true);
        }
    // 10.
    StepCameraShakes(*this);
    // 11.
    for (int32_t k = 0; k < slotCount; ++k)
        if (changed[k])
            SetMotionSpeed(remembered[k], k);
    // 13.
    boneUpdate = 1;
    return wrapped;
}

// Moves a bound slot to a frame and sets it playing even if it was halted. Sound, root motion and,
// for slot 0, the frame info are moved along, so they do not go on from the old position.
bool Model::SetMotionFrame(int32_t slot, float frame, bool keepRootDeltas)
{
    if (slot < 0 || slot >= slotCount || !HasActiveSubSlot(slots[slot]))
        return false;
    MotionSlot& s = slots[slot];
    rootValid = 0;
    s.frame = frame;
    s.playing = 1;
    s.wrapped[0] = s.wrapped[1] = 0;
    s.soundCount = 0;
    RestartMotionSound(*this, slot, frame);
    SetRootMotionFrame(*this, slot, frame, keepRootDeltas);
    if (slot == 0)
        SetFrameInfoFrame(*this, frame);
    for (uint32_t m = 0; m < materialCount; ++m) {
        ModelMaterial& material = materials[m];
        if (material.channelSet != nullptr)
            material.channelSet->SetFrame(frame);
        // A negative frame leaves a layer's set at its own time, whereas the material's own set
        // above gets the frame as given.
        for (uint32_t i = 0; i < material.layerCount; ++i)
            if (AnimChannelSet* set = material.layers[i].channelSet)
                set->SetFrame(frame < 0.0f ? set->time : frame);
    }
    // Only the current sub-slot moves; one still fading out keeps its time.
    s.channelSet[s.currentSubSlot & 1].SetFrame(frame);
    return true;
}

// A subSlot of -1 stops the whole slot. With 0 or 1 that half is released while playing, frame and
// currentSubSlot stay, so the other half goes on.
bool Model::StopMotion(int32_t slot, int32_t subSlot)
{
    if (slot < 0 || slot >= slotCount || subSlot < -1 || subSlot > 1)
        return false;
    MotionSlot& s = slots[slot];
    // Material animations belong to the motion being shown: stopping only the sub-slot that faded out (at
    // the end of every cross-fade) keeps them.
    if (subSlot < 0)
        for (uint32_t m = 0; m < materialCount; ++m)
            materials[m].UnbindAnimation();
    ClearFrameInfoValues(*this);
    if (subSlot < 0) {
        for (int32_t c = 0; c < 2; ++c) {
            s.active[c] = 0;
            s.motion[c] = nullptr;
            EndMotionSound(*this, slot, c);
            DestroyRootMotion(*this, slot, c);
            FreeSubSlot(s, c);
        }
        s.playing = 0;
        s.frame = 0.0f;
        s.currentSubSlot = 0;
        s.layerState = 0;
        if (slot == 0) {
            DestroyFrameInfo(*this);
            DestroyEffectInfo(*this);
        }
    } else {
        s.active[subSlot] = 0;
        s.motion[subSlot] = nullptr;
        s.blending = 0;
        EndMotionSound(*this, slot, subSlot);
        DestroyRootMotion(*this, slot, subSlot);
        FreeSubSlot(s, subSlot);
    }
    for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::ClearMotionPose(root, slot, subSlot);
    return true;
}

// The bound is kModelMaxSlots and not slotCount, so a slot beyond those in use can be set too. A
// sub-slot fading out keeps its own loop flag.
bool Model::SetMotionLoop(bool loop, int32_t slot)
{
    if (firstRoot == nullptr || slot < 0 || slot >= kModelMaxSlots)
        return false;
    MotionSlot& s = slots[slot];
    s.loop = loop ? 1 : 0;
    const auto apply = [loop](AnimChannelSet& set) {
        set.flags = uint8_t(loop ? set.flags | kAnimSetLoop : set.flags & ~kAnimSetLoop);
    };
    apply(s.channelSet[s.currentSubSlot & 1]);
    EachMaterialSet(*this, apply);
    return true;
}

// Answers the previous speed, which UpdateMotion uses to undo its multiplied tick. Both sub-slots
// change together, so the two sides of a cross-fade run at one speed.
float Model::SetMotionSpeed(float speed, int32_t slot)
{
    if (firstRoot == nullptr || slot < 0 || slot >= kModelMaxSlots)
        return 1.0f;
    MotionSlot& s = slots[slot];
    const float previous = s.speed;
    s.speed = speed;
    s.channelSet[0].speed = s.channelSet[1].speed = speed;
    EachMaterialSet(*this, [speed](AnimChannelSet& set) { set.speed = speed; });
    return previous;
}

// Unlike SetMotionFrame, this leaves playing, sounds, root motion and material sets as they are.
// Empty slots get the new frame too, but their sets are not touched.
void Model::SetMotionTime(float time)
{
    for (int32_t k = 0; k < slotCount; ++k) {
        MotionSlot& s = slots[k];
        s.frame = time;
        if (HasActiveSubSlot(s)) {
            s.channelSet[0].SetTime(time);
            s.channelSet[1].SetTime(time);
        }
    }
}

// Halts slot 0 without releasing it: motion and frame stay, and SetMotionFrame can set it playing
// again.
void Model::ResetMotionState()
{
    MotionSlot& s = slots[0];
    s.playing = 0;
    s.channelSet[s.currentSubSlot & 1].MarkEnded();
    EachMaterialSet(*this, [](AnimChannelSet& set) { set.MarkEnded(); });
}

float Model::GetMotionFrame(int32_t slot) const
{
    return slot >= 0 && slot < kModelMaxSlots ? slots[slot].frame : 0.0f;
}

float Model::GetMotionEndFrame(int32_t slot) const
{
    if (slot < 0 || slot >= kModelMaxSlots)
        return 0.0f;
    return slots[slot].channelSet[slots[slot].currentSubSlot & 1].GetEndTime();
}

// Not clamped: frame 1500 of 3000 gives 0.5, and a frame past the end gives more than 1. An end of
// 0 answers 0 instead of dividing.
float Model::GetMotionProgress() const
{
    const float end = GetMotionEndFrame(0);
    return end != 0.0f ? slots[0].frame / end : 0.0f;
}

// Where there is no slot to ask, the answer is 1, as in SetMotionSpeed, and not the 0 of the frame
// queries.
float Model::GetMotionSpeed(int32_t slot) const
{
    if (firstRoot == nullptr || slot < 0 || slot >= kModelMaxSlots)
        return 1.0f;
    return slots[slot].speed;
}

float Model::GetLayerWeight(int32_t slot) const
{
    return slot >= 0 && slot < kModelMaxSlots ? slots[slot].layerWeight : 0.0f;
}

void Model::SetLayerWeight(int32_t slot, float weight)
{
    if (slot >= 0 && slot < kModelMaxSlots)
        slots[slot].layerWeight = weight;
}
