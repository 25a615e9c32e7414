#pragma once
// The twin bosses on the bench: the boss harness with the pair loaded and linked as the beam twin's load
// links it, the beam twin with its wrist, eye and beam nodes, and an arena of eight zones in a row along x
// (zone i a cube of side 40 at (50 i, 0, 0), flight box i a cube of side 10 at its centre for i below 6).
#include <memory>
#include <vector>

#include "game2/boss/DSLBoss.h"
#include "game2/boss/DSRBoss.h"
#include "support/game2/AreaInfoWriter.h"
#include "support/game2/BossHarness.h"

namespace twin_fixture {

constexpr int32_t kTwinHold = kEnemyRoleHold;

// A common object without a collision model of its own, recording the damage dealt to it.
class TwinTestObject final : public Actor {
public:
    TwinTestObject() { kind = kKindCommonObject; }
    bool ReceiveDamage(float damage, int32_t, int32_t, int32_t, float, uint32_t, const Vec3&, bool, Actor*) override
    {
        damages.push_back(damage);
        return true;
    }
    std::vector<float> damages;
};

class TwinFight : public BossHarness {
protected:
    ~TwinFight() override
    {
        // The arena model's image is the fixture's: the model goes first.
        for (DSLBoss* boss : beamTwins)
            if (boss->areaInfoModel != nullptr) {
                Model::Release(boss->areaInfoModel);
                boss->areaInfoModel = nullptr;
            }
    }

    // The arena: zone i a cube of side 40 centred at (50 i, 0, 0) with flight box i, a cube of side 10, at its
    // centre, for i from 0 to 7.
    Model* ArenaModel()
    {
        std::vector<AreaInfoBox> zones, flights;
        for (int i = 0; i < 8; ++i) {
            zones.push_back({{50.0f * float(i), 0.0f, 0.0f}, {40.0f, 40.0f, 40.0f}});
            if (i < 6)
                flights.push_back({{50.0f * float(i), 0.0f, 0.0f}, {10.0f, 10.0f, 10.0f}});
        }
        arenaImages.push_back(std::make_unique<Gm2Image>(AreaInfoImage(zones, flights)));
        return Model::CreateFromImage(arenaImages.back()->data(), arenaImages.back()->size(), 1, true, false, nullptr, 0);
    }

    DSLBoss& LoadBeamTwin()
    {
        DSLBoss& boss = Load<DSLBoss>();
        beamTwins.push_back(&boss);
        return boss;
    }

    // The close-range twin at (50, 0, 0), then the beam twin at the origin, linked through the actor list, with
    // its wrists, eye and beam node, in the arena; both held in place so the test drives them.
    void LoadPair()
    {
        // A pair loaded before stays in the actor list: it is moved far off and unlinked.
        for (EnemyBase* old : {static_cast<EnemyBase*>(dsl), static_cast<EnemyBase*>(dsr)}) {
            if (old == nullptr)
                continue;
            old->position = {5000.0f + 100.0f * float(retired), 0.0f, 5000.0f};
            old->navelPosition = {old->position.x, 10.0f, old->position.z};
            ++retired;
        }
        if (dsl != nullptr)
            dsl->partner = nullptr;
        if (dsr != nullptr)
            dsr->partner = nullptr;
        dsr = &Load<DSRBoss>();
        // A loaded actor has its resource table; any will do for the search.
        static uint8_t listed = 0;
        dsr->resourceTable = reinterpret_cast<RslTable*>(&listed);
        dsl = &LoadBeamTwin();
        dsr->resourceTable = nullptr;
        linkedByList = dsl->partner == dsr && dsr->partner == dsl;
        dsl->partner = dsr;
        dsr->partner = dsl;
        Model::Release(dsl->model);
        dsl->model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}},
                                {"WRISTR", {5.0f, 12.0f, 3.0f}},
                                {"WRISTL", {-5.0f, 12.0f, 3.0f}},
                                {"EYE", {0.0f, 18.0f, 2.0f}},
                                {"BEAM", {0.0f, 16.0f, 2.0f}}});
        dsl->SetUpParts();
        dsl->TakeArenaModel(ArenaModel());
        PlaceTwin({50.0f, 0.0f, 0.0f});
        dsr->maxLife = dsr->life = 250.0f;
        dsl->ChangeState(kTwinHold);
        dsr->ChangeState(kEnemyRoleIdle);
    }

    void PlaceTwin(const Vec3& at)
    {
        dsr->position = at;
        dsr->navelPosition = {at.x, at.y + 10.0f, at.z};
    }

    void PutTwinDown(bool down)
    {
        dsr->machine.currentIndex = down ? kEnemyRoleDeath : kEnemyRoleIdle;
        dsr->motionId = down ? DSLBoss::kDownMotion : 0;
    }

    // The task passes that would end a shot do not run here, and a shot left alive keeps its hit sphere in
    // the process's one collision world, where the line tests of later tests meet it: a test ends its shots.
    static void EndShots(std::initializer_list<Task*> shots)
    {
        for (Task* shot : shots)
            shot->Kill();
        TaskManager::Flush();
    }

    // Frames of the beam twin until its state leaves state (at most limit).
    int32_t RunWhileIn(int32_t state, int32_t limit = 2000) { return FramesWhileIn(*dsl, state, limit); }

    DSLBoss* dsl = nullptr;
    DSRBoss* dsr = nullptr;
    bool linkedByList = false;
    int retired = 0;
    std::vector<DSLBoss*> beamTwins;
    std::vector<std::unique_ptr<Gm2Image>> arenaImages;
};

} // namespace twin_fixture
