// The gunman on his mount: arrival, sliding level with the player, aiming phases and their shots, the
// leaving event, and his bullets against the special target and other actors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game2/enemy/EnemyBullets.h"
#include "game2/enemy/simple/Gunman.h"
#include "game2/model/ModelNode.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"
#include "SimpleActorFixture.h"

namespace {

// Motions 0 to 8 are the mount's, 9 to 11 the figure's; the ones that end last 10 frames.
const std::vector<int32_t> kGunmanMotionFrames = {10, 30, 10, 30, 30, 10, 30, 30, 10, 10, 30, 10};

// An actor that takes hits and counts them: the special target (common object 49) or a bystander.
class StruckActor final : public Actor {
public:
    // Reports the hit as taken and changes nothing else. The actor has no life to lose here, so it
    // can be struck by one bullet after another; by keeps the latest attacker.
    bool ReceiveDamage(float damage, int32_t reaction, int32_t, int32_t, float, uint32_t, const Vec3&, bool,
                       Actor* attacker) override
    {
        damages.push_back(damage);
        reactions.push_back(reaction);
        by = attacker;
        return true;
    }
    std::vector<float> damages;
    std::vector<int32_t> reactions;
    Actor* by = nullptr;
};

class GunmanTest : public SimpleActorFixture {
protected:
    // SetUpFromList comes after the resource table, the mount's model and the motions are in
    // place, because it builds the figure and the gun from the list and hangs the figure on the
    // mount's node.
    GunmanTest()
    {
        RslWriter models;
        models.stringTable = false;
        models.Item("MOUNT.GM2", ModelBytes({Gm2Node("ROOT")}));
        models.Item("FIGURE.GM2", ModelBytes({NodeAt("ROOT", 0, 0, 0, {NodeAt("WPN_R", 0, 4, 0)})}));
        models.Item("GUN.GM2", ModelBytes({NodeAt("ROOT", 0, 0, 0, {NodeAt("MZL", 0, 2, 0)})}));
        RslWriter list;
        list.Table("MODEL", models);
        // The table is opened over these bytes, so they are held by a member for as long as the
        // gunman uses it.
        listBytes = std::make_unique<AlignedImage>(list.Build(true));
        gunman.resourceTable = RslTable::Open(listBytes->data(), listBytes->size);
        gunman.kind = 46;
        gunman.model = MakeModel({NodeAt("ROOT", 0, 0, 0, {NodeAt("GUNMAN", 0, 10, 0)})});
        GiveMotions(gunman, kGunmanMotionFrames);
        // Half a turn makes him face the negative z side, where the player is put at z -100.
        gunman.SetRotation(0.0f, 3.1415927f, 0.0f);
        gunman.SetUpFromList();
        PutPlayer({0.0f, 0.0f, -100.0f});
        player.body.navelPosition = {0.0f, 10.0f, -100.0f};
    }
    // The gun and the figure are detached and released before the mount's model, because the
    // figure hangs on one of the mount's nodes. The current main task is cleared when it is the
    // one this fixture made, so it does not carry over to the next test.
    ~GunmanTest() override
    {
        for (Model** extra : {&gunman.gunModel, &gunman.figureModel}) {
            if (*extra != nullptr && (*extra)->attachedTo != nullptr)
                ModelNode::DetachModel((*extra)->attachedTo);
            Model::Release(*extra);
            *extra = nullptr;
        }
        Release(gunman);
        if (MainTask::current == main)
            MainTask::current = nullptr;
    }

    // One frame as the actor pass gives it: think, the model placed and its motion advanced, then the
    // bullet tasks fly.
    void Frame()
    {
        gunman.Think();
        gunman.model->SetPosition(gunman.position.x, gunman.position.y, gunman.position.z);
        gunman.AdvanceModel(1.0f);
        TaskManager::UpdatePass();
    }
    // The x of the node that carries the gunman, from the translation column of its matrix.
    // Sliding is judged from this node, so the tests place the player relative to it.
    float MountX() { return gunman.model->GetNodeMatrix(gunman.mountNode, true).m[0][3]; }
    int32_t Shots() const { return effectTrace.Count("trail 30 0.05"); }
    // A MAIN task with a progress record, so that event bits can be set.
    void WithEventBits()
    {
        main = static_cast<YbGameTask*>(CreateYbGameTask());
        // The progress record is plain zeroed memory owned by the fixture, so no event is set at
        // first.
        main->progress = reinterpret_cast<GameProgressRecord*>(record.data());
    }

