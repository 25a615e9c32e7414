// The pad-driven actor mover: the stick turned by the camera, the walk motion chosen by the angle between
// facing and stick, and the owner's turn toward the stick or the player.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorPadMover.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// An owner that records the motions it is asked to play and can be busy.
class MoverOwner final : public Actor {
public:
    MoverOwner() { loadState = kLoaded; }
    bool PlayMotion(int32_t motion, bool loop, int32_t frame, bool force, float blend) override
    {
        // Keeps each requested motion in order, so a test can compare the whole list and catch a
        // motion asked for twice or not at all.
        played.push_back(motion);
        lastLoop = loop, lastFrame = frame, lastForce = force, lastBlend = blend;
        return true;
    }
    bool IsBusyMotion() override { return busy; }
    bool RequestReaction2() override
    {
        ++reactions;
        return true;
    }

    std::vector<int32_t> played;
    // lastForce starts true and lastFrame starts at -1, the opposite of what the still-stick test
    // expects, so its checks for false and 0 cannot pass on values PlayMotion never wrote.
    bool lastLoop = false, lastForce = true;
    int32_t lastFrame = -1;
    float lastBlend = 0.0f;
    bool busy = false;
    int reactions = 0;
};

// Sets the scene for the mover tests: the camera looks along +z, the owner has zero yaw, and
// motion slot i holds 100 + i, so a played 103 names slot 3.
class PadMover : public ActorManagerFixture {
protected:
    PadMover()
    {
        BuildSinTable();
        GcPad::Init();
        // The render state and the pad state are global. The camera is saved before LookAlong
        // changes it, and the destructor puts it back and initialises the pad again, so that no
        // stick or view leaks into the next test.
        savedEye = GcRender.cameraEye;
        savedTarget = GcRender.cameraTarget;
        LookAlong(0.0f, 1.0f);
        player = BuildPlayer();
        for (int32_t i = 0; i < 9; ++i)
            mover.motionIds[i] = 100 + i;
    }
    ~PadMover() override
    {
        GcPad::Init();
        GcRender.cameraEye = savedEye;
        GcRender.cameraTarget = savedTarget;
    }
    // Eye and target share the height 10 and the eye has x and z of 0, so the view is level: (1,
    // 0) puts the target at (50, 10, 0), straight along +x.
    void LookAlong(float x, float z)
    {
        GcRender.cameraEye = {0.0f, 10.0f, 0.0f};
        GcRender.cameraTarget = {x * 50.0f, 10.0f, z * 50.0f};
    }
    void Stick(float x, float y)
    {
        GcPad::State().leftX = x;
        GcPad::State().leftY = y;
    }
    // Writes by byte offset into the pad state, so the offsets 22 and 48 used below hold only as
    // long as that structure keeps its layout.
    void SetPadByte(uint32_t offset, uint8_t value) { reinterpret_cast<uint8_t*>(&GcPad::State())[offset] = value; }

    Vec3 savedEye{}, savedTarget{};
    FakeActor* player;
    // The owner must stay declared before the mover, because members are built in order of
    // declaration and the mover takes the owner's address.
    MoverOwner owner;
    ActorPadMover mover{&owner};
};

TEST_F(PadMover, AStickInsideTheDeadZoneIsStillAndPlaysTheFirstMotion)
{
    EXPECT_EQ(mover.motionIds[8], 108);
    // A second mover is needed to see the initial values, as the fixture has already filled the
    // slots of its own.
    ActorPadMover fresh(&owner);
    EXPECT_EQ(fresh.motionIds[0], -1);
    EXPECT_FALSE(fresh.IsRunning()) << "inactive until its owner says";

    // Both parts are non-zero, so a magnitude of exactly 0 shows that the dead zone cut them and
    // not that the stick was centred.
    Stick(0.005f, -0.009f);
    mover.ReadInput();
    EXPECT_EQ(mover.magnitude, 0.0f);
    mover.SelectMotion();
    EXPECT_EQ(mover.directionClass, ActorPadMover::kStill);
    ASSERT_EQ(owner.played, (std::vector<int32_t>{100}));
    EXPECT_TRUE(owner.lastLoop);
    EXPECT_EQ(owner.lastFrame, 0);
    EXPECT_FALSE(owner.lastForce);
    EXPECT_EQ(owner.lastBlend, 0.2f);
}

