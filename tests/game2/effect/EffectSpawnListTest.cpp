// The effect spawn list: codes to ids, the effects made from a record's vectors and channels, the particle
// source, and the ends of its entries (pruned, killed by record, faded, killed all at once).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/BossDead.h"
#include "game2/effect/DBeamSowrd.h"
#include "game2/effect/DemoKelSword.h"
#include "game2/effect/EffectSpawnCodes.h"
#include "game2/effect/EffectSpawnList.h"
#include "game2/effect/FilmNoise.h"
#include "game2/effect/SceneOverlays.h"
#include "game2/effect/Snow.h"
#include "game2/effect/hPerticle.h"
#include "game2/motion/AnimChannelSet.h"
#include "game2/motion/AnimInstance.h"
#include "game2/system/ybdemo/DemoEffect.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ByteImage.h"
#include "support/engine/OsLogCapture.h"
#include "support/game2/CameraMotionWriter.h"
#include "support/game2/EffectImageWriter.h"
#include "support/ravav/RslWriter.h"

namespace {

// One scene track "FX" holding the given channels, played from frame 0.
class SpawnTrackScene {
public:
    // The channels are written into a motion image in memory, which is loaded and played through
    // an instance, so the spawn code reads them from a real track. Each entry is a channel number
    // and the constant it holds, for example {8, 3.0f}.
    explicit SpawnTrackScene(const std::vector<ConstantChannel>& channels)
    {
        Ga2Writer writer;
        writer.length = 6000;
        writer.roots.push_back(HeldTrack("FX", channels, 6000));
        motion = std::make_unique<LoadedMotion>(writer);
        instance = AnimInstance::Create(motion->motion, nullptr);
        instance->SetFrame(0.0f);
        track = instance->FindTrack("FX");
    }
    // The instance was created from the motion and has to go first. The body of a destructor runs
    // before the members are destroyed, so the motion is still alive here.
    ~SpawnTrackScene() { AnimInstance::Destroy(instance); }

