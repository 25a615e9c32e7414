/*
 * Plays key states against one clock. Build places them in a single block and leaves them ended,
 * SetFrame resets them at a time and clears the stop flag, and Step then moves the clock and the
 * states by the same amount until the set wraps or its states end. Build zeroes endTime and no
 * method here fills it, so the owner must set it: at 0, a forward-playing set that does not loop
 * ends its states on its first step. GetEndTime supplies the longest list's duration.
 */
#include "game2/motion/AnimChannelSet.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

bool KeepsAngles(const char* name)
{
    // A null name matches neither, so Step then uses quaternions.
    return name != nullptr && (strcmp(name, "GLB10") == 0 || strcmp(name, "OBJ4109") == 0);
}

} // namespace

bool AnimChannelSet::Build(const AnimChannelEntry* entries, uint32_t count)
{
    // Also zeroes both counts, which the loop below uses as the next free places, and leaves the
    // set empty if the allocation fails.
    Free();
    speed = 1.0f;
    flags = kAnimSetStopped;
    time = loopStart = endTime = 0.0f;
    uint32_t vectorEntries = 0;
    for (uint32_t i = 0; i < count; ++i)
        vectorEntries += entries[i].outputKind > kAnimOutputCallback ? 1 : 0;
    const uint32_t scalarEntries = count - vectorEntries;
    const size_t bytes = scalarEntries * sizeof(AnimKeyState) + vectorEntries * sizeof(AnimVectorKeyState);
    // An empty set still owns a block, so that "built" and "freed" stay apart.
    void* block = ::operator new(bytes > 0 ? bytes : 1, std::nothrow);
    if (block == nullptr)
        return false;
    scalars = static_cast<AnimKeyState*>(block);
    // The vector states start right behind the last scalar one, so the size of AnimKeyState must
    // stay a multiple of AnimVectorKeyState's alignment.
    vectors = reinterpret_cast<AnimVectorKeyState*>(scalars + scalarEntries);
    for (uint32_t i = 0; i < count; ++i) {
        const AnimChannelEntry& entry = entries[i];
        if (entry.outputKind > kAnimOutputCallback) {
            AnimVectorKeyState* state = new (&vectors[vectorCount++]) AnimVectorKeyState();
            state->Init(entry.lists, entry.outputKind, static_cast<float*>(entry.output));
            state->MarkEnded();
        } else {
            AnimKeyState* state = new (&scalars[scalarCount++]) AnimKeyState();
            state->Init(entry.lists[0], entry.outputKind, entry.output, entry.callback);
            state->MarkEnded();
        }
    }
    return true;
}

void AnimChannelSet::Free()
{
    // The states are trivially destructible walkers over the image: only the block goes.
    ::operator delete(scalars);
    // With the pointers null and the counts 0, a second Free does nothing and the loops over the
    // states run zero times.
    scalars = nullptr;
    vectors = nullptr;
    scalarCount = vectorCount = 0;
}

AnimKeyComponent* AnimChannelSet::FindComponent(uint16_t channel, int32_t* index)
{
    // Counts places, not matches: states and components without a list take a number too. With two
    // scalar states, the second component of the first vector state has index 3.
    int32_t at = 0;
    for (uint32_t i = 0; i < scalarCount; ++i, ++at)
        if (scalars[i].HasList() && scalars[i].Channel() == channel) {
            if (index != nullptr)
                *index = at;
            return &scalars[i].components[0];
        }
    for (uint32_t i = 0; i < vectorCount; ++i)
        for (AnimKeyComponent& component : vectors[i].components) {
            if (component.list != nullptr && component.list->channel == channel) {
                if (index != nullptr)
                    *index = at;
                return &component;
            }
            ++at;
        }
    return nullptr;
}

float* AnimChannelSet::FindChannel(uint16_t channel, int32_t* index)
{
    AnimKeyComponent* component = FindComponent(channel, index);
    // Points into the state block, so it is good only until the next Build or Free.
    return component != nullptr ? &component->value : nullptr;
}

void AnimChannelSet::ResetStates(float at)
{
    for (uint32_t i = 0; i < scalarCount; ++i)
        scalars[i].Reset(at);
    for (uint32_t i = 0; i < vectorCount; ++i)
        vectors[i].Reset(at);
}

