// The ship: entering, moving, auto-fire volleys, hits, the continue countdown, game over, continuing, and
// the shield after a respawn.
#include <cmath>

#include "BerryFixture.h"

namespace {

// Steps the ship through its states and checks exact positions, counts and sounds on the frame
// where something must change and, for timed changes, also just before it. The tests share the
// fixture's ship on a stage from Play, except the volley test, which builds a stage around a ship
// of its own. All but the entrance test write the ship's state directly, so they can begin in the
// middle of play or in the countdown. The constants are indexes into GcPad's button table, and
// Frame's second list holds the buttons kept down.
constexpr int32_t kShipLeft = 4, kShipRight = 5, kShipDown = 6, kShipUp = 7, kShipShoot = 19;
constexpr int32_t kFastCountdown = 24, kContinueButton = 27;

} // namespace

TEST_F(BerryPlay, TheShipEntersUnderItsShieldAndTakesControlAtZ50)
{
    Play({});
    EXPECT_EQ(ship.state, BerryShip::kEntering);
    EXPECT_EQ(ship.position.z, 90.0f);
    EXPECT_EQ(Count(BerryActor::kShield), 1);
    // Calling back() on an empty vector is undefined, so the test stops here if no motion was
    // started.
    ASSERT_FALSE(shipModel->played.empty());
    EXPECT_EQ(shipModel->played.back().motion, BerryShip::kMotionLevel);
    // The entrance covers 40 units in 80 frames, half a unit a frame on average. Stopping after 79
    // shows that control is not handed over early.
    Frames(79);
    EXPECT_EQ(ship.state, BerryShip::kEntering);
    Frame();
    EXPECT_EQ(ship.position.z, 50.0f);
    EXPECT_EQ(ship.state, BerryShip::kControl);
    EXPECT_EQ(Played(2456), 1); // ship 0's voice at frame 35
}

TEST_F(BerryPlay, HeldFireShootsVolleysOnFrames0And9And18AndAPressFiresAtOnce)
{
    Play({});
    ship.state = BerryShip::kControl;
    std::vector<int> volleyFrames;
    // 27 frames hold exactly three periods of 9; a fourth volley would fall on frame 27, just
    // outside the loop.
    for (int f = 0; f < 27; ++f) {
        // The volley's sound stands for the volley: a frame fired if the count rose during it.
        const int before = Played(2446);
        Frame({}, {kShipShoot});
        if (Played(2446) > before)
            volleyFrames.push_back(f);
    }
    EXPECT_EQ(volleyFrames, (std::vector<int>{0, 9, 18}));
    // Three volleys of five shots, all still in the list.
    EXPECT_EQ(ShipShots(), 15);
    // One frame without the button ends the hold, so the next press has to fire at once instead of
    // waiting out the period of 9.
    Frame();
    const int before = Played(2446);
    Frame({}, {kShipShoot});
    EXPECT_EQ(Played(2446), before + 1);
}

TEST_F(BerryPlay, EachShipsVolleyHasItsFiveShotsTextureAndSound)
{
    struct Case {
        int32_t index;
        int32_t texture;
        int32_t sound;
    };
    for (const Case& c : {Case{0, 26, 2446}, Case{1, 0, 2447}, Case{2, 29, 2444}, Case{3, 28, 2448}, Case{4, 27, 2445}}) {
        // The ship is declared before the stage that is built on it, so it is still alive when the
        // stage is destroyed.
        BerryShip other(c.index);
        BerryStage s({}, other, BerryStage::kNormal, nullptr);
        other.StartPlay(s);
        // Empties the list after StartPlay so that it holds nothing but the volley; the loop below
        // casts every actor to BerryShot without looking at its type.
        s.actors.Clear();
        other.state = BerryShip::kControl;
        other.position = {0.0f, 0.0f, 0.0f};
        other.bank = 10;
        // This ship is not the fixture's, so the pad is filled by hand. The buttons are cleared
        // after the update, or they would still be held for the next case.
        GcPad::State().buttons[kShipShoot].hold = 1;
        GcPad::State().buttons[kShipLeft].hold = 1; // keeps the bank: with no direction held it returns to 0
        other.Update();
        GcPad::ClearButtons();
        int shots = 0;
        for (BerryActor* a = s.actors.First(); a != nullptr; a = a->next) {
            auto* shot = static_cast<BerryShot*>(a);
            ++shots;
            EXPECT_EQ(shot->texture, c.texture) << "ship " << c.index;
            EXPECT_EQ(shot->hitPoints, 5);
            EXPECT_EQ(shot->width, 7.0f);
            // Up the screen; ship 3 leans with its bank (10 degrees, to the left).
            EXPECT_LT(shot->direction.z * shot->speed, 0.0f);
            if (c.index == 3) {
                EXPECT_GT(-shot->direction.x * shot->speed, 0.0f);
            }
        }
        EXPECT_EQ(shots, 5) << "ship " << c.index;
        // The five sound ids differ, so a count of 1 holds for each ship although the record is
        // not cleared between cases.
        EXPECT_EQ(Played(c.sound), 1) << "ship " << c.index;
    }
}

