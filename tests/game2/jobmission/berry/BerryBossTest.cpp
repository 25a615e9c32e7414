// The two bosses: the first one's entry, its phase lengths, its hands and their scoring, the boss end, and
// the second boss that follows the first on SPECIAL.
#include <vector>

#include "BerryFixture.h"
#include "game2/jobmission/berry/BerryBossOne.h"
#include "game2/jobmission/berry/BerryBossTwo.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

// Hands at their muzzles, at the body's sides and below it.
std::vector<FakeBerryModel::Node> BossOneNodes()
{
    // Positions are relative to the body. Each hand shares its place with a muzzle: HandL1 with
    // ShotB, HandR1 with ShotC, HandL2 with ShotD, HandR2 with ShotE. ShotA has the middle to
    // itself.
    return {{"HandL1", {-15.0f, 0.0f, 5.0f}}, {"HandR1", {15.0f, 0.0f, 5.0f}}, {"HandL2", {-20.0f, 0.0f, 15.0f}},
            {"HandR2", {20.0f, 0.0f, 15.0f}}, {"ShotA", {0.0f, 0.0f, 10.0f}},  {"ShotB", {-15.0f, 0.0f, 5.0f}},
            {"ShotC", {15.0f, 0.0f, 5.0f}},   {"ShotD", {-20.0f, 0.0f, 15.0f}}, {"ShotE", {20.0f, 0.0f, 15.0f}}};
}

} // namespace

class BerryBoss : public BerryPlay {
protected:
    // The z chosen decides how much of the entry is left: from -90 the boss has to fly in, while
    // at -35 it is past the -40 mark and one frame puts it in kAimed. The nodes are set before the
    // spawn because the boss's model is made there.
    BerryBossOne& BossOne(int32_t difficulty, float z)
    {
        models.nodesByModel[7] = BossOneNodes();
        world.viewHalfWidth = 100.0f; // shots leave the view as they would on screen
        world.viewHalfDepth = 100.0f;
        BerryStage& s = Watch(difficulty);
        auto* boss = static_cast<BerryBossOne*>(s.SpawnKind(BerryEnemy::kBossOne, 0.0f, z, 0));
        ship.position = {0.0f, 0.0f, 90.0f};
        return *boss;
    }
};

TEST_F(BerryBoss, EnteringTheFirstBossSwallowsShotsWithoutDamageOrFlashThenLosesItsInvulnerability)
{
    BerryBossOne& boss = BossOne(BerryStage::kNormal, -90.0f);
    EXPECT_EQ(models.made.back().motionTable, BerryModels::kBossOneMotions);
    ASSERT_FALSE(models.made.back().model->played.empty());
    EXPECT_EQ(models.made.back().model->played[0].motion, 0);
    EXPECT_TRUE(models.made.back().model->played[0].loop);
    // This shot meets the body while the boss is still invulnerable: it is used up, yet the 5000
    // hit points, the flash and the sound stay untouched. After the entry, the same kind of shot
    // takes 5.
    ShipShotAt(0.0f, -89.0f);
    Frame();
    EXPECT_EQ(ShipShots(), 0); // swallowed, and deleted at the end of the frame
    EXPECT_EQ(boss.hitPoints, 5000);
    EXPECT_EQ(boss.hitFlash, 0);
    EXPECT_EQ(Played(BerryEnemy::kSoundHit), 0);
    for (int i = 0; i < 600 && boss.bossPhase == BerryBossOne::kEnter; ++i)
        Frame();
    EXPECT_EQ(boss.bossPhase, BerryBossOne::kAimed);
    EXPECT_GT(boss.position.z, -40.0f);
    EXPECT_EQ(boss.flags & BerryActor::kInvulnerable, 0);
    ShipShotAt(0.0f, boss.position.z);
    Frame();
    EXPECT_EQ(boss.hitPoints, 4995);
    EXPECT_EQ(Played(BerryEnemy::kSoundHit), 1);
}

