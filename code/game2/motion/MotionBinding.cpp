/*
 * Binds motions to the slots of a model. Each slot has two sub-slots: BindMotion switches to the
 * other one, sets up the cross-fade, and walks the node tree and the track tree together to
 * collect channel entries in a scratch buffer. One channel set for the sub-slot is then built from
 * all of them, and its outputs point into node poses, lights and morph weights. Materials are
 * bound separately, and before the tracks. The layer states of the upper slots advance only when
 * slot 0 is bound, so code that fills several slots has to bind slot 0 last.
 */
#include "game2/motion/MotionBinding.h"

#include <cstring>
#include <new>

#include "console/os/OsReport.h"
#include "game2/model/LightEntry.h"
#include "game2/model/Model.h"
#include "game2/motion/AnimInstance.h"
#include "game2/motion/Motion.h"
#include "game2/motion/MotionTracks.h"
#include "game2/system/loader/BgLoader.h"

namespace {

constexpr float kInstantBlend = 0.99999f;
constexpr float kInstantRate = 100000.0f;

uint64_t TrackKey(const MotionDataNode* track)
{
    uint64_t key;
    memcpy(&key, track->name, 8);
    return key;
}

// Walks nodes (siblings from first) against tracks (siblings from track), both expected in ascending
// order of their name keys, and binds the pairs with equal keys.
bool MergeBind(ModelNode* node, MotionDataNode* track, Motion* motion, int32_t slot, int32_t subSlot,
               MotionBindScratch& scratch)
{
    for (; node != nullptr; node = node->nextSibling) {
        const uint64_t key = node->Key();
        // Example: nodes A, C, D against tracks B, C. A finds nothing, C skips B and binds, D runs
        // out of tracks and ends the loop. Tracks passed over are never looked at again, hence the
        // need for ascending order on both sides.
        while (track != nullptr && TrackKey(track) < key)
            track = track->next;
        if (track == nullptr)
            break;
        // A node without a track is no failure. The track is not advanced after a match, so a
        // following sibling with the same key binds to it too.
        if (TrackKey(track) == key && !ModelNode::BindMotionTrack(node, motion, track, slot, subSlot, scratch))
            return false;
    }
    return true;
}

const char* NodeName(const ModelNode& node, char (&out)[9])
{
    // The name field is eight bytes and may be full, without a terminator.
    memcpy(out, node.record->name, 8);
    out[8] = '\0';
    return out;
}

int32_t ShapeIndex(const ModelNode& node, int8_t id)
{
    if (node.morph == nullptr || id < 0 || uint32_t(id) >= node.morph->set->targetCount)
        return -1;
    return id;
}

// The entries of one node track's table for the record (slot, sub-slot) of node.
uint32_t GatherEntries(ModelNode& node, const MotionChannelTable& table, int32_t slot, int32_t subSlot,
                       AnimChannelEntry* entries)
{
    NodeMotionPose& pose = node.slots[slot].pose[subSlot];
    LightEntry* light = node.light;
    uint32_t count = 0;
    char name[9];
    MotionKeyList** lists = table.lists;
    for (uint32_t i = 0; lists[i] != nullptr && count < kMotionTrackMaxLists; ++i) {
        const uint16_t channel = lists[i]->channel;
        AnimChannelEntry entry{&lists[i], kAnimOutputNone, nullptr, nullptr};
        // The lists end with a null, so the entry two places on may be read only after the next
        // one proved non-null.
        const bool pairFollows = lists[i + 1] != nullptr && lists[i + 2] != nullptr &&
                                 lists[i + 1]->channel == channel + 1 && lists[i + 2]->channel == channel + 2;
        if (channel <= 2) {
            entry.output = &pose.translation[channel];
            entry.outputKind = kAnimOutputFloat;
            // One entry stands for three lists and three consecutive floats. Together with the
            // loop's own step, i += 2 moves from list 0 to list 3. If one of the three channels is
            // missing, each is bound as a single float.
            if (channel == 0 && (table.vectorFlags & 1) != 0 && pairFollows) {
                entry.outputKind = kAnimOutputVector;
                i += 2;
            }
        } else if (channel <= 5) {
            entry.output = &pose.rotation[channel - 3];
            entry.outputKind = kAnimOutputAngle;
            if (channel == 3 && (table.vectorFlags & 2) != 0 && pairFollows) {
                entry.outputKind = kAnimOutputAngles;
                i += 2;
            }
        } else if (channel <= 8) {
            entry.output = &pose.scale[channel - 6];
            entry.outputKind = kAnimOutputFloat;
        } else if (channel == 9) {
            // Visibility belongs to the node, not to a slot's pose, so motions in different slots
            // write the same byte.
            entry.output = &node.visible;
            entry.outputKind = kAnimOutputByte;
        } else if (channel >= 512 && channel <= 526) {
            if (light == nullptr) {
                OsLogFormat("Light motion attached to a non-valid light node (%s)\n", NodeName(node, name));
                continue;
            }
            // Light angles and positions go through the node's pose like channels 0 to 5, while
            // colour, brightness and the other light values are written directly to the light,
            // whatever the slot.
            switch (channel) {
            case 512:
            case 513:
            case 514: entry = {&lists[i], kAnimOutputColour, &light->colour[channel - 512], nullptr}; break;
            case 515:
            case 516:
            case 517: entry = {&lists[i], kAnimOutputAngle, &pose.rotation[channel - 515], nullptr}; break;
            case 518:
            case 519:
            case 520: entry = {&lists[i], kAnimOutputFloat, &pose.translation[channel - 518], nullptr}; break;
            case 521: entry = {&lists[i], kAnimOutputFloat, &light->brightness, nullptr}; break;
            case 522: entry = {&lists[i], kAnimOutputFloat, &light->distance, nullptr}; break;
            case 523: entry = {&lists[i], kAnimOutputAngle, &light->coneAngle, nullptr}; break;
            case 524: entry = {&lists[i], kAnimOutputFloat, &light->intensity, nullptr}; break;
            case 525: entry = {&lists[i], kAnimOutputInt, &light->distanceFunction, nullptr}; break;
            default: entry = {&lists[i], kAnimOutputInt, &light->spotFunction, nullptr}; break;
            }
        } else if (channel >= 1024 && channel <= 1279) {
            // The low byte is taken as signed: channel 1029 gives shape 5, but 1152 gives -128,
            // which ShapeIndex rejects. So only ids 0 to 127 can be bound.
            const int8_t id = int8_t(uint8_t(channel & 0xFF));
            const int32_t shape = ShapeIndex(node, id);
            if (shape < 0) {
                OsLogFormat("シェイプが無いノード(%s)にシェイプモーションがアタッチされました ID:%d\n",
                            NodeName(node, name), int32_t(id));
                continue;
            }
            // Weights are kept per slot, not per sub-slot: both sub-slots of a slot write to the
            // same place.
            entry.output = &node.morph->targets[shape].weights[slot];
            entry.outputKind = kAnimOutputFloat;
        } else {
            // Other channels, such as the camera channels 256 to 265, are left out without a
            // message.
            continue;
        }
        entries[count++] = entry;
    }
    return count;
}

void CopyRest(const ModelNode& node, NodeMotionPose& pose)
{
    memcpy(pose.translation, node.translation, sizeof pose.translation);
    memcpy(pose.rotation, node.rotation, sizeof pose.rotation);
    memcpy(pose.scale, node.scale, sizeof pose.scale);
}

void AdvanceLayers(Model& model, int32_t slot)
{
    if (model.layeredMotion == 0)
        return;
    // Binding an upper slot only records a request. States 2 and 4 stay as they are until slot 0
    // is bound.
    if (slot != 0) {
        MotionSlot& s = model.slots[slot];
        s.layerRequest = 1;
        if (s.layerState == 0 || s.layerState == 1 || s.layerState == 3)
            s.layerState = 1;
        return;
    }
    bool kept = false;
    for (int32_t k = 1; k < model.slotCount; ++k) {
        MotionSlot& s = model.slots[k];
        // Has to read the request before it is cleared at the end of this pass.
        kept = kept || s.layerRequest != 0;
        // A slot bound once goes to 1, then to 2 at the next binding of slot 0, to 3 at the one
        // after that, and is stopped and back at 0 at the third. If it is bound again while in
        // state 2 or 4, it goes to 4 instead of 3.
        switch (s.layerState) {
        case 1: s.layerState = 2; break;
        case 2:
        case 4: s.layerState = s.layerRequest != 0 ? 4 : 3; break;
        case 3:
            model.StopMotion(k, -1);
            s.layerState = 0;
            break;
        default: break;
        }
        s.layerRequest = 0;
    }
    // State 4 can only come from a request in this pass, so without one there is nothing left to
    // adjust.
    if (!kept)
        return;
    bool otherState = false;
    for (int32_t k = 1; k < model.slotCount; ++k)
        otherState = otherState || ((model.slots[k].active[0] != 0 || model.slots[k].active[1] != 0) &&
                                    model.slots[k].layerState != 4);
    // State 4 lasts only if all active upper slots share it; a single active slot in another state
    // sends the rest to 3. The check is a pass of its own, so that these changes cannot affect it.
    if (otherState)
        for (int32_t k = 1; k < model.slotCount; ++k)
            if ((model.slots[k].active[0] != 0 || model.slots[k].active[1] != 0) && model.slots[k].layerState == 4)
                model.slots[k].layerState = 3;
}

} // namespace

