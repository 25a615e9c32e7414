/*
 * Builds enemies from a table of values by kind and runs their behaviour, with helpers that the
 * bosses share. Make fills in an enemy before its first update. Each update of an ordinary enemy
 * moves it and fires by its kind, then UpdateCommon takes hits from the ship's shots and removes
 * what leaves the field, and last the frame counter goes up, so the handlers see frame 0. Shot
 * angles are radians in the x-z plane, with 0 along +z and growing towards +x; aiming and firing
 * both follow this.
 */
#include "game2/jobmission/berry/BerryEnemy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game2/jobmission/berry/BerryBossOne.h"
#include "game2/jobmission/berry/BerryBossTwo.h"
#include "game2/jobmission/berry/BerryShip.h"
#include "game2/jobmission/berry/BerryShot.h"
#include "game2/jobmission/berry/BerrySound.h"
#include "game2/jobmission/berry/BerryStage.h"
#include "game2/jobmission/berry/BerryWorld.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Radians(float degrees)
{
    return degrees * kPi / 180.0f;
}

// One row per kind, indexed by the kind number. lean is in degrees, and the movers halve speed, so
// 2.0 means one unit a frame. Some kinds share a model number.
struct KindValues {
    int32_t hitPoints;
    int32_t score;
    float speed;
    float radius;
    int32_t lean;
    int32_t model;
    bool drift;
};

constexpr KindValues kKinds[BerryEnemy::kKindCount] = {
    {10, 100, 2.0f, 5, -45, 0, false},    {30, 200, 0.8f, 5, -45, 1, false},   {15, 300, 2.5f, 5, 90, 2, true},
    {30, 100, 0.2f, 5, 10, 3, true},      {400, 1000, 1.0f, 15, -45, 4, false}, {15, 200, 3.0f, 5, -60, 1, false},
    {350, 1500, 0.2f, 15, 45, 6, false},  {5000, 20000, 0.2f, 25, -45, 7, false},
    {5000, 51000, 0.2f, 7, -60, 8, false}, {10, 100, 3.0f, 5, -45, 0, false},  {20, 100, 1.0f, 5, -45, 9, false},
    {20, 100, 1.0f, 5, -45, 9, false},
};

} // namespace

// std::remainder gives the shorter way round, between -pi and pi: from 170 to -170 degrees it is
// +20, not -340. The result is not wrapped, so it can pass 180 degrees.
float BerryTurnTowards(float angle, float target, float maxStep)
{
    float difference = std::remainder(target - angle, 2.0f * kPi);
    difference = std::clamp(difference, -maxStep, maxStep);
    return angle + difference;
}

// Returns null for an unknown kind. The enemy keeps plain pointers to the stage and its ship, so
// both must outlive it. parameter is a heading in degrees for kinds 2 and 3 and a firing frame for
// kind 11.
std::unique_ptr<BerryEnemy> BerryEnemy::Make(int32_t kind, BerryStage& stage, float x, float z, int32_t parameter)
{
    if (kind < 0 || kind >= kKindCount)
        return nullptr;
    std::unique_ptr<BerryEnemy> enemy;
    int32_t motions = BerryModels::kNoMotions;
    if (kind == kBossOne) {
        enemy.reset(new BerryBossOne());
        motions = BerryModels::kBossOneMotions;
    } else if (kind == kBossTwo) {
        enemy.reset(new BerryBossTwo());
        motions = BerryModels::kBossTwoMotions;
    } else {
        enemy.reset(new BerryEnemy());
        enemy->type = kEnemy;
    }
    const KindValues& values = kKinds[kind];
    enemy->kind = kind;
    enemy->stage = &stage;
    enemy->ship = &stage.ship;
    enemy->hitPoints = values.hitPoints;
    enemy->score = values.score;
    enemy->speed = values.speed;
    enemy->radius = values.radius;
    enemy->lean = values.lean;
    enemy->drift = values.drift ? 1 : 0;
    enemy->parameter = parameter;
    enemy->position = {x, 0.0f, z};
    enemy->centreX = x;
    if (stage.models != nullptr)
        enemy->model = stage.models->Enemy(values.model, motions);
    if (kind == 2 || kind == 3) {
        const float a = float(parameter);
        enemy->direction = {std::sin(Radians(a)), 0.0f, std::cos(Radians(a))};
        const float turned = a + 90.0f;
        // The body is turned a quarter past its heading, less a full turn when that lies outside 0
        // to 180: a parameter of 0 gives 90 degrees, and 180 gives -90.
        enemy->yaw = Radians(turned >= 0.0f && turned <= 180.0f ? turned : a - 270.0f);
    }
    if (enemy->model) {
        if (kind == 3) {
            enemy->nodeA = enemy->model->FindNode("flower");
            enemy->nodeB = enemy->model->FindNode("Shot");
        } else if (kind == 4) {
            enemy->nodeA = enemy->model->FindNode("hand");
        } else if (kind == 6) {
            enemy->nodeA = enemy->model->FindNode("spnA");
            enemy->nodeB = enemy->model->FindNode("spnB");
        }
    }
    enemy->Setup();
    if (enemy->IsBoss())
        enemy->SwitchMotion(0, true);
    return enemy;
}