    std::unique_ptr<LoadedMotion> motion;
    AnimInstance* instance = nullptr;
    // Found in the instance and valid only as long as it, so the scene must outlive whatever reads
    // the track.
    AnimTrack* track = nullptr;
};

class EffectSpawnListTest : public EffectDrawFixture {
protected:
    // Effects keep pointers into the record they were spawned from, so a test stores the returned
    // record in a local variable and spawns from that, never from a temporary.
    static EffectRecord RecordOf(const char* code, AnimTrack* track = nullptr)
    {
        EffectRecord record;
        record.SetCode(code);
        record.track = track;
        return record;
    }
    // A wrong count is reported without ending the test, and an empty list gives null. Callers
    // assert on the pointer before they use it.
    Task* Only(const EffectSpawnList& list)
    {
        EXPECT_EQ(list.EntryCount(), 1);
        return list.First() != nullptr ? list.First()->created : nullptr;
    }
    // Ticks until every task killed so far is freed.
    static void Settle()
    {
        RunTick();
        TaskManager::Flush();
    }
};

TEST(EffectSpawnCodes, CodesMapToTheirPlaceInTheTableAndGoreIdsToTheirSites)
{
    struct Case {
        const char* code;
        int32_t id;
    };
    // The id is the code's position in the table. The last two rows fix the matching as exact: a
    // code one character short and one in lower case both give 999999, the answer for no match.
    const Case cases[] = {
        {"SNW00000", 0},   {"KEL01030", 2},   {"DSL09011", 9},        {"SKD01020", 11},       {"JBD15050", 25},
        {"PCT11000", 32},  {"PCT11014", 46},  {"PCT11900", 47},       {"PCT11924", 71},       {"PCT15070", 72},
        {"BLD01020", 73},  {"BLD02062", 95},  {"BLD06043", 140},      {"CEP08020", 146},      {"EAP07039", 156},
        {"MON02000", 159}, {"FIL75000", 166}, {"SNW0000", 999999},    {"snw00000", 999999},
    };
    for (const Case& c : cases) {
        EffectRecord record;
        record.SetCode(c.code);
        EXPECT_EQ(EffectSpawnList::IdOfCode(record.code), c.id) << c.code;
    }
    // The length of 8 is given explicitly, so the comparison does not depend on a terminator after
    // the code.
    EXPECT_EQ(std::string(EffectSpawnList::CodeOfId(166), 8), "FIL75000");
    // 166 is the last id of the table.
    EXPECT_EQ(EffectSpawnList::CodeOfId(167), nullptr);

    struct Site {
        int32_t id;
        const char* model;
        const char* node;
    };
    // Ids 73 to 140 are the ones with a site. Within a model the node number rises with the id:
    // 133 gives BLD089 and 140, seven further, gives BLD096. Between models it does not carry on,
    // as 92 and 95 show, so it cannot be computed from the id alone.
    for (const Site& s : {Site{73, "SKE11", "BLD030"}, Site{92, "BGB11", "BLD039"}, Site{95, "GYN11", "BLD097"},
                          Site{133, "POP12", "BLD089"}, Site{140, "POP12", "BLD096"}}) {
        const char* model = nullptr;
        char node[8] = {};
        ASSERT_TRUE(EffectSpawnBloodSite(s.id, &model, node)) << s.id;
        EXPECT_STREQ(model, s.model) << s.id;
        EXPECT_STREQ(node, s.node) << s.id;
    }
    const char* model = nullptr;
    char node[8] = {};
    // 141 is the first id past the sites.
    EXPECT_FALSE(EffectSpawnBloodSite(141, &model, node));
    // 147 and 158 have a finish model, while an id from the site range gives null rather than some
    // default name.
    EXPECT_STREQ(EffectSpawnFinishModel(147), "EAA1010");
    EXPECT_STREQ(EffectSpawnFinishModel(158), "RKT11");
    EXPECT_EQ(EffectSpawnFinishModel(140), nullptr);
}

TEST_F(EffectSpawnListTest, SnowWithoutATrackTakesItsDefaultField)
{
    EffectSpawnList list;
    EffectRecord record = RecordOf("SNW00000");
    list.Spawn(&record, nullptr, nullptr);
    auto* snow = static_cast<Snow*>(Only(list));
    ASSERT_NE(snow, nullptr);
    // The cast from Task checks nothing at run time, so the class index is compared before the
    // fields are relied on.
    EXPECT_EQ(snow->classIndex, Snow::kClassIndex);
    EXPECT_EQ(snow->origin.x, 0.0f);
    EXPECT_EQ(snow->origin.y, 0.0f);
    EXPECT_EQ(snow->origin.z, 150.0f);
    EXPECT_EQ(snow->halfWidth, 200.0f);
    EXPECT_EQ(snow->halfDepth, 200.0f);
    EXPECT_EQ(snow->height, 800.0f);
    // Integer division drops the half, so the 5 ends up as 2.
    EXPECT_EQ(snow->respawnCount, 5 / 2) << "a count of 5, which the snow halves";
}

TEST_F(EffectSpawnListTest, TheOverlaysModeAndDrawPriorityFollowChannelEight)
{
    // The priority an overlay gets when nothing overrides it is read from a throwaway one, so the
    // test does not repeat the number from the registry.
    Task* probe = EfDemo2D::Create();
    const int32_t registryPriority = probe->drawPriority;
    probe->Kill();
    struct Case {
        float channel8;
        int32_t blend;
        int32_t priority;
    };
    // Only some values of the channel override the priority: 3 gives 9, 4 gives 10, and the two
    // values below 1 give 8. With 1, 2 and 7 the overlay keeps the registry's. The blend preset is
    // chosen separately: 2 and 4 give 0, the others here 3.
    for (const Case c : {Case{2.0f, 0, registryPriority}, Case{3.0f, 3, 9}, Case{4.0f, 0, 10}, Case{0.5f, 3, 8},
                         Case{-1.0f, 3, 8}, Case{7.0f, 3, registryPriority}, Case{1.0f, 3, registryPriority}}) {
        SpawnTrackScene scene({{8, c.channel8}});
        EffectSpawnList list;
        EffectRecord record = RecordOf("PCT01030", scene.track);
        record.translation = {3, 4, 5};
        list.Spawn(&record, nullptr, nullptr);
        auto* overlay = static_cast<EfDemo2D*>(Only(list));
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->blendPreset, c.blend) << c.channel8;
        EXPECT_EQ(overlay->drawPriority, c.priority) << c.channel8;
        // The overlay holds addresses, not copies. Moving the record moves the overlay without
        // another spawn, and the record must stay alive and in place while the overlay can still
        // draw.
        EXPECT_EQ(overlay->translation, &record.translation.x) << "read through the record";
        EXPECT_EQ(overlay->scale, &record.scale.x);
    }
    Settle();
}

