/*
 * Ties the program together: GameMainHooks installs the game's services into their ports and
 * slots, then returns the table of the four hooks defined here. That order matters, because
 * InitHook runs GameInitHook, which already reads GamePortSet, and TickHook drives GameStep, which
 * relies on the same ports. One GameSound object stands behind all the sound ports. Ports keep
 * plain pointers for the rest of the process, so an installed object must never be a local that
 * goes away.
 */
#include "game2/system/main/GameMain.h"

#include <cstdlib>
#include <string>

#include "engine/app/Bootstrap.h"
#include "engine/app/ProgramLog.h"
#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/BoneEffectInstall.h"
#include "game2/camera/GameCameraInstall.h"
#include "game2/chrfx/MissileEffects.h"
#include "game2/chrfx/PlayerEffectsInstall.h"
#include "game2/debug/DevEntry.h"
#include "game2/dynamics/DynamicsFactory.h"
#include "game2/effect/BladeEffectsInstall.h"
#include "game2/effect/BurstEffectsInstall.h"
#include "game2/effect/PickupsInstall.h"
#include "game2/effect/DeveloperTasksInstall.h"
#include "game2/effect/ShotEffectsInstall.h"
#include "game2/effect/DropShadow.h"
#include "game2/effect/CutEffectsInstall.h"
#include "game2/effect/CutSceneEffectsInstall.h"
#include "game2/effect/GoreEffectsInstall.h"
#include "game2/effect/ScreenEffectsInstall.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/GeneralEffectsInstall.h"
#include "game2/effect/HitEffectsInstall.h"
#include "game2/effect/StatusEffectsInstall.h"
#include "game2/effect/VehicleEffectsInstall.h"
#include "game2/enemy/EnemyInstall.h"
#include "game2/frontend/FrontEndInstall.h"
#include "game2/jobmission/CatActivities.h"
#include "game2/jobmission/CocollectJob.h"
#include "game2/jobmission/GymServices.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/berry/ZidirorUdave.h"
#include "game2/jobmission/PestJob.h"
#include "game2/jobmission/PizzaJob.h"
#include "game2/jobmission/SteakJob.h"
#include "game2/jobmission/TrashJob.h"
#include "game2/jobmission/TileJob.h"
#include "game2/jobmission/PipeJob.h"
#include "game2/jobmission/SideMissionGame.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/model/Model.h"
#include "game2/model/ModelScene.h"
#include "game2/player/PlayerInstall.h"
#include "game2/player/PlayerMotionMarks.h"
#include "game2/player/PlayerSupport.h"
#include "game2/player/VehicleRoutines.h"
#include "game2/save/GameSaveServices.h"
#include "game2/save/SaveMenuHost.h"
#include "game2/save/SaveRoom.h"
#include "game2/sound/ArchivePlayerPlayback.h"
#include "game2/sound/GameSound.h"
#include "game2/sound/GameSoundGroupPort.h"
#include "game2/sound/GameSoundHost.h"
#include "game2/sound/SeTiming.h"
#include "game2/sound/SoundEffectPresets.h"
#include "game2/sound/SoundEffectTable.h"
#include "game2/sound/StageSound.h"
#include "game2/stage/GameStagePlay.h"
#include "game2/stage/GameStageWorld.h"
#include "game2/stage/GameStageSunProbe.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/ShopRoomGimmick.h"
#include "game2/stage/StageGimmicksInstall.h"
#include "game2/stage/StageMainPort.h"
#include "game2/stage/StageMissileGround.h"
#include "game2/system/actors/ActorManagerMainPort.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainTaskMaker.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/flow/PresenterMoviePort.h"
#include "game2/system/main/AwaitedOwners.h"
#include "game2/system/main/GameInit.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameStep.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/main/PlayDraw.h"
#include "game2/system/script/EventWorldOfPlay.h"
#include "game2/system/script/ScriptCameraWorldOfPlay.h"
#include "game2/system/script/ScriptMainPort.h"
#include "game2/system/script/ScriptModelObject.h"
#include "game2/system/script/ScriptStageWorldOfPlay.h"
#include "game2/system/ybdemo/DemoStarter.h"
#include "game2/system/script/ScriptWorldOfPlay.h"
#include "game2/system/world/StageSegment.h"
#include "game2/ui/hud/BattleIconInstall.h"
#include "game2/demo/CameraCutSceneOfPlay.h"
#include "game2/demo/MiniDemoInstall.h"
#include "game2/system/ybdemo/DemoInstall.h"
#include "game2/system/ybdemo/GameDemoCast.h"
#include "game2/ui/messages/MessageInstall.h"
#include "game2/ui/screens/LoadingScreensInstall.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/ScreenStatusInstall.h"
#include "game2/ui/screens/YbInGameMenu.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// At namespace scope because GamePortSet keeps its address; BaseSetup calls CreateMainTask through
// that port in its last state.
MainTaskMaker mainTaskMaker;
PresetEffectBuses effectBuses;

// The game's sound layer over the archive player for the whole process: never destroyed, as its load
// thread and the sound frame run until the process ends.
GameSound& ProgramGameSound()
{
    // Made once, on the first call, which comes when the services are installed. The static is a
    // pointer so that no destructor runs for the object at exit; the playback object made with it
    // is likewise never deleted.
    static GameSound* sound = new GameSound(*new ArchivePlayerPlayback(), RunningGameSoundHost());
    return *sound;
}

// Each sound a character's motion timing starts: a footstep tells its sequence the character's ground.
void CharacterSoundEvent(uint32_t sound, const char* label, void* character)
{
    // The character travels as void*, so it must have been an Actor* when it was handed over: a
    // pointer to a derived class whose Actor part lies at another address would be read wrongly
    // here. With no character, the ground type told is 0.
    const auto* actor = static_cast<const Actor*>(character);
    ProgramGameSound().FootstepCallback(sound, label, actor != nullptr ? actor->groundType : 0);
}

