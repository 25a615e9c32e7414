/*
 * Connects the colour and texture-coordinate channels of a motion to a model material, and
 * releases them again. Binding builds one channel set for the material and one for each layer that
 * has a channel table, with outputs that point straight into the material's own floats. Those
 * floats are then given start values, so a component without a channel still holds something
 * defined.
 */
#include <cstring>
#include <new>

#include "game2/model/ModelNode.h"
#include "game2/motion/AnimChannelSet.h"
#include "game2/motion/MotionData.h"

namespace {

constexpr uint32_t kMaxTableChannels = 16;

// A set over the table's lists whose channel has a target; null (nothing bound) when none has, or when
// memory runs out. The set takes the table's loop bit, loop start and end as unsigned values.
template <typename Target>
AnimChannelSet* BuildSet(const MotionChannelTable* table, const Target& target, bool& failed)
{
    if (table == nullptr)
        return nullptr;
    AnimChannelEntry entries[kMaxTableChannels];
    uint32_t count = 0;
    // Lists without a target are passed over and do not use up one of the 16 places.
    for (MotionKeyList** list = table->lists; *list != nullptr && count < kMaxTableChannels; ++list)
        if (float* output = target((*list)->channel))
            entries[count++] = {list, kAnimOutputFloat, output, nullptr};
    AnimChannelSet* set = new (std::nothrow) AnimChannelSet();
    if (set == nullptr || !set->Build(entries, count)) {
        delete set;
        // The flag is raised here and never cleared, so one variable can collect the outcome of
        // several calls.
        failed = true;
        return nullptr;
    }
    set->flags = uint8_t(set->flags | ((table->flags & 1) != 0 ? kAnimSetLoop : 0));
    set->loopStart = float(table->loopStart);
    set->endTime = float(table->endTime);
    return set;
}

// Takes the pointer by reference and nulls it, which makes a second call on the same field do
// nothing.
void FreeSet(AnimChannelSet*& set)
{
    if (set == nullptr)
        return;
    set->Free();
    delete set;
    set = nullptr;
}

} // namespace

bool ModelMaterial::BindAnimation(const MaterialAnimData* animation)
{
    if (animation == nullptr || memcmp(animation->name, record->name, 8) != 0)
        return false;
    bool failed = false;
    if (animation->channels != nullptr) {
        FreeSet(channelSet);
        channelSet = BuildSet(
            animation->channels,
            [this](uint16_t channel) -> float* {
                // Channel 771 has no target. The second group closes the gap: 772 - 769 = 3 and
                // 775 - 769 = 6, the last of the seven floats.
                if (channel >= 768 && channel <= 770)
                    return &colours[channel - 768];
                if (channel >= 772 && channel <= 775)
                    return &colours[channel - 769];
                return nullptr;
            },
            failed);
        const ModelLayerRecord* first = record->firstLayer;
        for (int c = 0; c < 3; ++c) {
            // Colour bytes become 0 to 1, so 51 gives 0.2. A material without layers starts from
            // zero.
            colours[c] = first != nullptr ? first->colours[0].rgba[c] / 255.0f : 0.0f;
            colours[3 + c] = first != nullptr ? first->colours[1].rgba[c] / 255.0f : 0.0f;
        }
        colours[6] = first != nullptr ? first->colours[1].rgba[3] / 255.0f : 0.0f;
        coloursAnimated = 1;
    }
    const LayerAnimData* layerAnimation = animation->firstLayer;
    // Layers are paired by position, not by name. A layer animation without channels still uses up
    // its position, since continue advances both sides.
    for (uint32_t i = 0; i < layerCount && layerAnimation != nullptr; ++i, layerAnimation = layerAnimation->next) {
        if (layerAnimation->channels == nullptr)
            continue;
        MaterialLayer& layer = layers[i];
        FreeSet(layer.channelSet);
        float* fields[4] = {&layer.uScale, &layer.vScale, &layer.uOffset, &layer.vOffset};
        layer.channelSet = BuildSet(
            layerAnimation->channels,
            [&fields](uint16_t channel) -> float* {
                return channel >= 784 && channel <= 787 ? fields[channel - 784] : nullptr;
            },
            failed);
        // Scale 1 and offset 0 leave texture coordinates unchanged where no channel drives them.
        layer.uScale = layer.vScale = 1.0f;
        layer.uOffset = layer.vOffset = 0.0f;
        layer.animated = 1;
    }
    return !failed;
}

void ModelMaterial::UnbindAnimation()
{
    FreeSet(channelSet);
    coloursAnimated = 0;
    for (uint32_t i = 0; i < layerCount; ++i) {
        FreeSet(layers[i].channelSet);
        layers[i].animated = 0;
    }
}
