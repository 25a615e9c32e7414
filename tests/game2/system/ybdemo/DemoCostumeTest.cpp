/*
 * Takes a demo costume from file names through loading and assembly to drawing and shutdown,
 * against a fake scene that records calls in a trace. The names come from the player's blade, the
 * costume numbers and the KEL node of the part's motion. Each Update moves the costume's state
 * along: files are opened, pieces are built, and state 4 means ready. From there the tests drive
 * the weapon rack and the mirrored draw. A file that stays refused or a part without a KEL node
 * leads to the ending states instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoCostume.h"
#include "support/game2/FakeDemoScene.h"
#include "support/game2/LoadedMotion.h"

namespace {

Ga2Writer PartWith(const char* node)
{
    Ga2Writer writer;
    // The camera root comes first, so the search for the KEL node has to look past the first root.
    writer.roots = {Ga2Writer::Track{"CAMERA1_", false, {}, {}}, Ga2Writer::Track{node, false, {}, {}}};
    return writer;
}

class DemoCostumeTest : public testing::Test {
protected:
    std::unique_ptr<DemoCostume> Make(Motion* motion, int32_t firstCostume = 4)
    {
        // Entry 0 is the blade number used when there is no player; the other six are left at 0.
        const int32_t costume[7] = {firstCostume, 0, 0, 0, 0, 0, 0};
        return std::make_unique<DemoCostume>(motion, costume, scene);
    }
    // Runs the costume through loading and assembly to state 4.
    void Assemble(DemoCostume& costume)
    {
        // The loop is bounded so that a costume that gets stuck fails the assertion below rather
        // than hanging the test. That assertion returns from this helper alone, and the calling
        // test carries on.
        for (int i = 0; i < 4 && costume.state < 4; ++i)
            costume.Update();
        ASSERT_EQ(costume.state, 4);
    }
    std::vector<std::string> EmptyRack(DemoCostume& costume)
    {
        std::vector<std::string> empty;
        // Only nodes that were explicitly switched off are listed. A node nobody touched is not in
        // nodesShown and does not count as empty.
        for (const auto& [node, shown] : body(costume).nodesShown)
            if (!shown)
                empty.push_back(node);
        return empty;
    }
    FakeDemoModelInstance& body(DemoCostume& costume)
    {
        // The cast relies on the fake scene having made the piece, so this may be called only once
        // the body has been built.
        return *static_cast<FakeDemoModelInstance*>(costume.Piece(kCostumeBody));
    }

    CallTrace trace;
    // The scene keeps using the trace, so the trace has to be declared before it.
    FakeDemoScene scene{trace};
    LoadedMotion part{PartWith("KEL13")};
};

TEST(DemoCostumeNames, WithoutAPlayerCostumeZeroAndTheContextsBladeAreUsed)
{
    // The leading 7 ends up in the blade's name as OBJ1107, and each following 1 shows up as the
    // 10 in names such as KELG10.
    const int32_t costume[7] = {7, 1, 1, 1, 1, 1, 1};
    const DemoCostumeNames names = BuildCostumeNames(nullptr, costume, "KEL11");
    EXPECT_EQ(names.bladeNumber, 7);
    const std::vector<std::string> models(std::begin(names.model), std::end(names.model));
    const std::vector<std::string> textures(std::begin(names.texture), std::end(names.texture));
    EXPECT_EQ(models, (std::vector<std::string>{"DEMO/OBJ1107.GM2", "DEMO/KELG10.GM2", "DEMO/KELJ10.GM2",
                                                "DEMO/KELS10.GM2", "DEMO/KELP10.GM2", "DEMO/KELB10.GM2",
                                                "DEMO/KELT10.GM2", "DEMO/KELF10.GM2"}));
    EXPECT_EQ(textures, (std::vector<std::string>{"", "CHR/KELG0000.BIN", "CHR/KELJ0000.BIN", "CHR/KELS0000.BIN",
                                                  "CHR/KELP0000.BIN", "CHR/KELB0000.BIN", "CHR/KELT0000.BIN",
                                                  "CHR/KELH0000.BIN"}));
}

TEST(DemoCostumeNames, ThePlayersBladeAndCostumeWithTheBodyOfTheKelNode)
{
    struct Case {
        int32_t bladeKind;
        const char* kelNode;
        const char* blade;
        const char* body;
        const char* piece4;
        const char* piece6;
    } const cases[] = {
        {1, nullptr, "DEMO/OBJ1100.GM2", "DEMO/KELF10.GM2", "DEMO/PART41.GM2", "DEMO/PART61.GM2"},
        {2, "KEL11", "DEMO/OBJ1105.GM2", "DEMO/KELF11.GM2", "DEMO/KELP11.GM2", "DEMO/KELT10.GM2"},
        {3, "KEL13", "DEMO/OBJ1108.GM2", "DEMO/KELF13.GM2", "DEMO/PART41.GM2", "DEMO/PART61.GM2"},
        {0, "KEL14", "DEMO/OBJ1103.GM2", "DEMO/KELF14.GM2", "DEMO/PART41.GM2", "DEMO/PART61.GM2"},
        {9, "KEL12", "DEMO/OBJ1103.GM2", "DEMO/KELF10.GM2", "DEMO/PART41.GM2", "DEMO/PART61.GM2"},
    };
    // With a player present this 7 must be ignored. Blade kind 9 gives OBJ1103, not OBJ1107, so a
    // kind outside 1 to 3 falls back to the same blade as kind 0. In the same way KEL12 falls back
    // to body KELF10, as if there were no node. KEL11 is the one node here that also replaces
    // pieces 4 and 6.
    const int32_t costume[7] = {7, 0, 0, 0, 0, 0, 0};
    for (const Case& c : cases) {
        FakeDemoCostumePlayer player;
        player.bladeKind = c.bladeKind;
        const DemoCostumeNames names = BuildCostumeNames(&player, costume, c.kelNode);
        EXPECT_EQ(names.model[kCostumeBlade], c.blade) << c.bladeKind;
        EXPECT_EQ(names.model[kCostumeBody], c.body) << (c.kelNode ? c.kelNode : "none");
        EXPECT_EQ(names.model[4], c.piece4);
        EXPECT_EQ(names.model[6], c.piece6);
        EXPECT_EQ(names.texture[7], "CHR/PART7.BIN");
    }
}

TEST_F(DemoCostumeTest, ThePiecesAreLoadedAssembledAndTheBladeInHandLeavesItsRackSlotEmpty)
{
    scene.withPlayer = true;
    scene.player.bladeKind = 2;
    scene.player.owned = {0, 1, 2, 3};
    auto costume = Make(part.motion);
    costume->Update();
    // Reads are held after the first Update and before the second, which opens the files. The
    // costume then enters kBuilding with its reads still pending and has to wait there.
    scene.holdReads = true;
    costume->Update();
    EXPECT_EQ(costume->state, DemoCostume::kBuilding);
    EXPECT_EQ(scene.opened.size(), 15u) << "eight models and seven textures";
    EXPECT_EQ(scene.opened[0], "DEMO/OBJ1105.GM2");
    EXPECT_EQ(scene.opened[7], "DEMO/KELF13.GM2") << "the body of the part's KEL13 node";
    costume->Update();
    EXPECT_EQ(scene.captureRequests, 1) << "a pending read keeps the capture request up";
    scene.holdReads = false;
    costume->Update();
    costume->Update();
    EXPECT_EQ(costume->state, 4);
    EXPECT_EQ(scene.bladeVariant, 5);
    FakeDemoModelInstance& b = body(*costume);
    EXPECT_EQ(b.modelType, "KELF13");
    // Blade kind 2 picks OBJ1105 and variant 5, and the slot of that blade is cylindaE. All four
    // items are owned, so every other slot stays filled.
    EXPECT_EQ(EmptyRack(*costume), std::vector<std::string>{"cylindaE"});
    EXPECT_EQ(trace.Count("i7 attach WPN_R i0"), 1);
    // Pieces 1 to 6 follow the body, which is piece 7; the body must not be made a follower of
    // itself.
    EXPECT_EQ(trace.Count("i7 follower i1") + trace.Count("i7 follower i6"), 2);
    EXPECT_EQ(trace.Count("i7 follower i7"), 0);
    EXPECT_EQ(trace.Count("i1 texture PIXA1000"), 1);
    EXPECT_EQ(trace.Count("i7 texture PIX0000"), 1);
    EXPECT_EQ(trace.Count("i7 culling 1"), 1);
}

// Item 0 fills cylindaD, item 1 cylindaC, item 2 cylindaE, and item 3 both cylindaA and cylindaB.
// Type 1 puts the blade in hand and empties its slot, type 2 returns it to the rack, and types 0
// and 3 empty the whole rack, 3 with the blade in hand. The current blade counts even when it is
// not owned: in the fourth case kind 3 fills cylindaA and cylindaB although only item 1 is owned.
TEST_F(DemoCostumeTest, TheWeaponRackFollowsTheTypeTheBladeInHandAndTheOwnedBlades)
{
    struct Case {
        int32_t type;
        int32_t bladeKind;
        std::set<int32_t> owned;
        bool withPlayer;
        bool bladeInHand;
        std::vector<std::string> empty;
    } const cases[] = {
        // Only items 0 and 1 with blade 1 in hand: the rack shows cylindaD alone.
        {1, 1, {0, 1}, true, true, {"cylindaA", "cylindaB", "cylindaC", "cylindaE"}},
        {2, 1, {0, 1}, true, false, {"cylindaA", "cylindaB", "cylindaE"}},
        {3, 3, {0, 1, 2, 3}, true, true, {"cylindaA", "cylindaB", "cylindaC", "cylindaD", "cylindaE"}},
        {2, 3, {1}, true, false, {"cylindaD", "cylindaE"}},
        {0, 1, {0, 1, 2, 3}, true, false, {"cylindaA", "cylindaB", "cylindaC", "cylindaD", "cylindaE"}},
        {1, 0, {}, false, true, {"cylindaD"}}, // no player: only the blade in hand (costume 3)
    };
    for (const Case& c : cases) {
        trace.calls.clear();
        scene.made.clear();
        scene.withPlayer = c.withPlayer;
        scene.player.bladeKind = c.bladeKind;
        scene.player.owned = c.owned;
        auto costume = Make(part.motion, 3);
        Assemble(*costume);
        FakeDemoModelInstance& b = body(*costume);
        // Assembly has already set the rack once. Both records are cleared so that the checks see
        // what this one UpdateWeaponRack call did, with the attach as its first traced call.
        b.nodesShown.clear();
        trace.calls.clear();
        costume->UpdateWeaponRack(c.type);
        EXPECT_EQ(EmptyRack(*costume), c.empty) << "type " << c.type << " blade kind " << c.bladeKind;
        EXPECT_EQ(trace.calls.front(), c.bladeInHand ? "i7 attach WPN_R i0" : "i7 attach WPN_R none") << c.type;
    }
}

TEST_F(DemoCostumeTest, AFileThatWillNotOpenIsRetriedForABoundedTimeThenTheSceneIsGivenUp)
{
    scene.refused = {"DEMO/KELB10.GM2"};
    auto costume = Make(part.motion);
    costume->Update();
    // The first Update does not try the file, so this loop makes one failed attempt fewer than the
    // limit. The costume is still loading and has reported nothing.
    for (int i = 0; i < DemoCostume::kOpenRetryLimit - 1; ++i)
        costume->Update();
    EXPECT_EQ(costume->state, DemoCostume::kLoading);
    EXPECT_EQ(trace.calls, std::vector<std::string>{});

    // Once the file turns up in time, loading goes on.
    auto patient = Make(part.motion);
    patient->Update();
    patient->Update();
    scene.refused.clear();
    patient->Update();
    EXPECT_EQ(patient->state, DemoCostume::kBuilding);
    // A successful open sets the failure count back to 0.
    EXPECT_EQ(patient->openFailures, 0);

    scene.refused = {"DEMO/KELB10.GM2"};
    // This is the failed attempt that reaches the limit, and with it the scene is told which file
    // was missing.
    costume->Update();
    EXPECT_EQ(costume->state, DemoCostume::kEnding);
    EXPECT_EQ(trace.calls,
              std::vector<std::string>{"give-up costume piece file DEMO/KELB10.GM2 cannot be opened"});
    // Ending takes several Updates; six are enough to reach kDone.
    for (int i = 0; i < 6; ++i)
        costume->Update();
    EXPECT_EQ(costume->state, DemoCostume::kDone);
}

TEST_F(DemoCostumeTest, APartWithoutAKelNodeEndsTheCostumeOnceItIsBuilt)
{
    LoadedMotion noKel{PartWith("CHR001")};
    auto costume = Make(noKel.motion);
    for (int i = 0; i < 3; ++i)
        costume->Update();
    EXPECT_EQ(costume->state, DemoCostume::kEnding);
    // The missing node is acted on after all eight pieces exist, so the ending has to release them
    // again.
    EXPECT_EQ(scene.made.size(), 8u);
    for (int i = 0; i < 6; ++i)
        costume->Update();
    EXPECT_EQ(costume->state, DemoCostume::kDone);
    // The end effect is started once, although Update keeps being called while the costume winds
    // down.
    EXPECT_EQ(trace.Count("end-effect"), 1);
    EXPECT_EQ(trace.Count("i7 release"), 1);
}

TEST_F(DemoCostumeTest, AMirroredBodyFlushesTheDeferredListsAndDrawsAFlippedCopy)
{
    auto costume = Make(part.motion);
    Assemble(*costume);
    costume->mirrored = 1;
    trace.calls.clear();
    costume->DrawMain();
    // The flush has to sit between the two draws, so that whatever the first one deferred goes out
    // before the flipped copy. The flip is a scale of -1 on y, and it must be back at 1 afterwards
    // or the next normal draw would be upside down.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"i7 draw scale 1 1 1", "flush-lists", "i7 draw scale 1 -1 1"}));
    EXPECT_EQ(body(*costume).scale[1], 1.0f);
}

} // namespace
