/*
 * Builds a playable tree from a motion's node tracks in one memory block and drives its channel
 * sets together. Create sizes the block from the image's counts, TrackBuilder fills it depth
 * first, and Destroy frees the sets before the block. The playback calls update the instance's own
 * frame and flags, then pass the change to every set reached from firstRoot. Values stay in the
 * sets, so a pointer from FindChannel can be read again after each step, as the sampling and graph
 * code does.
 */
#include "game2/motion/AnimInstance.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDraw.h"

namespace {

constexpr int kGraphSamples = 500;

// Builds the tracks of a sibling list depth first in file order; a track gets a set while sets remain and
// its node is in scope. Tracks past the allocated count (an image that undercounts) are left out.
class TrackBuilder {
public:
    TrackBuilder(AnimInstance& instance, const MotionDataNode* scopeRoot)
        : instance(instance), scopeRoot(scopeRoot)
    {
    }

    AnimTrack* BuildList(MotionDataNode* node, AnimTrack* parent, bool inScope)
    {
        AnimTrack* first = nullptr;
        AnimTrack* previous = nullptr;
        // The recursion shares trackCount, so the array holds a parent, then its whole subtree,
        // then its next sibling.
        for (; node != nullptr && instance.trackCount < trackRoom; node = node->next) {
            AnimTrack* track = new (&instance.tracks[instance.trackCount++]) AnimTrack{};
            track->node = node;
            track->instance = &instance;
            track->parent = parent;
            track->previous = previous;
            if (previous != nullptr)
                previous->next = track;
            else
                first = track;
            previous = track;
            // Scope passes down to children but not across to siblings. With a null scopeRoot and
            // inScope false no node is in scope, so the tracks are built without sets.
            const bool here = inScope || node == scopeRoot;
            if (here && node->channels != nullptr && instance.setCount < setRoom)
                track->channels = BuildSet(*node->channels) ? &instance.sets[instance.setCount - 1] : nullptr;
            track->hasChannels = track->channels != nullptr ? 1 : 0;
            track->firstChild = BuildList(node->firstChild, track, here);
        }
        return first;
    }

    uint32_t trackRoom = 0;
    uint32_t setRoom = 0;
    bool failed = false;

private:
    bool BuildSet(const MotionChannelTable& table)
    {
        std::vector<AnimChannelEntry> entries;
        // The list array ends at a null pointer.
        for (MotionKeyList** list = table.lists; *list != nullptr; ++list)
            entries.push_back({list, kAnimOutputNone, nullptr, nullptr});
        // The set is counted before Build runs, so Destroy also frees one whose Build failed, and
        // the caller finds it at setCount - 1.
        AnimChannelSet* set = new (&instance.sets[instance.setCount++]) AnimChannelSet();
        if (!set->Build(entries.data(), uint32_t(entries.size()))) {
            failed = true;
            return false;
        }
        // Only the loop bit comes from the table; the other bits already in flags are kept.
        set->flags = uint8_t((set->flags & ~kAnimSetLoop) | ((table.flags & 1) != 0 ? kAnimSetLoop : 0));
        set->loopStart = float(table.loopStart);
        set->endTime = float(table.endTime);
        return true;
    }

    AnimInstance& instance;
    const MotionDataNode* scopeRoot;
};

// Visits a parent before its children. Siblings are walked by the loop, so the recursion goes only
// as deep as the node tree.
template <typename Visit>
void EachTrack(AnimTrack* track, const Visit& visit)
{
    for (; track != nullptr; track = track->next) {
        visit(*track);
        EachTrack(track->firstChild, visit);
    }
}

template <typename Visit>
void EachSet(AnimTrack* track, const Visit& visit)
{
    EachTrack(track, [&](AnimTrack& t) {
        if (t.channels != nullptr)
            visit(*t.channels);
    });
}

// Compares length bytes of the node name with prefix, or exactly 8 bytes with key when prefix is
// null. A prefix of length 0 matches the first track.
AnimTrack* FindInSubtree(AnimTrack* track, const char* prefix, size_t length, uint64_t key)
{
    for (; track != nullptr; track = track->next) {
        const bool match = prefix != nullptr ? memcmp(track->node->name, prefix, length) == 0
                                             : memcmp(track->node->name, &key, 8) == 0;
        if (match)
            return track;
        if (AnimTrack* found = FindInSubtree(track->firstChild, prefix, length, key))
            return found;
    }
    return nullptr;
}

} // namespace

