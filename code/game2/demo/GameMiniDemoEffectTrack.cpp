/*
 * Plays the effect channels of a scene motion and runs the effects spawned from them. Create
 * builds one record and one name slot for each child of the motion's effect node, in the same
 * order, so a child index addresses both. The caller poses the tracks with Start, steps them with
 * Advance, reads values through Channel and writes them into a record with Place. Spawn and Kill
 * pass that record's address to the spawn list as the effect's owner.
 */
#include "game2/demo/GameMiniDemoEffectTrack.h"

#include <cstring>

#include "game2/motion/AnimInstance.h"
#include "game2/motion/Motion.h"

namespace {

constexpr char kEffectNode[] = "EFFECT";
constexpr int32_t kNameSize = 9;

} // namespace

GameMiniDemoEffectTrack* GameMiniDemoEffectTrack::Create(Motion* motion)
{
    MotionDataNode* node = motion != nullptr ? motion->FindNode(kEffectNode) : nullptr;
    if (node == nullptr)
        return nullptr;
    AnimInstance* animation = AnimInstance::Create(motion, kEffectNode);
    if (animation == nullptr)
        return nullptr;
    GameMiniDemoEffectTrack* track = new GameMiniDemoEffectTrack();
    track->animation = animation;
    int32_t count = 0;
    for (MotionDataNode* child = node->firstChild; child != nullptr; child = child->next)
        ++count;
    track->records.resize(size_t(count));
    // The buffer starts zeroed and each copy writes at most 8 of a slot's 9 characters, so a name
    // that fills all 8 still ends in a zero. Child 2's name starts at offset 18.
    track->names.assign(size_t(count) * kNameSize, '\0');
    int32_t i = 0;
    for (MotionDataNode* child = node->firstChild; child != nullptr; child = child->next, ++i) {
        char* name = &track->names[size_t(i) * kNameSize];
        std::memcpy(name, child->name, kNameSize - 1);
        EffectRecord& record = track->records[size_t(i)];
        // The track may be null for a child; Channel then reports that it has no value.
        record.track = animation->FindTrack(name);
        record.SetCode(name);
    }
    return track;
}

GameMiniDemoEffectTrack::~GameMiniDemoEffectTrack()
{
    // Must come first: the list refers to the records, which are destroyed as members after this
    // body has run.
    spawns.KillAll();
    AnimInstance::Destroy(animation);
}

const char* GameMiniDemoEffectTrack::ChildName(int32_t child)
{
    return IsChild(child) ? &names[size_t(child) * kNameSize] : nullptr;
}

bool GameMiniDemoEffectTrack::Channel(int32_t child, int32_t channel, float* value)
{
    // The upper bound protects the cast below: 65536 would otherwise wrap to channel 0 and return
    // a wrong value.
    if (!IsChild(child) || channel < 0 || channel > 0xFFFF)
        return false;
    const AnimTrack* track = records[size_t(child)].track;
    const float* found = track != nullptr && track->channels != nullptr
                             ? track->channels->FindChannel(uint16_t(channel))
                             : nullptr;
    if (found == nullptr)
        return false;
    *value = *found;
    return true;
}

void GameMiniDemoEffectTrack::Start(float time)
{
    // The speed of 0 makes the step pose the tracks at the given time without moving past it.
    animation->SetFrame(time);
    animation->SetSpeed(0.0f);
    animation->Step();
}

void GameMiniDemoEffectTrack::Advance(float frames)
{
    animation->SetSpeed(frames);
    animation->Step();
}

bool GameMiniDemoEffectTrack::Ended()
{
    return !animation->IsPlaying();
}

void GameMiniDemoEffectTrack::Place(int32_t child, const float (&channels)[9])
{
    if (!IsChild(child))
        return;
    EffectRecord& record = records[size_t(child)];
    record.translation = {channels[0], channels[1], channels[2]};
    record.rotation = {channels[3], channels[4], channels[5]};
    record.scale = {channels[6], channels[7], channels[8]};
}

void GameMiniDemoEffectTrack::Spawn(int32_t child, Model* defaultModel, RslTable* resources)
{
    if (!IsChild(child))
        return;
    EffectRecord& record = records[size_t(child)];
    record.resources = resources;
    spawns.Spawn(&record, defaultModel, resources);
    record.spawned = 1;
}

void GameMiniDemoEffectTrack::Kill(int32_t child)
{
    if (!IsChild(child))
        return;
    // The record's address is the key, so this ends the effects that Spawn started for this child
    // and leaves the other children's alone.
    spawns.KillByOwner(&records[size_t(child)]);
    records[size_t(child)].spawned = 0;
}
