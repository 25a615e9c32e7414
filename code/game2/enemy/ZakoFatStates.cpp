// The heavy grunts: the food models they hold while they wait, their waiting and stance states, the saw
// chain and the saw grunt's own states.
#include "game2/enemy/ZakoFatStates.h"

#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/ZakoKinds.h"
#include "game2/enemy/ZakoStates.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kLetGoFrame = 72.0f;
constexpr float kFatWeaponFrame = 252.0f;
constexpr int32_t kEatMotion = 108;
constexpr int32_t kNoticeMotion = 109;
// Serves both as a distance added to a range and, in the test for closing in, as a factor.
constexpr float kMargin = 1.5f;
constexpr int32_t kGuardHoldBase = 30;
constexpr int32_t kChainPeriod = 4;

// The cast is unchecked, so the eating state may be registered only for grunts derived from
// ZakoFatBase, as SetupStates does.
ZakoFatBase& Fat(Zako* grunt)
{
    return *static_cast<ZakoFatBase*>(grunt);
}

// The weapon back in the right hand and shown.
void TakeUpWeapon(Zako& g)
{
    g.AttachWeapon(g.GetWeaponModel1(), kZakoRightHand, nullptr);
    g.SetWeaponVisible(true);
}

} // namespace

// --- the food models ---

ZakoFatBase::~ZakoFatBase()
{
    // Covers a grunt destroyed in the middle of its meal, when the state's Exit may not have run.
    ReleasePizzaModels();
}

void ZakoFatBase::LoadPizzaModels()
{
    // The food comes from the "PIZZA" table inside the common motion data of the grunt's motion
    // group. Each early return leaves the slots as they were, so users of pizzaModels must expect
    // null entries.
    const ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || motionGroup < 0)
        return;
    uint32_t size = 0;
    void* data = manager->FindZakoCommonMotionDef(motionGroup, &size);
    RslTable* list = data != nullptr ? RslTable::Open(data, size) : nullptr;
    RslTable* pizza = list != nullptr ? list->FindTable("PIZZA") : nullptr;
    if (pizza == nullptr)
        return;
    // A slot keeps the number of its item: if item 0 fails and item 1 loads, slot 0 is left alone
    // and slot 1 is filled.
    for (int32_t i = 0; i < 2 && i < int32_t(pizza->entryCount); ++i) {
        void* image = pizza->GetItemData(i);
        const uint32_t imageSize = pizza->GetItemSize(i);
        if (image == nullptr || imageSize == 0)
            continue;
        Model* made = Model::CreateFromImage(static_cast<ModelData*>(image), imageSize, 1, true, true, nullptr, 0);
        if (made == nullptr)
            continue;
        // A model still held from an earlier visit is not leaked.
        if (pizzaModels[i] != nullptr)
            Model::Release(pizzaModels[i]);
        // The new model is made before the old one is released, so a failed creation keeps the
        // model already held.
        pizzaModels[i] = made;
    }
}

void ZakoFatBase::ReleasePizzaModels()
{
    // Taken by reference so that the slot itself becomes null. Execute, Exit and the destructor
    // can all come here for the same meal, and without the reset a model would be released twice.
    for (Model*& pizza : pizzaModels) {
        if (pizza != nullptr)
            Model::Release(pizza);
        pizza = nullptr;
    }
}

void ZakoFatBase::SetupStates()
{
    // The base registers its states first; the other way round, its registration could overwrite
    // the replacement.
    Zako::SetupStates();
    ReplaceState(40, &eatPizza);
}

bool ZakoFatBase::UpdateCollisionAndTransform()
{
    Zako::UpdateCollisionAndTransform();
    // The food advances its own motion here, which keeps it moving after the grunt has let it go.
    for (Model* pizza : pizzaModels) {
        if (pizza == nullptr)
            continue;
        pizza->UpdateMotion(-1.0f, nullptr);
        pizza->UpdateMatrices(nullptr, false);
    }
    return true;
}

bool ZakoFatBase::Draw()
{
    Zako::Draw();
    for (Model* pizza : pizzaModels) {
        if (pizza != nullptr)
            pizza->Draw(false, false, nullptr);
    }
    return true;
}