TEST_F(PadMover, TheAngleBetweenFacingAndStickPicksTheClassAndItsMotion)
{
    // For the walking classes the threshold is the upper edge of an angle band in degrees. (5,
    // -30) lies about 170.5 degrees from the facing, past 135 but below 180, so it is behind. For
    // running it is a magnitude, 0.6, and strength goes before direction: (0, -60) points straight
    // back and still runs.
    const struct {
        float x, y;
        int32_t cls;
        float threshold;
        int32_t motion;
    } cases[] = {
        {0, 30, ActorPadMover::kAhead, 45, 101},     {5, -30, ActorPadMover::kBehind, 180, 102},
        {-30, 0, ActorPadMover::kSide, 135, 103},    {30, 0, ActorPadMover::kOtherSide, 135, 104},
        {0, 80, ActorPadMover::kRunning, 0.6f, 105}, {0, -60, ActorPadMover::kRunning, 0.6f, 105},
    };
    for (const auto& c : cases) {
        Stick(c.x, c.y);
        mover.ReadInput();
        EXPECT_EQ(mover.ClassifyDirection(), c.threshold) << c.x << "," << c.y;
        EXPECT_EQ(mover.directionClass, c.cls) << c.x << "," << c.y;
        // Emptied for each row, so that the list compared holds this row's motion alone.
        owner.played.clear();
        mover.PlayClassMotion();
        EXPECT_EQ(owner.played, (std::vector<int32_t>{c.motion})) << c.x << "," << c.y;
    }

    // Straight behind is past every band: the class stays and the angle itself comes back.
    Stick(-30, 0);
    // Leaves the class at kSide first. The next stick is at 180 degrees, which is not below the
    // last edge of 180, so no band takes it and kSide must survive.
    mover.ReadInput();
    mover.ClassifyDirection();
    Stick(0, -30);
    mover.ReadInput();
    EXPECT_NEAR(mover.ClassifyDirection(), 180.0f, 1e-3f);
    EXPECT_EQ(mover.directionClass, ActorPadMover::kSide);

    // Class 9 is one past the last slot the fixture fills. The expected 0 is in none of those
    // slots, which hold 100 to 108, so it cannot have come from one of them.
    mover.directionClass = 9;
    owner.played.clear();
    mover.PlayClassMotion();
    EXPECT_EQ(owner.played, (std::vector<int32_t>{0})) << "an unknown class plays motion 0";
}

TEST_F(PadMover, TheStickIsTurnedByTheCamerasHeading)
{
    // The view is turned to +x while the owner's yaw stays 0, so a result along x can come only
    // from the camera. The stick's 45 shows up in magnitude as 0.5, while worldInput keeps unit
    // length.
    LookAlong(1.0f, 0.0f);
    Stick(0, 45);
    mover.ReadInput();
    EXPECT_NEAR(mover.magnitude, 0.5f, 1e-6f);
    EXPECT_NEAR(mover.worldInput.x, 1.0f, 1e-3f) << "up on the stick is along the view";
    EXPECT_NEAR(mover.worldInput.z, 0.0f, 1e-3f);
    EXPECT_EQ(mover.input.x, mover.worldInput.x);
}

TEST_F(PadMover, TheOwnerTurnsAThirdOfTheWayTowardTheStickOrThePlayer)
{
    // Without an x or z part there is no heading to turn to, so the call answers false and the yaw
    // stays where it was.
    EXPECT_FALSE(mover.TurnOwnerToward(Vec4{0, 1, 0, 0}, 3.0f)) << "no horizontal part";
    EXPECT_EQ(owner.rotation.y, 0.0f);

    Stick(-45, 0); // right of a camera looking along +z
    // Both bytes are needed before Update does its work. The stick asks for a quarter turn, pi/2,
    // and a third of that is the pi/6 expected below.
    mover.active = mover.enabled = 1;
    mover.Update();
    EXPECT_NEAR(owner.rotation.y, 3.14159265f / 6.0f, 1e-4f);
    EXPECT_EQ(mover.facingPlayer, 0);
    EXPECT_EQ(owner.played.size(), 1u);

    // The face-player byte turns it toward the player while it walks.
    player->position = {0.0f, 0.0f, -10.0f};
    // Yaw goes back to 0 so that the player at z = -10 is exactly a half turn away; a third of pi
    // is pi/3. The stick is still held to the side, so a turn toward it would give pi/6 instead.
    // The sign is dropped because a half turn may go either way round.
    owner.rotation = {0.0f, 0.0f, 0.0f};
    SetPadByte(22, 1);
    mover.Update();
    EXPECT_EQ(mover.facingPlayer, 1);
    EXPECT_NEAR(std::fabs(owner.rotation.y), 3.14159265f / 3.0f, 1e-4f) << "a third of the half turn";
    SetPadByte(22, 0);

    // The reaction byte asks the owner; a busy owner neither turns nor picks a motion.
    SetPadByte(48, 1);
    owner.busy = true;
    owner.played.clear();
    // The stick is still held, so an owner that was not busy would turn here; an unchanged yaw
    // shows that the busy state stopped it.
    const float yaw = owner.rotation.y;
    mover.Update();
    EXPECT_EQ(owner.reactions, 1);
    EXPECT_TRUE(owner.played.empty());
    EXPECT_EQ(owner.rotation.y, yaw);
    EXPECT_FALSE(mover.UpdateTurn());

    // Busy is cleared at the same time, so the cleared enabled byte alone keeps the reaction count
    // at 2 although the reaction byte is still set.
    mover.enabled = 0;
    owner.busy = false;
    mover.Update();
    EXPECT_EQ(owner.reactions, 2) << "UpdateTurn asked once more; a stopped mover asks nothing";
}

} // namespace