TEST_F(EffectSpawnListTest, FilmNoiseTakesItsTintFromTheRecordAndFadesOutWhenItsRecordIsKilled)
{
    EffectSpawnList list;
    EffectRecord noiseRecord = RecordOf("FIL75000");
    // Red, green and blue come from the translation and the fourth byte from the x scale. The
    // fractions make the truncation visible: 200.7 becomes 200, where rounding would give 201.
    noiseRecord.translation = {200.7f, 100.2f, 50.9f};
    noiseRecord.scale = {30.5f, 0, 0};
    EffectRecord fadeRecord = RecordOf("FAB00000");
    list.Spawn(&noiseRecord, nullptr, nullptr);
    list.Spawn(&fadeRecord, nullptr, nullptr);
    ASSERT_EQ(list.EntryCount(), 2);
    auto* noise = static_cast<FilmNoise*>(list.First()->created);
    // A handle can still be asked about a task that has been freed, which a raw pointer cannot. It
    // is taken now because the check comes after the kill.
    const TaskHandle fade(list.First()->next->created);
    EXPECT_EQ(noise->tint[0], 200);
    EXPECT_EQ(noise->tint[1], 100);
    EXPECT_EQ(noise->tint[2], 50);
    EXPECT_EQ(noise->tint[3], 30);

    // Film noise is the exception among killed effects: its entry leaves the list at once, but the
    // task lives on to fade out. From here the list no longer knows it, so the test has to kill it
    // itself at the end.
    list.KillByOwner(&noiseRecord);
    EXPECT_EQ(list.EntryCount(), 1);
    EXPECT_EQ(noise->fadeState, FilmNoise::kFadingOut);
    EXPECT_EQ(noise->killRequest, 0) << "it fades rather than vanishes";
    EXPECT_EQ(noise->state, kTaskPending);

    // Killing everything ends the rest at once, before the owner frees its records.
    list.KillAll();
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_FALSE(fade.IsValid()) << "a pending effect is freed at once";
    noise->Kill();
    Settle();
}

TEST_F(EffectSpawnListTest, AnEffectThatDiedIsDroppedOnTheNextUpdateAndItsRecordIsThenForgotten)
{
    EffectSpawnList list;
    EffectRecord first = RecordOf("FAW00000");
    EffectRecord second = RecordOf("MON02000");
    list.Spawn(&first, nullptr, nullptr);
    list.Spawn(&second, nullptr, nullptr);
    Task* fade = list.First()->created;
    Task* mono = list.First()->next->created;
    // The effect dies on its own, not through the list. After the settling tick the entry's raw
    // pointer refers to a freed task, and the list learns of the death only through its handle.
    fade->Kill();
    Settle();
    EXPECT_EQ(list.EntryCount(), 2) << "kept until the list's update";
    list.Update();
    ASSERT_EQ(list.EntryCount(), 1);
    EXPECT_EQ(list.First()->created, mono);
    // The first record's entry was already pruned, so this must find nothing and leave the other
    // record's effect alone.
    list.KillByOwner(&first);
    EXPECT_EQ(list.EntryCount(), 1) << "nothing left of the first record";
    list.KillByOwner(&second);
    EXPECT_EQ(list.EntryCount(), 0);
    // The effect has been through a tick, so the kill only marks it. It remains readable until the
    // next settling frees it.
    EXPECT_EQ(mono->killRequest, 1) << "the rest are asked to end";
    Settle();
}

