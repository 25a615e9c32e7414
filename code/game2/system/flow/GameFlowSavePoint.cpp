// The save-point scene (its set-up from play, steps 74 and 75): the player plays the save-point
// animation at the stage's save point, the save menu opens over it, and the scene ends once the script has
// seen the save finished and asks play to resume.
#include <cmath>
#include <cstring>

#include "game2/motion/Motion.h"
#include "game2/model/GameUtility.h"
#include "game2/system/flow/FlowSaveMenuPort.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainScriptPort.h"
#include "game2/system/flow/SavePointScenePort.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace GameFlowSteps {
namespace {

// SetUpSavePointScene fills main.savePointScene with the motions, sounds, yaw and camera mode that
// steps 74 and 75 then work from, so it has to run before them. Step 74 plays the opening motion
// and opens the menu at set frames, then waits for a menu result; step 75 plays out the closing
// motion, closes the menu and tears the scene down into step 48. savePointRequest[1] selects a
// scene that starts at its closing motion, and savePointRequest[2] with resumeAfterSave forms the
// handshake that ends it.
constexpr float kBlend = 0.0f;
constexpr int32_t kPropPart = 4;
// The motions of the scene: 0 to 2 the first character's (kneel, wait, rise), 3 to 5 the second's.
enum SaveMotion : int32_t { kKneel = 0, kKneelWait = 1, kRise = 2, kSit = 3, kSitWait = 4, kStand = 5 };
// The menu's steps as the flow writes them: placed at once, opening, opened, asked, closing.
enum SavePointMenuState : int32_t { kMenuPlaced = 2, kMenuOpen = 9, kMenuOpened = 10, kMenuAsk = 11, kSavePointMenuClose = 15 };
enum Sound : int32_t { kSitSound = 697, kStandSound = 698, kRiseSound = 511 };

// Brings an angle into -pi to pi by whole turns; 3pi/2, for example, becomes -pi/2.
float Wrapped(float angle)
{
    // Subtracting a turn from infinity leaves infinity, so without this test the loops would never
    // end.
    if (!std::isfinite(angle))
        return angle;
    while (angle > kPi)
        angle -= 2.0f * kPi;
    while (angle < -kPi)
        angle += 2.0f * kPi;
    return angle;
}

// The motion's name: its item name less the 4-character extension, cut to the name field.
void MotionStem(const char* itemName, char (&name)[SavePointScene::kNameSize])
{
    name[0] = '\0';
    if (itemName == nullptr)
        return;
    const size_t length = std::strlen(itemName);
    // A 9-character name such as "kneel.mot" gives a stem of 5; names of 4 characters or fewer
    // give an empty stem.
    size_t stemLength = length > 4 ? length - 4 : 0;
    // Leaves one byte of the field for the terminator written below.
    if (stemLength > sizeof name - 1)
        stemLength = sizeof name - 1;
    std::memcpy(name, itemName, stemLength);
    name[stemLength] = '\0';
}

void BuildMotions(SavePointScene& scene, RslTable* resources)
{
    // Item n of the table fills slot n, so the resource's order must match SaveMotion. A missing
    // table or item leaves a null motion and an empty name, which PlaySaveMotion refuses.
    RslTable* table = resources != nullptr ? resources->FindTable("MOTION") : nullptr;
    for (int32_t n = 0; n < SavePointScene::kMotions; ++n) {
        scene.motions[n] = nullptr;
        scene.motionNames[n][0] = '\0';
        if (table == nullptr)
            continue;
        auto* data = static_cast<uint8_t*>(table->GetItemData(n));
        if (data == nullptr)
            continue;
        MotionStem(table->GetItemName(n), scene.motionNames[n]);
        scene.motions[n] = Motion::Create(data, table->GetItemSize(n), scene.motionNames[n], true);
    }
}

void PlayCut(SavePointScene& scene, int32_t motion)
{
    // The port is used unchecked here and in PlaySceneSound; both are reached only from functions
    // that already hold a non-null save-point port.
    MainPortSet.savePoint->PlayCameraCut(scene.motions[motion], scene.yaw);
}

void PlaySceneSound(SavePointScene& scene, int32_t slot, int32_t sound)
{
    // The handle is kept so that later frames can poll or stop the sound: slot 0 takes the sounds
    // started with a motion, slot 1 the one started midway through the sitting motion.
    scene.sounds[slot] = MainPortSet.savePoint->PlaySound(sound);
}

// Opening restarts the sheets, so not while they unroll or stand open.
bool MenuMayOpen(FlowSaveMenuPort& menu)
{
    const int32_t state = menu.State();
    return state != kMenuOpen && state != kMenuOpened;
}

// Step 74's wait for the menu, by the current save motion.
void RunSaveWait(YbGameTask& main, SavePointScenePort& port, FlowSaveMenuPort& menu)
{
    SavePointScene& scene = main.savePointScene;
    const float frame = port.MotionFrame();
    if (scene.currentMotion == kKneel) {
        // The menu test comes first, so the prop waits until the menu has been told to open. If
        // the frame jumps from 139 to 151, this tick opens the menu and a later one swaps the
        // player's part for the prop.
        if (frame >= 140.0f && MenuMayOpen(menu)) {
            menu.SetState(kMenuOpen);
        } else if (frame >= 150.0f && !port.PropVisible()) {
            port.SetPropVisible(true);
            port.SetPlayerPartVisible(kPropPart, false);
        }
        if (port.MotionEnded()) {
            // A successful call changes currentMotion, so this branch is not entered again and the
            // menu is asked only once.
            PlaySaveMotion(main, kKneelWait, kBlend);
            menu.SetState(kMenuAsk);
        }
    } else if (scene.currentMotion == kSit) {
        // This test takes the tick whenever slot 1 is silent from frame 240 on, so the menu opens
        // at frame 300 or later only while that sound is playing.
        if (!port.SoundPlaying(scene.sounds[1]) && frame >= 240.0f) {
            port.StopSound(scene.sounds[0]);
            PlaySceneSound(scene, 1, kStandSound);
        } else if (frame >= 300.0f && MenuMayOpen(menu)) {
            menu.SetState(kMenuOpen);
        }
        if (port.MotionEnded()) {
            PlaySaveMotion(main, kSitWait, kBlend);
            menu.SetState(kMenuAsk);
        }
    }
    const int32_t result = menu.Result();
    // Results 2 to 6 end the wait, whichever motion is playing; any other value keeps step 74
    // running.
    if (result < 2 || result > 6)
        return;
    if (scene.character == 0) {
        PlaySaveMotion(main, kRise, kBlend);
        PlaySceneSound(scene, 0, kRiseSound);
    } else {
        PlaySaveMotion(main, kStand, kBlend);
        PlayCut(scene, kStand);
    }
    main.step = 75;
}

void EndScene(YbGameTask& main, SavePointScenePort& port, FlowSaveMenuPort* menu)
{
    SavePointScene& scene = main.savePointScene;
    port.SetCameraMode(scene.cameraMode);
    port.StopCameraCut();
    if (menu != nullptr && menu->Exists())
        menu->Delete();
    // The player's motion is ended before the motions it may be using are released below.
    port.EndPlayerMotion();
    if (scene.modelReplaced != 0)
        port.RestorePlayerModel();
    port.ReleaseProp();
    for (Motion*& motion : scene.motions) {
        ReleaseMotionLater(motion);
        // Clearing the slot leaves no pointer to a motion that is due for release.
        motion = nullptr;
    }
    port.RestoreDrawModel();
    // Wipes the end mode and the finished flag together, so the next scene does not inherit them.
    std::memset(main.savePointRequest, 0, sizeof main.savePointRequest);
    main.resumeAfterSave = 0;
    main.step = 48;
}

// Step 75: the closing motion, the menu closed at its frame, the script told the save is over, and the
// scene's end once play may resume. False when the tick ends early.
void RunSaveEnd(YbGameTask& main, SavePointScenePort& port, FlowSaveMenuPort* menu)
{
    SavePointScene& scene = main.savePointScene;
    const float frame = port.MotionFrame();
    // The part's own visibility serves as the once-only guard: showing it makes this test fail on
    // later ticks.
    if (scene.character == 0 && frame >= 86.0f && !port.PlayerPartVisible(kPropPart)) {
        port.DetachProp();
        port.SetPlayerPartVisible(kPropPart, true);
    }
    // The menu's closing sound is its own (by its variant, which is the character's).
    if (scene.menuClosed == 0 && frame >= (scene.character == 0 ? 200.0f : 240.0f)) {
        if (menu != nullptr && menu->Exists())
            menu->SetState(kSavePointMenuClose);
        // Latched even when there is no menu, so the close state is written at most once per
        // scene. The threshold is frame 200 for character 0 and 240 otherwise.
        scene.menuClosed = 1;
    }
    if (port.SoundPlaying(scene.sounds[1]) && frame >= 100.0f) {
        port.StopSound(scene.sounds[1]);
        // Ending the tick here puts off the completion checks below until the next one.
        return;
    }
    if ((scene.currentMotion == kRise || scene.currentMotion == kStand) && port.MotionEnded() &&
        main.savePointRequest[2] == 0) {
        // Raised once, when the closing motion has ended. The scene then stays in step 75 until
        // resumeAfterSave is also set.
        main.savePointRequest[2] = 1;
        return;
    }
    if (main.savePointRequest[2] != 0 && main.resumeAfterSave != 0)
        EndScene(main, port, menu);
}

void O()
{
    if (MainScriptPort* script = MainPortSet.script)
        script->RunTriggerPass(true);
}

} // namespace

