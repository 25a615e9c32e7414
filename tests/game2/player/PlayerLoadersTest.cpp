// The player's loaders over files in memory: the default equipment and the set motions that follow the
// blade, the lists and part files the readers refuse, and files that are not there yet; and the body the
// loader builds, whose stance layers leave with the motion they were laid under.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlayerFixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/player/PlayerPartFiles.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/CallTrace.h"
#include "support/Gct0Writer.h"
#include "support/engine/OsLogCapture.h"
#include "support/game2/FakeEffectMaker.h"

namespace {

// The default costume: part letters with their texture and model files (the "H" part keeps the body's
// model and has no file of its own).
const char* const kPartLetters[] = {"G", "J", "S", "P", "B", "T", "H"};

Bytes SetList(int motions, size_t padding = 0)
{
    RslWriter table;
    table.stringTable = false;
    for (int i = 0; i < motions; ++i)
        table.Item("KELA1" + std::to_string(1000 + i) + ".ga2", PlayerFixture::SmallMotion());
    RslWriter list;
    list.Table("MOTION", table);
    if (padding != 0)
        list.Item("PAD", Bytes(padding, 0));
    return list.Build(false);
}

// A set list whose motions key the body's x: entry i holds it still at 5 + 2i, but the move with a target
// (entry 15, set motion 142) walks it from 0 to 60 over its 60 frames.
Bytes KeyedSetList()
{
    RslWriter table;
    table.stringTable = false;
    for (int i = 0; i < 16; ++i) {
        const double still = 5.0 + 2 * i;
        const std::vector<double> keys = i == 15 ? std::vector<double>{0, 6000, 60, 0}
                                                 : std::vector<double>{still, 6000, still, 0};
        Ga2Writer motion;
        motion.length = 6000;
        motion.roots = {KeyedTrack("BODY", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, keys)}}}, 6000)};
        table.Item("KELA1" + std::to_string(1000 + i) + ".ga2", motion.Build(false));
    }
    RslWriter list;
    list.Table("MOTION", table);
    return list.Build(false);
}

class PlayerLoaders : public PlayerFixture {
protected:
    PlayerLoaders() { MountFiles(); }

    // The hero's body, blade 1, blade 1's set list and the default parts, less the files of one letter.
    void AddDefaultFiles(const std::string& without = "")
    {
        AddFile("CHR/KEL001.rsl", BodyList());
        AddFile("CHR/OBJ1100.GM2", BladeModel());
        AddFile("CHR/KEL0011.rsl", SetList(3));
        for (const char* letter : kPartLetters)
            if (letter != without)
                AddPartFiles(letter);
    }
    void AddPartFiles(const std::string& letter)
    {
        AddFile("CHR/KEL" + letter + "0000.BIN", Gct0Writer().Build());
        Gm2Writer part;
        part.roots = {Gm2Node(("PART_" + letter).c_str())};
        AddFile("CHR/KEL" + letter + "00.GM2", part.Build(false));
    }
};

TEST_F(PlayerLoaders, TheDefaultEquipmentLoadsOverTheFirstFramesAndTheSetMotionsFollowTheBlade)
{
    AddDefaultFiles();
    LoadBody();
    ASSERT_EQ(hero.loadState, Actor::kLoaded);
    EXPECT_FALSE(hero.IsEquipmentReady()) << "a new player loads its default equipment";
    EXPECT_EQ(hero.setMotionState, 5);

    EXPECT_FALSE(Pump(60)) << "everything loaded within a few frames";
    EXPECT_TRUE(hero.IsEquipmentReady());
    ASSERT_NE(hero.equipSlots[0].model, nullptr);
    EXPECT_STREQ(hero.equipSlots[0].name, "OBJ110");
    EXPECT_EQ(hero.equipSlots[8].model, nullptr) << "no left blade outside motion set 3";
    for (int slot : {1, 2, 3, 4, 5, 6})
        EXPECT_NE(hero.equipSlots[slot].model, nullptr) << slot;
    EXPECT_STREQ(hero.equipSlots[2].name, "KELJ00");
    EXPECT_STREQ(hero.equipSlots[6].name, "KELT00") << "the body under the default jacket";
    EXPECT_EQ(hero.equipSlots[7].model, nullptr) << "the head part only changes the body's texture";
    ASSERT_NE(hero.partLoads[7].texture, nullptr);

    // Blade 1's set: its list's three entries are set motions 248 to 250.
    EXPECT_EQ(hero.setMotionState, 4);
    EXPECT_EQ(hero.setMotionCount, 3);
    EXPECT_NE(hero.GetSetMotion(hero.GetSetMotionNumber(129)), nullptr);
    EXPECT_EQ(hero.GetSetMotion(hero.GetSetMotionNumber(130)), nullptr);
    const std::vector<std::string> opened = archive->Opened();
    EXPECT_NE(std::find(opened.begin(), opened.end(), "CHR/KEL0011.rsl"), opened.end());
    EXPECT_TRUE(hero.PlayMotion(hero.GetSetMotionNumber(128), true, 0, false, 0.2f));
}