bool ZakoFatBase::IsCounterReady()
{
    // Every weapon attack motion counts, with no test of its phase or frame.
    return IsInWeaponAttackMotion();
}

bool ZakoChainSaw::UpdateCollisionAndTransform()
{
    chainCounter += GameFrame.frames;
    Model* weapon = GetWeaponModel1();
    ModelNode* a = weapon != nullptr ? weapon->FindNodeByName("haA") : nullptr;
    ModelNode* b = weapon != nullptr ? weapon->FindNodeByName("haB") : nullptr;
    // Both nodes are needed; with only one, hiding it would leave a gap in the chain.
    if (a != nullptr && b != nullptr) {
        // Only the two nodes' own flags: their children keep theirs.
        const bool first = chainCounter % kChainPeriod == 0;
        a->visible = first ? 1 : 0;
        b->visible = first ? 0 : 1;
    }
    return ZakoFatBase::UpdateCollisionAndTransform();
}

// --- "State_RezUduz_EatPizza" ---

void ZakoEatPizzaState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    BaseEnter(g);
    ZakoFatBase& fat = Fat(grunt);
    // The models must be loaded before they are attached below, since the attach calls read the
    // slots straight away.
    fat.LoadPizzaModels();
    g.PlayMotion(kEatMotion, true, 0, false, kEnemyMotionBlend);
    g.SetWeaponVisible(false);
    g.AttachWeapon(fat.pizzaModels[0], kZakoRightHand, nullptr);
    g.AttachWeapon(fat.pizzaModels[1], kZakoLeftHand, nullptr);
    g.SetWeaponVisible(false);
    // Cleared on each visit, or a second meal would never let go of its food.
    eaten = 0;
}

void ZakoEatPizzaState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (!ZakoGruntsOperate())
        return;
    ZakoFatBase& fat = Fat(grunt);
    if (g.motionId == kEatMotion) {
        if (g.IsNoticed())
            g.PlayMotion(kNoticeMotion, false, 0, false, kEnemyMotionBlend);
        return;
    }
    if (g.motionId != kNoticeMotion)
        return;
    const float frame = g.MotionFrame();
    // The frame stays past 72 for the rest of the motion, so eaten keeps the food from being
    // detached and restarted on each call.
    if (eaten == 0 && frame >= kLetGoFrame) {
        eaten = 1;
        g.DetachWeapon(kZakoRightHand, nullptr);
        g.DetachWeapon(kZakoLeftHand, nullptr);
        // The food plays the rest of the motion by itself where the grunt lets it go.
        Motion* motion = g.GetMotion(kNoticeMotion);
        for (Model* pizza : fat.pizzaModels) {
            if (pizza == nullptr)
                continue;
            // Set to the grunt's own position and rotation, not those of the hands: the food plays
            // the same motion 109, which runs relative to that origin.
            pizza->SetPosition(g.position.x, g.position.y, g.position.z);
            pizza->SetRotation(g.rotation.x, g.rotation.y, g.rotation.z);
            if (motion != nullptr) {
                pizza->PlayMotion(kEnemyMotionBlend, motion, 0, false);
                // SetMotionFrame takes hundredths, so 7200 starts the food at frame 72, in step
                // with the grunt's motion.
                pizza->SetMotionFrame(0, kLetGoFrame * 100.0f, false);
            }
        }
    }
    if (frame >= kFatWeaponFrame)
        TakeUpWeapon(g);
    if (g.IsMotionOver()) {
        g.ChangeState(kZakoStateClose);
        fat.ReleasePizzaModels();
    }
}

void ZakoEatPizzaState::Exit(Zako* grunt)
{
    // Repeated here because a change of state from elsewhere can come before frame 252, when
    // Execute has not yet given the weapon back.
    TakeUpWeapon(*grunt);
    Fat(grunt).ReleasePizzaModels();
    BaseExit(*grunt);
}

// --- "ZkState_FatBase_Defence" ---

ZakoFatDefenceState& ZakoFatDefenceState::Instance()
{
    static ZakoFatDefenceState state;
    return state;
}

void ZakoFatDefenceState::Enter(Zako* grunt)
{
    grunt->locomotion->SetMode(kLocoWalk);
}