bool SetUpSavePointScene(YbGameTask& main)
{
    SavePointScenePort* port = MainPortSet.savePoint;
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    if (port == nullptr || menu == nullptr)
        return false;
    SavePointScene& scene = main.savePointScene;
    // Resetting overwrites the motion pointers without releasing them, so an earlier scene must
    // have gone through EndScene first.
    scene = SavePointScene{};
    scene.character = port->Character();
    if (MainHudPort* hud = MainPortSet.hud)
        hud->CloseAllElements();
    port->ClearInteractionTarget();

    RslTable* resources = port->SaveResources();
    // If creation fails the set-up still goes on; the steps test Exists before using the menu.
    if (menu->Create()) {
        menu->FollowPlayerNode("NAVEL");
        menu->Setup(resources, 2, scene.character != 0);
    }
    // The live state goes into the progress record before the menu is given its bytes, so the menu
    // works from the current state.
    main.StoreLiveState(main.progress);
    menu->SetHeaderAndRecord(main.saveHeader, main.progress != nullptr ? main.progress->bytes : nullptr);
    port->BuildProp(resources, scene.character);
    port->SetVibration(main.progress != nullptr && main.progress->bytes[GameProgressRecord::kVibration] != 0);
    BuildMotions(scene, resources);

    const char* node = nullptr;
    if (scene.character == 0) {
        port->AttachPropToPlayer();
        // Hidden until the kneeling motion reaches frame 150, or shown at once below in end mode.
        port->SetPropVisible(false);
        node = "TRSV";
    } else if (scene.character == 1) {
        port->ReplacePlayerModel();
        scene.modelReplaced = 1;
        menu->FollowPlayerNode("NAVEL");
        node = "SNBSV00";
        PlaySaveMotion(main, kSit, kBlend);
    } else {
        return true;
    }
    Vec3 position;
    float nodeYaw = 0;
    // If the stage lacks the node, the player is not moved and the yaw and camera mode keep their
    // reset values.
    if (port->StageNode(node, &position, &nodeYaw)) {
        scene.cameraMode = port->CameraMode();
        const float yaw = Wrapped(nodeYaw);
        port->PlacePlayer(position, yaw);
        // The camera cuts use the direction opposite to the player's: a node yaw of pi/2 gives
        // 3pi/2, wrapped to -pi/2.
        scene.yaw = Wrapped(yaw + kPi);
    }
    // End mode skips the opening: the menu is placed at once and the closing motion is played, and
    // step 74 passes straight on to 75.
    const bool endMode = main.savePointRequest[1] != 0;
    int32_t played;
    if (scene.character == 0) {
        if (endMode) {
            menu->SetState(kMenuPlaced);
            port->SetPropVisible(true);
            port->SetPlayerPartVisible(kPropPart, false);
        }
        played = endMode ? kRise : kKneel;
    } else {
        PlaySceneSound(scene, 0, endMode ? kStandSound : kSitSound);
        if (endMode)
            menu->SetState(kMenuPlaced);
        played = endMode ? kStand : kSit;
    }
    PlaySaveMotion(main, played, kBlend);
    PlayCut(scene, played);
    return true;
}