TEST_F(PlayerLoaders, TheBodyLetsTheStanceLayersFadeOutUnderTheMoveThatReplacesThem)
{
    AddDefaultFiles();
    AddFile("CHR/KEL0011.rsl", KeyedSetList());
    LoadBody();
    ASSERT_FALSE(Pump(60));
    ASSERT_EQ(hero.setMotionCount, 16);
    Model& body = *hero.model;
    ModelNode* node = body.FindNodeByName("body");
    ASSERT_NE(node, nullptr);
    const auto step = [&body] {
        body.UpdateMotion(-1.0f, nullptr);
        body.UpdateMatrices(nullptr, true);
    };

    // The stance's three layers, mixed by the stick as when it stands centred: all weight on slot 1.
    ASSERT_TRUE(hero.PlayMotionRange(hero.GetSetMotionNumber(127), 3, true, false));
    body.SetLayerWeight(0, 0.0f);
    body.SetLayerWeight(1, 1.0f);
    body.SetLayerWeight(2, 0.0f);
    step();
    EXPECT_FLOAT_EQ(node->local.m[0][3], 7.0f) << "the pose is slot 1's";

    // The move replaces slot 0 only; once its fade is done the layers are gone and the move alone poses the
    // body, frame after frame.
    ASSERT_TRUE(hero.PlayMotion(hero.GetSetMotionNumber(142), true, 0, false, 0.2f));
    for (int i = 0; i < 6; ++i)
        step();
    EXPECT_FALSE(body.IsMotionBlending());
    for (int32_t slot : {1, 2})
        EXPECT_TRUE(body.slots[slot].active[0] == 0 && body.slots[slot].active[1] == 0) << slot;
    const float at = node->local.m[0][3];
    EXPECT_NEAR(at, body.GetMotionFrame(0) / 100.0f, 1e-3f);
    step();
    EXPECT_NEAR(node->local.m[0][3], at + 1.0f, 1e-3f);
}

TEST_F(PlayerLoaders, ALoadedSetGivesTheBladeItsBeamTrailAndAuraWithTheListsImage)
{
    CallTrace trace;
    FakeEffectMaker effects(trace);
    AddDefaultFiles();
    RslWriter table;
    table.stringTable = false;
    table.Item("KELA11000.ga2", SmallMotion());
    RslWriter list;
    list.Table("MOTION", table);
    list.Item("TEXTURE", Gct0Writer().Build());
    AddFile("CHR/KEL0011.rsl", list.Build(false));
    LoadBody();
    EXPECT_FALSE(Pump(60));
    EXPECT_NE(hero.bladeTrails[0], nullptr);
    EXPECT_NE(hero.bladeTracks[0], nullptr);
    EXPECT_NE(hero.bladeAuras[0], nullptr);
    EXPECT_EQ(hero.bladeTrails[1], nullptr) << "blade 1 has no left blade";
    EXPECT_EQ(trace.Count("trail-texture 1"), 1);
    ASSERT_NE(hero.trailTexture.image, nullptr);
    const uint8_t* image = reinterpret_cast<const uint8_t*>(hero.trailTexture.image);
    EXPECT_TRUE(image >= hero.setMotionFile && image < hero.setMotionFile + hero.setMotionLength)
        << "the image is the set list's own";

    // Unloading lets the effects go with the blade.
    hero.Unload();
    EXPECT_EQ(hero.bladeTrails[0], nullptr);
    EXPECT_EQ(hero.bladeTracks[0], nullptr);
    EXPECT_EQ(hero.bladeAuras[0], nullptr);
    EXPECT_EQ(hero.trailTexture.image, nullptr);
}

TEST_F(PlayerLoaders, ASetListTheReaderRefusesLeavesTheSetEmptyWithoutReadingPastTheBuffer)
{
    AddDefaultFiles();
    LoadBody();
    ASSERT_FALSE(Pump(60));
    struct Case {
        const char* what;
        Bytes list;
        int16_t count;
    };
    // The long list comes last: the buffer must still hold the list read before it.
    const Case cases[] = {
        {"more motions than the set holds", SetList(161), 0},
        {"as many as the set holds", SetList(160), 160},
        {"a list longer than the set's buffer", SetList(2, Player::kSetMotionFileSize), 0},
    };
    int32_t blade = 1;
    for (const Case& c : cases) {
        AddFile("CHR/KEL001" + std::to_string(blade == 1 ? 2 : 1) + ".rsl", c.list);
        AddFile(blade == 1 ? "CHR/OBJ1105.GM2" : "CHR/OBJ1100.GM2", BladeModel());
        // Switching blades reloads the blade and then the other set's list.
        blade = blade == 1 ? 2 : 1;
        ASSERT_TRUE(hero.SetEquipItem(blade, true, true)) << c.what;
        EXPECT_FALSE(Pump(80)) << c.what << ": the loader does not wait on a list it refused";
        EXPECT_EQ(hero.setMotionState, 4) << c.what;
        EXPECT_EQ(hero.setMotionCount, c.count) << c.what;
        EXPECT_TRUE(hero.IsEquipmentReady()) << c.what;
        EXPECT_EQ(hero.PlayMotion(hero.GetSetMotionNumber(127), true, 0, true, 1.0f), c.count != 0) << c.what;
    }
    RslTable* kept = RslTable::Open(hero.setMotionFile, Player::kSetMotionFileSize);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->FindTable("MOTION"), nullptr);
    EXPECT_EQ(kept->FindTable("MOTION")->entryCount, 160u) << "the long list was never read";
}

