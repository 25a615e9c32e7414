/*
 * Drives the extras of two teaching stages, each through the Init, Update, Draw and Term of its
 * own stage object. The first builds a mirrored copy of the boss from the boss's own resources,
 * poses it in Update and draws it in Draw, and opens a hint window after enough play. The second
 * opens a lesson window at the start and hides a door node while certain mini-demos begin. Both
 * remember whether they opened a window, and Term closes it only then.
 */
#include "game2/stage/TutorialStageGimmicks.h"

#include "engine/core/ServiceCensus.h"
#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/ActorParts.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/Snow.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/SmallStageGimmicks.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/messages/BwTutorialMes.h"

namespace {

constexpr int32_t kDoubleSlots = 1;
constexpr int32_t kWeaponSlots = 1;
constexpr Vec3 kDoubleScale = {1.0f, -1.0f, 1.0f}; // mirrored in y: the boss's reflection
constexpr int32_t kPlayingStep = 1;        // the actor manager's running step
constexpr int32_t kMiniDemoPlaying = 2;

const CensusEntry g_snowDualWeaponCensus("SnowDualWeaponGimmick",
                                         [] { return HasStageGimmickMaker(SnowDualWeaponGimmick::kStageIndex); });
const CensusEntry g_tutorialGimmickCensus("TutorialGimmick",
                                          [] { return HasStageGimmickMaker(TutorialGimmick::kStageIndex); });

// Asks the program's tutorial window for a lesson of kind; whether one opened.
bool OpenLessonWindow(int32_t kind)
{
    // A missing maker counts as a window that did not open, so StepHint simply asks again on a
    // later update.
    TutorialMessageMaker* maker = GetTutorialMessageMaker();
    if (maker == nullptr)
        return false;
    TutorialMessageRequest request;
    request.mode = kind;
    request.index = -1;
    request.listName = BwTutorialMes::ListName(kind);
    return maker->Open(request);
}

// Kills the window while one shows.
void CloseLessonWindow()
{
    if (BwTutorialMes* window = BwTutorialMes::Instance())
        window->Kill();
}

// Clears the caller's pointer as well, so releasing twice is harmless and Term can run whether or
// not the double was ever built.
void ReleaseDoubleModel(Model*& model)
{
    if (model != nullptr)
        Model::Release(model);
    model = nullptr;
}

} // namespace

bool SnowDualWeaponGimmick::Init()
{
    snow = TaskHandle(Snow::Spawn(kSnowOrigin, nullptr, kSnowWidth, kSnowDepth, kSnowHeight, kSnowRespawn));
    ActorManager* manager = ActorManager::Instance();
    ManagedPlayer* player = manager != nullptr ? manager->player : nullptr;
    if (player != nullptr)
        player->SetInterfaceHold(0);
    LightActorForSnow(dynamic_cast<Actor*>(player));
    return true;
}

bool SnowDualWeaponGimmick::Term()
{
    snow.Kill();
    snow = TaskHandle();
    // hintOpened stays set after the hint has closed, so the window flag is tested too before
    // anything is killed.
    if (hintOpened != 0 && TutorialWindowFlags::windowExists != 0)
        CloseLessonWindow();
    // The weapons go before the model whose nodes they hang on, the same order as when BuildDouble
    // gives up.
    ReleaseDoubleModel(rightWeapon);
    ReleaseDoubleModel(leftWeapon);
    ReleaseDoubleModel(doubleModel);
    // Clearing loaded lets a later Update build the double again.
    attached = loaded = 0;
    return true;
}

void SnowDualWeaponGimmick::Update()
{
    // The boss is looked up afresh on each update, so followed turns null once no actor of that
    // kind is listed.
    Actor* boss = ActorList::FindFirstOfKind(kDoubleKind);
    followed = boss;
    if (boss != nullptr && loaded == 0)
        BuildDouble(*boss);
    // BuildDouble may have set attached just above, so a new double is posed in the same update
    // and is not drawn before it has a place.
    if (boss != nullptr && attached != 0)
        FollowBoss(*boss);
    StepHint();
}

