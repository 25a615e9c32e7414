/*
 * Lets the named event tracks of a mini-demo's motion act on the running scene. The tracks see the
 * element list through thin wrappers that are gathered again before each evaluation, and reach the
 * mini-demo's speed, the stage colours and breakable objects through a services object. Bind comes
 * first, then Seek or one Evaluate per frame. Requests that find no mini-demo, stage or player are
 * dropped.
 */
#include "game2/demo/MiniDemoEventTracks.h"

#include <cstring>
#include <vector>

#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoElement.h"
#include "game2/demo/MiniDemoScene.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/ybdemo/AnimEventTimeline.h"
#include "game2/system/ybdemo/DemoEventTargets.h"
#include "game2/system/ybdemo/DemoEventTracks.h"

// Named rather than unnamed: the tracks' parts hold these by value, and the parts have external linkage.
namespace minidemotracks {

constexpr int32_t kCommonObjectKind = 1000;
constexpr float kDamageReach = 60.0f;
constexpr uint32_t kDamageAttackKind = 130;

// Null in two cases: the element has no model player, or its player holds no model. The callers
// below then skip the request.
Model* ModelOf(MiniDemoElement* element)
{
    MiniDemoModel* model = element->GetModel();
    return model != nullptr ? model->GetModel() : nullptr;
}

// One element as the tracks address it. Elements have no fog, mirroring or weapon rack of their own.
class ElementTarget final : public DemoEventObject {
public:
    explicit ElementTarget(MiniDemoElement* element) : element(element) {}
    const char* Name() const override { return element->name; }
    int32_t Kind() const override { return element->kind; }
    bool HasModel() const override { return ModelOf(element) != nullptr; }
    void RequestBoneReset() override
    {
        if (Model* model = ModelOf(element))
            model->RequestBoneReset();
    }
    void SetBoneEffects(int32_t kind, bool on) override
    {
        if (Model* model = ModelOf(element))
            model->SetBoneChainsEnabled(kind, on);
    }
    void SetShadowFlag(bool on) override
    {
        // The height is looked up at the moment the flag is switched, so an element without its
        // own takes the mini-demo's current one. A later change of height does not reach the model
        // through this call.
        if (MiniDemoModel* model = element->GetModel())
            model->SetShadowPlane(on, element->EffectiveShadowHeight());
    }
    void SetModelCulling(bool on) override
    {
        if (MiniDemoModel* model = element->GetModel())
            model->SetCulling(on);
    }
    void SetMirrored(bool) override {}
    void UpdateWeaponRack(int32_t) override {}
    void SetFog(int32_t, uint32_t, float, float) override {}

private:
    MiniDemoElement* element;
};

class ElementTargets final : public DemoEventObjects {
public:
    // The element list as it is now (elements come and go between frames).
    void Gather()
    {
        // The wrappers hold bare element pointers, and clearing the vector ends them. A pointer
        // obtained from At or Find must therefore not be kept past the next Gather.
        targets.clear();
        // The list head is a plain node and no element, so the walk begins behind it; casting the
        // head itself would be wrong.
        for (GcNode* node = MiniDemo::ElementList()->Next(); node != nullptr; node = node->Next())
            targets.emplace_back(static_cast<MiniDemoElement*>(node));
    }
    int32_t Count() override { return int32_t(targets.size()); }
    DemoEventObject* At(int32_t index) override
    {
        return index >= 0 && index < Count() ? &targets[size_t(index)] : nullptr;
    }
    DemoEventObject* Find(const char* name) override
    {
        for (ElementTarget& target : targets) {
            // Element names hold at most 8 characters, so a longer track name matches on its first
            // 8. With equal names the element nearer the list head wins.
            if (std::strncmp(target.Name(), name, 8) == 0)
                return &target;
        }
        return nullptr;
    }

private:
    std::vector<ElementTarget> targets;
};

class MiniDemoServices final : public DemoEventServices {
public:
    bool HasSpeedOwner() override { return MiniDemo::Current() != nullptr; }
    float Speed() override { return MiniDemo::Current() != nullptr ? MiniDemo::Current()->speed : 1.0f; }
    void SetSpeed(float speed) override
    {
        if (MiniDemo* demo = MiniDemo::Current())
            demo->speed = speed;
    }
    void SetSlowRate(float rate) override
    {
        if (MiniDemo* demo = MiniDemo::Current())
            demo->slowRate = rate;
    }
    void SetSkipDisabled(bool disabled) override
    {
        if (MiniDemo* demo = MiniDemo::Current())
            demo->skipDisabled = disabled ? 1 : 0;
        // The scene is told even when no mini-demo is current, because the skip prompt belongs to
        // the scene and not to the mini-demo.
        if (MiniDemoScene* scene = MiniDemo::Scene())
            scene->SetSkipDisabled(disabled);
    }
    void SetThresholdBloom(bool on, uint32_t colour) override
    {
        if (StageManager* stage = StageManager::Instance()) {
            stage->colourFlash.persistentTint = on ? 1 : 0;
            stage->colourFlash.baseColour = colour;
        }
    }
    void SetFarBloom(bool on, uint32_t colour) override
    {
        if (StageManager* stage = StageManager::Instance()) {
            stage->stageColourOn = on ? 1 : 0;
            // Unpacks from the highest byte down with shifts of 24, 16, 8 and 0: 0x11223344 is
            // stored as 0x11, 0x22, 0x33, 0x44.
            for (int32_t i = 0; i < 4; ++i)
                stage->stageColour[i] = uint8_t(colour >> (24 - 8 * i));
        }
    }
    // The film-noise filter and the one-shot screens belong to the cut-scene's tracks; a mini-demo's
    // tracks leave them.
    void SetNoiseFilter(bool, const int32_t (&)[7]) override {}
    void RaiseNoiseFilterFlag() override {}
    void CreateFirstTitle() override {}
    void CreateDifficultySelect() override {}
    void CreateStaffRoll() override {}
    // Every common object near the player's middle takes value times its full life from the player, and
    // the player's blade leaves its cut on it.
    void DamageNearbyBreakables(float value) override
    {
        ActorManager* actors = ActorManager::Instance();
        Player* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
        if (player == nullptr)
            return;
        // Taken as a copy, so all distances in the loop are measured from one point even if a hit
        // moves the player.
        const Vec3 navel = *player->GetNavelPositionRef();
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
            auto* object = dynamic_cast<CommonCharacter*>(actor);
            if (object == nullptr || object->kind != kCommonObjectKind)
                continue;
            const float dx = object->position.x - navel.x;
            const float dy = object->position.y - navel.y;
            const float dz = object->position.z - navel.z;
            // Squared lengths spare the root. An object 30, 40 and 30 away gives 3400 against 3600
            // and is hit; one at exactly 60 is still hit.
            if (dx * dx + dy * dy + dz * dz > kDamageReach * kDamageReach)
                continue;
            // The damage scales with each object's own full life: a value of 0.5 takes 100 from an
            // object with 200.
            object->ReceiveHit(object->maxLife * value, 0, 0, 0, 0.0f, kDamageAttackKind, Vec3{}, false, player, 0.0f);
            player->SpawnCutMark(object, player->bladeTip, false, 0);
        }
    }
};

} // namespace minidemotracks