int32_t BerryEnemy::Difficulty() const
{
    return stage != nullptr ? stage->difficulty : BerryStage::kNormal;
}

// Adds the shot to the stage's actor list, which takes ownership; the returned pointer is for
// setting further values and is null without a stage.
BerryShot* BerryEnemy::Fire(float angle, float shotSpeed, const Vec3& start, int32_t texture)
{
    if (stage == nullptr)
        return nullptr;
    auto shot = std::make_unique<BerryShot>(BerryShot::kByEnemy, start, Vec3{std::sin(angle), 0.0f, std::cos(angle)},
                                            shotSpeed, texture, texture == 2 ? 6.0f : 5.0f);
    shot->angle = angle;
    return static_cast<BerryShot*>(stage->actors.Add(std::move(shot)));
}

// The x difference goes first into atan2 so that 0 means +z, as in Fire: a ship further along +x
// and level in z gives pi / 2. Without a ship the aim is straight along +z.
float BerryEnemy::AimFrom(const Vec3& start) const
{
    if (ship == nullptr)
        return 0.0f;
    return std::atan2(ship->position.x - start.x, ship->position.z - start.z);
}

BerryShot* BerryEnemy::FireAimed(float shotSpeed, const Vec3& start, int32_t texture)
{
    return Fire(AimFrom(start), shotSpeed, start, texture);
}

// The shot starts 2.5 towards -x of the centre whatever the angle, so the muzzle does not turn
// with the enemy.
BerryShot* BerryEnemy::FireSide(float angle, float shotSpeed)
{
    return Fire(angle, shotSpeed, {position.x - 2.5f, position.y, position.z}, 1);
}

BerryShot* BerryEnemy::FireAccelerating(float angle, float shotSpeed, const Vec3& start)
{
    BerryShot* shot = Fire(angle, shotSpeed, start, 3);
    if (shot != nullptr) {
        shot->acceleration = 0.1f; // x 0.5 a frame: 0.05
        shot->maxSpeed = 3.0f;
        shot->width = shot->height = 5.0f;
    }
    return shot;
}

BerryShot* BerryEnemy::FireSpinning(float angle, float shotSpeed, const Vec3& start)
{
    BerryShot* shot = Fire(angle, shotSpeed, start, 2);
    if (shot != nullptr)
        shot->spin = 0.05f;
    return shot;
}

void BerryEnemy::Move()
{
    position.x += direction.x * speed * 0.5f;
    position.y += direction.y * speed * 0.5f;
    position.z += direction.z * speed * 0.5f;
}

void BerryEnemy::TurnFacingTowards(float target, float maxStep)
{
    facing = BerryTurnTowards(facing, target, maxStep);
}

void BerryEnemy::Fan(const float* angles, int32_t count, float shotSpeed, int32_t texture)
{
    FanFrom(position, 0.0f, angles, count, shotSpeed, texture);
}

void BerryEnemy::FanFrom(const Vec3& from, float centre, const float* offsets, int32_t count, float shotSpeed,
                         int32_t texture)
{
    for (int32_t i = 0; i < count; ++i)
        Fire(centre + offsets[i], shotSpeed, from, texture);
}

Vec3 BerryEnemy::NodeOr(int32_t node, const Vec3& fallback)
{
    return model && node >= 0 ? model->NodePosition(node) : fallback;
}