void SnowDualWeaponGimmick::BuildDouble(Actor& boss)
{
    // One try: the double is built only when all three models exist.
    loaded = 1;
    doubleModel = ActorResourceItem::Of(boss.resourceTable, "MODEL", 0).MakeModel(kDoubleSlots);
    rightWeapon = ActorResourceItem::Of(boss.resourceTable, "WEAPON", 0).MakeModel(kWeaponSlots);
    leftWeapon = ActorResourceItem::Of(boss.resourceTable, "WEAPON", 1).MakeModel(kWeaponSlots);
    // A missing double model leaves both nodes null, so the test below covers it without naming
    // it. One missing piece releases all three models and leaves attached at 0.
    ModelNode* right = doubleModel != nullptr ? doubleModel->FindNodeByName("WPN_R") : nullptr;
    ModelNode* left = doubleModel != nullptr ? doubleModel->FindNodeByName("WPN_L") : nullptr;
    if (right == nullptr || left == nullptr || rightWeapon == nullptr || leftWeapon == nullptr) {
        ReleaseDoubleModel(rightWeapon);
        ReleaseDoubleModel(leftWeapon);
        ReleaseDoubleModel(doubleModel);
        return;
    }
    ModelNode::AttachModel(right, rightWeapon);
    ModelNode::AttachModel(left, leftWeapon);
    doubleModel->SetScale(kDoubleScale.x, kDoubleScale.y, kDoubleScale.z);
    attached = 1;
}

void SnowDualWeaponGimmick::FollowBoss(Actor& boss)
{
    doubleModel->SetPosition(boss.position.x, boss.position.y, boss.position.z);
    doubleModel->SetRotation(boss.rotation.x, boss.rotation.y, boss.rotation.z);
    // A negative motionId means there is no motion to look up; the double then keeps the one it
    // has.
    if (Motion* motion = boss.motionId >= 0 ? boss.GetMotion(boss.motionId) : nullptr)
        doubleModel->PlayMotion(1.0f, motion, 0, false);
    // The boss's own frame is copied after the motion is chosen, which keeps the reflection in
    // step with the boss instead of running on its own clock.
    if (boss.model != nullptr)
        doubleModel->SetMotionFrame(0, boss.model->GetMotionFrame(0), false);
    doubleModel->UpdateMotion(-1.0f, nullptr);
    // Comes last, once position, rotation and pose are all set for this update.
    doubleModel->UpdateMatrices(nullptr, true);
}

void SnowDualWeaponGimmick::StepHint()
{
    // Nothing clears hintOpened, so each gimmick object opens the hint at most once.
    if (hintOpened != 0)
        return;
    ActorManager* manager = ActorManager::Instance();
    ManagedPlayer* player = manager != nullptr ? manager->player : nullptr;
    // While one of these conditions fails the time is held, not reset, so interrupted play still
    // adds up.
    if (player == nullptr || manager->stepState != kPlayingStep || !player->IsEquipmentReady() ||
        EventBits::Check(kLessonDoneBit))
        return;
    // With GameFrame.frames at 1, sixty counted updates give 6000, which is not yet above the
    // limit; the 61st asks for the window. If it does not open, the time stays above the limit and
    // each later counted update tries again.
    hintTime += 100 * GameFrame.frames;
    if (hintTime > kHintAfter && OpenLessonWindow(kHintKind))
        hintOpened = 1;
}

void SnowDualWeaponGimmick::Draw()
{
    // followed was stored by the last Update and the boss may have left the list since, so
    // membership is checked before drawing.
    if (followed != nullptr && attached != 0 && ActorList::Contains(followed))
        doubleModel->Draw(false, false, nullptr);
}

bool TutorialGimmick::Init()
{
    // Opening no window is still a successful start: windowOpened stays 0, and Update and Term
    // then leave windows alone.
    if (EventBits::Check(kTutorialOffBit) || TutorialWindowFlags::gymTutorialDone != 0 ||
        TutorialWindowFlags::windowExists != 0)
        return true;
    windowOpened = OpenLessonWindow(kLessonKind) ? 1 : 0;
    return true;
}

bool TutorialGimmick::Term()
{
    if (windowOpened != 0 && TutorialWindowFlags::windowExists != 0)
        CloseLessonWindow();
    windowOpened = 0;
    return true;
}

void TutorialGimmick::Update()
{
    if (windowOpened != 0 && TutorialWindowFinished() > 0) {
        CloseLessonWindow();
        // Cleared at once, so a window opened later by other code is not closed from here.
        windowOpened = 0;
    }
}

void TutorialGimmick::Draw()
{
    MiniDemo* demo = MiniDemo::Current();
    // Draw only acts during the opening of a playing mini-demo; a time of exactly 400 still
    // counts.
    if (demo == nullptr || demo->state != kMiniDemoPlaying || demo->GetElementTime() > kDoorFrames)
        return;
    // Other mini-demos give a null name, which ends the call at the test below.
    const char* door = demo->motionIndex == 2 ? "EL_D_02" : demo->motionIndex == 4 ? "EL_D_01" : nullptr;
    StageManagerLink* stage = DaRidiziVude::stageManager;
    Model* model = stage != nullptr ? stage->StageModel() : nullptr;
    if (door == nullptr || model == nullptr)
        return;
    if (ModelNode* node = model->FindNodeByName(door))
        node->visible = 0;
}