// The declaration order matters: tracks is constructed from timeline and services, so both must
// stand before it. Destruction runs the other way round, so the tracks go before what they refer
// to.
struct MiniDemoEventTracks::Parts {
    Parts() : timeline("KEYEVENT"), tracks(timeline, services) {}
    AnimEventTimeline timeline;
    minidemotracks::MiniDemoServices services;
    minidemotracks::ElementTargets targets;
    DemoEventTracks tracks;
};

MiniDemoEventTracks::MiniDemoEventTracks() : parts(new Parts()) {}
MiniDemoEventTracks::~MiniDemoEventTracks() { delete parts; }

void MiniDemoEventTracks::Bind(Motion* motion)
{
    parts->targets.Gather();
    // The address of targets stays the same for the life of Parts, which lets Evaluate refill the
    // list in place without binding again.
    parts->tracks.Bind(motion, &parts->targets, false);
}

void MiniDemoEventTracks::Seek(float time) { parts->tracks.Seek(time); }

void MiniDemoEventTracks::Evaluate(float step)
{
    // Must precede the evaluation: elements may have been deleted since the last frame, and old
    // wrappers would point at them.
    parts->targets.Gather();
    parts->tracks.SetStep(step);
    parts->tracks.Evaluate();
}

void MiniDemoEventTracks::SetPaused(bool paused) { parts->tracks.paused = paused ? 1 : 0; }
void MiniDemoEventTracks::Destroy() { parts->tracks.Destroy(); }