TEST_F(PlayerLoaders, APartFileLongerThanItsBufferIsNotReadAndItsSlotKeepsWhatItShows)
{
    AddDefaultFiles();
    Gct0Writer big;
    big.dataBytes = Player::PartBufferSize(2, 1);
    AddFile("CHR/KELJ0000.BIN", big.Build());
    LoadBody();
    EXPECT_FALSE(Pump(60));
    EXPECT_EQ(hero.equipSlots[2].state, 10) << "the slot gave that load up";
    EXPECT_EQ(hero.partLoads[2].texture, nullptr);
    EXPECT_EQ(hero.equipSlots[2].model, nullptr);
    EXPECT_NE(hero.equipSlots[3].model, nullptr) << "the other parts load";
    EXPECT_TRUE(hero.IsEquipmentReady());
    EXPECT_TRUE(PlayerPartFile::Fits(Player::PartBufferSize(2, 1), Player::PartBufferSize(2, 1)));
}

TEST_F(PlayerLoaders, AFileThatIsNotThereYetHoldsItsSlotUntilItCanBeRead)
{
    AddDefaultFiles("S");
    LoadBody();
    EXPECT_TRUE(Pump(40)) << "still loading";
    EXPECT_EQ(hero.equipSlots[3].state, 6) << "waiting to open the texture";
    EXPECT_FALSE(hero.IsEquipmentReady());
    AddPartFiles("S");
    EXPECT_FALSE(Pump(40));
    EXPECT_TRUE(hero.IsEquipmentReady());
    EXPECT_NE(hero.equipSlots[3].model, nullptr);
}

// A file whose read fails gives zeros, never a list or a part: each loader waits for it as for a file that is
// not there yet, trying it again, and the log names it once.
struct FailedRead {
    const char* what;
    const char* path;
    // Whether the loader still waits for the file, and whether the player has what the file gives.
    bool (*waiting)(const Player&);
    bool (*loaded)(const Player&);
};

void PrintTo(const FailedRead& c, std::ostream* out) { *out << c.path; }

class PlayerLoaderFailedReads : public PlayerLoaders, public testing::WithParamInterface<FailedRead> {};

TEST_P(PlayerLoaderFailedReads, AreWaitedForAsAMissingFileNamedOnceAndLoadedOnceTheFileReads)
{
    const FailedRead& c = GetParam();
    AddDefaultFiles();
    archive->FailReads(c.path);
    OsLogCapture log;
    LoadBody();
    if (hero.loadState == Actor::kLoaded)
        Pump(40);
    EXPECT_TRUE(c.waiting(hero));
    EXPECT_FALSE(c.loaded(hero)) << "nothing was made of the zeros";
    EXPECT_FALSE(hero.IsEquipmentReady());
    EXPECT_EQ(log.Count(std::string("\"") + c.path + "\" is in the data archives but could not be read"), 1u)
        << testing::PrintToString(log.lines);
    const std::vector<std::string> opened = archive->Opened();
    EXPECT_GE(std::count(opened.begin(), opened.end(), c.path), 2) << "tried again";

    archive->MendReads(c.path);
    LoadBody();
    ASSERT_EQ(hero.loadState, Actor::kLoaded);
    EXPECT_FALSE(Pump(60));
    EXPECT_TRUE(c.loaded(hero));
    EXPECT_TRUE(hero.IsEquipmentReady());
    EXPECT_EQ(hero.setMotionCount, 3);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerFiles, PlayerLoaderFailedReads,
    testing::Values(
        FailedRead{"BodyList", "CHR/KEL001.rsl", [](const Player& p) { return p.loadState != Actor::kLoaded; },
                   [](const Player& p) { return p.model != nullptr; }},
        FailedRead{"SetList", "CHR/KEL0011.rsl",
                   [](const Player& p) { return p.setMotionState >= 1 && p.setMotionState <= 2; },
                   [](const Player& p) { return p.setMotionCount == 3; }},
        FailedRead{"PartTexture", "CHR/KELS0000.BIN",
                   [](const Player& p) { return p.equipSlots[3].state >= 6 && p.equipSlots[3].state <= 8; },
                   [](const Player& p) { return p.partLoads[3].texture != nullptr; }},
        FailedRead{"PartModel", "CHR/KELS00.GM2",
                   [](const Player& p) { return p.equipSlots[3].state >= 1 && p.equipSlots[3].state <= 3; },
                   [](const Player& p) { return p.equipSlots[3].model != nullptr; }}),
    [](const testing::TestParamInfo<FailedRead>& info) { return std::string(info.param.what); });

} // namespace