bool BindMotionMaterials(Model& model, Motion* motion)
{
    // Nothing to bind counts as success, so a motion still waiting for conversion does not stop
    // the caller.
    if (motion == nullptr || motion->image == nullptr || motion->state != kMotionReady)
        return true;
    // The names are compared here first because BindAnimation returns false for a different name
    // as well as for a real failure. Each material takes the first animation with its name.
    for (uint32_t m = 0; m < model.materialCount; ++m)
        for (const MaterialAnimData* a = motion->Data()->firstMaterial; a != nullptr; a = a->next)
            if (memcmp(a->name, model.materials[m].record->name, 8) == 0) {
                if (!model.materials[m].BindAnimation(a))
                    return false;
                break;
            }
    return true;
}

bool ModelNode::BindMotionTrack(ModelNode* node, Motion* motion, MotionDataNode* track, int32_t slot,
                                int32_t subSlot, MotionBindScratch& scratch)
{
    if (track == nullptr || TrackKey(track) != node->Key())
        return false;
    if (track->channels != nullptr) {
        AnimChannelEntry* entries = scratch.entries + scratch.entryCount;
        // GatherEntries does not know how much room is left, so a full track of 40 must fit
        // beforehand. With room for 120, a count of 80 still passes and 81 binds no entries.
        const uint32_t count = scratch.entryCount + kMotionTrackMaxLists <= scratch.entryRoom
                                   ? GatherEntries(*node, *track->channels, slot, subSlot, entries)
                                   : 0;
        NodeSlotBlock& block = node->slots[slot];
        // Tested before the sub-slot is marked active, so a slot counts once per node even when
        // both its sub-slots are in use. ClearMotionPose lowers the count by the same rule.
        if (block.pose[0].active == 0 && block.pose[1].active == 0)
            ++node->activeSlotCount;
        block.pose[subSlot].active = 1;
        // Components without a channel keep the node's rest values.
        CopyRest(*node, block.pose[subSlot]);
        scratch.entryCount += count;
        // The first track with keys supplies the loop bit and the times for the whole set.
        if (scratch.firstTable == nullptr)
            scratch.firstTable = track->channels;
        if ((count > 0 || node->morph != nullptr) && scratch.outputCount < scratch.outputRoom)
            scratch.outputs[scratch.outputCount++] = &node->matrixCurrent;
    }
    // Children are visited even when this track has no keys of its own.
    return MergeBind(node->firstChild, track->firstChild, motion, slot, subSlot, scratch);
}

