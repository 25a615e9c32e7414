// The pest job's figures: the hero's walk, beam, corner slide, scroll, poisoning and throw; the pests'
// dashes and spit, the mouse's flight, the giant scorpion's pull, turning at junctions and the lying
// throwable in their way.
#include <set>

#include "PestJobFixture.h"

namespace {

// Tests place figures by hand and call Update or Interact on them directly, without running the
// job's frames. Update advances a figure's own state and Interact handles its contacts, so a test
// picks which of the two it exercises.
class PestFigures : public PestJobFixture {
protected:
    // The level built and every figure live, the job not yet playing: figures are stepped one by one.
    void Live(int32_t level)
    {
        Build(level);
        ForEachPestFigure<JobSprite>([](JobSprite& figure) { figure.textureState = kPestLive; });
    }
    PestJobPest& First(int32_t species)
    {
        // ADD_FAILURE records the failure but does not leave the function, so some pest must still
        // be returned. The list must therefore hold at least one.
        for (PestJobPest* pest : Pests())
            if (pest->species == species)
                return *pest;
        ADD_FAILURE() << "no pest of species " << species;
        return *Pests().front();
    }
    PestJobItem& FirstItem(int32_t kind)
    {
        for (PestJobItem* item : Items())
            if (item->kind == kind)
                return *item;
        ADD_FAILURE() << "no item of kind " << kind;
        return *Items().front();
    }
    // Everything else out of the way, in a corner the tests do not use.
    void Park(const PestJobPest& keep)
    {
        // The others are marked gone where they stand; their positions stay as they were.
        for (PestJobPest* pest : Pests())
            if (pest != &keep)
                pest->textureState = kPestGone;
    }
};

TEST_F(PestFigures, TheHeroWalksTheFirstHeldDirectionAtHalfSpeedWhenPoisoned)
{
    struct Case {
        std::initializer_list<int32_t> held;
        bool poisoned;
        float dx, dy;
    };
    // In these inputs 0 is up, 1 down, 2 right and 3 left. The sideways directions win over the
    // vertical ones, and down wins over up. Poison halves the step from 0.95 to 0.475.
    const Case cases[] = {
        {{2, 0}, false, 0.95f, 0.0f}, // right wins over up
        {{3, 1}, false, -0.95f, 0.0f},
        {{1, 0}, false, 0.0f, 0.95f},
        {{0}, true, 0.0f, -0.475f},
        {{}, false, 0.0f, 0.0f},
    };
    Live(0);
    for (const Case& c : cases) {
        // Every case starts from the same spot and state, so the differences below are the work of
        // a single Update.
        Hero().x = 104.0f, Hero().y = 104.0f, Hero().state = PestJobHero::kIdle;
        Hero().poisoned = c.poisoned ? 1 : 0;
        Hold(c.held);
        Hero().Update();
        GcPad::ClearButtons();
        EXPECT_NEAR(Hero().x - 104.0f, c.dx, 1e-4f);
        EXPECT_NEAR(Hero().y - 104.0f, c.dy, 1e-4f);
        EXPECT_EQ(Hero().state, c.held.size() == 0 ? PestJobHero::kIdle : PestJobHero::kWalking);
    }
}

TEST_F(PestFigures, TheBeamReachesOneCellForEachTwentyPowerAndCatchesOnlyWithinIt)
{
    Live(0);
    PestJobPest& pest = First(PestJobPest::kPellwick);
    Park(pest);
    // Each 20 power adds a cell of 16 pixels. At power 40 the box is 32 wide, so the pest is taken
    // at distances 1 and 2 and left walking at 3.
    for (float power : {20.0f, 40.0f, 60.0f}) {
        const int32_t cells = int32_t(power / 20.0f);
        for (int32_t distance = 1; distance <= 3; ++distance) {
            SCOPED_TRACE(testing::Message() << "power " << power << " distance " << distance);
            Hero().x = 136.0f, Hero().y = 104.0f, Hero().direction = kPestRight;
            // The vacuuming state is set directly, so Interact tests the beam at exactly this
            // power without a run-up.
            Hero().state = PestJobHero::kVacuuming, Hero().subState = 1, Hero().power = power;
            EXPECT_EQ(Hero().BeamBox().w, 16.0f * float(cells));
            pest.x = 136.0f + 16.0f * float(distance), pest.y = 104.0f;
            pest.state = PestJobPest::kWalking;
            Hero().Interact();
            EXPECT_EQ(pest.state == PestJobPest::kSucked, distance <= cells);
        }
    }
}

TEST_F(PestFigures, ASuckedPestIsPulledInAndCaughtButTheGiantOnlyAtFullPowerOrWhenStuck)
{
    struct Case {
        int32_t species;
        float power;
        bool stuck;
        bool moves;
    };
    // The giant resists at 20 and 40 and gives way at 60. Once stuck it can be pulled even at 20,
    // like an ordinary pest.
    const Case cases[] = {
        {PestJobPest::kPellwick, 20, false, true},      {PestJobPest::kGiantScorpion, 20, false, false},
        {PestJobPest::kGiantScorpion, 40, false, false}, {PestJobPest::kGiantScorpion, 60, false, true},
        {PestJobPest::kGiantScorpion, 20, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.species << " at " << c.power << (c.stuck ? " stuck" : ""));
        // The level is built anew for each case, so the hero's kills and gulp start over and can
        // be compared with 1. The record of sounds runs on through the test, hence the difference
        // from caughtBefore.
        Live(2);
        PestJobPest& pest = First(c.species);
        Park(pest);
        // Open floor in row 8 of the third room; the pull ends against the furniture below the hero's left.
        Hero().x = 232.0f, Hero().y = 168.0f, Hero().power = c.power;
        const int caughtBefore = Played(PestJobPest::kSoundCaught);
        pest.x = 264.0f, pest.y = 168.0f;
        pest.state = PestJobPest::kSucked, pest.subState = 0, pest.stuck = c.stuck ? 1 : 0;
        // Three updates are enough to see whether the pull has begun; the hero stands to the left,
        // so a pulled pest loses x.
        for (int i = 0; i < 3; ++i)
            pest.Update();
        EXPECT_EQ(pest.x < 264.0f, c.moves);
        if (!c.moves)
            continue;
        for (int i = 0; i < 600 && pest.state != PestJobPest::kCaught; ++i)
            pest.Update();
        EXPECT_EQ(pest.state, PestJobPest::kCaught);
        EXPECT_TRUE(pest.Gone());
        EXPECT_EQ(Hero().kills[c.species], 1);
        EXPECT_EQ(Hero().gulp, 1);
        EXPECT_EQ(Played(PestJobPest::kSoundCaught) - caughtBefore, 1);
    }
}

TEST_F(PestFigures, DashesAndTheSpitMoveTheirCountedSteps)
{
    struct Case {
        int32_t level, species;
        int moves;
        float step;
    };
    // The bee covers 12 * 1.3333334 = 16 pixels, a whole cell, and the scorpion 12 * 0.6666667 =
    // 8, half a cell. The giant keeps its body out of the count, as its spit is measured instead.
    const Case cases[] = {
        {1, PestJobPest::kBee, 12, 1.3333334f},
        {2, PestJobPest::kScorpion, 12, 0.6666667f},
        {2, PestJobPest::kGiantScorpion, 41, 1.5238096f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.species);
        Live(c.level);
        PestJobPest& pest = First(c.species);
        pest.direction = kPestRight;
        pest.state = PestJobPest::kAttacking, pest.subState = 0, pest.attackKind = PestJobPest::kSpit;
        // The body's moves; for the spit, the frames it flies (it moves on each, its first too).
        const bool spit = c.species == PestJobPest::kGiantScorpion;
        std::vector<float> steps;
        int moves = 0;
        for (int i = 0; i < 400 && pest.state == PestJobPest::kAttacking; ++i) {
            const float before = spit ? pest.spitX : pest.x;
            // Taken before the update, so the frame that launches the spit can be told from those
            // on which it was already flying.
            const bool flying = pest.spitFlying != 0;
            pest.Update();
            const float after = spit ? pest.spitX : pest.x;
            if (spit ? pest.spitFlying != 0 : after != before)
                ++moves;
            // On the launch frame spitX jumps from its old value to the starting point, which is
            // no step of the flight. Leaving it out gives 40 measured steps for 41 frames in the
            // air.
            if (after != before && (!spit || flying))
                steps.push_back(after - before);
        }
        EXPECT_EQ(moves, c.moves);
        ASSERT_EQ(int(steps.size()), spit ? c.moves - 1 : c.moves);
        for (float step : steps)
            EXPECT_NEAR(step, c.step, 1e-4f);
        EXPECT_EQ(pest.state, PestJobPest::kWalking);
    }
}

TEST_F(PestFigures, AMouseFleesAHeroInFrontAndABeeAttacksOnlyWithinItsReach)
{
    struct Case {
        int32_t level, species;
        float x, y, gap;
        bool reacts;
    };
    const Case cases[] = {
        {0, PestJobPest::kMouse, 136, 104, 20, true},
        {0, PestJobPest::kMouse, 136, 104, 40, false},
        {1, PestJobPest::kBee, 24, 56, 10, true},
        {1, PestJobPest::kBee, 24, 56, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.species << " gap " << c.gap);
        Live(c.level);
        PestJobPest& pest = First(c.species);
        Park(pest);
        pest.x = c.x, pest.y = c.y, pest.direction = kPestRight;
        // A resting junction timer keeps a random turn from changing the direction, so any
        // reaction comes from the hero's position.
        pest.junctionTimer = PestJobPest::kJunctionRest;
        // The hero is put one cell plus the gap to the right, in the direction the pest faces. The
        // mouse reacts at 20 but not at 40, the bee at 10 but not at 20.
        Hero().x = c.x + 16.0f + c.gap, Hero().y = c.y;
        const int squeaks = Played(PestJobPest::kSoundMouse);
        pest.Interact();
        if (c.species == PestJobPest::kMouse) {
            EXPECT_EQ(pest.direction, c.reacts ? kPestLeft : kPestRight);
            EXPECT_EQ(Played(PestJobPest::kSoundMouse) - squeaks, c.reacts ? 1 : 0);
            EXPECT_EQ(pest.state, PestJobPest::kWalking) << "a mouse never attacks";
        } else {
            EXPECT_EQ(pest.state == PestJobPest::kAttacking, c.reacts);
        }
    }
}

TEST_F(PestFigures, TheFirstBeeStingPoisonsTheSecondKillsAndAnAntidoteCures)
{
    Live(1);
    PestJobPest& bee = First(PestJobPest::kBee);
    Park(bee);
    // Each call puts both figures back with the bee 6 pixels away, well within contact, and in its
    // attacking state. The hero's own Interact then decides what the sting does.
    auto sting = [&] {
        Hero().x = 104.0f, Hero().y = 104.0f, Hero().state = PestJobHero::kWalking;
        bee.x = 110.0f, bee.y = 104.0f, bee.state = PestJobPest::kAttacking;
        Hero().Interact();
    };
    // The first sting costs no hit points: it poisons and leaves all 20.
    sting();
    EXPECT_EQ(Hero().poisoned, 1);
    EXPECT_EQ(Hero().state, PestJobHero::kHurt);
    EXPECT_EQ(Hero().hitPoints, 20.0f);
    EXPECT_EQ(Played(PestJobHero::kSoundSting), 1);
    // Invulnerability shows after the hurt hero's next Update, so this call must come before the
    // second sting.
    Hero().Update();
    EXPECT_TRUE(Hero().Invulnerable());
    sting();
    EXPECT_EQ(Hero().hitPoints, 20.0f) << "no harm while invulnerable";
    // Six beeps over the first five seconds.
    for (int i = 0; i < 400; ++i)
        Hero().Update();
    EXPECT_EQ(Played(PestJobHero::kSoundPoisonBeep), 6);
    EXPECT_FALSE(Hero().Invulnerable());
    Hold({2});
    const float x = Hero().x;
    Hero().state = PestJobHero::kWalking;
    Hero().Update();
    GcPad::ClearButtons();
    EXPECT_NEAR(Hero().x - x, 0.475f, 1e-4f) << "poison halves the speed";

    PestJobItem& antidote = FirstItem(PestJobItem::kAntidote);
    Hero().x = antidote.x, Hero().y = antidote.y;
    // The bee is moved away, so this Interact meets the antidote and not another sting.
    bee.x = 8.0f, bee.y = 200.0f;
    Hero().Interact();
    EXPECT_EQ(Hero().poisoned, 0);
    EXPECT_TRUE(antidote.Gone());

    sting();
    EXPECT_EQ(Hero().poisoned, 1) << "poisoned afresh";
    Hero().Update();
    // A sting during invulnerability would do nothing, so the hero is updated until it has worn
    // off, with a limit in case it never does.
    for (int i = 0; i < 400 && Hero().Invulnerable(); ++i)
        Hero().Update();
    sting();
    // Stung while still poisoned, the hero loses all 20 points at once; the dead state follows on
    // the next Update.
    EXPECT_EQ(Hero().hitPoints, 0.0f);
    Hero().Update();
    EXPECT_EQ(Hero().state, PestJobHero::kDead);
}

TEST_F(PestFigures, TheHeroSlidesPastACornerItOnlyGrazesAndScrollsOnlyTheWideRooms)
{
    struct Case {
        float x;
        float slidX;
    };
    // The furniture cell of row 9, column 5 of the first room spans x 88 to 104; column 4 beside it is free.
    const Case cases[] = {{80.0f, 79.0f}, {84.0f, 84.0f}, {72.0f, 72.0f}};
    Live(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The cell's lower edge is at y 200, so 199 puts the hero one pixel inside it; a blocked
        // hero is set back to 200.
        Hero().x = c.x, Hero().y = 199.0f, Hero().direction = kPestUp;
        Hero().Interact();
        EXPECT_EQ(Hero().y, c.x == 72.0f ? 199.0f : 200.0f);
        EXPECT_EQ(Hero().x, c.slidX);
    }
    Hero().x = 200.0f, Hero().y = 120.0f;
    Hero().Interact();
    // The first room does not scroll, whatever the hero's x.
    EXPECT_EQ(job->Room().scrollX, 0.0f);
    Live(2);
    Hero().x = 200.0f, Hero().y = 168.0f;
    Hero().Interact();
    EXPECT_EQ(job->Room().scrollX, -56.0f);
    // The hero jumps straight from 200 to 440, so the value left by the previous contact is the
    // one that must still stand.
    Hero().x = 440.0f;
    Hero().Interact();
    EXPECT_EQ(job->Room().scrollX, -56.0f) << "past 392 the scroll holds";
}

TEST_F(PestFigures, AThrownThrowableSticksEveryPestItMeetsAndBreaks)
{
    Live(2);
    PestJobItem& throwable = FirstItem(PestJobItem::kThrowable);
    std::vector<PestJobPest*> pests = Pests();
    // Every pest first goes to a far corner; the two placed afterwards are then the only ones in
    // the line of flight.
    for (PestJobPest* pest : pests)
        pest->x = 8.0f, pest->y = 200.0f, pest->state = PestJobPest::kWalking;
    // Two pests side by side in row 8, open floor, the throwable flying at them.
    pests[0]->x = 240.0f, pests[0]->y = 168.0f;
    // Four pixels lower than its neighbour, this pest still lies in the throwable's path. Both
    // must stick on the same contact, so the search may not stop at the first pest found.
    pests[1]->x = 240.0f, pests[1]->y = 172.0f;
    throwable.Throw(200.0f, 168.0f, kPestRight);
    int frames = 0;
    for (; frames < 60 && throwable.subState == PestJobItem::kFlying; ++frames) {
        throwable.Update();
        throwable.Interact();
    }
    EXPECT_EQ(throwable.subState, PestJobItem::kBreaking);
    EXPECT_EQ(pests[0]->state, PestJobPest::kStuck);
    EXPECT_EQ(pests[1]->state, PestJobPest::kStuck);
    EXPECT_EQ(pests[2]->state, PestJobPest::kWalking);
    // The frame of contact is counted too: 7 * 3.5 = 24.5 pixels flown from 200 toward the pests
    // at 240.
    EXPECT_EQ(frames, 7) << "3.5 pixels a frame";
    for (int i = 0; i < 20; ++i)
        throwable.Update();
    EXPECT_TRUE(throwable.Gone());
    EXPECT_EQ(Played(PestJobItem::kSoundBreak), 1);
}

TEST_F(PestFigures, TheVacuumPullsInTheThrowableWhichIsCarriedThroughAPickUpAndThrownOnRelease)
{
    Live(2);
    PestJobItem& throwable = FirstItem(PestJobItem::kThrowable);
    ASSERT_EQ(throwable.x, 200.0f);
    // With the pests gone, nothing can hurt the hero or be sucked in instead of the throwable.
    for (PestJobPest* pest : Pests())
        pest->textureState = kPestGone;
    Hero().x = 184.0f, Hero().y = throwable.y, Hero().direction = kPestRight;
    // The room's frame order: updates (the item before the hero), then the contacts.
    auto frame = [&](bool vacuum) {
        if (vacuum)
            Hold({5});
        throwable.Update();
        Hero().Update();
        Hero().Interact();
        throwable.Interact();
        GcPad::ClearButtons();
    };
    // The vacuum stays on until the throwable is in hand. Letting go is what throws it, so the
    // pick-up below also runs with the button held.
    for (int i = 0; i < 60 && Hero().state != PestJobHero::kCarrying; ++i)
        frame(true);
    ASSERT_EQ(Hero().state, PestJobHero::kCarrying);
    EXPECT_EQ(Hero().carried, &throwable);
    EXPECT_EQ(throwable.state, PestJobItem::kInHand);
    EXPECT_EQ(throwable.subState, PestJobItem::kCarried);

    PestJobItem& lifeUp = FirstItem(PestJobItem::kLifeUp);
    Hero().x = lifeUp.x, Hero().y = lifeUp.y;
    frame(true);
    EXPECT_TRUE(lifeUp.Gone());
    EXPECT_EQ(Hero().lifeUpPending, 1);
    EXPECT_EQ(Hero().state, PestJobHero::kCarrying) << "the throwable stays in hand";

    // Back to open floor in row 8, so the throw starts from a known place with nothing beside the
    // hero.
    Hero().x = 184.0f, Hero().y = 168.0f, Hero().direction = kPestRight;
    frame(false);
    EXPECT_EQ(Played(PestJobHero::kSoundThrow), 1);
    EXPECT_EQ(Hero().carried, nullptr);
    EXPECT_EQ(throwable.subState, PestJobItem::kFlying);
    EXPECT_EQ(throwable.direction, kPestRight);
    EXPECT_EQ(throwable.y, 168.0f);
    // One cell to the right of 184. The throwable was updated before the hero let go of it, so it
    // has not moved yet in this frame; the next one brings the first 3.5 pixels.
    EXPECT_EQ(throwable.x, 200.0f) << "put beside the hero";
    frame(false);
    EXPECT_NEAR(throwable.x, 200.0f + 3.5f, 1e-4f) << "two steps of 1.75 a frame";
}

TEST_F(PestFigures, APestTurnsIntoAnOpenSideOrWalksIntoAThrowableAndBack)
{
    Live(0);
    PestJobPest& pest = First(PestJobPest::kPellwick);
    Park(pest);
    // Row 2, column 2 of the first room: furniture to the left, floor to the right.
    std::set<int32_t> ways;
    // The turn is drawn from the random generator. Sixteen seeds are tried and the directions
    // gathered in a set, which must hold both possible ways and neither the furniture on the left
    // nor the way back up.
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        CrtSrand(seed);
        pest.x = 40.0f, pest.y = 72.0f, pest.direction = kPestDown, pest.previousDirection = kPestDown;
        // A timer of 0 lets the pest choose at this junction; choosing sets it to the rest value,
        // which holds off the next choice.
        pest.junctionTimer = 0, pest.state = PestJobPest::kWalking;
        pest.Interact();
        ways.insert(pest.direction);
        EXPECT_EQ(pest.junctionTimer, PestJobPest::kJunctionRest);
    }
    EXPECT_EQ(ways, (std::set<int32_t>{kPestDown, kPestRight}));

    // Building another level replaces the job, so the figures are looked up again and the earlier
    // reference is not used any more.
    Live(2);
    PestJobItem& throwable = FirstItem(PestJobItem::kThrowable);
    PestJobPest& walker = First(PestJobPest::kMouse);
    Park(walker);
    // At 14 pixels from the throwable the two 16-pixel cells share 2 pixels. The pest is turned
    // round and set back to exactly 16, so they no longer overlap.
    walker.x = throwable.x - 14.0f, walker.y = throwable.y, walker.direction = kPestRight;
    // No junction turn can happen now, so the reversal is due to the throwable.
    walker.junctionTimer = PestJobPest::kJunctionRest;
    walker.Interact();
    EXPECT_EQ(walker.direction, kPestLeft);
    EXPECT_EQ(walker.x, throwable.x - 16.0f);
}

} // namespace
