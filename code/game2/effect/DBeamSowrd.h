#pragma once
// Up to nine beam blades on one model (a cut-scene's or a boss's): slot 0 between the nodes "LASERT" and
// "LASERB", slot i between "LASER<i+1>T" and "LASER<i+1>B". Blades of the purple row also take the model's
// "LASER" node as their glow mesh. The owner recolours it and kills it; killing it ends its blades. The
// model must outlive the task. Main thread only.
#include <cstdint>

#include "game2/effect/EffectClock.h"
#include "game2/effect/SwordLaser.h"
#include "game2/system/task/Task.h"

class Model;
struct ModelNode;

// The cut-scene blades' green row (the player's standard beam with a slower fade) and the purple row.
extern const SwordLaserParams CutsceneBladeGreenParams;
inline const SwordLaserParams& CutsceneBladePurpleParams = SwordLaserPurpleParams;

class DBeamSowrd final : public Task {
public:
    static constexpr int32_t kClassIndex = 124;
    static constexpr int32_t kSlots = 9;

    // count blades (1 to 9; the rest of the slots stay empty) of colour (0xRRGGBBAA) from params, attached
    // to model's node pairs (a missing model or node leaves that end unattached).
    static DBeamSowrd* Create(Model* model, int32_t count, uint32_t colour, const SwordLaserParams& params);
    // The tip and base node names of a slot: "LASERT"/"LASERB", then "LASER2T"/"LASER2B" on.
    static void NodeNames(int32_t slot, char tip[16], char base[16]);

    void SetColor(uint32_t colour);
    void Attach(ModelNode* tip, ModelNode* base, int32_t slot);
    void ClearAfterImages();

    void Update() override;
    void OnKill() override;

    EffectClock clock;
    SwordLaser* blades[kSlots] = {};

private:
    DBeamSowrd() : Task(kClassIndex) {}
};
