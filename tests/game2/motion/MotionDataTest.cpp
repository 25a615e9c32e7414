// Conversion of GA2 motion images and the motion object.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "game2/motion/Motion.h"
#include "game2/sound/SeTiming.h"
#include "game2/system/loader/BgLoader.h"
#include "support/game2/FakeBgLoaderWork.h"
#include "support/Ga2Writer.h"
#include "support/StmdWriter.h"

namespace {

// One list with a single kind-5 block of three int16 keys. The last key, 300, does not fit in one
// byte, so a conversion that left its byte order alone shows up when keys[2] is checked.
Ga2Writer::List WkList(uint16_t channel)
{
    Ga2Writer::List list;
    list.channel = channel;
    Ga2Writer::Block block;
    block.kind = 5;
    block.scale = 0x12;
    block.keyCount = 3;
    block.values = {1, -2, 300};
    list.blocks = {block};
    return list;
}

// The flags, vector flags and times all differ from zero and from one another, so a mix-up between
// fields of the channel table can't go unnoticed. Nesting comes from the children passed in.
Ga2Writer::Track Keyed(const char* name, std::vector<Ga2Writer::List> lists, std::vector<Ga2Writer::Track> children = {})
{
    Ga2Writer::Track track;
    track.name = name;
    track.keyed = true;
    track.table.flags = 1;
    track.table.vectorFlags = 3;
    track.table.loopStart = 100;
    track.table.endTime = 900;
    track.table.lists = std::move(lists);
    track.children = std::move(children);
    return track;
}

// A motion with every key kind, a six-channel and a three-channel fast-path track, material animations.
Ga2Writer RichMotion()
{
    Ga2Writer w;
    std::vector<Ga2Writer::List> six, three;
    for (uint16_t c = 0; c < 6; ++c)
        six.push_back(WkList(c));
    for (uint16_t c = 0; c < 3; ++c)
        three.push_back(WkList(c));
    // Five kinds share one list, so each payload has to be converted by its own kind: floats for 0
    // and 1, shorts for 4, and shorts followed by single exponent bytes for 6.
    Ga2Writer::List mixed;
    mixed.channel = 1024;
    Ga2Writer::Block spline{0, 0, 1, {1.5, 100, 0.25, -0.25}, {}, 0};
    Ga2Writer::Block linear{1, 0, 2, {0, 50, 1, 50}, {}, 0};
    Ga2Writer::Block s16{4, 0x21, 1, {7, 100}, {}, 0};
    Ga2Writer::Block splineS16{6, 0, 1, {1, 2, 3, 4}, {1, 2, 3, 4}, 0};
    Ga2Writer::Block unknown{7, 0, 2, {}, {}, 8};
    mixed.blocks = {spline, linear, s16, splineS16, unknown};
    // Six lists again, but their channels run 0, 1, 2, 3, 4, 6. The number of lists alone
    // therefore can't earn the fast path; the channel ids have to match too.
    std::vector<Ga2Writer::List> notFast = six;
    notFast[5].channel = 6;
    // Four tracks are keyed (ROOT, ARM, MIXED, SEVEN) and MOV is not, which is where the expected
    // count of 4 comes from. The tests rely on the order of ROOT's children: MIXED is
    // firstChild->next and SEVEN comes after it.
    w.roots = {Keyed("ROOT", six, {Keyed("ARM", three), Keyed("MIXED", {mixed}), Keyed("SEVEN", notFast)}),
               Ga2Writer::Track{"MOV", false, {}, {}}};
    Ga2Writer::Material material;
    material.name = "MATA";
    material.keyed = true;
    material.table.lists = {WkList(768)};
    material.layers = {Ga2Writer::Layer{true, {0, 0, 0, 0, {WkList(784)}}}, Ga2Writer::Layer{}};
    w.materials = {material};
    return w;
}

TEST(MotionData, BothOrdersConvertAlikeOnceAndMarkFastPaths)
{
    const Ga2Writer writer = RichMotion();
    const Bytes own = writer.Build(false);
    const Bytes reversed = writer.Build(true);
    // If the writer gave the same bytes for both orders, the two conversions below would agree
    // without proving anything.
    ASSERT_NE(own, reversed);
    AlignedImage image(own);
    ASSERT_TRUE(MotionData::Convert(image.data(), image.size));
    const Bytes fromOwn(image.data(), image.data() + image.size);
    memcpy(image.data(), reversed.data(), reversed.size()); // the same address, so addresses compare
    ASSERT_TRUE(MotionData::Convert(image.data(), image.size));
    EXPECT_TRUE(image.Same(fromOwn)) << "2NAG and GAN2 convert alike";
    // The image is already converted at this point. Convert has to notice that and still report
    // success, because adding the base address to its pointers a second time would ruin them.
    EXPECT_TRUE(MotionData::Convert(image.data(), image.size));
    EXPECT_TRUE(image.Same(fromOwn)) << "no second relocation";

    MotionData& data = *reinterpret_cast<MotionData*>(image.data());
    EXPECT_EQ(memcmp(data.magic, "GAN3", 4), 0);
    EXPECT_EQ(data.length, 6000u);
    EXPECT_EQ(data.keyedTrackCount, 4);
    EXPECT_EQ(data.move[1], -32);
    EXPECT_EQ(data.endOffset[2], 3);
    Motion motion;
    EXPECT_EQ(motion.GetEndOffset().z, 0.0f) << "no image";
    motion.image = image.data();
    // The stored short is 3 and the unit is a sixteenth, so 3 / 16 = 0.1875.
    EXPECT_EQ(motion.GetEndOffset().z, 0.1875f) << "sixteenths";
    MotionDataNode* root = data.firstRoot;
    EXPECT_EQ(root->fastPath, uint32_t(kMotionFastPath6));
    EXPECT_EQ(root->firstChild->fastPath, uint32_t(kMotionFastPath3));
    EXPECT_EQ(root->firstChild->next->fastPath, uint32_t(kMotionFastPathNone)) << "other kinds";
    EXPECT_EQ(root->firstChild->next->next->fastPath, uint32_t(kMotionFastPathNone)) << "channel id 6";
    EXPECT_EQ(root->channels->flags, 1);
    EXPECT_EQ(root->channels->vectorFlags, 3);
    EXPECT_EQ(root->channels->endTime, 900u);
    const MotionKeyBlock* wk = root->channels->lists[0]->blocks[0];
    int16_t keys[3];
    memcpy(keys, wk + 1, sizeof(keys));
    EXPECT_EQ(keys[2], 300);
    MotionKeyList* mixed = root->firstChild->next->channels->lists[0];
    EXPECT_EQ(mixed->channel, 1024);
    float spline[4];
    memcpy(spline, mixed->blocks[0] + 1, sizeof(spline));
    EXPECT_EQ(spline[3], -0.25f);
    // The kind-6 block holds one key of four shorts, which take 8 bytes, and then four single
    // bytes. Single bytes have no order to swap, so trailer[3] must still be the 4 that RichMotion
    // wrote.
    const uint8_t* trailer = reinterpret_cast<const uint8_t*>(mixed->blocks[3] + 1) + 8;
    EXPECT_EQ(trailer[3], 4) << "the exponent bytes stay";
    EXPECT_EQ(mixed->blocks[4]->kind, 7) << "a kind-7 block is carried";
    EXPECT_EQ(data.firstMaterial->channels->lists[0]->channel, 768);
    EXPECT_EQ(data.firstMaterial->firstLayer->channels->lists[0]->channel, 784);
    EXPECT_EQ(data.firstMaterial->firstLayer->next->channels, nullptr);

    // Track lookup ignores case, unlike the match of a motion's name to its sound row.
    EXPECT_EQ(MotionData::FindNode(&data, "arm", 0), root->firstChild);
    EXPECT_EQ(MotionData::FindNode(&data, "MOV", 0), root->next);
    EXPECT_EQ(MotionData::FindNode(&data, "LEG", 0), nullptr);
    // A null name counts the keyed tracks of the whole motion. MOV can be found by name but has no
    // keys, so it counts as 0.
    EXPECT_EQ(MotionData::CountTracks(&data, nullptr), 4);
    EXPECT_EQ(MotionData::CountTracks(&data, "ARM"), 1);
    EXPECT_EQ(MotionData::CountTracks(&data, "MOV"), 0);
}

// The offset of the written image's first key block of that kind.
uint32_t FirstBlockOfKind(const Bytes& image, const Ga2Writer::Layout& layout, uint8_t kind)
{
    for (const uint32_t block : layout.blocks) {
        if (image[block] == kind)
            return block;
    }
    ADD_FAILURE() << "no block of kind " << int(kind);
    return 0;
}

TEST(MotionData, HostileImagesAreRefusedUntouched)
{
    const bool big = true;
    using Patch = std::function<void(Bytes&, const Ga2Writer::Layout&)>;
    struct Case {
        const char* what;
        Patch patch;
    };
    // Each patch spoils one place in a good image, so a refusal can only come from that change. In
    // a track, +20 is the link to the first child and +28 the link to the next sibling. Pointing
    // MOV, the last root, back at ROOT closes a ring that a walk without a limit would follow for
    // ever.
    const Case cases[] = {
        {"child is itself", [](Bytes& b, const Ga2Writer::Layout& l) { PutU32(b, l.tracks.at("ARM") + 20, l.tracks.at("ARM"), big); }},
        {"sibling loops", [](Bytes& b, const Ga2Writer::Layout& l) { PutU32(b, l.tracks.at("MOV") + 28, l.tracks.at("ROOT"), big); }},
        {"more tracks than counted", [](Bytes& b, const Ga2Writer::Layout&) { PutU16(b, 20, 2, big); }},
        {"root past the end", [](Bytes& b, const Ga2Writer::Layout&) { PutU32(b, 32, uint32_t(b.size()) + 4, big); }},
        {"keys past the end", [](Bytes& b, const Ga2Writer::Layout& l) { PutU16(b, l.blocks[0] + 2, 0x7FFF, big); }},
        {"wrong version", [](Bytes& b, const Ga2Writer::Layout&) { PutU32(b, 4, 2, big); }},
        {"not a motion", [](Bytes& b, const Ga2Writer::Layout&) { b[0] = 'X'; }},
        {"a NaN spline value", [](Bytes& b, const Ga2Writer::Layout& l) { PutU32(b, FirstBlockOfKind(b, l, 0) + 8, 0x7FC00000u, big); }},
        {"an infinite linear key time",
         [](Bytes& b, const Ga2Writer::Layout& l) { PutU32(b, FirstBlockOfKind(b, l, 1) + 4, 0x7F800000u, big); }},
    };
    Ga2Writer::Layout layout;
    const Bytes good = RichMotion().Build(big, &layout);
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.patch(bytes, layout);
        AlignedImage image(bytes);
        EXPECT_FALSE(MotionData::Convert(image.data(), image.size)) << c.what;
        // The refused image must equal the patched bytes exactly, so Convert may not leave some
        // fields swapped when it meets the bad one late.
        EXPECT_TRUE(image.Same(bytes)) << c.what;
    }
}