    Gunman gunman;
    std::unique_ptr<AlignedImage> listBytes;
    YbGameTask* main = nullptr;
    // The extra word rounds the size up: 10 bytes would give 10 / 4 + 1 = 3 words, which is 12
    // bytes. Using 32-bit words also keeps the memory aligned.
    std::vector<uint32_t> record = std::vector<uint32_t>(GameProgressRecord::kSize / 4 + 1, 0);
};

TEST_F(GunmanTest, TheMountArrivesThenSlidesOnlyForAPlayerMoreThan16AsideAndStopsWithin8)
{
    EXPECT_NE(gunman.figureModel, nullptr);
    EXPECT_NE(gunman.muzzleNode, nullptr);
    EXPECT_EQ(gunman.figureModel->attachedTo, gunman.mountNode);
    EXPECT_EQ(SoundCount("prepare 2325"), 1);
    int frames = 0;
    while (gunman.mountState == Gunman::kArriving && frames < 50) {
        Frame();
        ++frames;
    }
    // Think runs before the motion advances within a frame, so the motion ends in the tenth frame
    // and the eleventh is the first to see it.
    EXPECT_EQ(frames, 11) << "motion 0 plays its 10 frames first";
    struct Case {
        float offset;
        int32_t state;
    };
    // An offset of exactly 16 on either side still counts as level; 16.5 is enough to start a
    // slide.
    const Case cases[] = {{16.0f, Gunman::kWaiting}, {-16.0f, Gunman::kWaiting}, {16.5f, Gunman::kSlidingRight},
                          {-40.0f, Gunman::kSlidingLeft}};
    for (const Case& c : cases) {
        // State and motion are put back for each row, because the row before may have left the
        // mount sliding. Its position is not, so the player is placed from where the node is now.
        gunman.mountState = Gunman::kWaiting;
        gunman.PlayMotion(1, true, 0, true, 0.1f);
        PutPlayer({MountX() + c.offset, 0.0f, -100.0f});
        const float x = gunman.position.x;
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_EQ(gunman.mountState, c.state) << c.offset;
        if (c.state == Gunman::kWaiting)
            EXPECT_EQ(gunman.position.x, x) << c.offset;
        else
            EXPECT_EQ(gunman.position.x > x, c.offset > 0.0f) << "toward the player " << c.offset;
    }
    // Left to slide, it stops once the player is within 8 of its node.
    frames = 0;
    // This continues the slide to the left that the last row started.
    while (gunman.mountState != Gunman::kWaiting && frames < 1000) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(gunman.mountState, Gunman::kWaiting);
    EXPECT_LT(std::fabs(player.body.position.x - MountX()), 8.0f);
    // Lying between 7 and 8 shows that it stopped as soon as it came inside the limit, not at the
    // player's own x.
    EXPECT_GE(std::fabs(player.body.position.x - MountX()), 7.0f) << "no further than it had to";
}

TEST_F(GunmanTest, AFiveSecondAimFiresFiveShotsAtThePlayersHeightAndDepthWithinReach)
{
    std::vector<int32_t> shotsPerPhase;
    int32_t inPhase = 0;
    for (int frame = 0; frame < 800; ++frame) {
        const int32_t before = Shots();
        // The state is taken before the frame as well as after, so a shot fired in the frame that
        // enters or leaves aiming still belongs to its phase.
        const int32_t state = gunman.gunState;
        Frame();
        if (gunman.gunState == Gunman::kAiming || state == Gunman::kAiming)
            inPhase += Shots() - before;
        // A phase is recorded when aiming gives way to lowering. One that is still running when
        // the 800 frames end is left out, so it cannot fail the count of five.
        if (state == Gunman::kAiming && gunman.gunState == Gunman::kLowering) {
            shotsPerPhase.push_back(inPhase);
            inPhase = 0;
        }
    }
    ASSERT_GE(shotsPerPhase.size(), 2u);
    for (int32_t shots : shotsPerPhase)
        EXPECT_EQ(shots, 5);
    EXPECT_EQ(SoundCount("play 2326"), Shots());

    // However far aside the player is, the shot's target lies within 78 of the muzzle's x.
    const Mtx34& muzzle = gunman.gunModel->GetNodeMatrix(gunman.muzzleNode, true);
    // Copied as a number, since the matrix is held by reference and may change when the gunman
    // thinks.
    const float muzzleX = muzzle.m[0][3];
    PutPlayer({muzzleX + 500.0f, 0.0f, -100.0f});
    player.body.navelPosition = {muzzleX + 500.0f, 10.0f, -100.0f};
    // No cooldown, the aiming state and a full timer together make the next Think fire at once.
    gunman.fireCooldown = 0;
    gunman.gunState = Gunman::kAiming;
    gunman.aimTimer = Gunman::kAimTime;
    // Think is called without the rest of the frame, so the new bullet is looked at before its
    // task has flown.
    gunman.Think();
    ASSERT_NE(gunman.bullets[0].task, nullptr);
    const Task* newest = nullptr;
    // The last filled slot is taken as the newest bullet.
    for (const TaskHandle& bullet : gunman.bullets)
        newest = bullet.task != nullptr ? bullet.task : newest;
    const auto* shot = static_cast<const GeneralBullet*>(newest);
    const float run = (-100.0f - shot->start.z);
    // Comparing slopes makes the length of the direction irrelevant. With a start at the muzzle's
    // x and a run of -80, the limit gives 78 / -80 = -0.975, where the player's real offset would
    // give 500 / -80 = -6.25.
    EXPECT_NEAR(shot->direction.x / shot->direction.z, (muzzleX + 78.0f - shot->start.x) / run, 1e-4f);
    EXPECT_EQ(shot->impactExplosion, 1);
    EXPECT_EQ(shot->impactSound, Gunman::kImpactSound);
}

TEST_F(GunmanTest, TheLeavingEventLowersTheGunAndFinishesTheActorWhenItsMotionEnds)
{
    // The main task and its record must exist before the event bit can be set.
    WithEventBits();
    for (int i = 0; i < 20; ++i)
        Frame();
    ASSERT_EQ(gunman.gunState, Gunman::kAiming);
    EventBits::Set(Gunman::kLeaveEvent);
    Frame();
    EXPECT_EQ(gunman.leaving, 1);
    EXPECT_EQ(gunman.mountState, Gunman::kLeaving);
    EXPECT_EQ(gunman.gunState, Gunman::kGunDown);
    EXPECT_EQ(gunman.motionId, 8);
    // Starts at 1 because the frame that began the leaving motion was run above. Motion 8 lasts 10
    // frames, and as with the arrival its end is seen in the eleventh.
    int frames = 1;
    while (gunman.lifeState != 3 && frames < 50) {
        EXPECT_EQ(gunman.gunState, Gunman::kGunDown) << "the gun stays down while it leaves";
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(gunman.life, 0.0f);
}

TEST_F(GunmanTest, ABulletThroughTheSpecialTargetDealsItAHundredSwitchesTheLoopOnceAndFliesOn)
{
    StruckActor target;
    target.kind = Actor::kKindCommonObject;
    target.typeId = Gunman::kTargetObjectId;
    // The target stands halfway along the line from the gunman to the player, so shots at the
    // player have to cross it. The bystander is of the same kind but another type, and far to the
    // side.
    target.position = {0.0f, 0.0f, -50.0f};
    StruckActor bystander;
    bystander.kind = Actor::kKindCommonObject;
    bystander.typeId = 48;
    bystander.position = {300.0f, 0.0f, 0.0f};
    // The loop's handle is copied before any shot, because the first strike replaces that sound
    // and the stop is looked up by the old number.
    const uint32_t mountLoop = gunman.loopSound;
    for (int i = 0; i < 80; ++i)
        Frame();
    ASSERT_GE(Shots(), 2);
    EXPECT_EQ(target.damages.size(), size_t(Shots())) << "every bullet passes the target";
    for (float damage : target.damages)
        EXPECT_EQ(damage, 100.0f);
    EXPECT_EQ(target.reactions.front(), 45);
    EXPECT_EQ(target.by, &gunman);
    // The strike sound follows every shot, while the change of loop is held to one by
    // targetStruck.
    EXPECT_EQ(SoundCount("prepare 2329"), Shots());
    EXPECT_EQ(SoundCount("play 2324"), 1) << "the alarm replaces the mount's loop once";
    EXPECT_EQ(SoundCount("stop " + std::to_string(mountLoop) + " fade 0"), 1);
    EXPECT_EQ(gunman.targetStruck, 1);
    // Flying on, the bullets also reach the player behind the target, 2.5 each.
    ASSERT_FALSE(player.hits.empty());
    EXPECT_EQ(player.hits.front().damage, 2.5f);
    // The hit sound is matched to the hits the player took, not to the shots fired, since a late
    // bullet may still be on its way.
    EXPECT_EQ(SoundCount("play 2327"), int32_t(player.hits.size()));
    EXPECT_TRUE(bystander.damages.empty());
}

TEST_F(GunmanTest, WithoutTheFigureOrTheGunTheGunmanStaysInert)
{
    Model* gun = gunman.gunModel;
    // The gun is taken away after setup, and the pointer is kept so that it can be put back for
    // the destructor to release. Thirty frames are well past the 11 an arrival takes, so still
    // arriving means that Think did nothing.
    gunman.gunModel = nullptr;
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(gunman.mountState, Gunman::kArriving);
    EXPECT_EQ(Shots(), 0);
    gunman.gunModel = gun;
}

} // namespace
