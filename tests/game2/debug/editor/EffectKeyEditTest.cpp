/*
 * Edits the colour keys of a ParticleLayer through the insert, delete and move functions and
 * checks both the return value and the frames left behind. KeysOn fills a layer with recognisable
 * keys and Frames reads back the part in use. Within a test the calls build on one another, so
 * changing or reordering one alters what the later lines expect.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game2/debug/editor/EffectKeyEdit.h"

namespace effect_key_edit_test {

// A layer whose colour keys lie on these frames, each coloured by its position (key i: colour i + 1).
void KeysOn(ParticleLayer* layer, std::initializer_list<int32_t> frames)
{
    // Resetting the count lets a layer be filled again; slots past the new count keep their old
    // contents. The frames are stored in the order given, unsorted if the caller wants that.
    layer->colorKeyCount = 0;
    for (int32_t frame : frames) {
        ColorKey key = DefaultColorKey();
        key.frame = frame;
        key.colour = uint32_t(layer->colorKeyCount + 1);
        layer->colorKeys[layer->colorKeyCount++] = key;
    }
}

std::vector<int32_t> Frames(const ParticleLayer& layer)
{
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < layer.colorKeyCount; ++i)
        frames.push_back(layer.colorKeys[i].frame);
    return frames;
}

TEST(EffectKeyEdit, InsertKeepsTheKeysSortedTakesTheContentsOfItsSlotAndIsRefusedOnATakenFrameOrWhenFull)
{
    ParticleLayer layer;
    KeysOn(&layer, {0, 10, 20});
    EXPECT_EQ(InsertColorKey(&layer, 10), -1);
    EXPECT_EQ(Frames(layer), (std::vector<int32_t>{0, 10, 20}));

    // Inserted before the key on 10, the new key keeps that key's contents with its own frame.
    EXPECT_EQ(InsertColorKey(&layer, 5), 1);
    EXPECT_EQ(Frames(layer), (std::vector<int32_t>{0, 5, 10, 20}));
    EXPECT_EQ(layer.colorKeys[1].colour, 2u);
    EXPECT_EQ(layer.colorKeys[2].colour, 2u);
    // After the last key it takes the spare slot.
    layer.colorKeys[4].colour = 0xABCDEF01;
    // Four keys fill slots 0 to 3, so slot 4 lies outside the count until this call. The colour
    // planted there survives because appending writes only the frame.
    EXPECT_EQ(InsertColorKey(&layer, 30), 4);
    EXPECT_EQ(layer.colorKeys[4].colour, 0xABCDEF01u);
    EXPECT_EQ(layer.colorKeys[4].frame, 30);

    // Starting at 31 puts each new key after the one on 30. The assertion also ends the loop on a
    // refusal, since the count would then stop growing.
    for (int32_t frame = 31; layer.colorKeyCount < ParticleLayer::kMaxColorKeys; ++frame)
        ASSERT_GE(InsertColorKey(&layer, frame), 0);
    EXPECT_EQ(InsertColorKey(&layer, 100), -1);
    EXPECT_EQ(layer.colorKeyCount, ParticleLayer::kMaxColorKeys);
}

TEST(EffectKeyEdit, DeleteNamesTheNextCurrentKeyAndNeverRemovesTheLastOneLeft)
{
    ParticleLayer layer;
    KeysOn(&layer, {0, 10, 20});
    EXPECT_EQ(DeleteColorKey(&layer, 15), -1);
    // Key 10 was at index 1 and key 20 slides into that slot, so 1 is returned.
    EXPECT_EQ(DeleteColorKey(&layer, 10), 1);
    EXPECT_EQ(Frames(layer), (std::vector<int32_t>{0, 20}));
    EXPECT_EQ(DeleteColorKey(&layer, 20), 0) << "the last key removed: the new last key";
    EXPECT_EQ(DeleteColorKey(&layer, 0), -1) << "the only key stays";
    EXPECT_EQ(layer.colorKeyCount, 1);

    ParticleLayer bare;
    bare.keyCount = 0;
    bare.colorKeyCount = 0;
    KeepOneKeyOfEach(&bare);
    EXPECT_EQ(bare.keyCount, 1);
    EXPECT_EQ(bare.keys[0].interval, 1);
    EXPECT_EQ(bare.colorKeyCount, 1);
    EXPECT_EQ(bare.colorKeys[0].colour, 0xFFFFFFFFu);
}

TEST(EffectKeyEdit, KeysMoveAFrameAtATimeBetweenTheirNeighboursAndKeyZeroNeverMoves)
{
    ParticleLayer layer;
    // The life bounds the last key: it moves from 20 to 21 and 22, then is refused 23.
    layer.life = 22;
    KeysOn(&layer, {0, 10, 12, 20});
    struct Move {
        bool later;
        int32_t index;
        bool moved;
        std::vector<int32_t> frames;
    };
    // The rows run in order on one layer. Key 1 moves from 10 to 11 and is then refused 12, where
    // its neighbour lies. Index 4 equals the key count and is refused too.
    const Move moves[] = {
        {false, 0, false, {0, 10, 12, 20}}, {true, 0, false, {0, 10, 12, 20}},
        {true, 1, true, {0, 11, 12, 20}},   {true, 1, false, {0, 11, 12, 20}},
        {false, 2, false, {0, 11, 12, 20}}, {false, 1, true, {0, 10, 12, 20}},
        {true, 3, true, {0, 10, 12, 21}},   {true, 3, true, {0, 10, 12, 22}},
        {true, 3, false, {0, 10, 12, 22}},  {false, 4, false, {0, 10, 12, 22}},
    };
    for (const Move& m : moves) {
        const bool moved = m.later ? MoveColorKeyLater(&layer, m.index) : MoveColorKeyEarlier(&layer, m.index);
        EXPECT_EQ(moved, m.moved) << (m.later ? "later " : "earlier ") << m.index;
        EXPECT_EQ(Frames(layer), m.frames);
    }
    // Unsorted frames from a file compare without overflow.
    KeysOn(&layer, {0, INT32_MAX, INT32_MIN});
    // Stepping first and comparing afterwards would need INT32_MIN - 1 here and INT32_MAX + 1 on
    // the next line, neither of which fits in int32_t.
    EXPECT_FALSE(MoveColorKeyEarlier(&layer, 2));
    EXPECT_FALSE(MoveColorKeyLater(&layer, 1));
}

} // namespace effect_key_edit_test
