// The effect classes' table and their registry loader pairs: the plain, stepped and immediate forms over a
// global archive, and the table against the task registry's records.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game2/effect/EffectClasses.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "support/Gct0Writer.h"
#include "support/game2/GlobalArchiveFixture.h"

namespace {

// Finds a row by its class index, which is not its position in the table. For an unknown index it
// records a failure and returns an empty row, so the caller still holds a valid reference.
const EffectClassInfo& Row(int32_t index)
{
    for (const EffectClassInfo& info : EffectClassTable())
        if (info.index == index)
            return info;
    // Static because a reference to it is returned.
    static const EffectClassInfo none = {};
    ADD_FAILURE() << "no row " << index;
    return none;
}

// A global archive holding the smoke image (16 x 8) and the sword image (8 x 4) of the effect folder.
class EffectClassLoaders : public ::testing::Test {
protected:
    EffectClassLoaders()
    {
        Gct0Writer smoke;
        smoke.width = 16;
        smoke.height = 8;
        Gct0Writer sword;
        DxWriter writer;
        // Only these two images exist, so classes that bind others meet missing files on purpose.
        writer.root.children = {DxWriter::Dir("Effect", {DxWriter::File("ho_smoke05.BIN", smoke.Build()),
                                                          DxWriter::File("SwordLaser.BIN", sword.Build())})};
        // Kept for the tests to assert on, since a fatal assertion cannot be used in a
        // constructor.
        loaded = archive.Load(writer.Build());
        load.textures = textures;
    }

    GlobalArchiveFixture archive;
    bool loaded = false;
    GcTexture textures[kEffectClassImages];
    EffectClassLoad load;
};

TEST(EffectClassTable, AgreesWithTheTaskRegistryOnEveryEffectClass)
{
    // insert reports false in second when the index was there already, which is how a duplicate
    // row shows up.
    std::set<int32_t> seen;
    for (const EffectClassInfo& info : EffectClassTable()) {
        // Both bounds are fatal checks because the index is used on the registry just below.
        ASSERT_GE(info.index, 0);
        ASSERT_LT(info.index, kTaskClassCount);
        EXPECT_TRUE(seen.insert(info.index).second) << "row " << info.index << " twice";
        const TaskClassInfo& record = TaskRegistry[info.index];
        EXPECT_STREQ(record.name, info.name) << info.index;
        EXPECT_EQ(record.category, info.category) << info.name;
        EXPECT_EQ(record.drawPriority, info.drawPriority) << info.name;
        EXPECT_EQ(record.drawPriority2, -1) << info.name;
        EXPECT_EQ(record.updateGroup, info.updateGroup) << info.name;
        // Checked one way only: a class without loaders must have no poll in the registry. Nothing
        // is asked here of the other forms.
        if (info.form == EffectLoadForm::kNone) {
            EXPECT_EQ(record.loadPoll, nullptr) << info.name << " has no loaders";
        }
    }
    // Class 18 has one image, so slot 0 answers and slot 1 is null. Class 7 has no row, and both
    // lookups answer null for it.
    EXPECT_NE(EffectClassTexture(18, 0), nullptr);
    EXPECT_EQ(EffectClassTexture(18, 1), nullptr) << "smoke binds one image";
    EXPECT_EQ(EffectClassTexture(7, 0), nullptr) << "no effect class";
    EXPECT_EQ(EffectClassLoadState(7), nullptr);
}

TEST_F(EffectClassLoaders, ThePlainFormRequestsOnceAndBindsOnItsFirstPoll)
{
    ASSERT_TRUE(loaded);
    const EffectClassInfo& smoke = Row(18);
    // A poll before the request must not start the load by itself. After the request, the first
    // poll binds and still answers false; only the next one reports the load as done.
    EXPECT_FALSE(EffectLoadPoll(smoke, load)) << "nothing requested";
    EXPECT_TRUE(EffectLoadRequest(smoke, load));
    EXPECT_FALSE(EffectLoadRequest(smoke, load)) << "a second request is refused";
    EXPECT_EQ(load.state, 1);
    EXPECT_FALSE(EffectLoadPoll(smoke, load)) << "binding";
    EXPECT_EQ(textures[0].width, 16);
    EXPECT_EQ(textures[0].height, 8);
    EXPECT_TRUE(EffectLoadPoll(smoke, load));
    EXPECT_TRUE(EffectLoadPoll(smoke, load));
    // A finished load is not started again by a later request.
    EXPECT_FALSE(EffectLoadRequest(smoke, load));
    EXPECT_TRUE(GlobalArchiveFixture::Log().empty()) << "the plain form reports nothing";
}

TEST_F(EffectClassLoaders, MissingImagesLeaveEmptyTexturesAndTheLoadStillCompletes)
{
    ASSERT_TRUE(loaded);
    // This class binds four images, and only the last is in the archive.
    const EffectClassInfo& explosion = Row(16);
    EffectLoadRequest(explosion, load);
    EXPECT_FALSE(EffectLoadPoll(explosion, load));
    EXPECT_TRUE(EffectLoadPoll(explosion, load));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(textures[i].width, 0) << i;
        EXPECT_EQ(textures[i].image, nullptr) << i;
    }
    // A missing image keeps its own slot, so the smoke image stays at index 3 and does not move
    // up.
    EXPECT_EQ(textures[3].width, 16) << "the smoke image, last of the four";
}