// Called once a frame by a dying boss, and returns true on the 300th call, when the boss is
// removed and its score is paid if ship and stage are there. The caller must then stop its update.
// The ship is made untouchable again on each call until the last one releases it.
bool BerryEnemy::UpdateDeath(bool firstBoss)
{
    if (ship != nullptr)
        ship->untouchable = 1;
    ++deathFrames;
    if (deathFrames % 10 == 0) {
        const float dx = float(GameRandom::Range(-40, 39));
        const float dz = float(GameRandom::Range(-40, 39));
        GetBerryWorld().Explode({position.x + dx, position.y, position.z + dz}, 50.0f);
        if (firstBoss)
            BerrySound::Play(kSoundKill);
    }
    if (firstBoss && deathFrames == 300) {
        BerrySound::Play(kSoundBossEnd);
        GetBerryWorld().Explode(position, 200.0f);
    }
    if (!firstBoss && deathFrames == 150)
        GetBerryWorld().Explode(position, 200.0f);
    if (deathFrames < 300)
        return false;
    MarkRemoved();
    if (ship == nullptr || stage == nullptr)
        return true;
    ship->score += score * stage->Multiplier();
    ship->untouchable = 0;
    if (firstBoss && stage->difficulty == BerryStage::kSpecial)
        ship->bossTwoRequest = 1;
    else
        ship->state = BerryShip::kLeaving;
    return true;
}

void BerryEnemy::DrawHealthBar()
{
    BerryWorld& world = GetBerryWorld();
    const float left = world.ScreenWidth() / 2.0f - 190.0f;
    world.DrawSprite(list != nullptr ? list->Texture(kHealthFrameTexture) : nullptr, left - 2.0f, 45.0f);
    // The clamp keeps a last hit that takes hit points below zero from drawing the bar backwards.
    // The full 5000 is 380 wide, so 2500 gives 190.
    const int32_t shown = std::clamp(hitPoints, 0, 5000);
    world.FillRect(0x00FFFFFFu, left, 50.0f, left + float(shown) * 380.0f / 5000.0f, 55.0f);
}

void BerryEnemy::Update()
{
    switch (kind) {
    case 0: UpdateDiver(); break;
    case 1: UpdateBomber(); break;
    case 2: UpdateRunner(); break;
    case 3: UpdateFlower(); break;
    case 4: UpdateHandTurret(); break;
    case 5: UpdateSwooper(); break;
    case 6: UpdateLargeWeaver(); break;
    case 9: UpdateDart(); break;
    case 10: UpdateSmallWeaver(); break;
    case 11: UpdateTimedWeaver(); break;
    // Kinds 7 and 8 have their own Update in the boss classes and do not come here.
    default: break;
    }
    UpdateCommon();
    ++frame;
}

void BerryEnemy::Kill(float explosionSize, int32_t sound)
{
    BerrySound::Play(sound);
    GetBerryWorld().Explode(position, explosionSize);
    if (ship != nullptr && stage != nullptr)
        ship->score += score * stage->Multiplier();
    MarkRemoved();
}

void BerryEnemy::Destroyed()
{
    if (kind == 4 || kind == 6)
        Kill(100.0f, kSoundBigKill);
    else
        Kill(50.0f, kSoundKill);
}

// Must run after the position for this frame is settled, since the hit tests and the bounds check
// use it. BerryBossTwo calls it too, after its sway.
void BerryEnemy::UpdateCommon()
{
    if (drift != 0)
        position.z += 0.17f;
    rotation = {Radians(float(lean)), yaw, 0.0f};
    StepModel();
    // A hit sets hitFlash further down, after the tint is chosen, so the darker tint shows at the
    // next update and lasts for one unless another hit follows.
    if (model)
        model->SetColor(hitFlash > 0 ? 0xCCCCCCFFu : 0xFFFFFFFFu);
    if (hitFlash > 0)
        --hitFlash;
    bool soundPlayed = false;
    if (list != nullptr) {
        // The loop ends as soon as this enemy is removed, so a kill pays its score once and later
        // shots that overlap it are not used up. A shot's hitPoints are the damage it does.
        for (BerryActor* actor = list->First(); actor != nullptr && !Removed(); actor = actor->next) {
            if (actor->type != kShot || static_cast<BerryShot*>(actor)->owner != BerryShot::kByShip ||
                !Touches(*actor))
                continue;
            actor->MarkRemoved();
            if ((flags & kInvulnerable) != 0)
                continue;
            if (!soundPlayed) {
                BerrySound::Play(kSoundHit);
                soundPlayed = true;
            }
            hitFlash = 1;
            hitPoints -= actor->hitPoints;
            // A boss may stay at or below zero here; its own update starts the death sequence.
            if (hitPoints <= 0 && !IsBoss())
                Destroyed();
        }
    }
    if (position.x < -100.0f || position.x > 100.0f || position.z < -100.0f || position.z > 100.0f)
        MarkRemoved();
}

