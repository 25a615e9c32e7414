// The actor's hit feedback: the lock-on icon, the dizzy stars, the blood-splash nodes and money drops.
#include "game2/actor/Actor.h"
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/model/Model.h"
#include "game2/ui/BattleIcon.h"
#include "game2/ui/InterfaceServices.h"

namespace {

constexpr int32_t kIconShownTime = 18000;
constexpr int32_t kMoneyDropValue = 150;

} // namespace

// Does nothing and returns false without an icon or for a kind that is neither boss nor grunt.
// Each switch-on restarts the timer at its full length.
bool Actor::ShowBattleIcon(bool on)
{
    if (battleIcon == nullptr || !(IsBossKind(kind) || IsGruntKind(kind)))
        return false;
    iconShown = on ? 1 : 0;
    battleIcon->SetActive(on, 0);
    iconTimer = on ? kIconShownTime : 0;
    return true;
}

bool Actor::SetBattleIconMode(bool on)
{
    if (battleIcon == nullptr)
        return false;
    // The icon put up by ShowBattleIcon is taken down first, which also clears iconShown and
    // iconTimer, so its timer does not run on under the new mode.
    if (on && iconShown != 0)
        ShowBattleIcon(false);
    battleIcon->SetActive(on, IsBossKind(kind) ? 1 : 2);
    return true;
}

namespace {

BattleIcon* MakeAttachedIcon(Actor* actor)
{
    BattleIcon* icon = GetInterfaceServices().CreateBattleIcon();
    if (icon != nullptr)
        icon->Attach(actor, 1);
    return icon;
}

} // namespace

// Unlike the bool overload, this one creates the icon on first use. A failed creation leaves null,
// which UpdateBattleIcon tolerates.
void Actor::ShowBattleIcon(int32_t first, int32_t second)
{
    if (battleIcon == nullptr)
        battleIcon = MakeAttachedIcon(this);
    UpdateBattleIcon(first, second);
}

// The argument's type picks the overload: SetBattleIconMode(1) lands here and may create an icon,
// while SetBattleIconMode(true) takes the bool version, which never creates one.
void Actor::SetBattleIconMode(int32_t mode)
{
    if (battleIcon == nullptr)
        battleIcon = MakeAttachedIcon(this);
    if (battleIcon == nullptr)
        return;
    if (mode == 4)
        battleIcon->ShowButtonPrompt();
    else
        battleIcon->Appear(mode);
}

void Actor::AppearBattleIcon(int32_t direction)
{
    if (battleIcon != nullptr)
        battleIcon->Appear(direction);
}

void Actor::UpdateBattleIcon(int32_t first, int32_t second)
{
    if (battleIcon != nullptr)
        battleIcon->ShowInputPair(first, second, true);
}

// Makes the same call as mode 4 of SetBattleIconMode. The icon object stays attached and
// battleIcon stays set.
void Actor::RemoveBattleIcon()
{
    if (battleIcon != nullptr)
        battleIcon->ShowButtonPrompt();
}

bool Actor::SetBattleIconFade()
{
    if (battleIcon == nullptr)
        return false;
    // A non-zero fade also keeps FadeOutBattleIcon from starting its own 32-step fade, since that
    // one needs fade to be 0.
    battleIcon->Marks().fade = 0x10000;
    return true;
}

void Actor::FadeOutBattleIcon()
{
    constexpr int32_t kFadeSteps = 32;
    if (battleIcon == nullptr)
        return;
    BattleIconMarks& marks = battleIcon->Marks();
    // Requiring fade to be 0 means repeated calls do not restart a fade that is already running.
    if ((marks.flags & BattleIconMarks::kShowing) != 0 && marks.fade == 0)
        marks.fade = kFadeSteps;
}

int32_t Actor::GetBattleIconState() const
{
    // No icon and an icon in state 0 give the same answer, so callers cannot tell them apart here.
    return battleIcon != nullptr ? battleIcon->Marks().state : 0;
}

namespace {

bool PlayerInBoundMotion()
{
    const ManagedPlayer* player = Actor::Player();
    return player != nullptr && player->IsBoundMotion();
}

} // namespace