// Covers the node, its later siblings and everything below them. A negative subSlot clears both
// sub-slots.
void ModelNode::ClearMotionPose(ModelNode* node, int32_t slot, int32_t subSlot)
{
    for (; node != nullptr; node = node->nextSibling) {
        if (node->slots != nullptr) {
            NodeSlotBlock& block = node->slots[slot];
            const bool wasActive = block.pose[0].active != 0 || block.pose[1].active != 0;
            for (int32_t c = 0; c < 2; ++c)
                if ((subSlot < 0 || subSlot == c) && block.pose[c].active != 0) {
                    CopyRest(*node, block.pose[c]);
                    block.pose[c].active = 0;
                }
            if (wasActive && block.pose[0].active == 0 && block.pose[1].active == 0 && node->activeSlotCount > 0)
                --node->activeSlotCount;
        }
        // Done for each visited node, with or without slots, so that its matrix no longer counts
        // as current.
        node->matrixCurrent = 0;
        ClearMotionPose(node->firstChild, slot, subSlot);
    }
}

bool Model::BindMotion(Motion* motion, MotionDataNode* first, int32_t slot, float blendRate, bool resetWeight)
{
    if (slot < 0 || slot >= slotCount)
        return false;
    MotionSlot& s = slots[slot];
    // 1. The other sub-slot becomes current.
    s.currentSubSlot ^= 1;
    const int32_t c = s.currentSubSlot;
    // The sub-slot may still hold the motion from two bindings ago, which must be stopped before
    // its place is reused.
    if (s.active[c] != 0)
        StopMotion(slot, c);
    s.active[c] = 1;
    if (resetWeight)
        s.layerWeight = 1.0f;
    // 2. Cross-fade from the previous sub-slot.
    s.blendProgress = 0.0f;
    // c ^ 1 is the sub-slot that was current until now. With a motion there, the new one starts at
    // weight 0; without one it takes full weight at once.
    if (s.motion[c ^ 1] != nullptr) {
        s.blending = 1;
        s.blendWeight = 0.0f;
        // A rate of 0.5 is kept, while 1.0 becomes 100000.
        s.blendRate = blendRate >= kInstantBlend ? kInstantRate : blendRate;
    } else {
        s.blending = 0;
        s.blendWeight = 1.0f;
        s.blendRate = 0.0f;
    }
    // 3.
    s.playing = 0;
    s.frame = 0.0f;
    s.speed = 1.0f;
    s.motion[c] = motion;
    s.loop = 0;
    // 4.
    AdvanceLayers(*this, slot);
    // A motion the loader has not converted yet has no tracks to read.
    const bool readable = motion != nullptr && motion->image != nullptr && motion->state == kMotionReady;
    // 5 to 7: the special tracks.
    BindMotionTracks(*this, readable ? motion : nullptr, slot, c);
    // 8.
    if (firstRoot == nullptr || !readable)
        return false;
    // 9.
    MotionBindScratch scratch{};
    // Room for a full track on each built node.
    scratch.entryRoom = nodesBuilt * kMotionTrackMaxLists;
    scratch.outputRoom = nodesBuilt;
    scratch.entries = new (std::nothrow) AnimChannelEntry[scratch.entryRoom];
    scratch.outputs = new (std::nothrow) uint8_t*[scratch.outputRoom];
    // From here on failures are collected in ok, so both arrays are released at a single place
    // below.
    bool ok = scratch.entries != nullptr && scratch.outputs != nullptr;
    // 10.
    ok = ok && MergeBind(firstRoot, first, motion, slot, c, scratch);
    // 11.
    if (ok && scratch.entryCount > 0) {
        AnimChannelSet& set = s.channelSet[c];
        delete[] s.outputList[c];
        s.outputList[c] = new (std::nothrow) uint8_t*[scratch.outputCount > 0 ? scratch.outputCount : 1];
        ok = s.outputList[c] != nullptr && set.Build(scratch.entries, scratch.entryCount);
        if (ok) {
            const MotionChannelTable& table = *scratch.firstTable;
            // Replaces only the loop bit and keeps the other flags of the set.
            set.flags = uint8_t((set.flags & ~kAnimSetLoop) | ((table.flags & 1) != 0 ? kAnimSetLoop : 0));
            set.loopStart = float(table.loopStart);
            set.endTime = float(table.endTime);
            // The marks are copied because the scratch array is deleted below.
            memcpy(s.outputList[c], scratch.outputs, scratch.outputCount * sizeof(uint8_t*));
            s.outputCount[c] = scratch.outputCount;
        }
    }
    delete[] scratch.entries;
    delete[] scratch.outputs;
    if (!ok)
        return false;
    // 12.
    bindState = 2;
    return true;
}