// The sound layer behind the start-up, the step, the sound tables, the music, the effect presets and the
// flow's sound-group loads.
void InstallGameSound()
{
    GameSound& sound = ProgramGameSound();
    static GameSoundGroupPort flowGroups(sound);
    MainPortSet.soundGroups = &flowGroups;
    // GameInit calls Initialize through this port and gives up when that fails; BaseSetup later
    // sets up the player and loads the first group through it.
    GamePortSet.sound = &sound;
    SetGameSoundSlots(&sound);
    // Only the player is set here; the table itself arrives later, when BaseSetup has read it and
    // calls SeTiming::Init. The same split holds for StageSound and, with its buses, for
    // SoundEffectTable.
    SeTiming::SetPlayer(&sound);
    SetCharacterSoundEventHandler(CharacterSoundEvent);
    InstallGameSaveServices(sound, sound);
    StageSound::SetPlayer(&sound);
    SoundEffectTable::SetBuses(&effectBuses);
}

// The game's start-up, then the census of installed services, as every seam the program installs is in place
// by then: it goes to the log alone, as nothing in it is for the person playing.
bool InitHook()
{
    // The result is kept and not acted on at once, so the census is logged and the developer task
    // armed even when the initialisation fails.
    const bool started = GameInitHook();
    for (const std::string& line : CensusLines(AwaitedOwners()))
        ProgramLogDetail(line);
    ArmDevTask(std::getenv(kDevTaskVariable));
    return started;
}

bool TickHook()
{
    // GameStep answers the other way round: its true becomes false here. The answer is taken
    // before StepDevTask, so the developer task runs after the game's own tick, and still runs on
    // the tick that ends the game.
    const bool running = !GameStep();
    // A developer task asked for at start-up, once the start-up sequence has made the MAIN task.
    StepDevTask(GameSystem.startUpState == kStartUpRunning && MainTask::current != nullptr);
    return running;
}

bool FrameBeginHook()
{
    return true;
}

void FrameClearHook()
{
    // The loop variable is a reference to the array's own pointer; without the & only a copy would
    // be set to null. The textures are not freed, the slots just stop naming them.
    for (GcTexture*& texture : GcRender.boundTextures)
        texture = nullptr;
}

// Every service of the running game in its slot and port, for the rest of the process.
void InstallGameServices()
{
    // The calls below fill slots that other code reads later, so a new service joins this list and
    // is in place before the hooks are handed out. One forgotten here leaves its seam on the
    // default, which the census in InitHook reports unless AwaitedOwners lists it.
    GamePortSet.mainTask = &mainTaskMaker;
    InstallGameSound();
    InstallModelScene();
    InstallActorManagerPorts();
    InstallScriptMainPort();
    InstallStageManager();
    InstallPlayDraw();
    InstallGameStagePlay();
    InstallGameStageWorld();
    InstallGameStageSunProbe();
    InstallGameFlow();
    InstallPresenterMoviePort();
    InstallSaveMenuHost();
    InstallSaveRoom();
    InstallStageSegmentQuery();
    InstallActorList();
    InstallPlayer();
    InstallPlayerSupport();
    InstallPlayerMotionMarks();
    InstallVehicleRoutines();
    InstallGameCamera();
    InstallGameCameraScene();
    InstallEventWorldOfPlay();
    InstallScriptWorldOfPlay();
    InstallScriptCameraWorldOfPlay();
    InstallScriptModels();
    InstallScriptStageWorldOfPlay();
    InstallDemoStarter();
    InstallStageCamera();
    InstallBoneEffects();
    InstallDynamics();
    InstallDemo();
    InstallDemoCast();
    InstallMiniDemo();
    InstallCameraCutScene();
    InstallEffectClassLoaders();
    InstallHitEffects();
    InstallGeneralEffects();
    InstallBladeEffects();
    InstallDropShadows();
    InstallBurstEffects();
    InstallShotEffects();
    InstallMissileFlames();
    InstallStageMissileGround();
    InstallPlayerEffects();
    InstallPickups();
    InstallDeveloperTasks();
    InstallCutEffects();
    InstallStatusEffects();
    InstallVehicleEffects();
    InstallGoreEffects();
    InstallScreenEffects();
    InstallCutSceneEffects();
    InstallMessageInterface();
    InstallInterfaceScreens();
    InstallHudElements();
    InstallScreenStatus();
    InstallPauseMenu();
    InstallBattleIcons();
    InstallEnemies();
    InstallJobMission();
    InstallShootingGame();
    InstallGymTrainings();
    InstallMenuFramework();
    InstallTownCounters();
    InstallMotelRoom();
    InstallCatActivities();
    InstallSideMissionGame();
    InstallPestJob();
    InstallPizzaJob();
    InstallTrashJob();
    InstallSteakJob();
    InstallTileJob();
    InstallPipeJob();
    InstallCocollectJob();
    InstallFrontScreens();
    InstallStageGimmicks();
}

} // namespace

// Gives the hooks without installing anything: the ports stay as the caller left them, and
// BaseSetup for one needs the sound and main-task ports to reach its end.
GameHookTable GameMainHookTable()
{
    return ProgramGameHooks(InitHook, TickHook, FrameBeginHook, FrameClearHook);
}

GameHookTable GameMainHooks()
{
    // Comes before the table is returned, so that the first InitHook finds the ports filled.
    // GameInit would not fail on an empty one: it skips the sound layer's Initialize or the
    // scene's lighting reset when that port is null.
    InstallGameServices();
    return GameMainHookTable();
}