void AnimChannelSet::StepStates(float step)
{
    for (uint32_t i = 0; i < scalarCount; ++i)
        scalars[i].Step(step);
    for (uint32_t i = 0; i < vectorCount; ++i)
        vectors[i].Step(step);
}

AnimStepResult AnimChannelSet::Step(const char* name)
{
    // An idle step leaves the clock and a pending skip request as they are.
    if (StateCount() == 0 || (flags & (kAnimSetStopped | kAnimSetDisabled)) != 0)
        return kAnimStepIdle;
    const bool quaternions = !KeepsAngles(name);
    // Set on every step, before the states move, since the name comes with the call and may differ
    // from the last one.
    for (uint32_t i = 0; i < vectorCount; ++i)
        vectors[i].flags = uint8_t(quaternions ? vectors[i].flags | kAnimKeyQuaternion
                                               : vectors[i].flags & ~kAnimKeyQuaternion);
    float step = 0.0f;
    if ((flags & kAnimSetSkipAdvance) != 0)
        flags &= uint8_t(~kAnimSetSkipAdvance);
    else
        step = speed * 100.0f;
    // At speed 1 the clock moves by 100, one whole frame. After a skip request it moves by 0, but
    // the states are still stepped.
    time += step;
    AnimStepResult result = kAnimStepPlayed;
    const bool loop = (flags & kAnimSetLoop) != 0;
    if (time >= endTime && loop) {
        if (loopStart < endTime) {
            // MarkEnded must come before SetFrame: it sets the stop flag that SetFrame clears, and
            // in the other order the next step would be idle.
            MarkEnded();
            // Keeps the overshoot: loop start 200, end 1000 and time 1050 give 200 + fmod(850,
            // 800) = 250.
            const float wrapped = loopStart + std::fmod(time - loopStart, endTime - loopStart);
            SetFrame(wrapped);
            flags |= kAnimSetReachedEnd;
            result = kAnimStepWrapped;
        } else {
            // An empty loop range would make fmod divide by 0, so the clock is held at the end and
            // the step still reports played.
            time = endTime;
            flags |= kAnimSetReachedEnd;
        }
        // After a wrap the states already stand at the wrapped time; the full step would carry
        // them past the clock.
        step = 0.0f;
    } else {
        flags &= uint8_t(~kAnimSetReachedEnd);
    }
    StepStates(step);
    // Comes after StepStates, so the states still receive the step that crosses the end.
    if (!loop && time >= endTime)
        EndStates();
    return result;
}

void AnimChannelSet::SetFrame(float at)
{
    if (at < 0.0f)
        at = loopStart;
    ResetStates(at);
    // A pending skip request is dropped here as well, so it has to be set after the frame.
    flags &= uint8_t(~(kAnimSetStopped | kAnimSetDisabled | kAnimSetSkipAdvance));
    time = at;
}

void AnimChannelSet::SetTime(float at)
{
    // Ended states are passed over, so this moves a running set but does not start one that Build
    // or MarkEnded has ended.
    time = at;
    for (uint32_t i = 0; i < scalarCount; ++i)
        if ((scalars[i].flags & (kAnimKeyEnded | kAnimKeyDisabled)) == 0)
            scalars[i].Reset(at);
    for (uint32_t i = 0; i < vectorCount; ++i)
        if ((vectors[i].flags & (kAnimKeyEnded | kAnimKeyDisabled)) == 0)
            vectors[i].Reset(at);
}

// Leaves the set's own flags alone; MarkEnded adds the stop flag.
void AnimChannelSet::EndStates()
{
    for (uint32_t i = 0; i < scalarCount; ++i)
        scalars[i].MarkEnded();
    for (uint32_t i = 0; i < vectorCount; ++i)
        vectors[i].MarkEnded();
}

void AnimChannelSet::MarkEnded()
{
    if (StateCount() == 0)
        return;
    EndStates();
    flags |= kAnimSetStopped;
}

float AnimChannelSet::GetEndTime() const
{
    float end = 0.0f;
    for (uint32_t i = 0; i < scalarCount; ++i)
        end = std::fmax(end, scalars[i].ListDuration());
    for (uint32_t i = 0; i < vectorCount; ++i)
        end = std::fmax(end, vectors[i].ListDuration());
    return end;
}
