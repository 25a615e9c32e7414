#pragma once
// The charge of the player's beam blade: glowing motes appear around the blade, fly onto it while it moves,
// grow slightly and vanish on reaching it, while electric crackles play along the blade. The player makes
// one with its weapon effects and switches it on for charged attacks; the crackles are a bolt task the
// charge owns. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"

class MetalElect;
class Model;

class Accumulate final : public Task, public BladeAuraEffect {
public:
    static constexpr int32_t kClassIndex = 30;
    static constexpr int32_t kMotes = 100;

    // Bits 0-2 the state (2 idle, 3 charging).
    static constexpr uint8_t kStateMask = 0x07;
    static constexpr uint8_t kReady = 0x08;
    static constexpr uint8_t kOn = 0x10;
    static constexpr uint8_t kDrawable = 0x20;
    static constexpr uint8_t kFrozen = 0x40;
    static constexpr uint8_t kMotesOn = 0x80;

    // Idle, with motes and crackles on, for the beam weapon model with nodes "LASERT" (tip) and "LASERB"
    // (base); a null model charges nothing.
    static Accumulate* Create(Model* model);

    // Sets or clears kOn here and in the crackles.
    void SetOn(bool on);
    void SetCrackles(bool on);
    // Charging from the tip's current place (the state alone without a model); nothing unless ready.
    void Start();
    // Idle again while the motes already out fade away over 20 frames.
    void FadeOutAll();

    // The player keeps its charges as its blade auras: shown is the motes, active the charge and its
    // crackles switched on, the charged look the crackles alone; lit again, it charges from the tip anew.
    void Kill() override { Task::Kill(); }
    void StartAura() override { Start(); }
    void StopAura() override { FadeOutAll(); }
    void SetAuraShown(bool shown) override;
    void SetAuraActive(bool active) override { SetOn(active); }
    void SetChargedLook(bool on) override { SetCrackles(on); }
    void Rekindle(const Vec3&) override { Start(); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0xB2 | kReady;
    Model* model = nullptr;
    EffectPrimBatch batch;
    EffectQuad motes[kMotes];
    float total = 0.0f;
    int32_t lastWhole = -1;
    float step = 1.0f;
    uint8_t cracklesOn = 1;
    Vec3 velocities[kMotes] = {};
    Vec3 targets[kMotes] = {};
    Vec3 lastTip = {0, 0, 0};
    MetalElect* crackles = nullptr;
    TaskRef cracklesRef = {};

private:
    explicit Accumulate(Model* weapon);
    // The world positions of the blade's tip and base; false without a model or either node.
    bool BladeEnds(Vec3* tip, Vec3* base) const;
    void Charge(const uint8_t crackleColour[3], const EffectColor& moteColour, Vec3* moved);
};