bool RunSavePointStep(YbGameTask& main)
{
    SavePointScenePort* port = MainPortSet.savePoint;
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    switch (main.step) {
    case 74:
        if (main.savePointRequest[1] != 0) {
            main.step = 75;
            return true;
        }
        S();
        A();
        if (port != nullptr && menu != nullptr && menu->Exists()) {
            // Updated before RunSaveWait so that the state and result read there are this tick's.
            menu->UpdateMenu();
            RunSaveWait(main, *port, *menu);
        }
        O();
        return true;
    case 75:
        S();
        A();
        if (menu != nullptr && menu->Exists())
            menu->UpdateMenu();
        // The menu may be null here, since the closing motion and the teardown have to finish
        // without it too.
        if (port != nullptr)
            RunSaveEnd(main, *port, menu);
        // RunSaveEnd may have moved the flow to step 48, in which case the trigger pass is
        // skipped.
        if (main.step == 75)
            O();
        return true;
    default:
        return false;
    }
}

} // namespace GameFlowSteps

bool PlaySaveMotion(YbGameTask& main, int32_t n, float blend)
{
    SavePointScenePort* port = MainPortSet.savePoint;
    if (port == nullptr || n < 0 || n >= SavePointScene::kMotions)
        return false;
    SavePointScene& scene = main.savePointScene;
    Motion* motion = scene.motions[n];
    if (motion == nullptr || !port->PlayPlayerMotion(motion, scene.motionNames[n], blend))
        return false;
    // For character 1 the stage model plays the same motion, started together with the player's.
    if (scene.character == 1)
        port->PlayStageModelMotion(motion);
    // Recorded only on success: a refused motion leaves the earlier number, and steps 74 and 75
    // choose their frame checks by it.
    scene.currentMotion = n;
    return true;
}
