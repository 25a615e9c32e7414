/*
 * Creates motions over an image and answers questions about the track tree inside it. Create
 * either converts at once or hands the motion to the background loader, in which case it returns
 * while the state is still queued. The lookups follow record addresses in the image, so they need
 * a converted one.
 */
#include "game2/motion/Motion.h"

#include <cstring>
#include <new>

#include "game2/model/ModelNode.h"
#include "game2/sound/SeTiming.h"
#include "game2/system/loader/BgLoader.h"

namespace {

// Counts the given track's later siblings as well as all descendants, which is why CountTracks
// passes a first child and not the named track.
int32_t CountKeyed(const MotionDataNode* track)
{
    int32_t count = 0;
    for (; track != nullptr; track = track->next)
        count += (track->channels != nullptr ? 1 : 0) + CountKeyed(track->firstChild);
    return count;
}

} // namespace

Motion* Motion::Create(uint8_t* image, uint32_t size, const char* name, bool convertNow)
{
    Motion* motion = new (std::nothrow) Motion();
    if (motion == nullptr)
        return nullptr;
    motion->image = image;
    motion->imageSize = size;
    // The row of the sound-effect timing table named exactly so (case counts); -1 without a table or a row.
    motion->soundRow = name != nullptr ? SeTiming::FindRecord(name) : -1;
    if (convertNow) {
        if (!motion->Convert()) {
            // Only the motion object is deleted; the image stays with the caller.
            delete motion;
            return nullptr;
        }
        return motion;
    }
    BgLoader* loader = BgLoader::Instance();
    if (loader == nullptr || !loader->QueueMotionConversion(motion)) {
        delete motion;
        return nullptr;
    }
    return motion;
}

bool Motion::Convert()
{
    if (!MotionData::Convert(image, imageSize)) {
        state = kMotionBadImage;
        return false;
    }
    state = kMotionReady;
    validated = 1;
    return true;
}

MotionDataNode* Motion::FindNode(const char* name)
{
    return MotionData::FindNode(Data(), name, 0);
}

Vec3 Motion::GetEndOffset() const
{
    if (image == nullptr)
        return {0.0f, 0.0f, 0.0f};
    // Sixteenths of a unit: a stored 24 gives 1.5.
    const int16_t* stored = Data()->endOffset;
    return {float(stored[0]) * 0.0625f, float(stored[1]) * 0.0625f, float(stored[2]) * 0.0625f};
}

// Siblings of the starting track are not searched; the caller walks those, as FindNode does with
// the roots.
MotionDataNode* MotionDataNode::FindByKey(MotionDataNode* track, uint64_t key)
{
    if (track == nullptr)
        return nullptr;
    uint64_t own;
    memcpy(&own, track->name, 8);
    if (own == key)
        return track;
    for (MotionDataNode* child = track->firstChild; child != nullptr; child = child->next)
        if (MotionDataNode* found = FindByKey(child, key))
            return found;
    return nullptr;
}

MotionDataNode* MotionData::FindNode(MotionData* image, const char* name, uint64_t key)
{
    // The key counts only when name is null.
    const uint64_t wanted = name != nullptr ? PackNodeName(name) : key;
    for (MotionDataNode* root = image->firstRoot; root != nullptr; root = root->next)
        if (MotionDataNode* found = MotionDataNode::FindByKey(root, wanted))
            return found;
    return nullptr;
}

int32_t MotionData::CountTracks(MotionData* image, const char* name)
{
    if (name == nullptr)
        return CountKeyed(image->firstRoot);
    const MotionDataNode* track = FindNode(image, name, 0);
    // The named track is counted by hand and then its children, so its siblings stay out of the
    // sum.
    return track != nullptr ? (track->channels != nullptr ? 1 : 0) + CountKeyed(track->firstChild) : 0;
}