TEST_F(BerryPlay, ADiagonalMovesAtTheShipsFullSpeedAndTheFieldBoundsHold)
{
    Play({});
    ship.state = BerryShip::kControl;
    struct Case {
        std::initializer_list<int32_t> held;
        float dx, dz;
    };
    const float s = ship.speed;
    // Two components of s * sqrt(0.5) give a vector of length s: at speed 1 that is about 0.707 on
    // each axis.
    const float d = s * std::sqrt(0.5f);
    for (const Case& c : {Case{{kShipLeft}, -s, 0.0f}, Case{{kShipRight}, s, 0.0f}, Case{{kShipUp}, 0.0f, -s},
                          Case{{kShipDown}, 0.0f, s}, Case{{kShipUp, kShipLeft}, -d, -d},
                          Case{{kShipUp, kShipRight}, d, -d}, Case{{kShipDown, kShipLeft}, -d, d},
                          Case{{kShipDown, kShipRight}, d, d}}) {
        // Starting from the origin makes the position after one frame equal to that frame's step.
        ship.position = {0.0f, 0.0f, 0.0f};
        Frame({}, c.held);
        EXPECT_NEAR(ship.position.x, c.dx, 1e-5f);
        EXPECT_NEAR(ship.position.z, c.dz, 1e-5f);
        EXPECT_NEAR(std::hypot(ship.position.x, ship.position.z), s, 1e-5f);
    }
    // Both coordinates start 0.1 inside the upper right corner, so a longer step on either axis
    // has to be cut to the bound exactly.
    ship.position = {49.9f, 0.0f, -54.9f};
    Frame({}, {kShipUp, kShipRight});
    EXPECT_EQ(ship.position.x, 50.0f);
    EXPECT_EQ(ship.position.z, -55.0f);
    // The bank stays within -10..10 and the pitch within 9..26.
    Frames(30, {kShipUp, kShipRight});
    // Right banks towards -10 and left towards 10; up raises the pitch to 26 and down lowers it to
    // 9. Thirty frames are enough to cross from one end to the other.
    EXPECT_EQ(ship.bank, -10);
    EXPECT_EQ(ship.pitch, 26.0f);
    Frames(30, {kShipDown, kShipLeft});
    EXPECT_EQ(ship.bank, 10);
    EXPECT_EQ(ship.pitch, 9.0f);
    // A single frame without a direction takes the bank from 10 to 0 at once, with no gradual
    // return.
    Frame();
    EXPECT_EQ(ship.bank, 0);
    EXPECT_EQ(shipModel->played.back().motion, BerryShip::kMotionLevel);
}

TEST_F(BerryPlay, TheFourthHitLeadsToTheCountdownOrOnSpecialStraightToGameOver)
{
    for (int32_t difficulty : {BerryStage::kNormal, BerryStage::kSpecial}) {
        BerryStage& s = Play({}, difficulty);
        for (int hit = 1; hit <= 4; ++hit) {
            // Clears what the last round left, including a respawn shield that would remove the
            // enemy shot before it hits.
            s.actors.Clear();
            ship.state = BerryShip::kControl;
            // A ship that has just respawned cannot be hit, so the protection is switched off by
            // hand.
            ship.invulnerable = 0;
            ship.position = {0.0f, 0.0f, 0.0f};
            EnemyShotAt(0.0f, 0.0f);
            Frame();
            ASSERT_EQ(ship.state, BerryShip::kFalling) << "hit " << hit;
            // Lives run 2, 1, 0 and then -1 on the fourth hit, so the ship still flies once more
            // with 0 lives left.
            EXPECT_EQ(ship.lives, 3 - hit);
            EXPECT_EQ(shipModel->played.back().motion, BerryShip::kMotionHit);
            EXPECT_FALSE(shipModel->played.back().loop);
            EXPECT_EQ(world.blasts.back().size, 30.0f);
            // Falls until the hit motion has ended (10 model steps here).
            for (int i = 0; i < 20 && ship.state == BerryShip::kFalling; ++i)
                Frame();
            if (hit < 4) {
                EXPECT_EQ(ship.state, BerryShip::kEntering) << "hit " << hit;
            }
        }
        if (difficulty == BerryStage::kSpecial) {
            EXPECT_EQ(ship.state, BerryShip::kGameOver);
            EXPECT_EQ(Played(BerryShip::kSoundGameOver), 1);
        } else {
            EXPECT_EQ(ship.state, BerryShip::kCountdown);
        }
        // The -1 of the last hit is back at 0 by the time the countdown or the game over begins.
        EXPECT_EQ(ship.lives, 0);
        EXPECT_EQ(ship.position.z, 90.0f);
        sound.calls.clear();
    }
}

