/*
 * Tests a shooter's bullets against the player and delivers their hits. Add files each bullet's
 * task and motion in a free entry, and Update, meant to run repeatedly, drops entries whose task
 * has died and tests the rest. A hit goes to the grab as posted damage while the grab flag is set,
 * otherwise through ApplyHit to the player's body. Damage, knock-back, sound and the like belong
 * to the list, not to the entry.
 */
#include "game2/enemy/BulletHitList.h"

#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/BulletMotion.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr char kTag[] = "SvBltM";
constexpr float kAimRaise = 10.0f;
constexpr float kHitRadius = 10.0f;
constexpr int32_t kHitReaction = 45;
constexpr int32_t kHitMotion = 217;
constexpr float kGrabHitFactor = 2.5f;

class ZakoBulletListsOfPlay final : public ZakoBulletLists {
public:
    BulletHitList* Create(int32_t capacity) override
    {
        auto* list = new BulletHitList();
        // The constructor has already made the default number of entries, so only another capacity
        // needs a resize.
        if (capacity != list->entryCount) {
            list->entryCount = capacity;
            list->Resize();
        }
        return list;
    }
    void Update(BulletHitList* list) override
    {
        if (list != nullptr)
            list->Update();
    }
    void Free(BulletHitList* list) override { delete list; }
};

} // namespace

BulletHitList::BulletHitList()
{
    if (!entries.Resize(kEntries, kTag))
        entryCount = 0;
}

void BulletHitList::Resize()
{
    if (entryCount < 0)
        entryCount = 0;
    if (entries.capacity == entryCount) {
        entries.count = entryCount;
        return;
    }
    // On failure the count falls back to what the array really holds, which keeps the loops within
    // it.
    if (!entries.Resize(entryCount, kTag))
        entryCount = entries.count;
}

void BulletHitList::FreeEntries()
{
    entries.Free();
    entryCount = 0;
}

void BulletHitList::Add(Task* task, BulletMotion* motion, Actor* shooter, float hitDamage, float knockback,
                        int32_t flags, float drain, uint8_t testFlag, int32_t sound)
{
    // Stored even when no entry is filled, and shared: the latest Add sets the damage for bullets
    // already in flight too.
    damage = hitDamage;
    knockbackPower = knockback;
    hitFlags = flags;
    batteryDrain = drain;
    hitTestFlag = testFlag;
    attacker = shooter;
    hitSound = sound;
    if (GetEnemyPlayer().EnemyHitsIgnored())
        return;
    // The first free entry takes the bullet; with none free it is not tracked and cannot hit
    // through this list.
    for (int32_t i = 0; i < entryCount && i < entries.count; ++i) {
        BulletHitEntry& entry = entries[i];
        if (entry.task != nullptr)
            continue;
        entry.task = task;
        entry.motion = motion;
        entry.active = 1;
        entry.handle = TaskHandle(task);
        if (!entry.handle.IsValid()) {
            entry.task = nullptr;
            entry.handle = TaskHandle();
        }
        return;
    }
}

void BulletHitList::Update()
{
    EnemyPlayer& player = GetEnemyPlayer();
    for (int32_t i = 0; i < entryCount && i < entries.count; ++i) {
        BulletHitEntry& entry = entries[i];
        if (entry.task == nullptr)
            continue;
        if (entry.handle.task == nullptr)
            entry.handle = TaskHandle(entry.task);
        // Checked before entry.motion is touched, since the motion is used only while the task
        // lives. Clearing the entry frees it for Add.
        if (!entry.handle.IsValid()) {
            entry = BulletHitEntry{};
            continue;
        }
        Actor* body = player.Body();
        if (body == nullptr || player.EnemyHitsIgnored())
            continue;
        const Vec3 aim{body->position.x, body->position.y + kAimRaise, body->position.z};
        if (!body->CanBeHit(0, 1, hitTestFlag != 0))
            continue;
        if (!entry.motion->TestHitSphere(aim, kHitRadius))
            continue;
        // During a grab the hit is posted at 2.5 times the damage, 20 becoming 50, and ApplyHit is
        // skipped.
        if (Attackers.grabFlag != 0) {
            Attackers.PostGrabHit(damage * kGrabHitFactor, 0);
            continue;
        }
        ApplyHit(entry, *body);
    }
}

void BulletHitList::ApplyHit(BulletHitEntry& entry, Actor& body)
{
    EnemyPlayer& player = GetEnemyPlayer();
    player.MarkHitByBullet();
    const int32_t motion = player.SetMotionNumber(kHitMotion);
    const float yaw = entry.motion->yaw;
    const Vec3 direction{std::sin(yaw), 0.0f, std::cos(yaw)};
    // Damage taken plays the hit sound, -1 choosing the default; damage refused drains the battery
    // instead.
    if (body.ReceiveDamage(damage, kHitReaction, motion, 0, knockbackPower, uint32_t(hitFlags), direction, false,
                           attacker)) {
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->Play3D(hitSound == -1 ? kHitSound : hitSound, 0, body.position.x, body.position.y, body.position.z);
    } else {
        DrainPlayerBattery(batteryDrain);
    }
}

void InstallZakoBulletLists()
{
    // Static, because the registered pointer must outlive this call.
    static ZakoBulletListsOfPlay lists;
    SetZakoBulletLists(&lists);
}
