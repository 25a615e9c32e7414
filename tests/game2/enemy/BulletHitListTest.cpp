// A shooter's list of the projectiles that hurt the player: registration, the hit test around the player,
// the hit with the list's parameters, the grab relay, refused hits and the thirty entries.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/enemy/BulletHitList.h"
#include "game2/enemy/EnemyBullets.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/system/task/TaskManager.h"
#include "EnemyAttackFixture.h"

namespace {

// The shots are tasks made by GeneralBullet::Create and the list records them as entries, so a
// test must fly a shot before the list's update can find it at the player. The shooter serves
// merely as an address to recognise in the attacker field of a hit.
class BulletHits : public EnemyAttackFixture {
protected:
    // A shot that has flown one step toward target (166.67 along the line from from).
    GeneralBullet* Flown(const Vec3& from, const Vec3& target)
    {
        // A player put at z = 100 lies inside the first step: a shot from z = 0 ends it at about
        // 166.67, some 67 past the aim point and well outside the radius of ten. A hit therefore
        // has to come from the path flown in the step, not from the point where it ends.
        GeneralBullet* shot = GeneralBullet::Create(from, target);
        EXPECT_NE(shot, nullptr);
        if (shot != nullptr)
            shot->Step();
        return shot;
    }
    int Registered(const BulletHitList& list)
    {
        // Counts entries that hold a task pointer, whether or not that task still lives. A killed
        // shot therefore stays in the count until the list's update drops it.
        int n = 0;
        for (int32_t i = 0; i < list.entryCount; ++i)
            n += list.entries[i].task != nullptr ? 1 : 0;
        return n;
    }
    Actor shooter;
};

TEST_F(BulletHits, ShotsIntoThePlayerHitWithTheLatestParametersAndTheHitSound)
{
    PutPlayer({0, 0, 100});
    BulletHitList list;
    EXPECT_EQ(list.entries.capacity, 30);
    EXPECT_STREQ(list.entries.tag, "SvBltM");
    GeneralBullet* first = Flown({0, 10, 0}, {0, 10, 1000});
    list.Add(first, first, nullptr, 1.0f, 0.0f, 1, 0.1f, 1, -1);
    GeneralBullet* second = Flown({0, 10, 10}, {0, 10, 1000});
    // The list keeps one set of parameters, not one per shot. This second Add replaces the damage
    // 1.0 of the first with 0.3, so both hits below are expected to carry 0.3, the shooter and
    // flags 130.
    list.Add(second, second, &shooter, 0.3f, 6.0f, 130, 0.05f, 0, -1);
    list.Update();
    ASSERT_EQ(player.hits.size(), 2u);
    for (const FakeEnemyPlayer::Hit& hit : player.hits) {
        EXPECT_EQ(hit.damage, 0.3f);
        EXPECT_EQ(hit.reaction, 45);
        EXPECT_EQ(hit.guard, 1217) << "the set's motion of generic motion 217";
        EXPECT_EQ(hit.attackId, 0);
        EXPECT_EQ(hit.knock, 6.0f);
        EXPECT_EQ(hit.flags, 130u);
        EXPECT_NEAR(hit.direction.z, 1.0f, 1e-6f) << "along the shot's flight";
        EXPECT_EQ(hit.attacker, &shooter);
        EXPECT_TRUE(hit.byBullet);
    }
    EXPECT_EQ(player.lastHitTest.sameHitCheck, 1);
    EXPECT_EQ(player.lastHitTest.downedHit, 0) << "the latest hit-test flag";
    EXPECT_EQ(Sounds(), "play 946 at 0,0,100 category 0 | play 946 at 0,0,100 category 0") << "at the player, not raised";
    EXPECT_TRUE(player.drains.empty());
    EXPECT_EQ(Registered(list), 2) << "an entry stays until its task dies";

    sound.calls.clear();
    GeneralBullet* knife = Flown({0, 10, 20}, {0, 10, 1000});
    // The last argument picks the hit sound: -1 gave sound 946 above, while 932 is played as
    // passed. The first two shots still hold entries here, yet one sound is expected, so a shot
    // that has landed is not heard again.
    list.Add(knife, knife, nullptr, 0.3f, 6.0f, 130, 0.05f, 0, 932);
    list.Update();
    EXPECT_EQ(Sounds(), "play 932 at 0,0,100 category 0");
}

TEST_F(BulletHits, TheSphereAroundThePlayersAimPointHasRadiusTen)
{
    struct Case {
        float offset; // sideways from the line through the aim point
        bool hits;
    };
    // Start and target share the offset, so the shot flies parallel to z and passes the aim point
    // at exactly that distance. The pair 9.9 and 10.1 brackets the radius from both sides.
    for (const Case c : {Case{0.0f, true}, Case{9.9f, true}, Case{10.1f, false}, Case{30.0f, false}}) {
        player.hits.clear();
        PutPlayer({0, 0, 100});
        // A new list per case keeps the shots of earlier cases out of the update.
        BulletHitList list;
        GeneralBullet* shot = Flown({c.offset, 10, 0}, {c.offset, 10, 1000});
        list.Add(shot, shot, nullptr, 1.0f, 0.0f, 1, 0.1f, 1, -1);
        list.Update();
        EXPECT_EQ(player.hits.size(), c.hits ? 1u : 0u) << c.offset;
    }
}

TEST_F(BulletHits, ARefusedHitDrainsTheBatteryAndAHeldPlayerGetsTheHitThroughTheGrab)
{
    PutPlayer({0, 0, 100});
    player.takesHits = false;
    player.batteryCapacity = 25;
    BulletHitList list;
    GeneralBullet* shot = Flown({0, 10, 0}, {0, 10, 1000});
    // The 0.1 is the share of the battery capacity that a refused hit costs. The product 25 x 0.1
    // = 2.5 loses its fraction, which leaves the drain of 2.
    list.Add(shot, shot, nullptr, 1.0f, 0.0f, 1, 0.1f, 1, -1);
    list.Update();
    EXPECT_EQ(player.drains, std::vector<int32_t>{2}) << "(int)(25 x 0.1)";
    EXPECT_EQ(Sounds(), "");

    player.hits.clear();
    Attackers.grabFlag = 1;
    GeneralBullet* a = Flown({0, 10, 0}, {0, 10, 1000});
    GeneralBullet* b = Flown({0, 10, 5}, {0, 10, 1000});
    BulletHitList held;
    held.Add(a, a, nullptr, 1.0f, 0.0f, 1, 0.1f, 1, -1);
    // This Add raises the shared damage from 1 to 2 before the update runs, so whichever shot
    // delivers the hit relays 2.5 x 2 = 5. With damage kept per shot, the first would have relayed
    // 2.5.
    held.Add(b, b, nullptr, 2.0f, 0.0f, 1, 0.1f, 1, -1);
    held.Update();
    EXPECT_TRUE(player.hits.empty()) << "the holding grunt delivers it";
    EXPECT_EQ(Attackers.grabHit.pending, 1);
    EXPECT_EQ(Attackers.grabHit.damage, 5.0f) << "2.5 x the list's damage; the second waits out the cooldown";
    EXPECT_EQ(Attackers.grabHit.kind, 0);
    EXPECT_EQ(Attackers.grabHitCooldown, 4);
}

TEST_F(BulletHits, WhileThePlayerIgnoresEnemyHitsNoShotIsRegisteredOrTested)
{
    PutPlayer({0, 0, 100});
    BulletHitList list;
    player.hitsIgnored = true;
    GeneralBullet* shot = Flown({0, 10, 0}, {0, 10, 1000});
    list.Add(shot, shot, nullptr, 1.0f, 0.0f, 1, 0.1f, 1, -1);
    EXPECT_EQ(Registered(list), 0);
    EXPECT_EQ(list.damage, 1.0f) << "the parameters are taken all the same";
    player.hitsIgnored = false;
    list.Update();
    EXPECT_TRUE(player.hits.empty()) << "not registered, never tested";

    // Registered while hits count, then tested while they are ignored: this reaches the check in
    // the update, whereas the shot above was already stopped in Add.
    GeneralBullet* later = Flown({0, 10, 0}, {0, 10, 1000});
    list.Add(later, later, nullptr, 1.0f, 0.0f, 1, 0.1f, 1, -1);
    player.hitsIgnored = true;
    list.Update();
    EXPECT_TRUE(player.hits.empty());
    // The ignore flag is cleared next, so the hittable flag alone has to hold the registered shot
    // back.
    player.hittable = false;
    player.hitsIgnored = false;
    list.Update();
    EXPECT_TRUE(player.hits.empty()) << "nor while the player cannot be hit";
}

TEST_F(BulletHits, ThirtyShotsFillTheListAndADeadShotsEntryIsFreedForTheNext)
{
    // The player stands far beyond the reach of shots that are never stepped, so no hit can
    // disturb the entries while they are counted.
    PutPlayer({0, 0, 5000});
    BulletHitList list;
    std::vector<GeneralBullet*> shots;
    for (int i = 0; i < 31; ++i) {
        shots.push_back(GeneralBullet::Create({0, 0, 0}, {0, 0, 100}));
        list.Add(shots.back(), shots.back(), nullptr, 1.0f, 0.0f, 1, 0.1f, 1, -1);
    }
    EXPECT_EQ(Registered(list), 30);
    EXPECT_NE(list.entries[29].task, shots[30]) << "the 31st flies unlisted";
    shots[4]->Kill();
    GeneralBullet* next = GeneralBullet::Create({0, 0, 0}, {0, 0, 100});
    // The list is still full at this point, because killing a task does not free its entry by
    // itself. This Add is dropped, and the same shot has to be added again after the update.
    list.Add(next, next, nullptr, 1.0f, 0.0f, 1, 0.1f, 1, -1);
    EXPECT_EQ(Registered(list), 30) << "the dead shot still holds its entry until the update";
    list.Update();
    EXPECT_EQ(Registered(list), 29);
    EXPECT_EQ(list.entries[4].active, 0);
    list.Add(next, next, nullptr, 1.0f, 0.0f, 1, 0.1f, 1, -1);
    // Entry 4 is the one free place among the thirty, so the new shot must land there and not at
    // the end.
    EXPECT_EQ(list.entries[4].task, next);
    EXPECT_EQ(list.entries[4].active, 1);
}

TEST_F(BulletHits, TheInstalledListsServeTheShootingGrunts)
{
    InstallZakoBulletLists();
    ZakoBulletLists& lists = GetZakoBulletLists();
    BulletHitList* list = lists.Create(30);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->entryCount, 30);
    // The requested size sets both the capacity and the entry count, so the thirty of a default
    // list is not a fixed limit.
    BulletHitList* small = lists.Create(4);
    EXPECT_EQ(small->entries.capacity, 4);
    EXPECT_EQ(small->entryCount, 4);
    PutPlayer({0, 0, 100});
    GeneralBullet* shot = Flown({0, 10, 0}, {0, 10, 1000});
    list->Add(shot, shot, nullptr, 1.0f, 0.0f, 1, 0.1f, 1, -1);
    lists.Update(list);
    EXPECT_EQ(player.hits.size(), 1u);
    // Lists made through Create are handed back through Free. The installed service is removed
    // last, since both calls go through it and a later test should not find it still in place.
    lists.Free(list);
    lists.Free(small);
    SetZakoBulletLists(nullptr);
}

} // namespace
