/*
 * Runs one frame of play in a fixed order: pause, schedule, backdrop, actors, removal of marked
 * actors, then the ship. The schedule turns records into enemies in the actor list, and its two
 * marker kinds act on the stage or the ship instead. The ship talks back through its state, which
 * blocks the pause key, and through its request for the second boss. A paused frame ends before
 * any of this but is still drawn.
 */
#include "game2/jobmission/berry/BerryStage.h"

#include "game2/jobmission/berry/BerryTexts.h"

#include <utility>

#include "game2/jobmission/berry/BerryEnemy.h"
#include "game2/jobmission/berry/BerryShip.h"
#include "game2/jobmission/berry/BerryWorld.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/pad/GcPad.h"

BerryStage::BerryStage(std::vector<BerryEnemySet> records, BerryShip& ship, int32_t difficulty, BerryModels* models)
    : ship(ship), records(std::move(records)), models(models), difficulty(difficulty)
{
    if (models != nullptr)
        backdrop = models->Backdrop();
}

BerryStage::~BerryStage()
{
    // The actors go first, while the ship and the stage's other members still exist. The ship's
    // pointer is cleared only if it still names this stage, since it may already play on another.
    actors.Clear();
    if (ship.stage == this)
        ship.stage = nullptr;
}

void BerryStage::Update()
{
    const int32_t shipState = ship.state;
    if (GcPad::State().buttons[kPauseButton].trigger != 0 && shipState != BerryShip::kCountdown &&
        shipState != BerryShip::kGameOver && shipState != BerryShip::kGameOverDone)
        paused ^= 1;
    if (paused != 0)
        return;
    StepSchedule();
    // This boss comes from the ship's request and not from a record, so the schedule has to be
    // moved on by hand.
    if (ship.bossTwoRequest != 0) {
        SpawnKind(BerryEnemy::kBossTwo, 0.0f, -100.0f, 0);
        ship.bossTwoRequest = 0;
        MoveOnAndSpawnFollowing();
    }
    // At 0.5 a frame the way from -1000 to 3400 takes 8800 unpaused frames; then the backdrop
    // stands still while play goes on.
    if (scroll < kScrollEnd)
        scroll += 0.5f;
    if (backdrop) {
        backdrop->SetPose({0.0f, -7000.0f, scroll}, {0.0f, 0.0f, 0.0f});
        backdrop->Advance();
    }
    actors.UpdateAll();
    // Marked actors leave before the ship updates, so it does not meet a shot that the shield has
    // just removed.
    actors.RemoveMarked();
    ship.Update();
    ++frame;
}

void BerryStage::StepSchedule()
{
    if (nextRecord >= RecordCount())
        return;
    // A wait of 3 is counted up over six calls, and the seventh spawns the record.
    const BerryEnemySet& record = records[size_t(nextRecord)];
    // The wait is the record's 16 bits read unsigned, as the kind is: a wait written negative in the
    // text is a long wait, not one the counter never meets.
    if (waitCounter < int32_t(uint16_t(record.wait)) * 2) {
        ++waitCounter;
        return;
    }
    if (uint16_t(record.kind) < 100 && Spawn(record))
        MoveOnAndSpawnFollowing();
}

void BerryStage::MoveOnAndSpawnFollowing()
{
    // A loop, not a recursion: a schedule may hold any number of records of wait 0 in a row.
    for (;;) {
        if (nextRecord < RecordCount())
            ++nextRecord;
        waitCounter = 0;
        if (nextRecord >= RecordCount() || records[size_t(nextRecord)].wait != 0)
            return;
        if (!Spawn(records[size_t(nextRecord)]))
            return;
    }
}

bool BerryStage::Spawn(const BerryEnemySet& record)
{
    const int32_t kind = record.kind;
    // The marker moves the schedule itself and returns false, which keeps the callers from moving
    // it a second time.
    if (kind == kBerryKindBossMarker) {
        bossMarker = 1;
        if (nextRecord < RecordCount())
            ++nextRecord;
        waitCounter = 0;
        return false;
    }
    if (kind == kBerryKindClear) {
        ship.state = BerryShip::kLeaving;
        return false;
    }
    return SpawnKind(kind, record.x, record.z, record.parameter) != nullptr;
}

BerryActor* BerryStage::SpawnKind(int32_t kind, float x, float z, int32_t parameter)
{
    std::unique_ptr<BerryEnemy> enemy = BerryEnemy::Make(kind, *this, x, z, parameter);
    if (!enemy)
        return nullptr;
    return actors.Add(std::move(enemy));
}

void BerryStage::Draw()
{
    BerryWorld& world = GetBerryWorld();
    if (backdrop)
        backdrop->Draw();
    world.SetFog(false);
    // Types up to the boss lie under the ship, shots and later types over it; boss overlays follow
    // in a last pass, so no actor covers them.
    for (BerryActor* actor = actors.First(); actor != nullptr; actor = actor->next)
        if (actor->type <= BerryActor::kBoss)
            actor->Draw();
    ship.Draw();
    for (BerryActor* actor = actors.First(); actor != nullptr; actor = actor->next)
        if (actor->type >= BerryActor::kShot)
            actor->Draw();
    world.SetFog(true);
    for (BerryActor* actor = actors.First(); actor != nullptr; actor = actor->next)
        if (actor->type == BerryActor::kBoss)
            actor->DrawOverlay();
    if (paused != 0)
        world.DrawCaption(GetLocalizedText(BerryText::kPause), 240.0f);
}