TEST_F(BerryPlay, TheCountdownLasts660FramesAndButton24JumpsToTheNextWholeSecond)
{
    BerryStage& s = Play({});
    s.actors.Clear();
    ship.state = BerryShip::kCountdown;
    ship.counter = 0;
    Frames(10);
    EXPECT_EQ(ship.counter, 10);
    Frame({kFastCountdown});
    // The jump goes to the next multiple of 60: 10 becomes 60, and 60, already a multiple, becomes
    // 120.
    EXPECT_EQ(ship.counter, 60);
    Frame({kFastCountdown});
    EXPECT_EQ(ship.counter, 120);
    // 120 + 539 = 659, the last frame of the countdown; the next one reaches 660 and resets the
    // counter for the game over, which lasts 60 frames.
    Frames(539);
    EXPECT_EQ(ship.state, BerryShip::kCountdown);
    Frame();
    EXPECT_EQ(ship.state, BerryShip::kGameOver);
    EXPECT_EQ(ship.counter, 0);
    Frames(59);
    EXPECT_EQ(ship.state, BerryShip::kGameOver);
    Frame();
    EXPECT_EQ(ship.state, BerryShip::kGameOverDone);
}

TEST_F(BerryPlay, AContinueRespawnsWithThreeLivesCountsInTheScoreAndRestoresTheMusic)
{
    BerryStage& s = Play({});
    s.actors.Clear();
    ship.state = BerryShip::kCountdown;
    ship.lives = 0;
    ship.score = 4200;
    // Sets up the sound as the countdown has it: the stage music muted but still in its slot, the
    // continue music over it, and the volume to return to in savedVolume.
    ship.musicHandle = sound.Play(120, 1);
    sound.SetVolume(ship.musicHandle, 0, 0.0f);
    const uint32_t continueMusic = sound.Play(122, 1);
    ship.continueMusicHandle = continueMusic;
    ship.savedVolume = 1;
    sound.calls.clear();
    GcPad::State().buttons[kContinueButton].trigger = 1;
    s.Update();
    GcPad::ClearButtons();
    EXPECT_EQ(ship.state, BerryShip::kEntering);
    EXPECT_EQ(ship.lives, 3);
    // The continue adds one point, so 4200 becomes 4201.
    EXPECT_EQ(ship.score, 4201);
    EXPECT_EQ(ship.continuesUsed, 1);
    EXPECT_EQ(sound.SlotVolume(ship.musicHandle), 1.0f);
    EXPECT_FALSE(sound.IsValid(continueMusic));
    // The same handle stays valid, so the stage music is turned up again and not started anew.
    EXPECT_TRUE(sound.IsValid(ship.musicHandle));
    EXPECT_EQ(Count(BerryActor::kShield), 1);
}

TEST_F(BerryPlay, AfterARespawnTheShipCannotBeHitFor300FramesAndTheShieldRemovesShotsWithinItsRadius)
{
    BerryStage& s = Play({});
    ship.state = BerryShip::kControl;
    ship.position = {0.0f, 0.0f, 0.0f};
    // A shot touching the shield's rim (9 + 1 away) goes; one a little further out stays.
    EnemyShotAt(10.0f, 0.0f);
    BerryShot* outside = EnemyShotAt(0.0f, 10.5f);
    Frame();
    ASSERT_EQ(EnemyShots(), 1);
    EXPECT_FALSE(outside->Removed());
    // Taken out by hand so that only the bomber is left to hit the ship later.
    outside->MarkRemoved();
    // An enemy sitting on the ship: the shield leaves it alone, the ship's invulnerability keeps it safe.
    auto bomber = BerryEnemy::Make(1, s, 0.0f, 0.0f, 0);
    // Without speed the bomber stays on the ship and touches it on every frame.
    bomber->speed = 0.0f;
    s.actors.Add(std::move(bomber));
    // With the frame above this makes 299. The shield goes on frame 300 with the ship still
    // unhurt, and the bomber hits on frame 301.
    Frames(298);
    EXPECT_EQ(Count(BerryActor::kShield), 1);
    Frame();
    EXPECT_EQ(Count(BerryActor::kShield), 0);
    EXPECT_EQ(ship.state, BerryShip::kControl);
    EXPECT_EQ(ship.lives, 3);
    Frame();
    EXPECT_EQ(ship.state, BerryShip::kFalling);
    EXPECT_EQ(ship.lives, 2);
    ASSERT_NE(FirstOf(BerryActor::kEnemy), nullptr);
    // The collision costs the enemy too; it is marked but still in the list, which is why FirstOf
    // finds it.
    EXPECT_TRUE(FirstOf(BerryActor::kEnemy)->Removed());
}
