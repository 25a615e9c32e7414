#pragma once
// The effect bench, a developer test task: it loads a small scene (a character, a stage and an object with
// a "FIRE" node) from the list "Wend/RGLODATA.RSL" under a free camera and starts any one of 44 effect kinds
// on demand. Pad record 28 selects the previous kind and 27 the next (no wrap, 0 to 43); while 24 is held
// the selected kind acts as its trigger says. Nothing in play makes one: the developer entry creates it.
//
// The list is read once per run into storage that every bench shares and that outlives them; a bench made
// later finds it ready. A list that is not on the disc, cannot be read or is no list ends the bench with a
// line on stderr (and is tried again by the next bench). Main thread only.
#include <cstdint>

#include "game2/debug/bench/RTestEffects.h"
#include "game2/debug/tools/FreeCamera.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"


class RTest final : public Task {
public:
    static constexpr int32_t kClassIndex = 1;
    static constexpr const char* kListPath = "Wend/RGLODATA.RSL";
    static constexpr int32_t kPrevious = 28;
    static constexpr int32_t kNext = 27;
    static constexpr int32_t kStart = 24;
    // Task states, the low four bits of the state byte.
    static constexpr uint8_t kNotLoaded = 0;
    static constexpr uint8_t kLoading = 1;
    static constexpr uint8_t kReady = 2;

    // The developer entry point's maker: a bench that starts the effects through their own creators.
    static Task* Create();
    // A bench over effects (not owned: they must outlive the bench).
    static RTest* CreateWith(RTestEffects* effects);

    void Update() override;
    void Draw() override;
    // Releases the models, the motions and the background, kills the effects the slots hold and the
    // backend's emitters.
    void OnKill() override;

    // The selected kind's shown name.
    const char* KindName() const { return kRTestKinds[kind].name; }
    // While the boss-death effect lives the stage and the object are not drawn.
    bool DrawsScenery() const;
    // The task a kind's slot holds while it lives, else null.
    Task* SlotTask(int32_t n) const;

    // The shared list: 0 none, 1 reading, 2 ready.
    static int32_t SharedListState();
    // Gives the shared list back (its buffer unregistered and freed once the frames that may still draw from
    // it are past); the next bench reads it again.
    static void ReleaseSharedList();

    uint8_t state = kNotLoaded;
    FreeCamera camera;
    int32_t kind = kRTestFirstKind;
    RTestScene scene;
    TaskHandle slots[kRTestKindCount];
    uint8_t slotFilled[kRTestKindCount] = {};
    GcTexture background;
    float objectTurn[3] = {};

private:
    explicit RTest(RTestEffects* effects, bool owned);
    void SetUp();
    void Step();
    void Act(int32_t n);
    void FollowUp();
    void ReleaseScene();

    RTestEffects* effects;
    uint8_t ownsEffects;
};