TEST_F(EffectSpawnListTest, CodesOutsideTheTablePlayTheRecordsParticlesOrNothingWithoutAList)
{
    EffectSpawnList list;
    EffectRecord record = RecordOf("UNKNOWN1");
    // The last argument is the resource list that particles would come from. Without one, an
    // unknown code leaves no trace in the spawn list.
    list.Spawn(&record, nullptr, nullptr);
    EXPECT_EQ(list.EntryCount(), 0) << "no list, no entry";

    // A list without particle data: an entry without a task, dropped by the next update, and the record
    // and the reason reported once, however often the scene spawns it.
    OsLogCapture log;
    RslWriter bare;
    bare.Item("nothing", Bytes(16, 0));
    AlignedImage bareImage(bare.Build(false));
    // The entry is made even though no task could be. Its handle is invalid from the start, so the
    // next update prunes it in the same way as an effect that has died.
    list.Spawn(&record, nullptr, RslTable::Open(bareImage.data(), bareImage.size));
    ASSERT_EQ(list.EntryCount(), 1);
    EXPECT_EQ(list.First()->id, EffectSpawnList::kUnknownId);
    EXPECT_FALSE(list.First()->handle.IsValid());
    list.Update();
    EXPECT_EQ(list.EntryCount(), 0);
    list.Spawn(&record, nullptr, RslTable::Open(bareImage.data(), bareImage.size));
    list.Update();
    // The whole log is compared, not just searched, so a second line from the repeated spawn would
    // fail the test.
    EXPECT_EQ(log.lines, std::vector<std::string>{"EffectSpawnList: the particle effect of record 'UNKNOWN1' is "
                                                  "not made: its list holds no particle image"});

    // A particle image its decoder refuses: another record, reported with the decoder's reason.
    EffectRecord cut = RecordOf("UNKNOWN2");
    EffectImageWriter cutWriter;
    cutWriter.layers.resize(1);
    Bytes cutBytes = cutWriter.Build();
    // Eight bytes off the end make the image cut short while its beginning stays intact, so the
    // decoder has to check lengths rather than only the start.
    cutBytes.resize(cutBytes.size() - 8);
    RslWriter cutImages, cutTable;
    cutImages.Item("effect", cutBytes);
    cutTable.Table("EFFECT", cutImages);
    AlignedImage cutImage(cutTable.Build(false));
    list.Spawn(&cut, nullptr, RslTable::Open(cutImage.data(), cutImage.size));
    list.Update();
    EXPECT_EQ(log.Count("record 'UNKNOWN2' is not made: its particle image is cut short"), 1u);

    EffectImageWriter writer;
    writer.layers.resize(1);
    RslWriter images, table;
    images.Item("effect", writer.Build());
    table.Table("EFFECT", images);
    AlignedImage image(table.Build(false));
    // This is the same record whose particles failed twice above: a failure already reported must
    // not keep it from spawning once its list holds a good image.
    list.Spawn(&record, nullptr, RslTable::Open(image.data(), image.size));
    auto* particles = static_cast<hPerticle*>(Only(list));
    ASSERT_NE(particles, nullptr);
    // The set was decoded from the image for this one task, so the task owns it; a set handed to
    // the list from outside is not owned.
    EXPECT_TRUE(particles->OwnsSet());
    EXPECT_EQ(particles->translation, &record.translation);
    EXPECT_EQ(particles->rotation, &record.rotation);
    list.KillAll();
    Settle();
}

TEST_F(EffectSpawnListTest, TheParticleSourceCodeWinsOverTheTable)
{
    EffectImageWriter writer;
    writer.layers.resize(2);
    const Bytes block = writer.Build();
    // Declared before the list so that it is destroyed after it: the list and its task only borrow
    // the set.
    ParticleEffectSet set;
    ASSERT_EQ(set.ReadImage(block.data(), block.size()), kEffectFileOk);

    EffectSpawnList list;
    // This code is also id 0 of the table. Without the precedence under test, the spawn would give
    // snow instead of particles.
    EffectRecord record = RecordOf("SNW00000");
    list.SetParticleSource(record.code, &set);
    list.Spawn(&record, nullptr, nullptr);
    ASSERT_EQ(list.EntryCount(), 1);
    EXPECT_EQ(list.First()->id, EffectSpawnList::kParticleSourceId);
    auto* particles = static_cast<hPerticle*>(list.First()->created);
    ASSERT_EQ(particles->classIndex, hPerticle::kClassIndex);
    EXPECT_EQ(particles->Set(), &set);
    EXPECT_FALSE(particles->OwnsSet());
    EXPECT_EQ(set.layers[0].state, kLayerEmitting) << "started by the task";
    list.KillAll();
    // Killing the entry tells the layers to end, and the set can still be read afterwards because
    // the task never owned it.
    EXPECT_EQ(set.layers[1].state, kLayerEnding) << "the list's set is stopped, not destroyed";
    Settle();
}