void BerryEnemy::Draw()
{
    if (!model)
        return;
    if (kind == 0 || kind == 1) {
        // The lean rocks between -65 and -35 degrees while drawn.
        lean += rockStep;
        if (lean >= -35 || lean <= -65)
            rockStep = -rockStep;
        lean = std::clamp(lean, -65, -35);
        model->SetPose(position, {Radians(float(lean)), yaw, 0.0f});
        model->Advance();
    }
    model->Draw();
}

// Dives at the ship through frame 120, turning at most 1 degree a frame and slowing from 2.0 to
// about 0.8, then turns round and leaves upwards. That turn can come from either side: from -90
// degrees it runs down towards -180, so the size of the angle is tested and pi then replaces it.
void BerryEnemy::UpdateDiver()
{
    const int32_t difficulty = Difficulty();
    if (state == 0) {
        TurnFacingTowards(AimFrom(position), Radians(1.0f));
        direction = {std::sin(facing), 0.0f, std::cos(facing)};
        Move();
        speed -= 0.01f;
        if (difficulty == BerryStage::kEasy) {
            if (frame % 60 == 0)
                FireSide(facing, 1.5f);
        } else {
            if (frame == 10)
                FireAimed(2.0f, position, 2);
            if (frame % 60 == 0) {
                FireSide(facing, 1.5f);
                if (difficulty >= BerryStage::kHard) {
                    FireSide(facing + 0.2f, 1.5f);
                    FireSide(facing - 0.2f, 1.5f);
                }
            }
        }
        if (frame == 120)
            state = 1;
    } else {
        // Towards straight up, stopping there once past 176 degrees.
        if (std::fabs(facing) > Radians(176.0f))
            facing = kPi;
        else
            TurnFacingTowards(kPi, Radians(4.0f));
        direction = {std::sin(facing), 0.0f, std::cos(facing)};
        Move();
        speed += 0.01f;
        if (position.z < -70.0f)
            MarkRemoved();
    }
    yaw = facing;
}

void BerryEnemy::UpdateBomber()
{
    Move();
    if (position.z > 70.0f)
        MarkRemoved();
    bool fire = false;
    switch (Difficulty()) {
    case BerryStage::kEasy: fire = frame % 80 == 0; break;
    case BerryStage::kNormal: fire = frame % 60 == 0; break;
    case BerryStage::kHard: fire = frame % 40 == 0; break;
    // Three shots close together, at frames 0, 2 and 4 of every 20.
    default: fire = frame % 20 < 6 && frame % 2 == 0; break;
    }
    if (fire)
        Fire(0.0f, 2.0f, position, 3);
}

void BerryEnemy::UpdateRunner()
{
    Move();
    const int32_t difficulty = Difficulty();
    if (difficulty == BerryStage::kEasy)
        return;
    if (frame % 120 == 0) {
        FireAimed(2.0f, position, 2);
        if (difficulty == BerryStage::kHard)
            Fire(0.0f, 0.5f, position, 1);
        else if (difficulty == BerryStage::kSpecial)
            Fire(0.0f, 1.3f, position, 1);
    }
    if (difficulty == BerryStage::kSpecial && frame % 10 == 0)
        Fire(0.0f, 0.6f, position, 1);
}

// The flower is shot off once hit points drop below 15 of the 30 it starts with. The enemy moves
// on with what is left but no longer fires.
void BerryEnemy::UpdateFlower()
{
    Move();
    if (flowerShown == 0)
        return;
    if (hitPoints < 15) {
        flowerShown = 0;
        if (model) {
            const Vec3 at = model->NodePosition(nodeA);
            model->SetNodeShown(nodeA, false);
            GetBerryWorld().Explode({at.x, at.y + 2.5f, at.z}, 50.0f);
        } else {
            GetBerryWorld().Explode({position.x, position.y + 2.5f, position.z}, 50.0f);
        }
        return;
    }
    nodeAngle = BerryTurnTowards(nodeAngle, AimFrom(position), Radians(1.0f));
    // nodeAngle is a heading in the playfield while the node turns with the body, so yaw is taken
    // off: a heading of 30 degrees on a body turned 90 needs -60.
    if (model)
        model->SetNodeRotation(nodeA, {0.0f, nodeAngle - yaw, 0.0f});
    bool fire = false;
    switch (Difficulty()) {
    case BerryStage::kEasy: fire = frame % 80 == 0; break;
    case BerryStage::kNormal: fire = frame % 60 == 0; break;
    // Bursts of two shots on hard, at frames 0 and 4 of every 40, and of five on special, at 0, 4,
    // 8, 12 and 16.
    case BerryStage::kHard: fire = frame % 40 <= 7 && frame % 4 == 0; break;
    default: fire = frame % 40 <= 19 && frame % 4 == 0; break;
    }
    if (fire)
        Fire(nodeAngle, 2.0f, model && nodeB >= 0 ? model->NodePosition(nodeB) : position, 2);
}