TEST_F(EffectClassLoaders, TheSteppedFormBindsAtStep100AndIsLoadedAtStep200)
{
    ASSERT_TRUE(loaded);
    const EffectClassInfo& laser = Row(9);
    ASSERT_EQ(laser.form, EffectLoadForm::kStepped);
    EXPECT_FALSE(EffectLoadPoll(laser, load)) << "no step running";
    EXPECT_TRUE(EffectLoadRequest(laser, load));
    // The step runs 0, 100, 200 and back to 0. A request is refused while a step runs.
    EXPECT_EQ(load.step, 100);
    EXPECT_FALSE(EffectLoadRequest(laser, load)) << "a step runs";
    EXPECT_FALSE(EffectLoadPoll(laser, load));
    EXPECT_EQ(load.step, 200);
    EXPECT_EQ(textures[0].width, 8);
    EXPECT_TRUE(EffectLoadPoll(laser, load));
    EXPECT_EQ(load.loaded, 1);
    EXPECT_EQ(load.step, 0);
    // The step is 0 again here, as before the first request, so it is the loaded mark that refuses
    // this one.
    EXPECT_FALSE(EffectLoadRequest(laser, load)) << "loaded";
    EXPECT_TRUE(EffectLoadPoll(laser, load));

    // The model fire's image is not in this archive: its lookup reports it, the texture stays empty.
    EffectClassLoad fireLoad;
    // A separate array, so that the sword image bound above is left alone.
    GcTexture fire[kEffectClassImages];
    fireLoad.textures = fire;
    const EffectClassInfo& modelFire = Row(60);
    EffectLoadRequest(modelFire, fireLoad);
    EffectLoadPoll(modelFire, fireLoad);
    EXPECT_TRUE(EffectLoadPoll(modelFire, fireLoad));
    EXPECT_EQ(fire[0].width, 0);
    // One report for the whole test: the sword image was found, and the missing one is reported
    // once although the class is polled twice. The plain form stays silent in the same case.
    ASSERT_EQ(GlobalArchiveFixture::Log().size(), 1u);
    EXPECT_NE(GlobalArchiveFixture::Log()[0].find("missing 'Effect\\HumanTorch2.BIN'"), std::string::npos)
        << GlobalArchiveFixture::Log()[0];
}

TEST_F(EffectClassLoaders, TheImmediateFormBindsInItsRequestAndTheTrivialFormsReportDone)
{
    ASSERT_TRUE(loaded);
    const EffectClassInfo& cutMark = Row(69);
    EXPECT_TRUE(EffectLoadRequest(cutMark, load));
    // Width 8 is the sword image, bound before any poll has run.
    EXPECT_EQ(textures[0].width, 8);
    EXPECT_TRUE(EffectLoadPoll(cutMark, load));

    // Both classes below share this state. The request for 25 is accepted only from an untouched
    // state, so 38 must report done without changing it.
    EffectClassLoad other;
    other.textures = textures;
    EXPECT_TRUE(EffectLoadRequest(Row(38), other));
    EXPECT_TRUE(EffectLoadPoll(Row(38), other));
    // Flash binds nothing: its state still passes 0 -> 1 -> 2, done on the second poll.
    const EffectClassInfo& flash = Row(25);
    EXPECT_TRUE(EffectLoadRequest(flash, other));
    EXPECT_FALSE(EffectLoadPoll(flash, other));
    EXPECT_TRUE(EffectLoadPoll(flash, other));
}

} // namespace