TEST_F(EffectSpawnListTest, ThePlayersBladeFollowsItsRecordAndABeamBladeWithoutAFadeKeepsTheGreenRows)
{
    // Channel 6 is the fade length, and 0.5 divided by its 3 gives the fade step. Channel 7 is the
    // size and channel 9 the switch, here off.
    SpawnTrackScene scene({{6, 3}, {7, 2.5f}, {9, 0}});
    EffectSpawnList list;
    EffectRecord bladeRecord = RecordOf("KEL01000", scene.track);
    list.Spawn(&bladeRecord, nullptr, nullptr);
    auto* sword = static_cast<DemoKelSword*>(Only(list));
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->blade->values.fadeStep, 0.5f / 3.0f) << "channel 6 is its fade";
    EXPECT_EQ(sword->on, 1);
    // Spawning leaves the blade on although channel 9 already holds 0. Channels 7 and 9 are
    // checked after the list's update, which carries the record's values over to the blade.
    list.Update();
    EXPECT_EQ(sword->on, 0) << "channel 9 switches it";
    EXPECT_EQ(sword->blade->sizeScale, 2.5f) << "channel 7 sizes it";
    // The first blade's entry has to leave before the next spawn, since the helper expects the
    // list to hold exactly one.
    list.KillAll();

    EffectRecord beamRecord = RecordOf("KEL01030");
    // With no track on the record there is no channel to read, so the step must come from the
    // blade's own row: 0.5 as it stands, not divided by a channel value.
    list.Spawn(&beamRecord, nullptr, nullptr);
    auto* blades = static_cast<DBeamSowrd*>(Only(list));
    ASSERT_NE(blades, nullptr);
    ASSERT_NE(blades->blades[0], nullptr);
    EXPECT_EQ(blades->blades[1], nullptr);
    EXPECT_EQ(blades->blades[0]->colour, 0x5A5AFFFFu);
    EXPECT_EQ(blades->blades[0]->values.fadeStep, 0.5f) << "no channel 6: the green row's fade, not a missing read";
    list.KillAll();
    Settle();
}

TEST_F(EffectSpawnListTest, TheFirstBossDefeatEndsTheSpawnsOfEveryEffectObjectBeforeItShows)
{
    DemoEffect other(nullptr, nullptr);
    other.emitters = new DemoEmitter[2];
    other.emitterCount = 2;
    other.emitters[0].SetCode("FAW00000");
    other.emitters[1].SetCode("FAB00000");
    other.spawnList->Spawn(&other.emitters[0], nullptr, nullptr);
    // Spawning through the list does not set the mark, so the test sets it by hand, and only on
    // the first record. The mark is what the sweep goes by.
    other.emitters[0].spawned = 1;
    other.spawnList->Spawn(&other.emitters[1], nullptr, nullptr);
    // Both tasks are noted before the sweep, which removes the first entry and so changes what the
    // list's head is.
    Task* shown = other.spawnList->First()->created;
    Task* unmarked = other.spawnList->First()->next->created;

    DemoEffect caller(nullptr, nullptr);
    caller.emitters = new DemoEmitter[2];
    caller.emitterCount = 2;
    caller.emitters[0].SetCode("MON02000");
    caller.emitters[1].SetCode("SKD01020");
    caller.spawnList->Spawn(&caller.emitters[0], nullptr, nullptr);
    caller.emitters[0].spawned = 1;
    // This one spawn sets off the sweep. It goes through every effect object, the caller included,
    // and for each record marked as spawned it kills the effect and clears the mark. The new
    // effect's own record is unmarked.
    caller.spawnList->Spawn(&caller.emitters[1], nullptr, nullptr);

    EXPECT_EQ(other.emitters[0].spawned, 0);
    EXPECT_EQ(shown->killRequest, 1);
    EXPECT_EQ(unmarked->killRequest, 0) << "a record not marked spawned keeps its effect";
    EXPECT_EQ(other.spawnList->EntryCount(), 1);
    EXPECT_EQ(caller.emitters[0].spawned, 0) << "the caller's own records too";
    // The caller's earlier effect is gone from the list, and the defeat effect is the only entry
    // left, under id 11.
    ASSERT_EQ(caller.spawnList->EntryCount(), 1);
    EXPECT_EQ(caller.spawnList->First()->id, 11);
    EXPECT_EQ(static_cast<BossDead*>(caller.spawnList->First()->created)->kind, 1);
}

} // namespace