// Comes down past z -30, holds there for 600 frames while turning and firing, then backs out.
// stateFrames counts the stay, but the firing patterns go by frame, counted from the start, so the
// first burst after arrival may be cut short.
void BerryEnemy::UpdateHandTurret()
{
    const int32_t difficulty = Difficulty();
    switch (state) {
    case 0:
        Move();
        if (position.z > -30.0f) {
            speed = 0.0f;
            state = 1;
            stateFrames = 0;
        }
        break;
    case 1: {
        nodeAngle += Radians(1.0f);
        if (model)
            model->SetNodeRotation(nodeA, {0.0f, nodeAngle, 0.0f});
        TurnFacingTowards(AimFrom(position), Radians(2.0f));
        if (difficulty == BerryStage::kEasy) {
            if (frame % 40 == 0) {
                FireSide(facing, 2.3f);
                FireSide(facing, 1.3f);
            }
        } else if (difficulty == BerryStage::kNormal) {
            if (frame % 40 == 0) {
                FireSide(facing, 2.3f);
                FireSide(facing, 1.8f);
                FireSide(facing, 1.3f);
            }
        } else if (frame % 40 <= 8 && frame % 3 == 0) {
            // Any nine frames in a row hold three multiples of 3, so every 40 frames bring three
            // volleys: at 0, 3 and 6, then at 42, 45 and 48.
            FireSide(facing, 2.0f);
            FireSide(facing, 1.5f);
            FireSide(facing, 1.0f);
        }
        // Twice in every 80 frames, at 0 and 4, all six muzzles fire, each aiming from its own
        // place so that the shots converge on the ship.
        if (difficulty == BerryStage::kSpecial && frame % 80 < 8 && frame % 4 == 0) {
            static const char* const kMuzzles[6] = {"ShotA", "ShotB", "ShotC", "ShotD", "ShotE", "ShotF"};
            for (const char* muzzle : kMuzzles) {
                const Vec3 from = model ? model->NodePosition(model->FindNode(muzzle)) : position;
                FireAimed(2.0f, from, 3);
            }
        }
        if (++stateFrames >= 600) {
            if (position.z > -70.0f) {
                // A negative speed takes the enemy back the way it came at 0.25 a frame, until
                // UpdateCommon removes it outside the field.
                speed = -0.5f;
                state = 3;
            } else {
                MarkRemoved();
            }
        }
        break;
    }
    default:
        Move();
        break;
    }
}

// Speed falls from 3.0 by 0.05 a frame and runs out at about frame 60, where it is set to 0 for a
// stop of 20 frames; then the enemy speeds up again along the same direction. The lean rises from
// -60 to -10 during the slowing and goes back afterwards.
void BerryEnemy::UpdateSwooper()
{
    const int32_t difficulty = Difficulty();
    Move();
    if (state == 0) {
        if (frame > 10)
            ++lean;
        speed -= 0.05f;
        const float aim = AimFrom(position);
        switch (difficulty) {
        case BerryStage::kEasy:
            if (frame % 80 == 0)
                Fire(aim, 1.5f, position, 2);
            break;
        case BerryStage::kNormal:
            if (frame % 60 <= 7 && frame % 2 == 0)
                Fire(aim, 1.5f, position, 2);
            break;
        default:
            if (frame % 40 <= 7 && frame % 2 == 0) {
                Fire(aim, 2.0f, position, 2);
                if (difficulty == BerryStage::kSpecial)
                    Fire(aim + 0.1f, 2.0f, position, 2);
            }
            break;
        }
        if (frame >= 60) {
            speed = 0.0f;
            state = 1;
        }
    } else if (state == 1) {
        // This state is first run at frame 61, so normal fires only at 62, and the harder levels
        // at 62, 70, 72 and 80. Easy does not fire here.
        const bool fire = difficulty == BerryStage::kNormal ? frame % 60 < 4 && frame % 2 == 0
            : difficulty >= BerryStage::kHard              ? frame % 10 < 4 && frame % 2 == 0
                                                           : false;
        if (fire)
            FireAimed(2.0f, position, 2);
        if (frame >= 80)
            state = 2;
    } else {
        speed = std::min(speed + 0.075f, 3.0f);
        lean = std::max(lean - 2, -60);
    }
}