TEST_F(BerryBoss, TheFirstBossPhasesLast602And360And32FramesAndRepeat)
{
    // Depth -41 lies just short of the -40 mark, so runs[0] is a short entry and runs[1] the first
    // full aimed phase. From -35 the first phase recorded would be kAimed and the indexes would
    // shift by one.
    BerryBossOne& boss = BossOne(BerryStage::kEasy, -41.0f);
    std::vector<std::pair<int32_t, int>> runs;
    // One cycle is 602 + 360 + 32 = 994 frames, so 1700 frames, entry included, reach well into
    // the second.
    for (int i = 0; i < 1700; ++i) {
        Frame();
        if (runs.empty() || runs.back().first != boss.bossPhase)
            runs.push_back({boss.bossPhase, 0});
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 5u);
    EXPECT_EQ(runs[1], (std::pair<int32_t, int>{BerryBossOne::kAimed, 602}));
    EXPECT_EQ(runs[2], (std::pair<int32_t, int>{BerryBossOne::kBursts, 360}));
    EXPECT_EQ(runs[3], (std::pair<int32_t, int>{BerryBossOne::kPause, 32}));
    EXPECT_EQ(runs[4].first, BerryBossOne::kAimed);
}

TEST_F(BerryBoss, AHandShotOffScores3000WithoutMultiplierAndTheShotAlsoHitsTheBody)
{
    BerryBossOne& boss = BossOne(BerryStage::kHard, -35.0f);
    Frame();
    ASSERT_EQ(boss.bossPhase, BerryBossOne::kAimed);
    // One ship shot takes 5, so a single hit removes the hand. The shot lands 25 from the body's
    // centre (20 across, 15 along) and takes 5 from the body on the same frame.
    boss.hands[2].hitPoints = 5; // HandL2, at ShotD (-20, 15) from the body: within reach of the body too
    ShipShotAt(boss.position.x - 20.0f, boss.position.z + 15.0f);
    Frame();
    EXPECT_FALSE(boss.HandShown(2));
    EXPECT_FALSE(static_cast<FakeBerryModel*>(boss.model.get())->NodeShown(2));
    // Hard multiplies the boss's end score by 3, but the 3000 for a hand stay as they are.
    EXPECT_EQ(ship.score, 3000);
    EXPECT_EQ(boss.hitPoints, 4995);
    EXPECT_EQ(Played(BerryEnemy::kSoundKill), 1);
}

TEST_F(BerryBoss, Below2000HitPointsEveryHandGoesWithoutScoreAndTheHandlessPhaseBegins)
{
    BerryBossOne& boss = BossOne(BerryStage::kNormal, -35.0f);
    Frame();
    // Just under the limit of 2000. The hands go on the next frame with one blast each and, unlike
    // a hand shot off, score nothing.
    boss.hitPoints = 1999;
    Frame();
    for (int32_t hand = 0; hand < BerryBossOne::kHandCount; ++hand)
        EXPECT_FALSE(boss.HandShown(hand)) << hand;
    EXPECT_EQ(ship.score, 0);
    EXPECT_EQ(world.blasts.size(), 4u);
    EXPECT_EQ(boss.bossPhase, BerryBossOne::kHandless);
    // 121 frames of rest, then the fans.
    const int before = EnemyShots();
    Frames(120);
    EXPECT_EQ(EnemyShots(), before);
    Frames(2);
    EXPECT_GT(EnemyShots(), before);
}

TEST_F(BerryBoss, TheBossEndTakes300FramesThenScoresTimesTheMultiplierAndClearsTheGame)
{
    BerryBossOne& boss = BossOne(BerryStage::kHard, -35.0f);
    Frame();
    boss.hitPoints = 0;
    // The frame that finds the hit points at zero is the first of the 300, so after 299 the boss
    // is still there and nothing has been scored.
    Frames(299);
    EXPECT_EQ(ship.untouchable, 1);
    EXPECT_EQ(ship.score, 0);
    EXPECT_EQ(Played(BerryEnemy::kSoundBossEnd), 0);
    ASSERT_NE(FirstOf(BerryActor::kBoss), nullptr);
    Frame();
    EXPECT_EQ(Played(BerryEnemy::kSoundBossEnd), 1);
    EXPECT_EQ(world.blasts.back().size, 200.0f);
    EXPECT_EQ(ship.score, 20000 * 3);
    EXPECT_EQ(ship.untouchable, 0);
    EXPECT_EQ(ship.state, BerryShip::kLeaving);
    EXPECT_EQ(ship.bossTwoRequest, 0);
    // The boss scores on frame 300 but leaves the actors one frame later.
    Frame();
    EXPECT_EQ(FirstOf(BerryActor::kBoss), nullptr);
}