void Actor::MarkAsTarget()
{
    if (battleIcon == nullptr)
        return;
    BattleIconMarks& marks = battleIcon->Marks();
    if (!PlayerInBoundMotion()) {
        // State and counter are read before EndPrompt because that call may change them, and the
        // test below needs the values from before it.
        const int32_t state = marks.state;
        const bool counting = marks.counter != 0;
        battleIcon->EndPrompt();
        // The prompt counts as showing wherever the end brings it back on: from off, hidden or an arrow, and,
        // while its counter runs, from a switch, an input pair or a button; not from a fade or where it is on.
        if (state == 0 || state == 1 || state == 5 || state == 6 ||
            (counting && (state == 2 || state == 7 || state == 8)))
            marks.flags |= BattleIconMarks::kShowing;
    }
    // Set even during a bound motion, when the prompt itself is left alone.
    marks.flags |= BattleIconMarks::kMarked;
}

void Actor::UnmarkAsTarget(bool force)
{
    if (battleIcon == nullptr)
        return;
    battleIcon->FadeOut(force);
    battleIcon->Marks().flags &= ~BattleIconMarks::kMarked;
}

void Actor::SetHitSource(int32_t id, int32_t count)
{
    repeatGuardAction = id;
    repeatGuardTimer = count;
}

// A boss counts in any life state. A grunt must be outside states 2 and 3, and only then is QueryJ
// asked.
bool Actor::IsEnemyTarget()
{
    if (IsGruntKind(kind))
        return lifeState != 2 && lifeState != 3 && QueryJ();
    return IsBossKind(kind);
}

void Actor::BumpIconCount()
{
    // The count rises even without an icon, so an icon made later shows the full total at its next
    // bump.
    ++iconCount;
    if (battleIcon != nullptr)
        battleIcon->ShowCount(iconCount);
}

// Allows one star effect per actor: a second call returns false and leaves the running one in
// place until StopDizzyStars clears the pointer.
bool Actor::StartDizzyStars()
{
    if (dizzyStars != nullptr)
        return false;
    CharacterEffectMaker& effects = GetCharacterEffectMaker();
    const float height = effects.DizzyStarHeight(*this);
    dizzyStars = effects.CreateDizzyStar({position.x, position.y + height, position.z}, 0.5f, 3.0f);
    if (dizzyStars == nullptr)
        return false;
    dizzyStars->SetDisplayFlags(0x10 | 0x20);
    return true;
}

bool Actor::StopDizzyStars()
{
    if (dizzyStars == nullptr)
        return false;
    dizzyStars->Stop();
    dizzyStars = nullptr;
    return true;
}

// The stars do not follow by themselves here; this has to run after the actor moves, and it asks
// for the height afresh each time.
void Actor::UpdateDizzyStars()
{
    if (dizzyStars == nullptr)
        return;
    const float height = GetCharacterEffectMaker().DizzyStarHeight(*this);
    dizzyStars->MoveTo({position.x, position.y + height, position.z});
}

void Actor::ClearPlayerTargetIndex()
{
    if (ManagedPlayer* player = Player())
        player->ClearTargetSlot();
}

// Only reserves a slot by storing the node and the delay; no effect is created here. Returns false
// when no slot is free or the node is not found.
bool Actor::AttachNodeEffect(const char* nodeName, int32_t delay)
{
    for (ActorBloodNode& entry : bloodNodes) {
        // A slot is free only if all three fields are empty. One reserved with delay 0 stays taken
        // because its node is set.
        if (entry.effect != nullptr || entry.node != nullptr || entry.timer != 0)
            continue;
        Model* source = kind == kKindPlayer ? model : subModel;
        ModelNode* node = source != nullptr ? source->FindNode(nodeName, 0) : nullptr;
        if (node == nullptr)
            return false;
        entry.node = node;
        entry.timer = delay;
        return true;
    }
    return false;
}

// Without force, the first live splash ends the pass with false, though slots before it may
// already be cleared. With slot 0 expired and slot 1 live, slot 0 is emptied and the call returns
// false. Slots still waiting for their effect are passed over.
bool Actor::ReleaseBloodNodes(bool force)
{
    for (ActorBloodNode& entry : bloodNodes) {
        if (entry.effect == nullptr)
            continue;
        // The stored pointer may outlive its task, so pointer and serial are checked together
        // before Kill is called through it.
        TaskHandle splash;
        splash.task = entry.effect;
        splash.serial = entry.effectSerial;
        if (splash.IsValid()) {
            if (!force)
                return false;
            entry.effect->Kill();
        }
        entry = {};
    }
    return true;
}

void Actor::DropMoney(int32_t amount, const Actor*, bool flag)
{
    // Zero and negative amounts request nothing. The fixed value travels beside the amount and
    // does not change it.
    if (amount > 0)
        GetEnemyServices().RequestMoneyDrop(navelPosition, amount, kMoneyDropValue, flag);
}