void BerryEnemy::UpdateWeaver(float amplitude, float phaseStepDegrees)
{
    // The centre moves down; the actor weaves about it.
    position.z += direction.z * speed * 0.5f;
    position.x = centreX + amplitude * std::cos(phase);
    phase += Radians(phaseStepDegrees);
}

void BerryEnemy::UpdateLargeWeaver()
{
    UpdateWeaver(30.0f, 2.0f);
    nodeAngle += Radians(float(nodeSpin));
    if (nodeAngle >= Radians(90.0f) || nodeAngle <= Radians(-90.0f))
        nodeSpin = -nodeSpin;
    if (model) {
        model->SetNodeRotation(nodeA, {0.0f, nodeAngle, 0.0f});
        model->SetNodeRotation(nodeB, {0.0f, -nodeAngle, 0.0f});
    }
    static constexpr float kEasyFan[] = {0.0f, 0.4f, -0.4f};
    // An even fan leaves the line straight down free, unlike the other three, which have a shot at
    // 0.
    static constexpr float kNormalFan[] = {0.1f, -0.1f, 0.3f, -0.3f};
    static constexpr float kHardFan[] = {0.0f, 0.2f, 0.4f, -0.2f, -0.4f};
    static constexpr float kSpecialFan[] = {0.0f, 0.15f, -0.15f, 0.3f, -0.3f, 0.45f, -0.45f};
    switch (Difficulty()) {
    case BerryStage::kEasy:
        if (frame % 60 == 0)
            Fan(kEasyFan, 3, 2.0f, 3);
        break;
    case BerryStage::kNormal:
        if (frame % 40 == 0)
            Fan(kNormalFan, 4, 2.0f, 3);
        break;
    case BerryStage::kHard:
        if (frame % 40 == 0)
            Fan(kHardFan, 5, 2.0f, 3);
        break;
    default:
        if (frame % 40 == 0)
            Fan(kSpecialFan, 7, 2.0f, 3);
        break;
    }
}

void BerryEnemy::UpdateDart()
{
    // The heading is taken once, so the dart flies straight on past where the ship was at the
    // start.
    if (frame == 0) {
        const float aim = AimFrom(position);
        direction = {std::sin(aim), 0.0f, std::cos(aim)};
    }
    Move();
    const int32_t difficulty = Difficulty();
    if ((difficulty == BerryStage::kHard && frame == 20) || (difficulty == BerryStage::kSpecial && frame % 20 == 0))
        FireAimed(0.7f, position, 1);
}

void BerryEnemy::UpdateSmallWeaver()
{
    UpdateWeaver(40.0f, 3.0f);
    const int32_t difficulty = Difficulty();
    if (frame % 60 != 0)
        return;
    if (difficulty == BerryStage::kNormal || difficulty == BerryStage::kHard) {
        FireAimed(2.0f, position, 2);
    } else if (difficulty == BerryStage::kSpecial) {
        // Each shot aims from its own side, so their paths meet at the ship's position instead of
        // running parallel.
        FireAimed(2.0f, {position.x + 2.0f, position.y, position.z}, 2);
        FireAimed(2.0f, {position.x - 2.0f, position.y, position.z}, 2);
    }
}

void BerryEnemy::UpdateTimedWeaver()
{
    UpdateWeaver(40.0f, 3.0f);
    // parameter is the one frame at which this enemy can fire; a negative value means it never
    // does.
    if (frame != parameter)
        return;
    const int32_t difficulty = Difficulty();
    if (difficulty == BerryStage::kHard) {
        FireAimed(0.7f, position, 1);
    } else if (difficulty == BerryStage::kSpecial) {
        FireAimed(0.7f, position, 1);
        FireAimed(0.5f, position, 1);
    }
}