TEST(Motion, CreatedNowOrQueuedForTheLoader)
{
    FakeBgLoaderWork work;
    BgLoader loader(&work, [] {});
    StmdWriter timing;
    // Walk is the fifth row, index 4, so the soundRow check can't pass on a default of 0.
    for (const char* row : {"Run", "Jump", "Fall", "Land", "Walk"})
        timing.records.push_back({row, {{10, "step"}}});
    std::vector<uint8_t> table = timing.Build();
    ASSERT_TRUE(SeTiming::Init(table.data(), uint32_t(table.size())));
    AlignedImage image(RichMotion().Build(false));
    Motion* now = Motion::Create(image.data(), image.size, "Walk", true);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->state, kMotionReady);
    EXPECT_EQ(now->validated, 1);
    EXPECT_EQ(now->soundRow, 4);
    EXPECT_EQ(now->FindNode("ARM"), now->Data()->firstRoot->firstChild);
    delete now;
    Motion* other = Motion::Create(image.data(), image.size, "walk", true);
    EXPECT_EQ(other->soundRow, -1) << "names match case and all";
    delete other;

    // No loader pass runs in this test, so the requests pile up: 256 are accepted and the next one
    // gets null.
    std::vector<Motion*> queued;
    for (int i = 0; i < 256; ++i) {
        queued.push_back(Motion::Create(image.data(), image.size, nullptr, false));
        ASSERT_NE(queued.back(), nullptr);
        EXPECT_EQ(queued.back()->state, kMotionQueued);
    }
    EXPECT_EQ(Motion::Create(image.data(), image.size, nullptr, false), nullptr) << "the 257th";
    Bytes junk(64, 1);
    AlignedImage bad(junk);
    EXPECT_EQ(Motion::Create(bad.data(), bad.size, nullptr, true), nullptr);
    for (Motion* motion : queued) {
        // Convert is called by hand in place of the loader. All these motions share one image that
        // the first Create already converted, so this also relies on a repeated conversion
        // changing nothing.
        motion->Convert();
        EXPECT_EQ(motion->state, kMotionReady);
        delete motion;
    }
    SeTiming::Reset();
}

} // namespace
