/*
 * Plays one named node's animation and offers its tracks to readers. Build makes the AnimInstance
 * and mirrors its track tree in Track objects, which keep bare pointers into the instance; Destroy
 * ends both. Without an instance the playback calls do nothing and the queries give 0 or false.
 */
#include "game2/system/ybdemo/AnimEventTimeline.h"

#include <cstring>

#include "game2/motion/AnimInstance.h"
#include "game2/motion/Motion.h"

AnimEventTimeline::Track::Track(const AnimTrack* track) : track(track)
{
    // The ninth byte stays zero, so a full 8-character name is still terminated.
    std::memset(name, 0, sizeof name);
    if (track->node != nullptr)
        std::memcpy(name, track->node->name, 8);
    for (const AnimTrack* child = track->firstChild; child != nullptr; child = child->next)
        children.push_back(std::make_unique<Track>(child));
}

bool AnimEventTimeline::Track::Channel(int32_t channel, float* out) const
{
    // The range is checked before the cast, which would turn 65536 into channel 0.
    if (track->channels == nullptr || channel < 0 || channel > 0xFFFF)
        return false;
    const float* value = track->channels->FindChannel(uint16_t(channel));
    if (value == nullptr)
        return false;
    *out = *value;
    return true;
}

AnimEventTimeline::AnimEventTimeline(const char* name)
{
    std::strncpy(node, name, 8);
}

AnimEventTimeline::~AnimEventTimeline()
{
    Destroy();
}

bool AnimEventTimeline::HasNode(Motion* part)
{
    return part != nullptr && part->image != nullptr && part->FindNode(node) != nullptr;
}

void AnimEventTimeline::Build(Motion* part)
{
    // Track pointers handed out by Root() or FindTrack() are invalid after this.
    Destroy();
    instance = AnimInstance::Create(part, node);
    if (instance == nullptr)
        return;
    instance->SetFrame(0.0f);
    // Without such a track root stays null although HasAnimation() is true.
    if (const AnimTrack* keyEvents = instance->FindTrack(node))
        root = std::make_unique<Track>(keyEvents);
}

void AnimEventTimeline::Destroy()
{
    root.reset();
    if (instance != nullptr)
        AnimInstance::Destroy(instance);
    instance = nullptr;
}

void AnimEventTimeline::Advance()
{
    if (instance != nullptr)
        instance->Step();
}

void AnimEventTimeline::SetStep(float step)
{
    if (instance != nullptr)
        instance->SetSpeed(step);
}

void AnimEventTimeline::Seek(float time)
{
    if (instance != nullptr)
        instance->SetFrame(time);
}

float AnimEventTimeline::Time() const
{
    return instance != nullptr ? instance->frame : 0.0f;
}

bool AnimEventTimeline::IsPlaying() const
{
    return instance != nullptr && instance->IsPlaying();
}

const DemoEventTrack* AnimEventTimeline::FindTrack(const char* name)
{
    if (root == nullptr)
        return nullptr;
    char wanted[9] = {};
    std::strncpy(wanted, name, 8);
    // Only the root's direct children are searched, on their first 8 characters.
    for (const auto& child : root->children)
        if (std::strncmp(child->name, wanted, 8) == 0)
            return child.get();
    return nullptr;
}