bool Model::BindMotionOrQueue(Motion* motion, MotionDataNode* first, int32_t slot, float blendRate, bool bindNow,
                              bool resetWeight)
{
    // Materials are bound right away, even when the node tracks go to the loader.
    if (!BindMotionMaterials(*this, motion))
        return false;
    if (bindNow)
        return BindMotion(motion, first, slot, blendRate, resetWeight);
    BgLoader* loader = BgLoader::Instance();
    // The request carries plain pointers to the model, the motion and the track, so these must
    // live until the loader has dealt with it.
    if (loader == nullptr ||
        !loader->QueueMotionBind({this, motion, first, slot, blendRate, uint8_t(resetWeight ? 1 : 0)}))
        return false;
    bindState = 1;
    return true;
}

bool Model::PlayMotion(float blendRate, Motion* motion, int32_t slot, bool resetWeight)
{
    MotionDataNode* first = motion != nullptr && motion->image != nullptr ? motion->Data()->firstRoot : nullptr;
    return BindMotionOrQueue(motion, first, slot, blendRate, true, resetWeight);
}

bool Model::BindMotions(float blendRate, Motion* const* motions, int32_t count, bool resetWeight)
{
    // Runs downwards so that slot 0 comes last: the upper slots have then recorded their requests
    // when AdvanceLayers moves the states. The first failure ends the loop and leaves the slots
    // above it bound.
    for (int32_t i = count - 1; i >= 0; --i) {
        Motion* motion = motions[i];
        MotionDataNode* first = motion != nullptr && motion->image != nullptr ? motion->Data()->firstRoot : nullptr;
        if (!BindMotionOrQueue(motion, first, i, blendRate, true, resetWeight))
            return false;
    }
    return true;
}

bool Model::BindMotionsWithMaterials(Motion* const* motions, MotionDataNode* const* firstTracks, int32_t count,
                                     float blendRate, bool resetWeight)
{
    // Downwards for the same reason as in BindMotions.
    for (int32_t i = count - 1; i >= 0; --i)
        if (!BindMotionMaterials(*this, motions[i]) ||
            !BindMotion(motions[i], firstTracks[i], i, blendRate, resetWeight))
            return false;
    return true;
}