TEST_F(BerryBoss, OnSpecialTheSecondBossFollowsTheFirstAndItsEndClearsTheGame)
{
    BerryBossOne& boss = BossOne(BerryStage::kSpecial, -35.0f);
    Frame();
    boss.hitPoints = 0;
    Frames(300);
    EXPECT_EQ(ship.bossTwoRequest, 1);
    EXPECT_NE(ship.state, BerryShip::kLeaving);
    Frame();
    // The first boss is gone by now, so the one found is the second. The cast may come before the
    // null check because a null pointer stays null.
    auto* second = static_cast<BerryBossTwo*>(FirstOf(BerryActor::kBoss));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind, BerryEnemy::kBossTwo);
    EXPECT_EQ(models.made.back().motionTable, BerryModels::kBossTwoMotions);
    // It can be hit from the start.
    EXPECT_EQ(second->flags & BerryActor::kInvulnerable, 0);
    for (int i = 0; i < 800 && second->bossPhase == BerryBossTwo::kEnter; ++i)
        Frame();
    EXPECT_EQ(second->bossPhase, BerryBossTwo::kSwing);
    second->hitPoints = 699;
    Frame();
    EXPECT_EQ(second->bossPhase, BerryBossTwo::kRings);
    second->hitPoints = 0;
    Frames(300);
    // Both end scores are multiplied by 4 on SPECIAL: 80000 + 204000 = 284000.
    EXPECT_EQ(ship.score, 20000 * 4 + 51000 * 4);
    EXPECT_EQ(ship.state, BerryShip::kLeaving);
}

// The second boss's pods are seen where they fly: each pod that is not faded out is drawn as a flat picture
// of the game's sheet at its place, turned by its spin and with its alpha; a hidden pod draws nothing.
TEST_F(BerryBoss, TheSecondBossDrawsEachShownPodAtItsPlaceSpinAndAlphaAndNothingOfAHiddenOne)
{
    world.viewHalfWidth = 100.0f;
    world.viewHalfDepth = 100.0f;
    BerryStage& s = Watch(BerryStage::kNormal);
    GcTexture picture;
    // The list is just long enough for the pod's index, with null in the other places; the check
    // below compares the texture's address.
    s.actors.textures.assign(BerryBossTwo::kPodTexture + 1, nullptr);
    s.actors.textures[BerryBossTwo::kPodTexture] = &picture;
    auto* boss = static_cast<BerryBossTwo*>(s.SpawnKind(BerryEnemy::kBossTwo, 0.0f, -100.0f, 0));
    ASSERT_NE(boss, nullptr);
    world.squares.clear();
    boss->Draw();
    EXPECT_TRUE(world.squares.empty()) << "both pods start hidden";

    for (int i = 0; i < 2000 && boss->bossPhase != BerryBossTwo::kPodsOut; ++i)
        Frame();
    ASSERT_EQ(boss->bossPhase, BerryBossTwo::kPodsOut);
    Frames(20); // half way out, half faded in, spinning
    // No frame runs between the rounds, so the second one draws the same pods, with the first
    // pod's alpha set to 0 by hand.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        world.squares.clear();
        boss->Draw();
        size_t drawn = 0;
        for (const BerryBossTwo::Pod& pod : boss->pods) {
            if (pod.alpha <= 0.0f)
                continue;
            // Squares are matched to the shown pods in array order, and a hidden pod uses up no
            // square. The assertion guards the index on the next line.
            ASSERT_LT(drawn, world.squares.size());
            const FakeBerryWorld::Square& square = world.squares[drawn++];
            EXPECT_EQ(square.texture, &picture);
            EXPECT_EQ(square.centre.x, pod.position.x);
            EXPECT_EQ(square.centre.z, pod.position.z);
            EXPECT_EQ(square.angle, pod.spin);
            EXPECT_EQ(square.size, BerryBossTwo::kPodSize);
            // White, with the alpha cut to a whole number in the low byte: 127.5 would give
            // 0xFFFFFF7F.
            EXPECT_EQ(square.rgba, 0xFFFFFF00u | uint32_t(pod.alpha));
        }
        EXPECT_EQ(world.squares.size(), drawn);
        EXPECT_EQ(drawn, round == 0 ? 2u : 1u);
        EXPECT_GT(boss->pods[1].alpha, 0.0f);
        EXPECT_LT(boss->pods[1].alpha, 255.0f) << "still fading in";
        // The first pod faded out: only the second is seen.
        boss->pods[0].alpha = 0.0f;
        boss->pods[0].fade = 0;
    }
}
