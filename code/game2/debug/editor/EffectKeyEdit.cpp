/*
 * Edits a layer's key arrays in place: a colour key is looked up by its frame, inserting and
 * deleting shift the tail of the array by one slot, and moving changes one frame number without
 * reordering. Insert and delete both go through FindColorKey first, the one to refuse a frame
 * already taken, the other to find the slot to close.
 */
#include "game2/debug/editor/EffectKeyEdit.h"

#include <cstring>

EmitKey DefaultEmitKey()
{
    EmitKey key;
    std::memset(&key, 0, sizeof key);
    key.count = 1;
    key.interval = 1;
    return key;
}

ColorKey DefaultColorKey()
{
    ColorKey key;
    std::memset(&key, 0, sizeof key);
    key.width = 5.0f;
    key.height = 5.0f;
    key.colour = 0xFFFFFFFF;
    return key;
}

int32_t FindColorKey(const ParticleLayer& layer, int32_t frame)
{
    for (int32_t i = 0; i < layer.colorKeyCount; ++i)
        if (layer.colorKeys[i].frame == frame)
            return i;
    return -1;
}

int32_t InsertColorKey(ParticleLayer* layer, int32_t frame)
{
    const int32_t count = layer->colorKeyCount;
    if (count >= ParticleLayer::kMaxColorKeys || FindColorKey(*layer, frame) >= 0)
        return -1;
    int32_t at = 0;
    while (at < count && layer->colorKeys[at].frame < frame)
        ++at;
    // Runs from the end so that no key is overwritten before it is copied. With frames 0, 10, 20
    // and a new frame 15, at is 2: key 20 goes to slot 3, and slot 2 keeps its copy, now on frame
    // 15.
    for (int32_t i = count; i > at; --i)
        layer->colorKeys[i] = layer->colorKeys[i - 1];
    layer->colorKeys[at].frame = frame;
    layer->colorKeyCount = uint16_t(count + 1);
    return at;
}

int32_t DeleteColorKey(ParticleLayer* layer, int32_t frame)
{
    const int32_t count = layer->colorKeyCount;
    const int32_t at = FindColorKey(*layer, frame);
    if (at < 0 || count <= 1)
        return -1;
    for (int32_t i = at; i + 1 < count; ++i)
        layer->colorKeys[i] = layer->colorKeys[i + 1];
    // The last slot keeps its old contents, which a later insert at the end takes over. With
    // frames 0, 10, 20, deleting 10 returns 1 (now key 20) and deleting 20 also returns 1 (now key
    // 10).
    layer->colorKeyCount = uint16_t(count - 1);
    return at < count - 1 ? at : count - 2;
}

bool MoveColorKeyEarlier(ParticleLayer* layer, int32_t index)
{
    if (index <= 0 || index >= layer->colorKeyCount)
        return false;
    ColorKey& key = layer->colorKeys[index];
    // Frames of a loaded file need not be sorted: compare without overflow.
    if (int64_t(key.frame) <= int64_t(layer->colorKeys[index - 1].frame) + 1)
        return false;
    --key.frame;
    return true;
}

bool MoveColorKeyLater(ParticleLayer* layer, int32_t index)
{
    const int32_t count = layer->colorKeyCount;
    if (index <= 0 || index >= count)
        return false;
    ColorKey& key = layer->colorKeys[index];
    // Either limit lies above the key's frame when the move is allowed, so the increment cannot
    // overflow. With a life of 30 the last key goes from 29 to 30 and stops there.
    if (index + 1 < count ? int64_t(layer->colorKeys[index + 1].frame) <= int64_t(key.frame) + 1
                          : key.frame >= layer->life)
        return false;
    ++key.frame;
    return true;
}

void KeepOneKeyOfEach(ParticleLayer* layer)
{
    if (layer->keyCount == 0) {
        layer->keys[0] = DefaultEmitKey();
        layer->keyCount = 1;
    }
    if (layer->colorKeyCount == 0) {
        layer->colorKeys[0] = DefaultColorKey();
        layer->colorKeyCount = 1;
    }
}