// Takes the maximum over the whole subtree: a set ending at 300 above a child ending at 500 gives
// 500.
float AnimTrack::GetEndTime() const
{
    float end = channels != nullptr ? channels->GetEndTime() : 0.0f;
    for (const AnimTrack* child = firstChild; child != nullptr; child = child->next)
        end = std::fmax(end, child->GetEndTime());
    return end;
}

AnimInstance* AnimInstance::Create(Motion* motion, const char* name)
{
    if (motion == nullptr || motion->image == nullptr)
        return nullptr;
    MotionData* image = motion->Data();
    const MotionDataNode* scopeRoot = name != nullptr ? MotionData::FindNode(image, name, 0) : nullptr;
    const uint32_t sets = name != nullptr ? uint32_t(MotionData::CountTracks(image, name)) : image->keyedTrackCount;
    // Room is made for the whole image even when name limits the sets, because nodes outside the
    // named subtree still get a track.
    const uint32_t tracks = image->trackCount;
    const size_t bytes = sizeof(AnimInstance) + sets * sizeof(AnimChannelSet) + tracks * sizeof(AnimTrack);
    void* block = ::operator new(bytes, std::nothrow);
    if (block == nullptr)
        return nullptr;
    AnimInstance* instance = new (block) AnimInstance{};
    instance->motion = motion;
    instance->speed = 1.0f;
    // The sets start right after the instance and the tracks after the last set slot, so this must
    // use the same counts as bytes.
    instance->sets = reinterpret_cast<AnimChannelSet*>(instance + 1);
    instance->tracks = reinterpret_cast<AnimTrack*>(instance->sets + sets);
    TrackBuilder builder(*instance, scopeRoot);
    builder.trackRoom = tracks;
    builder.setRoom = sets;
    instance->firstRoot = builder.BuildList(image->firstRoot, nullptr, name == nullptr);
    if (builder.failed) {
        Destroy(instance);
        return nullptr;
    }
    return instance;
}

// The sets lie inside the block, so Free has to run on them before the block goes. The tracks go
// with the block.
void AnimInstance::Destroy(AnimInstance* instance)
{
    if (instance == nullptr)
        return;
    for (uint32_t i = 0; i < instance->setCount; ++i)
        instance->sets[i].Free();
    ::operator delete(instance);
}

bool AnimInstance::Step()
{
    if (playing == 0)
        return false;
    justSet = 0;
    // Speed 1 adds 100 hundredths, which is one frame. A looping instance does not wrap here, so
    // frame keeps growing past the length.
    frame += speed * 100.0f;
    EachSet(firstRoot, [](AnimChannelSet& set) { set.Step(nullptr); });
    return true;
}

void AnimInstance::SetFrame(float at)
{
    frame = at;
    justSet = 1;
    playing = 1;
    EachSet(firstRoot, [at](AnimChannelSet& set) { set.SetFrame(at); });
}

// Unlike SetFrame, this neither starts a stopped instance nor raises justSet.
void AnimInstance::SetTime(float at)
{
    if (playing == 0)
        return;
    frame = at;
    EachSet(firstRoot, [at](AnimChannelSet& set) { set.SetTime(at); });
}

void AnimInstance::SetLoop(bool on)
{
    loop = on ? 1 : 0;
    EachSet(firstRoot, [on](AnimChannelSet& set) {
        set.flags = uint8_t(on ? set.flags | kAnimSetLoop : set.flags & ~kAnimSetLoop);
    });
}

// The speed is kept both here, for the frame counter, and in each set; writing the field alone
// would leave the sets at their old speed.
void AnimInstance::SetSpeed(float value)
{
    speed = value;
    EachSet(firstRoot, [value](AnimChannelSet& set) { set.speed = value; });
}