void ZakoFatDefenceState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    // With patience below zero the grunt walks while it turns towards the player.
    if (g.patience < 0) {
        g.locomotion->SetMode(kLocoWalk);
        // Saved before the turn, so the step follows the old facing and the path bends gradually
        // instead of cutting straight to the new direction.
        const Vec3 facingBefore = g.facing;
        g.TurnTowards(g.playerDirection, 2.0f);
        g.moveDirection = facingBefore;
        g.SetMoveSpeed(g.walkSpeed);
    }
    // The dice are asked only when the grunt can decide, because the second test is skipped once
    // the first fails.
    if (!g.CanDecide() || !g.DiceAllow())
        return;
    // With a range of 10 the limit is (10 + 1.5) * 1.5 = 17.25, well outside the range itself, so
    // small movements at its edge do not send the grunt closing in.
    if (g.playerDistance > (g.GetCombatRange(7) + kMargin) * kMargin)
        g.ChangeState(kZakoStateClose);
    if (g.playerDistance < g.GetCombatRange(0) + kMargin) {
        // Up close, temperament 1 tries an attack and moves at random if refused; the others guard
        // unless already in the defence state.
        if (g.temperament == 1) {
            if (!g.TryAttack(2))
                g.ChangeState(kZakoStateRandomMove);
        } else if (g.stateIndex != kZakoStateDefence) {
            // The remainder runs from 0 to 30, so the guard is held for 30 to 60.
            g.StartGuard(kGuardHoldBase + CrtRand() % 31);
        }
    }
}

// --- the saw grunt's global and closing-in states ---

void ZakoChainSawGlobalState::Execute(Zako* grunt)
{
    ZakoGlobalState::Instance().Execute(grunt);
}

void ZakoChainSawGlobalState::CheckTransition(Zako* grunt)
{
    ZakoGlobalState::Instance().CheckTransition(grunt);
}

void ZakoChainSawCloseState::Enter(Zako* grunt)
{
    ZakoCloseState::Instance().Enter(grunt);
    // Set after the shared Enter, so the saw grunt walks whatever mode that call chose.
    grunt->locomotion->SetMode(kLocoWalk);
}

void ZakoChainSawCloseState::Execute(Zako* grunt)
{
    ZakoCloseState::Instance().Execute(grunt);
}

void ZakoChainSawCloseState::Exit(Zako* grunt)
{
    ZakoCloseState::Instance().Exit(grunt);
}

// --- "State_ChainSawComboAttack" ---

void ZakoChainSawComboAttackState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    g.locomotion->SetMode(kLocoAttack);
    g.PlayMotion(116, false, 0, false, kEnemyMotionBlend);
    g.TurnTowards(g.playerDirection, 2.0f);
    g.Stand();
}

void ZakoChainSawComboAttackState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    // Before phase 2 the swing follows the player with a turn value of 20, against 2 on entering;
    // from then on the direction is fixed and the player can step out of it.
    if (g.IsBeforeAttackPhase2())
        g.TurnTowards(g.playerDirection, 20.0f);
    // Runs on each call, ahead of the switch, so the follow-up motions are tested for hits as
    // well; the result chooses the next motion only during 116.
    const bool hit = g.HitTestAttack();
    switch (g.motionId) {
    case 116:
        // Tested before the phase, so a hit landing in the same call as phase 4 leads to 117 and
        // not to 118.
        if (hit) {
            g.PlayMotion(117, false, 0, false, kEnemyMotionBlend);
            return;
        }
        if (g.IsPhase(4)) {
            g.PlayMotion(118, false, 0, false, kEnemyMotionBlend);
            return;
        }
        // A swing that ends without a hit and without reaching its follow-up phase backs off rather than
        // standing in the state with nothing to do.
        if (g.IsMotionOver())
            CheckTransition(grunt);
        return;
    case 117:
    case 118:
        if (g.IsMotionOver())
            CheckTransition(grunt);
        return;
    default:
        return;
    }
}

void ZakoChainSawComboAttackState::Exit(Zako* grunt)
{
    // Done on leaving rather than in CheckTransition, so a combo broken off from outside also
    // resets the patience.
    grunt->ResetPatience();
}

void ZakoChainSawComboAttackState::CheckTransition(Zako* grunt)
{
    grunt->ChangeState(kZakoStateAwayAfterAttack);
}