void AnimInstance::Stop()
{
    justSet = 0;
    playing = 0;
    EachSet(firstRoot, [](AnimChannelSet& set) { set.MarkEnded(); });
}

bool AnimInstance::IsPlaying() const
{
    if (playing == 0)
        return false;
    if (loop != 0)
        return true;
    // Passing the length does not clear playing, so Step still returns true after this has turned
    // false.
    return motion != nullptr && motion->image != nullptr && frame < float(motion->Data()->length);
}

AnimTrack* AnimInstance::FindTrack(const char* name, uint64_t key)
{
    return FindInSubtree(firstRoot, nullptr, 0, name != nullptr ? PackNodeName(name) : key);
}

AnimTrack* AnimInstance::FindTrackByPrefix(const char* name)
{
    char upper[32] = {};
    size_t length = 0;
    for (; length < sizeof upper - 1 && name[length] != '\0'; ++length)
        upper[length] = char(std::toupper(static_cast<unsigned char>(name[length])));
    // At most 8 characters take part in the comparison: "camera_main" is looked up as "CAMERA_M".
    return FindInSubtree(firstRoot, upper, length < 8 ? length : 8, 0);
}

bool AnimInstance::SampleChannel(uint16_t channel, float (&samples)[kGraphSamples])
{
    if (firstRoot == nullptr || firstRoot->channels == nullptr || motion == nullptr || motion->image == nullptr)
        return false;
    // The lookup comes before SetFrame, so a missing channel leaves playback untouched.
    const float* value = firstRoot->channels->FindChannel(channel);
    if (value == nullptr)
        return false;
    SetFrame(0.0f);
    // Step multiplies speed by 100, hence the division: a length of 5000 gives speed 0.1 and moves
    // 10 hundredths per step.
    SetSpeed(float(motion->Data()->length) / float(kGraphSamples) / 100.0f);
    for (float& sample : samples) {
        // Reading before stepping puts the first sample at frame 0 and the last one step short of
        // the length, at 4990 for a length of 5000.
        sample = *value;
        Step();
    }
    SetFrame(0.0f);
    SetSpeed(1.0f);
    return true;
}

void AnimInstance::DrawKeyGraph(uint16_t channel)
{
    // Saved first because SampleChannel rewinds the instance to frame 0.
    const float startFrame = frame;
    float samples[kGraphSamples];
    if (!SampleChannel(channel, samples))
        return;
    float largest = 0.0f, top = samples[0], bottom = samples[0];
    for (const float s : samples) {
        largest = std::fmax(largest, std::fabs(s));
        top = std::fmax(top, s);
        bottom = std::fmin(bottom, s);
    }
    // The largest magnitude spans 100 units from the zero line at 270: with a largest value of 4
    // the scale is 25. An all-zero curve gets scale 0 instead of a division by zero.
    const float scale = largest > 0.0f ? 100.0f / largest : 0.0f;
    for (int i = 1; i < kGraphSamples; ++i)
        GcDrawLine2D(0xFFFFFFFFu, 100.0f + float(i - 1), 270.0f - samples[i - 1] * scale, 100.0f + float(i),
                     270.0f - samples[i] * scale);
    const MotionKeyList* list = firstRoot->channels->FindComponent(channel)->list;
    int32_t keys = 0;
    for (uint32_t b = 0; b < list->blockCount; ++b)
        keys += list->blocks[b]->keyCount;
    GcDebugPrint(100, 150, "Max:%.3f Min:%.3f Frame:%d", top, bottom, int32_t(startFrame / 100.0f));
    GcDebugPrint(100, 160, "KeyListNum:%d TotalKeyNum:%d", int32_t(list->blockCount), keys);
    GcDebugPrint(100, 380, "VAL:");
    const float* value = firstRoot->channels->FindChannel(channel);
    // Prints the value at the starting frame and the seven frames after it; each SetFrame
    // refreshes what value points at.
    for (int i = 0; i < 8; ++i) {
        SetFrame(startFrame + float(i) * 100.0f);
        GcDebugPrint(140 + 56 * i, 380, "%.3f", *value);
    }
    // The instance is left playing from frame 0, not at startFrame.
    SetFrame(0.0f);
    SetSpeed(1.0f);
}
