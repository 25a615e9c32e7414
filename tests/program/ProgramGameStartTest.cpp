// The game in the program: the init hook starts the game's services and threads, and the ticks run the
// start-up sequence from the global archive to the base set-up, which reads the sound tables and has the
// background loader read the sound archive. A data folder without the sound tables holds the start-up
// with a report saying what it waits for. The game's sound layer takes the archive, sets its player up
// and loads the resident group, and the base set-up makes the MAIN task, which sets up the progress
// record, makes the script task and waits for the player.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <map>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "support/ravav/GclfWriter.h"
#include "console/os/OsReport.h"
#include "engine/files/ResourceLoader.h"
#include "game2/sound/GameSound.h"
#include "game2/sound/GameSoundGroupPort.h"
#include "game2/sound/SeTiming.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/StageManager.h"
#include "game2/effect/Accumulate.h"
#include "game2/effect/CutMark.h"
#include "game2/effect/DanmenFlash.h"
#include "game2/effect/DizzyStar.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/EnemyDamage.h"
#include "game2/effect/FixFire.h"
#include "game2/effect/KeepSmoke.h"
#include "game2/effect/SlhTrack.h"
#include "game2/effect/NoGuard.h"
#include "game2/effect/SmokeCloud.h"
#include "game2/effect/PowerFlash.h"
#include "game2/effect/Question.h"
#include "game2/effect/SlhTrack.h"
#include "game2/effect/SwordLaser.h"
#include "game2/boss/GSRBoss.h"
#include "game2/boss/SPUBoss.h"
#include "game2/enemy/AiState.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/BossBase.h"
#include "game2/enemy/EnemyBase.h"
#include "game2/enemy/EnemyBaseServices.h"
#include "game2/enemy/LsBossStates.h"
#include "game2/enemy/MoneyDropRequest.h"
#include "game2/enemy/NavGraphs.h"
#include "game2/enemy/QELsTask.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/enemy/ZakoPopCar.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/BoneEffectActorServices.h"
#include "game2/actor/ModelBreakAway.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/actor/StreetObject.h"
#include "game2/actor/VehicleProbe.h"
#include "game2/camera/CameraMotionSet.h"
#include "game2/motion/AnimInstance.h"
#include "support/game2/CameraMotionWriter.h"
#include "support/ravav/CommonObjectWriter.h"
#include "game2/camera/GameCamera.h"
#include "game2/camera/GameCameraInstall.h"
#include "game2/camera/PlayerCamera.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawState.h"
#include "game2/camera/GameCameraPlayerParts.h"
#include "game2/player/Bike.h"
#include "game2/player/GamePlayerCombatParts.h"
#include "game2/player/GamePlayerHitWorld.h"
#include "game2/player/GamePlayerParts.h"
#include "game2/player/GamePlayerThinkParts.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "game2/player/Player.h"
#include "game2/player/SecondPlayer.h"
#include "game2/player/ThirdPlayer.h"
#include "game2/chrfx/PlasmaEffect.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/save/SaveMenuHost.h"
#include "game2/save/SaveRoom.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/ybdemo/DemoCaption.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/MiniMap.h"
#include "game2/ui/hud/MiniMapInstall.h"
#include "game2/ui/hud/NoticeBoard.h"
#include "game2/effect/Pop.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/hud/ScreenStatusTextures.h"
#include "game2/ui/screens/MissionResult.h"
#include "game2/system/main/BaseSetup.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/loader/BgLoader.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/system/main/SoundArchiveLoad.h"
#include "game2/stage/StageNodeTasks.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptModelObject.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/script/ScriptTask.h"
#include "game2/system/script/ScriptVM.h"
#include "game2/system/script/ScriptWorldLink.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/file/GcDisc.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/file/GcLzFileReader.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/CallTrace.h"
#include "support/CameraTableWriter.h"
#include "support/DxWriter.h"
#include "support/GameStartData.h"
#include "support/GdPackWriter.h"
#include "support/Gm2Writer.h"
#include "support/LzWriter.h"
#include "support/RsarWriter.h"
#include "support/game2/FakeAiState.h"
#include "support/game2/FakeBoss.h"
#include "support/game2/GruntDefinitionsWriter.h"
#include "support/game2/FakeEnemy.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoObject.h"
#include "game2/system/ybdemo/GameDemoCast.h"
#include "support/ThreadNames.h"
#include "support/Zlib.h"
#include "support/game2/SaveFileWriter.h"
#include "support/ravav/CharacterListWriter.h"
#include "support/ravav/RslWriter.h"
#include "support/game2/DemoSceneFiles.h"
#include "support/game2/MessageResourceWriter.h"
#include "support/game2/TutorialListWriter.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/messages/BwTutorialMes.h"
#include "game2/stage/SkyMapLink.h"
#include "game2/ui/screens/SkyMap.h"
#include "game2/system/flow/MovieSubtitlesPort.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/MessageSetPorts.h"
#include "game2/ui/messages/SysMessage.h"
#include "game2/ui/messages/Talk.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/screens/KeyGuide.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/TransitionScreensPort.h"
#include "game2/ui/screens/MainMissionFax.h"
#include "game2/ui/screens/NowLoading.h"
#include "game2/ui/screens/NowLoading2.h"
#include "game2/ui/hud/BattleIconTask.h"
#include "game2/ui/hud/BattleIconTextures.h"
#include "support/Gct0Writer.h"
#include "support/game2/BikeTableWriter.h"
#include "support/game2/MiniDemoStageWriter.h"
#include "support/game2/NavGraphImageWriter.h"
#include "support/game2/LoadedMotion.h"
#include "game2/demo/MiniDemo.h"
#include "game2/model/GameUtility.h"
#include "game2/demo/MiniDemoElement.h"
#include "game2/system/GameLinks.h"
#include "game2/system/flow/CutscenePort.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoObject.h"
#include "game2/save/QeSave.h"
#include "game2/save/GameSaveServices.h"
#include "game2/motion/MotionSoundLink.h"
#include "game2/motion/CameraCutRules.h"
#include "game2/jobmission/JobGame.h"
#include "game2/jobmission/GymServices.h"
#include "game2/jobmission/GymWorld.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/PestFigures.h"
#include "game2/jobmission/PestJob.h"
#include "game2/jobmission/StaminaJob.h"
#include "game2/menu/WmItemList.h"
#include "game2/ui/screens/YbInGameMenu.h"
#include "support/game2/RecordingTask.h"
#include "game2/menu/WmMenuManager.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/dynamics/DynOutsideColliders.h"
#include "game2/model/ColliderList.h"
#include "support/game2/FakeOperatorBody.h"

namespace {

// The run's report, rewritten whole after the init and after every tick, so it survives the process end:
//   init R                   the init hook's result
//   after-init S F           start-up state and frames per tick after the init
//   thread NAME              each thread of the process by its host name
//   lz-buffer N              bytes of the LZ buffer the reader runs over, "none" without
//   collision-root X,Y,Z H   the collision world's root cell, "none" without
//   disc CODE V N            the current disc record: game code, version, disc number
//   tick N S B H             start-up state, base set-up state (- when none), sound-archive hand-shake
//   timing-stop-bit 5        once the base set-up has taken the timing table
//   tick-frames M G          each tick: the frames the models' motions move in one step, and the game step's
//                            frame count
//   script-commands N        host commands of the table found registered after the init
//   sound R G L F            the installed sound layer: ready flag, loaded groups, first group's id and
//                            load result
//   flow KIND                the MAIN task's flow port after the init: "game-flow", or "none"
//   save-menu KIND           the flow's save menu after the init: "host" (the save system's), or "none"
//   common-objects P S       what the installed class maker builds for a plain common object and for a
//                            street object of the bike stage: "common", "street" or "none"
//   bone-effects S B         after the init: "real" when the actors' model services are the models' own
//                            bone-effect managers', "real" when destroyed objects break apart through
//                            their models' break-apart controllers; "other" for each that is not
//   sound-groups KIND        the flow's sound-group loads after the init: "game-sound" (the sound layer's),
//                            or "none"
//   main M S U               the MAIN task's mode, step and update count, while it exists
//   main-record V1 V2 M      its record's option volumes and main mission
//   main-slot U B            whether the boot check found a slot in use, and byte 100 of the slot it took
//   actors S P T             the published actor manager's set-up, player build and step states
//   script-task S M L        the script task's task state, the mission script id and that instance's state
//   actor-list L             "real" when the manager's actor-list seam holds the game's actor list
//   player L C M A B         the manager's player: load state, motion count, model built, motions 0 and 1
//                            built (1 or 0)
//   bike S M B               each tick with a player that has a bike: its ride state, its motion and whether
//                            its model is built (1 or 0)
//   bike-effects S F         each tick with a player that has a bike: the slots of its tyre smoke when that
//                            is the kept-smoke effect (-1 otherwise) and how many of its muffler flames are
//                            flame emitters
//   stage-smoke C P          each tick with the actor manager's stage smoke: its registry class and the free
//                            puffs of its pool when it is the pooled smoke cloud (-1 otherwise)
//   vehicle-probe R M B      each tick with a player whose bike's model is built: whether the installed
//                            vehicle routines build the bike stage's probe, whether it is the bike's model
//                            and whether it carries the bike (1 or 0 each)
//   outside-colliders N P R C each tick with a player: the game step's collider list (count, first
//                            priority, first radius x 10) and "player" when an outside-sphere operator at a
//                            point 3.5 above the player chooses the first listed collider ("none" otherwise)
//   player-think N S         each tick with a player: the time its state machine has counted without a
//                            direction button held (100 a frame, up to 6000) and its main state
//   player-lock T D          each tick with g_lockOn once the player's equipment is ready (the report then
//                            hands it the pad, keeps it in the drawn stance and has it lock without the
//                            button): its lock target ("dummy", "actor" or "none") and the aim dummy's
//                            distance from it, rounded
//   player-tiger M N F S A   the player's tiger: model built, motions built, feet nodes found; its foot shadows
//                            and its body's draw alpha (x 255) as its camera fade leaves it
//   player-parts P T C H K   after the init: "real" for each of the player's parts that the program's
//                            owner backs (sounds, state machine, combat control, hit world, camera)
//   camera M F P S D C       after the init: the game camera's mode and field of view, "real" when the
//                            manager's camera port is the game camera's, "real" when motion events start
//                            shakes on the player camera's shake set, "real" when the manager's player-
//                            camera drive writes the game camera, "real" when the actors reach the player
//                            camera through their port ("none" without); the report then gives the camera's
//                            player mode a field of view of 50 degrees
//   view-fov F               each tick: the render layer's field of view, which becomes 50 once the game
//                            camera has stepped in player mode
//   stage S L I B            each tick once the MAIN task's set-up made the stage manager: its state, load
//                            step, stage index and far-bloom byte; the first such tick asks the stage port
//                            for "STG0002"
//   stage-record N           with it, the stage number in the MAIN task's progress record
//   nav-graphs N L C         with it, the stage's navigation graphs, whether the first is loaded and its
//                            nodes (- - without one)
//   player-motion-links H S  each tick with a built player model: "real" when its motion sounds reach the
//                            characters' sound handler with the player as the character, and the count of
//                            its camera-shake table (-1 without one)
//   scene-links C Q          after the init: "real" when the camera-cut detection sees the running scenes and
//                            when the motion sounds read the player's quiet mark ("none" otherwise)
//   save-ports P V           after the init: "real" when the save system's game and sound ports are the
//                            game's own, and 1 when a loaded slot's sound volume became the live one
//   player-bones N C M       each tick with a built player model: the type name and code its actor gave
//                            it ("-" untyped) and whether it has a bone-effect manager (1 or 0)
//   player-camera I C T U S  after the init and each tick: "real" when the game camera's player view is the player camera, its
//                            control mode, its live table handles, its updated byte and its last step in
//                            60ths of a second
//   drawn M                  each tick once the MAIN task plays: the model the tick's draw drew last,
//                            "stage" (the stage model), "player", "other" or "none"; with g_enterPlay the
//                            first such tick puts the flow in play (step 48), as a started game is (the
//                            front screens that lead there are not in the program)
//   player-follow F X Z A B  each tick with a player: "player" when the player camera follows the player's
//                            active model ("none" otherwise), the model's world x and z, and the world x
//                            and z of the point the camera follows, rounded; once the camera has
//                            followed the model for 5 ticks, the player is put at g_playerMove when a test
//                            asks for it
//   camera-areas N           each tick: the camera areas the player camera holds
//   event-bit R B            once, the first tick with the MAIN task's progress record: a script's call of
//                            "SetEventBit" 9 through the registered table, then "CheckEventBit" 9's
//                            result and byte 1 of the record's event bits
//   event-objects C M        each play tick with g_eventObjects: the event-area circles in their list and the
//                            game camera's mode; the first tick on the running stage gives the events a
//                            player at the origin and makes, for the mission script, a one-shot trigger
//                            circle through "StageSetEventAreaCircle" and a zone event camera, both of
//                            radius 10 around the player
//   script-model H Y         each play tick with g_scriptModels: 1 when the object that the first tick on the
//                            running stage made through "SetModelBgResource" (from the stage list's
//                            "EVENTMODEL" table) and placed at height 7 through "SetModelPos" still exists
//                            (0 otherwise), and its model's height as the object's update placed it;
//                            "drawn" then says "script" for a script model object's model
//   player-hit R S L G       with g_hitPlayer, once the stage is in play and the player equipped: its
//                            blade drawn, a heavy unblockable blow from behind (10) lands through its
//                            actor slot as an enemy's would (with g_shieldPlayer, bit 1 of the actor
//                            manager's battle-event bits set first); then each tick the blow's result,
//                            the main state, the life and the game's language
//   grunt K L T M B          with g_grunt, once the stage is in play and the player equipped, the actor
//                            manager makes a pipe grunt (kind 3) 40 units from the player; then each tick
//                            the first grunt of the actor list: its kind, load state, thinking frames, the
//                            count of its group's shared common motions and whether its model was built
//   grunt-icon P H L B       with g_grunt, each tick the grunt's battle icon task (made by its resources)
//                            once it has one: the gauge phase, the health it last saw, whether the
//                            icons' class loader ran and bound the health bar from BATTLEICON.RSL; after 5
//                            thinking frames the grunt shows its gauge
//   grunt-kind W G A P D C O with g_grunt and g_gruntKind set to another kind (3 otherwise), the grunt is of
//                            that kind; each tick its weapon kind, the names of its global state and of the
//                            states at its table entries 54, 40, 10, 2 and 8 ("-" for none)
//   grunt-cut M T            with g_gruntDeath, once: the player's slash connects with the grunt (the cut
//                            marks on it and whether its damage tint is the tint effect)
//   grunt-death L S F C B M K P D
//                            with g_gruntDeath as well, once the grunt has thought 5 frames it takes the
//                            player's finishing blow through its hit slot; then each tick its life state,
//                            state index, finisher-pending flag, cut type, whether its cut body is built and
//                            shown, the player's money and kill chain, the grunt's patience and whether it
//                            holds its glowing cut faces
//   grunt-fight S G C O      with g_gruntFight as well, once the grunt has thought 5 frames it is made an
//                            attacker and sent to the fight line (state 20); then each tick its state index,
//                            the names of its global and current states and whether it owns its stance
//   grunt-effects N G S D Q  with g_gruntEffects as well, once the grunt has thought 5 frames it starts its
//                            kind's attack 117 (the bat's overhead blow, which no guard meets), its glow is
//                            started through the grunt's effects, it is stunned and shows a question mark;
//                            then each tick: its no-guard effect's live
//                            streaks (-1 when it is not the streak effect), whether its body glow is the glow
//                            effect and lit, whether its stars are the dizzy-star effect, and whether its
//                            mark is the question-mark effect
//   car K L S Z              with g_car, once the stage is in play a delivery car (actor type 40) is placed
//                            60 ahead of the player and sent 100 further along +Z; then each tick whether
//                            the factory made the car's class, whether it loaded, its state and its z
//   car-goal E R             with g_carCommands as well, the car is registered, given its waypoint and speed
//                            and sent off through the script commands; each tick its entry and what
//                            "IsReachGoalZakoPopCar" answers
//   grunt-entrance S C V     with g_gruntEntrance as well, each tick its state index, the name of its current
//                            state and whether it is visible; after 5 thought frames it is put in a car
//                            (state 43), and 5 frames later the stage lets grunts act and the car lets it
//                            out by door 0
//   boss-bank K O L C G ...  with g_boss and no boss maker of the test (g_bossMaker), the program's boss class
//                            of g_bossKind instead: each tick its kind, whether it is the class of kind 22,
//                            its load state, the names of its current and global states, of the states at
//                            indexes 0, 2, 10, 12 and 21 and of its previous state ("-" for none), and its
//                            attack chance; a boss of kind 18 is sent into its swing (its debug trigger)
//                            the first time it idles, one of kind 19 into its breath
//   boss-fire S F D          with the program's boss of kind 19 as well, each tick whether its spread fire
//                            lives, its damage multiplier (9 put there by the trigger) and the difficulty
//   boss K L E I G T         with g_boss (a boss maker of the test installed), once the stage is in play and
//                            the player equipped, the actor manager makes a boss (kind 18) 40 units from the
//                            player, whose bank gets an idle state (and a sensed player position far off)
//                            once it is loaded; then each tick its kind, load state, its idle state's runs,
//                            its current index, how far the player's position it sensed lies from the
//                            player's (hundredths) and whether it is the test's boss class
//   boss-base N P M T        with g_boss and a boss over the boss base, the bank holds the shared boss
//                            states instead; then each tick the names of its current and previous states,
//                            the mood ticks seen so far and how many of its two sword trails live
//   blade-wave T E X Z R     with g_bladeWave, once the stage is in play and the player equipped, its blade
//                            charged, the player throws a vacuum wave; then each tick whether the throw gave
//                            it a wave, whether the wave has ended, the wave's x and z, and the tick's effect
//                            time rate (the game's frame step follows the host's pace)
//   third C P S L            with g_thirdCharacter, each tick with a player: "third" when it is the third
//                            character's class ("player" otherwise), whether it holds its plasma, and the
//                            state and launched flag of its first orb's sphere (-1 -1 without one); once its
//                            equipment is ready the report makes one orb, which the next post-move step fires
//   messages S C             after the init: "real" when the flow's movie subtitles and the cut-scene's
//                            captions are the message sets' own ("none" otherwise)
//   key-guide L N            each tick: the key guide's loaded flag and how many of its textures are bound
//   caption-sets N P         with g_cutscene, each tick: the message sets in the global list and the first
//                            one's state (- without one)
//   hud H T D F              each tick once the actor manager has a display: "real" when it is the heads-up
//                            display task ("other" otherwise), the display's bound status and slot
//                            textures, "driven" when it drives the program's elements, and its frame count
//   hud-result P S           with g_hudResult, once the stage runs: the display starts a result of type 1,
//                            then each tick the held result's phase (0 without one) and, once it is 7,
//                            whether the display ended it (1 or 0)
//   mini-map S M T C B N     with g_miniMap, each tick once the actor manager has a display: the program's
//                            mini map's state and mode, its tiles and bound common textures, whether the
//                            notice board is enabled and the display's notices; once the map is hidden
//                            (loaded) the report shows element 3 and pushes notice 9
//   report TEXT              each console report of the run
std::string g_gameStartReportPath;
GameHookTable g_gameStartGame;
std::vector<std::string> g_lines;
int g_gameStartTicks = 0;
bool g_enterPlay = false;
// Once the stage runs, the display starts a result without a presentation and ends it when it has finished.
bool g_hudResult = false;
// The stage list holds a "MAP" table and its model the map's centre node, the heads-up list the map's
// common textures, and the data the notice board's captions (see mini-map).
bool g_miniMap = false;
bool g_hitPlayer = false;
bool g_shieldPlayer = false;
bool g_grunt = false;
int32_t g_gruntKind = 3;
bool g_gruntDeath = false;
bool g_gruntFight = false;
bool g_boss = false;
// The boss kind the report makes with g_boss, and the test's boss maker, installed over the program's.
int32_t g_bossKind = 18;
BossClassMaker* g_bossMaker = nullptr;
// With g_boss and the breath boss's kind (32): the stage's NPC list 0 is the boss's own, a body and its
// motions 0 to 63, of which 47 to 53, its blows, carry their names ("JB3A03500", then "JB3A03600" to
// "JB3A03650") and last 140 frames; the global archive holds camera shakes 1 and 11. Each tick with the boss:
//   breath-shake NAME FRAME SHAKES   its motion's name and whole frame, and the numbers of the camera's
//                                    running shakes ("-" none)
bool g_breathShakes = false;
// The stage holds the spinning target (common object 104) and the glowing object (155); once the player
// plays, both are placed 30 and 60 ahead of it, and each tick gives, for each that thinks,
//   aim-object ID DX DY DZ    its aim point less (its x, the player's aim height + 1, its z), to a hundredth
bool g_aimObjects = false;
bool g_gruntEffects = false;
// With g_grunt as well, the grunt's lists hold every common motion (their content is the idle), and once it
// has thought 5 frames and taken a light hit it stands 10 before the player facing it, the player takes it
// with the close grab and
// the throw is chosen and started as the hit step does; a few frames on it reels from a stun (motion 24, one
// of its taunted motions) and the player's finishing blow starts on it. The ticks give
//   grunt-grab T H R E P A   the close grab's answer, whether the player holds the grunt and it is held,
//                            whether its throw reaction made it a counter target, the chosen enemy and
//                            player throw motions (-1 none), and whether the started throw targets it
//   grunt-finisher B A F     the grunt's motion before the blow, after it, and whether it is being finished
bool g_gruntGrab = false;
bool g_gruntEntrance = false;
bool g_car = false;
bool g_carCommands = false;
bool g_bladeWave = false;
// Where the report moves the player once the camera has followed its model for kTicksBeforeMove ticks (with
// g_movePlayer).
bool g_movePlayer = false;
Vec3 g_playerMove{};
// The character list's body model has a material, so the player's draw shows in "drawn"; the report shows
// the parked player once it is built, as the stage's entrance would.
bool g_drawablePlayer = false;
// Once the player plays with its equipment ready, the report puts it in the battle stance at the end of an
// attack with an input still buffered (g_combatProbe), and from then on gives each tick
//   player-combat Q G S      the buffered slash byte, the grapple step and the main state
bool g_combatProbe = false;
// The requested stage is the town (stage 72, "STG7000") and its list holds the bike's table.
bool g_bikeStage = false;
// The playable character chosen before the manager builds its player (as the game flow chooses it), and
// each tick with a player
//   player-class C R         "second" for the second character's class, else "player", and its turn rate
//                            (x 100)
int32_t g_character = 0;
// What the player asks of the effect maker a test installs (the program has none of its own yet).
CallTrace g_effectCalls;
const char* StageName() { return g_bikeStage ? "STG7000" : "STG0002"; }
constexpr int kTicksBeforeMove = 5;
bool g_eventObjects = false;
bool g_scriptModels = false;
// With g_bikeStage, the first tick on which the player has its bike calls through the registered table, as
// the mission script: "SetBikePosRot" (12, 0, 34, yaw 0.5), "RideBike", "SetMoney" 300 and "IncMoney" -50;
// then each tick
//   bike-commands P R X Z S M  the placement's and the ride's results, the bike's x and z (rounded), the
//                              player's main state and its money
bool g_bikeCommands = false;
// The data holds cut-scene 0500 (its list and one part, LZ-packed); the report starts it through the
// flow's cut-scene port once the MAIN task has made the cut-scene task.
bool g_cutscene = false;
// The stage list holds "MINIDEMO" records: motion 0 plays a stage object for 20 frames. The report starts
// it once the stage runs and the cut-scene task (which steps it) exists, then a script's
// "SetMiniDemoAfterCameraStay" and "SetMiniDemoCameraValid" 0 give
//   minidemo-camera S V      the scene's camera-stay and camera-valid bytes
bool g_miniDemo = false;
// The stage list holds "MINIDEMO" records whose motion 0 drives the camera ("CAMERA1_") for 20 frames. Once
// the player plays, the report puts the game camera in its fixed mode with a look-at point for the player
// camera (as an event does), sets the actor manager's bit that sends re-initialisations back to the camera's
// previous mode when g_miniDemoKeepsMode is set (as a shop's talk does), and starts the scene as a stage
// script does; once the scene has gone, each tick gives
//   minidemo-return MODE TARGET BEHIND   the game camera's mode, whether the manager still holds the
//                                        look-at point, and whether its camera yaw lies behind the player
bool g_miniDemoCamera = false;
bool g_miniDemoKeepsMode = false;
// The player locks on by itself in the drawn stance once it is ready (see player-lock).
bool g_lockOn = false;
// Once the requested stage runs, the flow's transition kind becomes the save transition (6) and a script
// changes to the stage again with "SetStage" and the stage's index, until the change is taken.
bool g_saveRoomChange = false;
// The data holds the lists of playable character 2 (see third), which g_character then chooses.
bool g_thirdCharacter = false;
// Once the player plays with its equipment ready, the report draws its blade in the stance and locks its
// blade with an enemy's (a test enemy beside it, of an enemy kind that is neither a grunt's nor a boss's: the
// grunts' own steps would take an actor of their kind for one of their class) with the balance already at
// the player's end, then presses the clash button every tick while the clash runs. Right after the start and
// after each tick it gives
//   player-clash B L W R     whether the enemy is bound, the losing and winning layer weights (x 100) and
//                            whether the pad rumbles (1 or 0)
bool g_clashProbe = false;
// The data holds the bare job's list "SubMission/SM90/SM90.rsl"; once the MAIN task's record and mission
// script exist a script's "SetSubMission" 90 starts the job, and each tick while it is held the report gives
//   job T S F P V            the job task's registry index, state, fade level, the job's phase (- once
//                            torn down) and whether it was started and shown (1 or 0)
// then ends the job as a job ends itself once it has been shown for a few ticks, and each poll gives
//   job-poll R               the answer of the script's "SubMissionProcessing"
bool g_jobMission = false;
// The job type the script starts (90 the bare job, 8 the stamina training, whose list the data then holds),
// and the probe's own progress, reset by each test that starts a job.
int32_t g_jobType = 90;
bool g_jobRequested = false;
int g_jobShownTicks = 0;
// Once the stage runs, a system message and a conversation are made through their registry entries over a
// test message item and asked to end after their first message (reported once as
//   message-windows-start S T P I  whether each started (1 or 0), and the strips and band pictures the
//                                  start-up's loaders bound)
// and each tick after
//   message-windows S T L     the system message's and the conversation's states (0 once gone) and the
//                             player's message lock
bool g_messageWindows = false;
bool g_messageWindowsStarted = false;

void ProbeMessageWindows(const YbGameTask* playing)
{
    if (!g_messageWindows || playing == nullptr || playing != MainTask::current ||
        playing->mode != YbGameTask::kModePlay)
        return;
    const ActorManager* actors = ActorManager::Instance();
    const auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    if (!g_messageWindowsStarted) {
        g_messageWindowsStarted = true;
        static MessageImages images;
        MessageText text;
        text.groups = {{"NOTE", {{0, 0, {u"HELLO"}, {}}}}};
        RslTable* item = images.Open(text.Item());
        auto* window = static_cast<SysMessage*>(TaskRegistry[SysMessage::kRegistryEntry].create());
        auto* talk = static_cast<Talk*>(TaskRegistry[Talk::kRegistryEntry].create());
        int32_t tapes = 0, pictures = 0;
        for (int32_t i = 0; i < 3; ++i)
            tapes += Talk::Tape(i) != nullptr ? 1 : 0;
        for (int32_t i = 0; i < 6; ++i)
            pictures += SysMessage::Texture(i) != nullptr ? 1 : 0;
        g_lines.push_back("message-windows-start " + std::to_string(int(window->Start("NOTE", item, 0, true))) + " " +
                          std::to_string(int(talk->Start("NOTE", item))) + " " + std::to_string(tapes) + " " +
                          std::to_string(pictures));
        RequestSysMessageEnd();
        RequestTalkEnd();
    }
    g_lines.push_back("message-windows " + std::to_string(SysMessage::CurrentState()) + " " +
                      std::to_string(Talk::CurrentState()) + " " +
                      (player != nullptr ? std::to_string(int(player->messageLock)) : std::string("-")));
}


// Once play runs, a label lesson whose pages turn by time is asked of the start-up's tutorial maker as the
// script commands ask it (reported once as
//   tutorial-open O       whether the maker made the window)
// and each tick after
//   tutorial E M P Y      the window-exists flag, the window's mode and panel state and its panel's top
//                         (- for the last three once the window has gone)
bool g_tutorialWindow = false;
bool g_tutorialOpened = false;

void ProbeTutorialWindow(const YbGameTask* playing)
{
    if (!g_tutorialWindow || playing == nullptr || playing != MainTask::current ||
        playing->mode != YbGameTask::kModePlay)
        return;
    if (!g_tutorialOpened) {
        g_tutorialOpened = true;
        TutorialMessageRequest request;
        request.mode = 2;
        request.listName = "QeTutorial/QeTuto_ETC.RSL";
        request.label = "LESSON";
        request.wait = 0;
        TutorialMessageMaker* maker = GetTutorialMessageMaker();
        g_lines.push_back("tutorial-open " + std::to_string(maker != nullptr && maker->Open(request)));
    }
    const BwTutorialMes* window = BwTutorialMes::Instance();
    g_lines.push_back("tutorial " + std::to_string(int(TutorialWindowFlags::windowExists)) + " " +
                      (window != nullptr ? std::to_string(window->mode) + " " + std::to_string(window->panelState) +
                                               " " + std::to_string(int(window->panels[0].y))
                                         : std::string("- - -")));
}

// On the town stage (with g_bikeStage), whose model then holds destination 16's camera and marker nodes,
// once play runs the scripts' "InSkyMap" 16 is asked of the link the stage start made (reported once as
//   skymap-open L S        whether the link exists and the sky map's state after the request)
// and each tick after
//   skymap S H K           the sky map's state, its eye height (whole units) and the stage's sky-mode flag
bool g_skyMapProbe = false;
bool g_skyMapOpened = false;

void ProbeSkyMap(const YbGameTask* playing)
{
    if (!g_skyMapProbe || playing == nullptr || playing != MainTask::current || playing->mode != YbGameTask::kModePlay)
        return;
    SkyMapLink* link = GetSkyMapLink();
    if (!g_skyMapOpened) {
        if (link == nullptr)
            return;
        g_skyMapOpened = true;
        link->Enter(16);
        g_lines.push_back("skymap-open 1 " + std::to_string(link->State()));
    }
    const SkyMap* skyMap = CurrentSkyMap();
    const StageManager* manager = StageManager::Instance();
    if (skyMap != nullptr && manager != nullptr)
        g_lines.push_back("skymap " + std::to_string(skyMap->state) + " " + std::to_string(int(skyMap->eye.y)) + " " +
                          std::to_string(int((manager->flags & StageManager::kFlagPassesSuppressed) != 0)));
}

// The loading screens and the fax once play runs (g_loadingScreens), before the tick's passes:
//   loading-resources A B K   the start-up's loading-screen captures and sticker block were made
//   loading-start R E         a sticker transition started (R) and made the loading screen (E)
//   loading S P C             the screen's state, placed stickers and sticker count, each tick
//   loading-covered S         the transition's covering ended (in state S); the port ends the screen
//   second-start R E, second S, second-ended 1   the same for the second loading screen of kind 8
//   fax-start F L             the fax of the stage's letter made (F) with the player's lock L
//   fax S P L                 its state, page and the player's lock, each tick
bool g_loadingScreens = false;
// The play-mode step of the MAIN task at which the run ends itself (as a terminate request does): a run that
// waits on the loading threads ends when the flow gets there, not after a count of frames that a busy host
// may not give them. -1: the run ends at its frame limit.
int32_t g_endAtMainStep = -1;
// The scripts' choice of sticker list for the loading screens' test: 1 the special list, 0 the main mission's.
int g_loadingWallType = 1;
// A counter menu of the framework run on the running stage, as a counter's stage object runs one.
bool g_counterMenu = false;
bool g_pauseMenu = false;
// The player's think parts in play: the head may look while the player has control, the charge gauge shown
// through them opens the display's battery gauge and the player's own end of the charge closes it, and a
// blade spark makes its burst and light flash.
bool g_thinkParts = false;
int g_loadingStep = 0;

void ProbeLoadingScreens(YbGameTask* playing)
{
    if (!g_loadingScreens || playing == nullptr || playing != MainTask::current ||
        playing->mode != YbGameTask::kModePlay)
        return;
    TransitionScreensPort* screens = MainPortSet.screens;
    const ActorManager* actors = ActorManager::Instance();
    const auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    const std::string lock = player != nullptr ? std::to_string(int(player->messageLock)) : std::string("-");
    switch (g_loadingStep) {
    case 0: {
        // The flow's own transition of the entry into play ends first, polled as the flow polls it.
        if (playing->transitionPhase == 1)
            IsScreenFadeOutBusy(-1);
        else if (playing->transitionPhase == 2)
            IsScreenFadeInBusy(-1, false);
        if (playing->transitionPhase != 0 || player == nullptr)
            return;
        g_lines.push_back("loading-resources " + std::to_string(NowLoading::CaptureA() != nullptr) + " " +
                          std::to_string(NowLoading::CaptureB() != nullptr) + " " +
                          std::to_string(NowLoading::StickerBlock() != nullptr));
        playing->plainBlackTransitions = 0;
        // The scripts' choice of the sticker list ("SetLoadingWallType").
        playing->loadingWallType = g_loadingWallType;
        ScreenFadeOutArgs args;
        args.kind = 3;
        const bool started = StartScreenFadeOut(args);
        g_lines.push_back("loading-start " + std::to_string(started) + " " +
                          std::to_string(NowLoading::Instance() != nullptr));
        g_loadingStep = 1;
        return;
    }
    case 1:
    case 2:
        if (const NowLoading* loading = NowLoading::Instance()) {
            g_lines.push_back("loading " + std::to_string(loading->state) + " " + std::to_string(loading->placedCount) +
                              " " + std::to_string(loading->stickerCount));
            if (g_loadingStep == 1 && !IsScreenFadeOutBusy(3) && screens != nullptr) {
                g_lines.push_back("loading-covered " + std::to_string(loading->state));
                screens->EndLoading(-1);
                g_loadingStep = 2;
            }
            return;
        }
        if (g_loadingStep == 1)
            return;
        {
            ScreenFadeOutArgs args;
            args.kind = 8;
            const bool started = StartScreenFadeOut(args);
            g_lines.push_back("second-start " + std::to_string(started) + " " +
                              std::to_string(NowLoading2::Instance() != nullptr));
        }
        g_loadingStep = 3;
        return;
    case 3:
    case 4:
        if (const NowLoading2* second = NowLoading2::Instance()) {
            g_lines.push_back("second " + std::to_string(second->state));
            if (g_loadingStep == 3 && !IsScreenFadeOutBusy(8) && screens != nullptr) {
                screens->FinishSecondLoading();
                g_loadingStep = 4;
            }
            return;
        }
        if (g_loadingStep == 3)
            return;
        g_lines.push_back("second-ended 1");
        {
            const MainMissionFax* fax = MainMissionFax::Create(MainMissionFax::kPlain, "ORDERS");
            g_lines.push_back("fax-start " + std::to_string(fax != nullptr) + " " +
                              (player != nullptr ? std::to_string(int(player->messageLock)) : std::string("-")));
        }
        g_loadingStep = 5;
        return;
    case 5:
        if (const MainMissionFax* fax = MainMissionFax::Instance())
            g_lines.push_back("fax " + std::to_string(fax->state) + " " + std::to_string(fax->page) + " " + lock);
        return;
    default:
        return;
    }
}

void ReportClash(const Player& player)
{
    g_lines.push_back("player-clash " + std::to_string(player.boundPartner != nullptr) + " " +
                      std::to_string(std::lround(player.clashWeights[2] * 100.0f)) + " " +
                      std::to_string(std::lround(player.clashWeights[0] * 100.0f)) + " " +
                      std::to_string(int(GcPad::State().rumbling)));
}

// Before a tick: the clash started once the player can fight, and a press each tick while it runs.
void PrepareClash()
{
    static bool started = false;
    static FakeEnemy* enemy = nullptr;
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    const YbGameTask* playing = MainTask::current;
    if (!g_clashProbe || player == nullptr || gPadInput == nullptr)
        return;
    if (!started && player->model != nullptr && player->IsEquipmentReady() && playing != nullptr &&
        playing->mode == YbGameTask::kModePlay) {
        started = true;
        constexpr int32_t kPlainEnemyKind = 16;
        static_assert(!Actor::IsGruntKind(kPlainEnemyKind) && !Actor::IsBossKind(kPlainEnemyKind));
        enemy = new FakeEnemy("ENM", kPlainEnemyKind, g_effectCalls);
        enemy->position = {player->position.x, player->position.y, player->position.z + 12.0f};
        player->DrawBladeSilent();
        player->SetMainState(4, true);
        player->StartClash(enemy);
        player->SetClashDifficulty(60000, 2);
        ReportClash(*player);
        player->clashBalance = 1.0f;
        player->clashFollower.Set(1.0f);
    }
    if (started && player->boundPartner != nullptr)
        ++gPadInput->mashCount;
}

// After a tick: the clash's state once it has started (its layers hold some weight from then on).
void ReportClashTick()
{
    ActorManager* actors = ActorManager::Instance();
    const auto* player = actors != nullptr ? dynamic_cast<const Player*>(actors->player) : nullptr;
    if (g_clashProbe && player != nullptr &&
        player->clashWeights[0] + player->clashWeights[1] + player->clashWeights[2] > 0.0f)
        ReportClash(*player);
}

// Before a tick: once the third character is built and equipped, one orb made at its weapon's tip, in
// control.
void PrepareThirdCharacter()
{
    ActorManager* actors = ActorManager::Instance();
    if (!g_thirdCharacter || actors == nullptr || actors->player == nullptr)
        return;
    static bool made = false;
    auto* third = dynamic_cast<ThirdPlayer*>(actors->player);
    if (made || third == nullptr || !third->IsEquipmentReady())
        return;
    made = true;
    third->controlOn = 1;
    third->SpawnOrb(8.0f, 0);
}

void ReportThirdCharacter()
{
    const ActorManager* actors = ActorManager::Instance();
    if (!g_thirdCharacter || actors == nullptr || actors->player == nullptr)
        return;
    auto* third = dynamic_cast<ThirdPlayer*>(actors->player);
    const PlasmaSphere* sphere = third != nullptr && third->plasma != nullptr && third->orbs[0].sphere >= 0
                                     ? third->plasma->Sphere(third->orbs[0].sphere)
                                     : nullptr;
    g_lines.push_back(std::string("third ") + (third != nullptr ? "third" : "player") + " " +
                      std::to_string(third != nullptr && third->plasma != nullptr) + " " +
                      (sphere != nullptr ? std::to_string(sphere->state) + " " + std::to_string(third->orbs[0].launched)
                                         : std::string("-1 -1")));
}

// Before a tick: the ready player in the drawn stance, in control and locking without the button.
void PrepareLockOn()
{
    const ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    const StageManager* stage = StageManager::Instance();
    // Once the stage runs and its start's weapon show is over.
    if (!g_lockOn || player == nullptr || !player->IsEquipmentReady() || stage == nullptr ||
        stage->state != kStageRunning || player->sheatheSequenceActive != 0 || player->igniteSequenceActive != 0)
        return;
    player->controlOn = 1;
    player->autoLock = 1;
    player->mainState = player->previousMainState = 4;
}

void ReportLockOn()
{
    const ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    if (!g_lockOn || player == nullptr || !player->IsEquipmentReady())
        return;
    const Vec3 d = Player::Between(player->position, player->lockOnPoint.position);
    const char* target = player->lockTarget == nullptr ? "none" : player->IsLockedOnDummy() ? "dummy" : "actor";
    g_lines.push_back(std::string("player-lock ") + target + " " +
                      std::to_string(std::lround(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z))));
}

// The event objects the play tick steps: made once the stage runs, then counted each tick, with the
// player's camera-hold byte that the program's event world sets for them.
void ReportEventObjects(const YbGameTask* playing)
{
    static bool made = false;
    const StageManager* stage = StageManager::Instance();
    if (!g_eventObjects || playing == nullptr || playing->step < 48 || stage == nullptr || stage->state != 3)
        return;
    if (!made) {
        made = true;
        ScriptCallContext signature;
        signature.InitFromSignature("StageSetEventAreaCircle", "IFFFFIIT");
        ScriptVM vm;
        for (float v : {0.0f, 0.0f, 0.0f, 10.0f})
            vm.PushFloat(v);
        vm.PushInt(1);
        vm.PushInt(1);
        vm.PushText(ScriptString("OnCircle"));
        const int32_t caller = CurrentScriptId;
        CurrentScriptId = MainScriptId;
        vm.CallHost(ScriptFunctionDef::Lookup(signature));
        CreateEventCamera(kEventCameraZone, 10.0f, {}, {0, 20, -30}, {}, 0, 0, 0, false, -1, false);
        // The event command pauses the player through the program's script world.
        ScriptCallContext pause;
        pause.InitFromSignature("SetPcPause", "II");
        ScriptVM pauseVm;
        pauseVm.PushInt(1);
        pauseVm.CallHost(ScriptFunctionDef::Lookup(pause));
        CurrentScriptId = caller;
    }
    int circles = 0;
    for (GcNode* node = EventAreaCircleList().Next(); node != nullptr; node = node->Next())
        ++circles;
    const ActorManager* actors = ActorManager::Instance();
    const auto* player = actors != nullptr ? dynamic_cast<const Player*>(actors->player) : nullptr;
    const int hold = player != nullptr ? player->controlBytes[3] : -1;
    const int paused = player != nullptr && (player->flags & 0x8000u) != 0 ? 1 : 0;
    ScriptWorldLink* scripts = GetScriptWorldLink();
    const int run = scripts != nullptr && scripts->ScriptsMayRun() ? 1 : 0;
    g_lines.push_back("event-objects " + std::to_string(circles) + " " + std::to_string(GameCamera::Instance().mode) +
                      " " + std::to_string(hold) + " " + std::to_string(paused) + " " + std::to_string(run));
}

// A script's call of a command through the host-function registry, as the mission script.
int32_t CallAsMission(const char* name, const char* letters, const std::vector<int32_t>& ints,
                      const std::vector<float>& floats)
{
    ScriptCallContext signature;
    signature.InitFromSignature(name, letters);
    ScriptVM vm;
    for (int32_t v : ints)
        vm.PushInt(v);
    for (float v : floats)
        vm.PushFloat(v);
    const int32_t caller = CurrentScriptId;
    CurrentScriptId = MainScriptId;
    const int32_t result = vm.CallHost(ScriptFunctionDef::Lookup(signature)) ? vm.PopInt() : -1;
    CurrentScriptId = caller;
    return result;
}

// The script model object the play tick updates and the play draw draws.
void ReportScriptModels(const YbGameTask* playing)
{
    static int32_t handle = 0;
    const StageManager* stage = StageManager::Instance();
    if (!g_scriptModels || playing == nullptr || playing->step < 48 || stage == nullptr || stage->state != 3)
        return;
    if (handle == 0) {
        handle = CallAsMission("SetModelBgResource", "III", {0, 0}, {});
        CallAsMission("SetModelPos", "IIIFFF", {0, handle}, {0.0f, 7.0f, 0.0f});
    }
    const ScriptModelObject* object = FindScriptModel(handle);
    const int y = object != nullptr && object->model != nullptr ? int(std::lround(object->model->GetRootMatrix().m[1][3]))
                                                                : -1;
    g_lines.push_back("script-model " + std::to_string(object != nullptr ? 1 : 0) + " " + std::to_string(y));
}

void ReportBikeCommands()
{
    static int32_t placed = -999;
    static int32_t ridden = -999;
    const ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    if (!g_bikeCommands || player == nullptr || player->bike == nullptr)
        return;
    if (placed == -999) {
        placed = CallAsMission("SetBikePosRot", "IFFFFFF", {}, {12.0f, 0.0f, 34.0f, 0.0f, 0.5f, 0.0f});
        ridden = CallAsMission("RideBike", "I", {}, {});
        CallAsMission("SetMoney", "II", {300}, {});
        CallAsMission("IncMoney", "II", {-50}, {});
    }
    g_lines.push_back("bike-commands " + std::to_string(placed) + " " + std::to_string(ridden) + " " +
                      std::to_string(std::lround(player->bike->position.x)) + " " +
                      std::to_string(std::lround(player->bike->position.z)) + " " + std::to_string(player->mainState) +
                      " " + std::to_string(player->money));
}

// The sound and display commands as the mission script calls them once play runs (g_soundHudCommands):
//   sound-hud-start N C R W  the music number "BgmPlay" left, "SoundPlayGaya"'s and "RankingUpProcess"'s
//                            answers, and "IsWeaponChangeShow" after "SetWeaponChangeShow" 10
//   sound-hud Q V            each tick after: "IsRankingUpProcess" keeping the screen, "IsBgmRequestVolume"
bool g_soundHudCommands = false;

void ReportSoundHudCommands()
{
    static bool started = false;
    if (!g_soundHudCommands) {
        started = false;
        return;
    }
    if (!started) {
        started = true;
        CallAsMission("BgmPlay", "II", {30}, {});
        const int32_t crowd = CallAsMission("SoundPlayGaya", "II", {31}, {});
        const int32_t ranking = CallAsMission("RankingUpProcess", "III", {1, 2}, {});
        CallAsMission("SetWeaponChangeShow", "II", {10}, {});
        const int32_t weapon = CallAsMission("IsWeaponChangeShow", "I", {}, {});
        // A volume of 0.5 over 2000 units: the float argument comes first.
        ScriptCallContext request;
        request.InitFromSignature("BgmRequestVolume", "IFI");
        ScriptVM vm;
        vm.PushFloat(0.5f);
        vm.PushInt(2000);
        vm.CallHost(ScriptFunctionDef::Lookup(request));
        g_lines.push_back("sound-hud-start " + std::to_string(StageMusic().number) + " " + std::to_string(crowd) + " " +
                          std::to_string(ranking) + " " + std::to_string(weapon));
        CallAsMission("SetWeaponChangeShow", "II", {-1}, {});
    }
    g_lines.push_back("sound-hud " + std::to_string(CallAsMission("IsRankingUpProcess", "II", {1}, {})) + " " +
                      std::to_string(CallAsMission("IsBgmRequestVolume", "I", {}, {})));
}

// The player camera's follow line: its followed model against the player's, in world coordinates.
void ReportPlayerFollow()
{
    const ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    Model* model = player != nullptr ? player->GetActiveModel() : nullptr;
    if (model == nullptr)
        return;
    // The move comes once the camera has followed the model for a while.
    static int followedTicks = 0;
    followedTicks = PlayerCamera::Instance().followed == model ? followedTicks + 1 : 0;
    if (g_drawablePlayer)
        player->SetVisible(true);
    if (g_movePlayer && followedTicks == kTicksBeforeMove) {
        // The parked player is not drawn, so its late update does not rebuild the model's matrices: the
        // move does it as that update would.
        player->SetPosition(g_playerMove, 1, 0.0f);
        model->UpdateMatrices(nullptr, true);
    }
    const FollowCamera& body = PlayerCamera::Instance().follow;
    // Both in the camera's negated coordinates.
    Vec4 position;
    model->GetNegatedTranslation(position);
    const Vec4& point = body.followPoint.point;
    g_lines.push_back(std::string("player-follow ") +
                      (PlayerCamera::Instance().followed == model ? "player" : "none") + " " +
                      std::to_string(int(std::lround(-position.x))) + " " +
                      std::to_string(int(std::lround(-position.z))) + " " +
                      std::to_string(int(std::lround(-point.x))) + " " + std::to_string(int(std::lround(-point.z))));
}

void WriteReport()
{
    std::ofstream out(g_gameStartReportPath, std::ios::trunc);
    for (const std::string& line : g_lines)
        out << line << "\n";
}

// What the installed class maker builds for a common object of that id on that stage.
std::string MadeCommonObject(int32_t objectId, int32_t stageId)
{
    if (ActorPortSet.maker == nullptr)
        return "none";
    CmnObjEntry entry{};
    entry.kind = Actor::kKindCommonObject;
    entry.objectId = objectId;
    std::unique_ptr<ManagedActor> made(ActorPortSet.maker->Make(ActorManager::OrderFor(entry, stageId)));
    return dynamic_cast<StreetObject*>(made.get()) != nullptr      ? "street"
           : dynamic_cast<CommonCharacter*>(made.get()) != nullptr ? "common"
                                                                   : "none";
}

using program_script::CallCommand;

// A script's call of an int command with int arguments, then float ones; -999 when it is not registered.
int32_t CallCommand(const char* name, std::initializer_list<int32_t> ints, std::initializer_list<float> floats)
{
    ScriptCallContext signature;
    const std::string letters = "I" + std::string(ints.size(), 'I') + std::string(floats.size(), 'F');
    signature.InitFromSignature(name, letters.c_str());
    ScriptFunctionDef* def = ScriptFunctionDef::Lookup(signature);
    if (def == nullptr)
        return -999;
    ScriptVM vm;
    for (int32_t argument : ints)
        vm.PushInt(argument);
    for (float argument : floats)
        vm.PushFloat(argument);
    return vm.CallHost(def) ? vm.PopInt() : -1;
}

// A script's call of an int query without arguments; -999 when it is not registered.
int32_t CallQuery(const char* name)
{
    ScriptCallContext signature;
    signature.InitFromSignature(name, "I");
    ScriptFunctionDef* def = ScriptFunctionDef::Lookup(signature);
    if (def == nullptr)
        return -999;
    ScriptVM vm;
    return vm.CallHost(def) ? vm.PopInt() : -1;
}

// Whether the cut-scene task reaches the program's cast, and what kinds the cast makes for it.
std::string CutsceneCast()
{
    DemoCast* cast = Demo::Cast();
    if (cast == nullptr)
        return "none";
    const int32_t costume[7] = {};
    std::unique_ptr<DemoObject> made(cast->CreateCostume(nullptr, costume));
    std::unique_ptr<DemoTracks> tracks(cast->CreateTracks());
    return std::string(cast == &ProgramDemoCast() ? "real" : "other") + " " + std::to_string(made->kind) +
           (tracks != nullptr ? " tracks" : " none");
}

// Once the stage runs, a script moves its "GROUND" node by 10 in x over 3 frames; the task system then
// moves it tick by tick: the live move tasks and the node's x.
void ReportNodeMove(const StageManager* manager)
{
    static bool started = false;
    Model* model = manager->stage.stageModel;
    if (manager->state != kStageRunning || manager->loadStep != kLoadDone || model == nullptr)
        return;
    if (!started) {
        started = true;
        ScriptCallContext signature;
        signature.InitFromSignature("MoveStageModelNode", "ITTFFFFFFI");
        ScriptVM vm;
        vm.PushText(ScriptString("GROUND"));
        vm.PushText(ScriptString(""));
        for (float v : {10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})
            vm.PushFloat(v);
        vm.PushInt(3);
        vm.CallHost(ScriptFunctionDef::Lookup(signature));
    }
    const ModelNode* ground = model->FindNodeByName("GROUND");
    g_lines.push_back("node-move " + std::to_string(QeStageNodeAnimTask::Count()) + " " +
                      std::to_string(ground != nullptr ? int(std::lround(ground->translation[0])) : -1));
}

void ReportPlayerCamera()
{
    const PlayerCamera& playerCamera = PlayerCamera::Instance();
    const CameraProfile& profile = playerCamera.follow.profile;
    const int tables = profile.managerRef.IsLive() + profile.commonRef.IsLive() + profile.normalRef.IsLive() +
                       profile.lockOnRef.IsLive();
    g_lines.push_back(std::string("player-camera ") + (GetPlayerCameraView() == &playerCamera ? "real" : "other") +
                      " " + std::to_string(playerCamera.controlMode) + " " + std::to_string(tables) + " " +
                      std::to_string(playerCamera.updated) + " " +
                      std::to_string(int(playerCamera.lastStep * 60.0f + 0.5f)));
}

// Whether the save system's game and sound ports are the game's own, and whether a loaded slot's sound volume
// (one more than the live one) becomes the live volume of the MAIN task and of the sound layer, as the save
// menu's load gives it; the live volume is then put back.
std::string SavePortsRoundTrip()
{
    const SavePorts& ports = InstalledSavePorts();
    auto* services = dynamic_cast<GameSaveServices*>(ports.game);
    if (services == nullptr || dynamic_cast<GameSaveServices*>(ports.sounds) != services)
        return "none";
    auto* sound = dynamic_cast<GameSound*>(GamePortSet.sound);
    if (sound == nullptr)
        return "real 0";
    const int32_t layer = sound->OptionVolume(SoundOption::Effects);
    GameOptionWords& words = ports.game->OptionWords();
    const int32_t live = words.soundVolume;
    words.soundVolume = live + 1;
    ports.sounds->ApplyVolumeSettings();
    const bool taken = MainTask::optionVolume1 == live + 1 && sound->OptionVolume(SoundOption::Effects) == live + 1;
    words.soundVolume = live;
    ports.sounds->ApplyVolumeSettings();
    sound->SetOptionVolume(SoundOption::Effects, layer);
    return std::string("real ") + (taken ? "1" : "0");
}

bool GameStartInit()
{
    OsSetLogObserver([](const char* message) { g_lines.push_back(std::string("report ") + message); });
    const bool result = g_gameStartGame.init();
    g_lines.push_back("init " + std::to_string(result));
    g_lines.push_back("after-init " + std::to_string(GameSystem.startUpState) + " " +
                      std::to_string(GameSystem.framesPerTick));
    // Before the first tick's start-up, whatever the background threads manage within that tick.
    ReportPlayerCamera();
    for (const std::string& name : ProcessThreadNames())
        g_lines.push_back("thread " + name);
    g_lines.push_back(std::string("lz-buffer ") +
                      (GameSystem.lzReader != nullptr && GameSystem.lzReader->IsRunning() && GameSystem.lzBuffer
                           ? std::to_string(kLzBufferSize)
                           : "none"));
    char text[96] = "collision-root none";
    if (g_GcCollWorld != nullptr && g_GcCollWorld->tree.root != nullptr) {
        const GcCollCell& root = *g_GcCollWorld->tree.root;
        snprintf(text, sizeof text, "collision-root %g,%g,%g %g", root.centre.x, root.centre.y, root.centre.z,
                 root.halfExtents.x);
    }
    g_lines.push_back(text);
    const GcDiscId& disc = GcCurrentDiscId();
    g_lines.push_back("disc " + std::string(disc.gameCode, 4) + " " + std::to_string(disc.version) + " " +
                      std::to_string(disc.discNumber));
    uint32_t registered = 0;
    for (const ScriptCommandRows& topic : ScriptCommandTable())
        for (const ScriptCommandInfo& info : topic) {
            ScriptCallContext signature;
            signature.Init(info.name, info.returnType, info.argCount);
            for (uint32_t i = 0; i < info.argCount; ++i)
                signature.SetArgType(i, info.argTypes[i]);
            const ScriptFunctionDef* def = ScriptFunctionDef::Lookup(signature);
            registered += def != nullptr && def->Handler() == info.handler ? 1 : 0;
        }
    g_lines.push_back("script-commands " + std::to_string(registered));
    // The button-guide requests of the player and the event circles reach the program's guide, which opens
    // and closes a tick after each.
    std::string guide = "none";
    if (ActorPortSet.buttonGuide != nullptr) {
        ButtonGuide& programGuide = ProgramHudElements().guide;
        programGuide.Update();
        ActorPortSet.buttonGuide->ShowButtonGuideLayout(5);
        programGuide.Update();
        guide = programGuide.IsLabelActive(5) ? "label" : "no-label";
        guide += " " + std::to_string(programGuide.phase.state) + " " + std::to_string(programGuide.layout);
        ActorPortSet.buttonGuide->CloseButtonGuide();
        programGuide.Update();
        guide += " " + std::to_string(programGuide.phase.state);
    }
    g_lines.push_back("button-guide " + guide);
    const GameCamera& camera = GameCamera::Instance();
    g_lines.push_back("camera " + std::to_string(camera.mode) + " " + std::to_string(int(camera.fieldOfView)) +
                      (ActorPortSet.camera == &GameCameraPort() ? " real" : " other") +
                      (GetCameraShakeLink() == &PlayerCameraShakes() ? " real" : " other") +
                      (ActorPortSet.cameraDrive == &GameCameraDrive() ? " real" : " other") +
                      (ActorPortSet.playerCamera != nullptr ? " real" : " none"));
    GameCamera::Instance().playerFieldOfView = 50.0f;
    g_lines.push_back(std::string("flow ") + (dynamic_cast<GameFlow*>(MainPortSet.flow) != nullptr ? "game-flow" : "none"));
    g_lines.push_back(std::string("save-menu ") +
                      (dynamic_cast<SaveMenuHost*>(MainPortSet.saveMenu) != nullptr ? "host" : "none"));
    g_lines.push_back("common-objects " + MadeCommonObject(12, 10) + " " + MadeCommonObject(301, 46));
    g_lines.push_back(std::string("bone-effects ") +
                      (&GetActorModelServices() == &ProgramBoneEffectActorServices() ? "real" : "other") +
                      (GetBreakAwayFinder() == &ProgramBreakAwayFinder() ? " real" : " other"));
    g_lines.push_back(std::string("sound-groups ") +
                      (dynamic_cast<GameSoundGroupPort*>(MainPortSet.soundGroups) != nullptr ? "game-sound" : "none"));
    g_lines.push_back("demo-cast " + CutsceneCast());
    g_lines.push_back(std::string("scene-links ") + (GetCameraCutScene() != nullptr ? "real" : "none") +
                      (GetMotionSoundLink() != nullptr ? " real" : " none"));
    g_lines.push_back("save-ports " + SavePortsRoundTrip());
    g_lines.push_back(std::string("messages ") +
                      (MainPortSet.subtitles == &MessageSetMovieSubtitles() ? "real" : "none") +
                      (DemoCaption::Sets() == &MessageSetCutSceneCaptions() ? " real" : " none"));
    g_lines.push_back(std::string("player-parts ") +
                      (dynamic_cast<GamePlayerParts*>(&GetPlayerParts()) != nullptr ? "real" : "other") +
                      (dynamic_cast<GamePlayerThinkParts*>(&GetPlayerThinkParts()) != nullptr ? " real" : " other") +
                      (dynamic_cast<GamePlayerCombatParts*>(&GetPlayerCombatParts()) != nullptr ? " real" : " other") +
                      (dynamic_cast<GamePlayerHitWorld*>(&GetPlayerHitWorld()) != nullptr ? " real" : " other") +
                      (dynamic_cast<GameCameraPlayerParts*>(&GetCameraPlayerParts()) != nullptr ? " real" : " other"));
    WriteReport();
    return result;
}

// The cut-scene task once the MAIN task has made it: started through the flow's port until it takes the
// start, then its state, number and object count each tick.
void ReportCutscene()
{
    Demo* demo = Demo::Current();
    if (demo == nullptr)
        return;
    static bool started = false;
    if (!started && MainPortSet.cutscene != nullptr) {
        started = MainPortSet.cutscene->Start("0500", 0, 0, 6000);
        g_lines.push_back(std::string("cutscene-start ") + (started ? "1" : "0"));
    }
    int objects = 0;
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
        ++objects;
    g_lines.push_back("cutscene " + std::to_string(demo->State()) + " " + std::to_string(Demo::currentDemoNumber) +
                      " " + std::to_string(objects) + " " + std::to_string(DemoLink::GetCurrentDataId()));
}

// The mini-demo once started: its state, element count and the state the installed link answers the actor
// pass with, each tick; "none" once it has gone.
void ReportMiniDemo()
{
    static bool started = false;
    const StageManager* stage = StageManager::Instance();
    if (!started) {
        if (Demo::Current() == nullptr || stage == nullptr || stage->state != 3)
            return;
        started = true;
        MiniDemoArgs args;
        args.motionIndex = 0;
        const bool made = MiniDemo::Begin(args) != nullptr;
        const bool second = MiniDemo::Begin(args) != nullptr;
        g_lines.push_back(std::string("minidemo-start ") + (made ? "1" : "0") + (second ? " 1" : " 0"));
        // The scripts' camera commands reach the running scene through the program's camera world.
        CallQuery("SetMiniDemoAfterCameraStay");
        CallCommand("SetMiniDemoCameraValid", {0});
        if (const MiniDemo* demo = MiniDemo::Current())
            g_lines.push_back("minidemo-camera " + std::to_string(demo->cameraStays) + " " +
                              std::to_string(demo->cameraEnabled));
    }
    MiniDemo* demo = MiniDemo::Current();
    if (demo == nullptr) {
        g_lines.push_back("minidemo none");
        return;
    }
    int elements = 0;
    for (GcNode* node = MiniDemo::ElementList()->Next(); node != nullptr; node = node->Next())
        ++elements;
    int32_t linked = -1;
    uint8_t display = 0;
    if (ActorPortSet.miniDemo != nullptr)
        ActorPortSet.miniDemo->Status(&linked, &display);
    g_lines.push_back("minidemo " + std::to_string(demo->state) + " " + std::to_string(elements) + " " +
                      std::to_string(linked) + " " + std::to_string(int(demo->GetLength())));
}

void ReportMiniDemoCameraReturn()
{
    static int phase = 0; // 0 before the scene, 1 while it plays, 2 once it has gone
    static const Vec3 lookAt{0.0f, 10.0f, 0.0f};
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    const StageManager* stage = StageManager::Instance();
    if (!g_miniDemoCamera || player == nullptr || stage == nullptr)
        return;
    GameCamera& camera = GameCamera::Instance();
    if (phase == 0) {
        if (stage->state != 3 || Demo::Current() == nullptr || !player->IsEquipmentReady())
            return;
        camera.SetMode(kCameraFixed, true);
        actors->cameraTarget = &lookAt;
        if (g_miniDemoKeepsMode)
            actors->flags |= 0x40;
        phase = CallCommand("StartMiniDemo", {0, -1, 0, 0}) == 1 ? 1 : 3;
        g_lines.push_back("minidemo-return-start " + std::to_string(phase));
        return;
    }
    if (phase == 1 && MiniDemo::Current() != nullptr)
        return;
    if (phase == 1)
        phase = 2;
    if (phase != 2)
        return;
    // The player's yaw turned half round, brought into [-pi, pi).
    float behind = player->Yaw() + kPi;
    if (behind >= kPi)
        behind -= 2.0f * kPi;
    g_lines.push_back("minidemo-return " + std::to_string(camera.mode) + " " +
                      std::to_string(actors->cameraTarget != nullptr) + " " +
                      std::to_string(std::fabs(actors->cameraYaw - behind) < 1e-4f));
}

// The model the tick's draw drew last, by owner.
std::string DrawnModel(const StageManager* manager)
{
    const Model* drawn = ModelDraw.drawing;
    if (drawn == nullptr)
        return "none";
    if (manager != nullptr && drawn == manager->stage.stageModel)
        return "stage";
    const ActorManager* actors = ActorManager::Instance();
    const auto* player = actors != nullptr ? dynamic_cast<const Player*>(actors->player) : nullptr;
    if (player != nullptr && drawn == player->model)
        return "player";
    for (GcNode* node = ScriptModelList().Next(); node != nullptr; node = node->Next())
        if (static_cast<ScriptModelObject*>(node)->model == drawn)
            return "script";
    return "other";
}

// The base set-up waits on the loader thread's answer to the sound archive hand-shake: 10 and 20 are always
// answered, 0 once the archive is read (so only when the data holds one).
bool SoundArchiveAnswerDue()
{
    const int32_t asked = SoundArchiveHandshake.load();
    if (asked == 10 || asked == 20)
        return true;
    return asked == 0 && GcFile::Exists(SoundArchiveLoad::kArchivePath);
}

// Lets the work the last tick posted to the background threads (flash-storage operations and disc reads on
// the resource loop, LZ reads, model builds, motion binds and the sound archive's hand-shake) finish before the
// next tick, so what a test
// sees after a set number of ticks does not depend on how busy the machine running it is.
void WaitForBackgroundWork()
{
    for (;;) {
        if (ResourceLoader* loop = ResourceLoader::Instance())
            loop->Synchronise();
        const GcLzFileReader* lz = GameSystem.lzReader;
        const BgLoader* loader = GameSystem.loader;
        const bool lzBusy = lz != nullptr && lz->IsRunning() && !lz->IsIdle();
        const bool loaderBusy = loader != nullptr && (loader->ModelBuildCount() != 0 ||
                                                      loader->MotionBindCount() != 0 ||
                                                      loader->MotionConversionCount() != 0);
        if (!lzBusy && !loaderBusy && !SoundArchiveAnswerDue())
            return;
        std::this_thread::yield();
    }
}

void ReportPlayerHit()
{
    static int result = -1;
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (!g_hitPlayer || player == nullptr || stage == nullptr)
        return;
    if (result == -1) {
        if (stage->StateValue() != 17 || !player->IsEquipmentReady())
            return;
        if (g_shieldPlayer)
            actors->flags |= 1u << 1;
        player->DrawBladeSilent();
        // The blow travels the way the player faces: its attacker stands behind.
        const float yaw = player->rotation.y;
        Actor& body = *player;
        result = body.ReceiveDamage(10.0f, 0, 0, 1, 0.0f, 0x104, Vec3{std::sin(yaw), 0.0f, std::cos(yaw)}, false,
                                    nullptr)
                     ? 1
                     : 0;
    }
    g_lines.push_back("player-hit " + std::to_string(result) + " " + std::to_string(player->mainState) + " " +
                      std::to_string(player->life) + " " + std::to_string(GameSystem.gameLanguage));
}

void ReportAimObjects()
{
    static int32_t entries[2] = {-1, -1};
    static const int32_t kIds[2] = {104, 155};
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    const StageManager* stage = StageManager::Instance();
    if (!g_aimObjects || player == nullptr || stage == nullptr || stage->state != 3 || !player->IsEquipmentReady())
        return;
    for (int i = 0; i < 2; ++i) {
        if (entries[i] == -1) {
            const Vec3 at{player->position.x + 30.0f * float(i + 1), player->position.y, player->position.z + 5.0f};
            entries[i] = actors->AddCmnObjNamedShort(kIds[i], ActorManager::kKindCommonObject, 1, at, Vec3{}, 0, 0,
                                                     -1.0f, -1.0f, -1, "NULL", 0);
            actors->SpawnCmnObjByIndex(entries[i]);
            continue;
        }
        auto* object = dynamic_cast<Actor*>(actors->GetCmnObjActor(entries[i]));
        if (object == nullptr || object->loadState != Actor::kLoaded)
            continue;
        const Vec3 aim = *object->GetNavelPositionRef();
        const float height = player->GetNavelPositionRef()->y + 1.0f;
        auto hundredths = [](float v) { return std::to_string(std::lround(v * 100.0f)); };
        g_lines.push_back("aim-object " + std::to_string(kIds[i]) + " " + hundredths(aim.x - object->position.x) + " " +
                          hundredths(aim.y - height) + " " + hundredths(aim.z - object->position.z));
    }
}

void ReportBreathShakes()
{
    if (!g_breathShakes)
        return;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        EnemyBase* boss = AsEnemyBase(actor);
        if (boss == nullptr || boss->kind != 32 || boss->model == nullptr)
            continue;
        const char* name = boss->GetMotionName();
        std::string shakes;
        const CameraMotionSet& set = PlayerCameraShakes();
        for (const CameraShake& slot : set.slots)
            for (int32_t n = 0; n < CameraMotionSet::kMotions; ++n)
                if (slot.instance != nullptr && set.motions[n] != nullptr && slot.instance->motion == set.motions[n])
                    shakes += (shakes.empty() ? "" : ",") + std::to_string(n);
        g_lines.push_back(std::string("breath-shake ") + (name != nullptr ? name : "-") + " " +
                          std::to_string(int(boss->model->slots[0].frame / 100.0f)) + " " +
                          (shakes.empty() ? "-" : shakes));
    }
}

void ReportBoss()
{
    static bool made = false;
    static CallTrace calls;
    static FakeBossState idle(calls, "idle");
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (!g_boss || player == nullptr || stage == nullptr)
        return;
    if (!made) {
        if (stage->StateValue() != 17 || !player->IsEquipmentReady())
            return;
        const Vec3 at{player->position.x + 40.0f, player->position.y, player->position.z};
        made = actors->CreateCmnObjNow(g_bossKind, at, Vec3{0, 0, 0}) != nullptr;
    }
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        EnemyBase* boss = AsEnemyBase(actor);
        if (boss == nullptr)
            continue;
        if (g_bossMaker == nullptr) {
            // The program's own boss class: its bank as loaded, and the states it runs.
            std::string line = "boss-bank " + std::to_string(boss->kind) + " " +
                               std::to_string(dynamic_cast<GSRBoss*>(boss) != nullptr) + " " +
                               std::to_string(boss->loadState);
            // The first boss is sent into its swing once, by its debug trigger, when it first idles; the bat
            // boss into its combo the same way, and the breath boss (whose trigger does nothing) into its
            // attack choice.
            static bool swingTriggered = false;
            if ((g_bossKind == 18 || g_bossKind == 19 || g_bossKind == 31 || g_bossKind == 32) && !swingTriggered &&
                boss->loadState == Actor::kLoaded && boss->machine.currentIndex == kEnemyRoleIdle) {
                swingTriggered = true;
                if (g_bossKind == 32)
                    boss->StartAttack();
                else
                    boss->RequestReaction2();
                // A value no motion or difficulty gives: the fire boss's per-frame work must set it again.
                if (g_bossKind == 19)
                    boss->damageFactor = 9.0f;
            }
            for (const int32_t index : {boss->machine.currentIndex, boss->machine.globalIndex, 0, 2, 10, 12, 21,
                                        boss->machine.previousIndex}) {
                BossState* state = index >= 0 && index < StateMachine::kStateCount ? boss->machine.states[index] : nullptr;
                line += " " + std::string(state != nullptr && state->GetName() != nullptr ? state->GetName() : "-");
            }
            line += " " + std::to_string(boss->attackChance);
            g_lines.push_back(line);
            if (auto* fire = dynamic_cast<SPUBoss*>(boss))
                g_lines.push_back("boss-fire " + std::to_string(fire->spreadFire.Live() != nullptr) + " " +
                                  std::to_string(fire->damageFactor) + " " +
                                  std::to_string(ProgressOptions::GameLevel()));
            return;
        }
        BossBase* based = AsBossBase(boss);
        if (based != nullptr && boss->loadState == Actor::kLoaded && boss->machine.currentIndex == -1) {
            boss->machine.SetState(kEnemyRoleIdle, LsBossIdleState::Instance());
            boss->machine.SetState(kEnemyRolePursuit, LsBossPursuitState::Instance());
            boss->machine.SetState(kEnemyRoleMeasureDistance, LsBossMeasureDistState::Instance());
            boss->machine.SetState(kEnemyRoleSideMove, LsBossSideMoveState::Instance());
            boss->machine.SetState(kEnemyRoleDamage, LsBossDamageState::Instance());
            boss->machine.SetState(kEnemyRoleAvoid, LsBossAvoidState::Instance());
            boss->machine.SetState(kEnemyRoleGuard, LsBossGuardState::Instance());
            boss->machine.SetState(kEnemyRoleDeath, CmDeath::Instance());
            boss->ChangeState(kEnemyRoleIdle);
        }
        if (based != nullptr) {
            static int moodTicks = 0;
            moodTicks += based->moodCountdown < 0 ? 1 : 0;
            const auto name = [&](int32_t index) -> std::string {
                BossState* state = index >= 0 && index < StateMachine::kStateCount ? boss->machine.states[index] : nullptr;
                return state != nullptr && state->GetName() != nullptr ? state->GetName() : "-";
            };
            int trails = 0;
            for (SlhTrack* trail : based->bossBladeTrails)
                trails += trail != nullptr && TaskHandle(trail).IsValid() ? 1 : 0;
            g_lines.push_back("boss-base " + name(boss->machine.currentIndex) + " " + name(boss->machine.previousIndex) +
                              " " + std::to_string(moodTicks) + " " + std::to_string(trails));
        }
        if (boss->loadState == Actor::kLoaded && boss->machine.currentIndex == -1) {
            boss->machine.SetState(kEnemyRoleIdle, &idle);
            boss->ChangeState(kEnemyRoleIdle);
            // Far from anything, so only the boss's own sensing brings it back to the player.
            boss->playerPosition = {-999.0f, -999.0f, -999.0f};
        }
        const Vec3 a = boss->playerPosition, b = player->position;
        const float gap = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
        g_lines.push_back("boss " + std::to_string(boss->kind) + " " + std::to_string(boss->loadState) + " " +
                          std::to_string(calls.Count("idle.execute")) + " " +
                          std::to_string(boss->machine.currentIndex) + " " + std::to_string(int(gap * 100.0f)) +
                          " " + std::to_string(dynamic_cast<FakeBoss*>(boss) != nullptr));
        return;
    }
}

void ReportGrunt()
{
    static bool made = false;
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (!g_grunt || player == nullptr || stage == nullptr)
        return;
    if (!made) {
        if (stage->StateValue() != 17 || !player->IsEquipmentReady())
            return;
        const Vec3 at{player->position.x + 40.0f, player->position.y, player->position.z};
        made = actors->CreateCmnObjNow(g_gruntKind, at, Vec3{0, 0, 0}) != nullptr;
    }
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (Zako* grunt = AsZako(actor)) {
            g_lines.push_back("grunt " + std::to_string(grunt->kind) + " " + std::to_string(grunt->loadState) + " " +
                              std::to_string(grunt->frameCount) + " " +
                              std::to_string(Zako::commonMotions[0].count) + " " +
                              std::to_string(grunt->model != nullptr));
            if (auto* icon = dynamic_cast<BattleIconTask*>(grunt->battleIcon)) {
                static bool shown = false;
                if (!shown && grunt->frameCount >= 5)
                    shown = grunt->ShowBattleIcon(true);
                g_lines.push_back("grunt-icon " + std::to_string(icon->gauge.Phase()) + " " +
                                  std::to_string(int(icon->health)) + " " +
                                  std::to_string(BattleIconTextures::Loaded() ? 1 : 0) + " " +
                                  std::to_string(BattleIconTextures::Gauge(3) != nullptr ? 1 : 0));
            }
            if (g_gruntKind != 3) {
                auto name = [](AiState* state) { return std::string(state != nullptr ? state->GetName() : "-"); };
                std::string line = "grunt-kind " + std::to_string(grunt->weaponKind) + " " +
                                   name(grunt->fsm != nullptr ? grunt->fsm->globalState : nullptr);
                for (const int32_t index : {54, 40, 10, 2, 8})
                    line += " " + name(grunt->StateAt(index));
                g_lines.push_back(line);
            }
            static bool struck = false;
            if (!g_gruntDeath) {
                struck = false;
            } else {
                if (!struck && grunt->frameCount >= 5) {
                    struck = true;
                    // The connecting slash's cut effects, as the attack code makes them, with the blade swept
                    // through the grunt's middle.
                    const Vec3& at = grunt->position;
                    player->bladeTip[0] = {at.x - 20.0f, at.y + 10.0f, at.z};
                    player->bladeTip[1] = {at.x, at.y + 12.0f, at.z - 20.0f};
                    player->bladeTip[2] = {at.x + 20.0f, at.y + 10.0f, at.z};
                    player->CutEnemyOnHit(grunt);
                    int32_t marks = 0;
                    for (Task* task : grunt->attachedTasks)
                        marks += dynamic_cast<CutMark*>(task) != nullptr;
                    g_lines.push_back("grunt-cut " + std::to_string(marks) + " " +
                                      std::to_string(dynamic_cast<EnemyDamage*>(grunt->damageTint) != nullptr));
                    grunt->ReceiveDamage(1.0f, 20, 11, 200, 0.0f, 0x21, Vec3{0.0f, 0.0f, 1.0f}, false, player);
                }
                const bool bodyShown = grunt->subModel != nullptr && (grunt->flags & kActorSecondModelShown) != 0;
                g_lines.push_back("grunt-death " + std::to_string(grunt->lifeState) + " " +
                                  std::to_string(grunt->stateIndex) + " " + std::to_string(grunt->finisherPending) +
                                  " " + std::to_string(grunt->cutType) + " " + std::to_string(bodyShown) + " " +
                                  std::to_string(player->money) + " " + std::to_string(player->killChain) + " " +
                                  std::to_string(grunt->patience) + " " +
                                  std::to_string(dynamic_cast<DanmenFlash*>(grunt->cutFlash.IsValid()
                                                                                ? grunt->cutFlash.task
                                                                                : nullptr) != nullptr));
            }
            static bool sent = false;
            if (!g_gruntFight) {
                sent = false;
            } else {
                if (!sent && grunt->frameCount >= 5) {
                    sent = true;
                    grunt->attackRole = 0;
                    grunt->ChangeState(kZakoStateGoToFightLine);
                }
                AiState* global = grunt->fsm != nullptr ? grunt->fsm->globalState : nullptr;
                AiState* current = grunt->fsm != nullptr ? grunt->fsm->currentState : nullptr;
                g_lines.push_back("grunt-fight " + std::to_string(grunt->stateIndex) + " " +
                                  (global != nullptr ? global->GetName() : "-") + " " +
                                  (current != nullptr ? current->GetName() : "-") + " " +
                                  std::to_string(grunt->ownsState[kZakoStateDefence]));
            }
            if (g_gruntEntrance) {
                // A slow host may step the grunt several frames a tick: each step happens once, on the first
                // tick at or past its frame, and the release comes a tick after the car at the earliest.
                static bool inCar = false, released = false;
                if (!inCar && grunt->frameCount >= 5) {
                    inCar = true;
                    grunt->ChangeState(43);
                } else if (inCar && !released && grunt->frameCount >= 10) {
                    released = true;
                    actors->enemyActionFlag = 1.0f;
                    grunt->carDoor = 0;
                    grunt->carRelease = 1;
                }
                AiState* current = grunt->fsm != nullptr ? grunt->fsm->currentState : nullptr;
                g_lines.push_back("grunt-entrance " + std::to_string(grunt->stateIndex) + " " +
                                  (current != nullptr ? current->GetName() : "-") + " " +
                                  std::to_string((grunt->flags & kActorVisible) != 0));
            }
            // The main task's set-up made the coordinator's task, which probes the grunt's walls a step a frame.
            g_lines.push_back("coordinator " + std::to_string(QELsTask::Instance() != nullptr) + " " +
                              std::to_string(Attackers.stepCount) + " " + std::to_string(grunt->wallProbeStep));
            return;
        }
    }
}

// The player's close grab, throw and finishing blow on the factory's grunt (see grunt-grab).
void ReportGruntGrab()
{
    static int32_t step = 0;
    static int32_t grabFrame = 0;
    if (!g_gruntGrab) {
        step = 0;
        return;
    }
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    Zako* grunt = nullptr;
    for (Actor* actor = ActorList::First(); actor != nullptr && grunt == nullptr; actor = ActorList::Next(actor))
        grunt = AsZako(actor);
    if (player == nullptr || grunt == nullptr || grunt->frameCount < 5)
        return;
    if (step == 0) {
        step = 1;
        grabFrame = grunt->frameCount;
        // The player's swing has struck it once (a light hit of its motion 200), so the close move's own
        // kind is no repeat.
        grunt->ReceiveDamage(0.0f, 20, 0, 200, 0.0f, 0, Vec3{0.0f, 0.0f, 1.0f}, false, player);
        const float yaw = player->rotation.y;
        grunt->position = {player->position.x + std::sin(yaw) * 10.0f, player->position.y,
                           player->position.z + std::cos(yaw) * 10.0f};
        grunt->SetYaw(yaw > 0.0f ? yaw - 3.1415927f : yaw + 3.1415927f);
        const bool grabbed = player->TryCloseGrab();
        // Actor flag bit 20: held by the player's close move.
        const bool held = player->grabbedActor == grunt && (grunt->flags & (1u << 20)) != 0;
        int32_t playerMotion = -1;
        const int32_t enemyMotion = player->ChooseThrow(grunt, &playerMotion);
        bool targeted = false;
        if (enemyMotion >= 0 && playerMotion >= 0) {
            player->StartThrow(*grunt, enemyMotion, playerMotion);
            targeted = player->attackTarget == grunt;
        }
        g_lines.push_back("grunt-grab " + std::to_string(grabbed) + " " + std::to_string(held) + " " +
                          std::to_string(player->counterTarget == grunt) + " " + std::to_string(enemyMotion) + " " +
                          std::to_string(playerMotion) + " " + std::to_string(targeted));
        return;
    }
    if (step == 1 && grunt->frameCount >= grabFrame + 10) {
        step = 2;
        player->ReleaseThrowHold();
        grunt->PlayMotion(24, false, 0, true, 0.2f);
        const int32_t before = grunt->motionId;
        player->StartFinisher(*grunt);
        // Actor flag bit 17: a finishing blow runs on it.
        g_lines.push_back("grunt-finisher " + std::to_string(before) + " " + std::to_string(grunt->motionId) + " " +
                          std::to_string((grunt->flags & (1u << 17)) != 0));
    }
}

// The grunt's status effects, made by the program's character and grunt effects (see grunt-effects).
void ReportGruntEffects()
{
    static bool started = false;
    if (!g_gruntEffects) {
        started = false;
        return;
    }
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        Zako* grunt = AsZako(actor);
        if (grunt == nullptr)
            continue;
        if (!started && grunt->frameCount >= 5) {
            started = true;
            grunt->PlayMotion(117, false, 0, true, 0.2f);
            GetZakoEffects().StartGlow(*grunt, 30, 0x96FFFFu);
            grunt->StartDizzyStars();
            if (grunt->questionMark == nullptr)
                grunt->questionMark =
                    GetZakoEffects().CreateQuestionMark({grunt->position.x, grunt->position.y + 20.0f, grunt->position.z});
        }
        if (!started)
            return;
        const auto* streaks = dynamic_cast<NoGuard*>(grunt->navelEffect);
        const auto* glow = dynamic_cast<PowerFlash*>(grunt->modelEffect);
        g_lines.push_back(
            "grunt-effects " +
            std::to_string(streaks != nullptr ? streaks->streaks.counts[0] + streaks->streaks.counts[1] : -1) + " " +
            std::to_string(glow != nullptr && (glow->flags & PowerFlash::kActive) != 0) + " " +
            std::to_string(dynamic_cast<DizzyStar*>(grunt->dizzyStars) != nullptr) + " " +
            std::to_string(dynamic_cast<Question*>(grunt->questionMark) != nullptr));
        return;
    }
}

void ReportCar()
{
    static ZakoPopCar* car = nullptr;
    static bool made = false;
    static int32_t entry = -1;
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (!g_car || player == nullptr || stage == nullptr)
        return;
    if (!made) {
        if (stage->StateValue() != 17 || !player->IsEquipmentReady())
            return;
        made = true;
        const Vec3 at{player->position.x, player->position.y, player->position.z + 60.0f};
        if (g_carCommands) {
            // The four-door car is kind 1; a script speed of 2 is 1 a frame.
            entry = CallCommand("CreateZakoPopCar", {1, 0}, {at.x, at.y, at.z, 0.0f});
            car = dynamic_cast<ZakoPopCar*>(actors->GetCmnObjActor(entry));
        } else {
            car = dynamic_cast<ZakoPopCar*>(actors->CreateCmnObjNow(40, at, Vec3{0, 0, 0}));
        }
        g_lines.push_back("car " + std::to_string(car != nullptr) + " 0 -1 0");
        if (car == nullptr)
            return;
        if (g_carCommands) {
            CallCommand("AddZakoCarWayPoint", {entry}, {at.x, at.y, at.z + 100.0f});
            CallCommand("SetCarSpeed", {entry}, {2.0f});
            CallCommand("SetDepartureZakoPopCar", {entry});
        } else {
            car->AddWayPoint({at.x, at.y, at.z + 100.0f});
            car->Depart();
        }
    }
    if (car != nullptr)
        g_lines.push_back("car 1 " + std::to_string(car->IsLoaded()) + " " + std::to_string(car->state) + " " +
                          std::to_string(car->position.z - player->position.z));
    if (g_carCommands)
        g_lines.push_back("car-goal " + std::to_string(entry) + " " +
                          std::to_string(CallCommand("IsReachGoalZakoPopCar", {entry})));
}

// The player's vacuum wave, flown by the program's character effects (see blade-wave).
void ReportBladeWave()
{
    static bool thrown = false;
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (!g_bladeWave || player == nullptr || stage == nullptr) {
        thrown = false;
        return;
    }
    if (!thrown) {
        if (stage->StateValue() != 17 || !player->IsEquipmentReady())
            return;
        for (int32_t i = 0; i < 4; ++i)
            player->batteries[i] = {i, 500, 1000, 1.0f, 0, {}};
        player->ThrowVacuumWave();
        thrown = true;
    }
    BladeWaveEffect* wave = player->effectTasks[0];
    const Vec3 at = wave != nullptr ? wave->Position() : Vec3{0, 0, 0};
    g_lines.push_back("blade-wave " + std::to_string(wave != nullptr) + " " +
                      std::to_string(wave != nullptr && wave->Ended()) + " " + std::to_string(at.x) + " " +
                      std::to_string(at.z) + " " + std::to_string(EffectTimeRate()));
}

// The heads-up display the actor manager made, and with g_hudResult its mission result.
void ReportHud(ScreenStatus* hud)
{
    int32_t status = 0, slot = 0;
    for (int32_t i = 0; i < ScreenStatusTextures::kStatusCount; ++i)
        status += ScreenStatusTextures::Status()[i] != nullptr ? 1 : 0;
    for (int32_t i = 0; i < ScreenStatusTextures::kSlotCount; ++i)
        slot += ScreenStatusTextures::Slot()[i] != nullptr ? 1 : 0;
    g_lines.push_back(std::string("hud ") + (hud != nullptr ? "real" : "other") + " " + std::to_string(status) + "/" +
                      std::to_string(slot) + " " +
                      (hud != nullptr && ProgramHudElements().driver == hud ? "driven" : "idle") + " " +
                      std::to_string(hud != nullptr ? hud->frameCounter : 0));
    static bool started = false;
    if (!g_hudResult || hud == nullptr || hud->frameCounter == 0)
        return;
    if (!started)
        started = hud->StartMissionResult(0, -1, -1, -1, 0, 1, -1, -1);
    const int32_t phase = hud->GetMissionResultPhase();
    std::string line = "hud-result " + std::to_string(phase);
    if (phase == 7)
        line += hud->EndMissionResult() ? " 1" : " 0";
    g_lines.push_back(line);
}

// The program's mini map and notice board behind the display.
void ReportMiniMap(ScreenStatus* hud)
{
    MiniMap* map = ProgramMiniMap();
    NoticeBoard* board = ProgramNoticeBoard();
    if (!g_miniMap || hud == nullptr || map == nullptr || board == nullptr)
        return;
    int32_t commons = 0;
    for (GameTexture* texture : map->commonTextures)
        commons += texture != nullptr ? 1 : 0;
    g_lines.push_back("mini-map " + std::to_string(map->state) + " " + std::to_string(map->Mode()) + " " +
                      std::to_string(map->tileCount) + " " + std::to_string(commons) + " " +
                      std::to_string(board->Enabled() ? 1 : 0) + " " + std::to_string(hud->NoticeCount()));
    static bool shown = false;
    if (!shown && map->state == MiniMap::kHidden && hud->status >= 3) {
        shown = hud->ShowElement(3, 0);
        hud->PushNotice(9, true);
    }
}

// The job started through the script commands, before the tick's task passes.
void ProbeJobMission()
{
    const YbGameTask* main = MainTask::current;
    // After the MAIN task's mission script instance is made, as every new instance forgets the job task.
    if (!g_jobMission || main == nullptr || main->progress == nullptr || ScriptTask::Instance() == nullptr ||
        ScriptInstance::FindById(MainScriptId) == nullptr)
        return;
    if (!g_jobRequested) {
        g_jobRequested = true;
        g_lines.push_back("job-start " + std::to_string(program_script::CallCommand("SetSubMission", {g_jobType, 0})));
    }
    JobMission* task = ScriptJobMission;
    if (task == nullptr)
        return;
    g_lines.push_back("job " + std::to_string(task->classIndex) + " " + std::to_string(task->state) + " " +
                      std::to_string(task->fadeLevel) + " " +
                      (task->job != nullptr ? std::to_string(task->job->phase) : std::string("-")) + " " +
                      std::to_string(task->started));
    if (task->job != nullptr && task->started != 0 && g_jobShownTicks == 0)
        g_lines.push_back(std::string("job-kind ") +
                          (dynamic_cast<StaminaJob*>(task->job) != nullptr ? "stamina" : "other") + " gym-player " +
                          std::to_string(int(GetGymWorld().HasPlayer())));
    if (auto* pest = dynamic_cast<PestJob*>(task->job); pest != nullptr && task->started != 0 && g_jobShownTicks == 0) {
        int figures = 0;
        ForEachPestFigure<JobSprite>([&](JobSprite&) { ++figures; });
        g_lines.push_back("job-pests " + std::to_string(pest->pestCount) + " " + std::to_string(figures) + " " +
                          std::to_string(pest->subPhase));
    }
    if (task->job != nullptr && task->started != 0 && ++g_jobShownTicks == 5)
        task->job->phase = JobGame::kPhaseFinished;
    g_lines.push_back("job-poll " + std::to_string(CallQuery("SubMissionProcessing")));
}

// The menu a counter's stage object would own: a category with three items and the exit row. Its owner's
// step runs after the tick, with the pad record of this frame's press.
class ProgramCounterMenu final : public WmMenuManager {
public:
    ProgramCounterMenu() : WmMenuManager(kKindShop, "COUNTER", true, 0, 0, 0x31A550FFu)
    {
        categoryRows[0].text = "TOPS";
        categoryRows[1].text = "EXIT";
        categoryRowCount = 2;
        itemRowCount[0] = 3;
        panelWidth = 339.0f;
        ApplyRows();
        LoadGraphics();
        confirmWindow.Setup(menuTexture);
        categoryList.Open();
    }
    void QueueDraw() override {}
    bool IsRunning() override { return true; }
    void OnDecide(int32_t row, int32_t item) override
    {
        g_lines.push_back("counter-menu-decide " + std::to_string(row) + " " + std::to_string(item));
    }
    void OnSelectionChanged(int32_t row, int32_t item) override
    {
        g_lines.push_back("counter-menu-select " + std::to_string(row) + " " + std::to_string(item));
    }
};

void ProbeCounterMenu()
{
    static std::unique_ptr<ProgramCounterMenu> menu;
    static int32_t frame = 0;
    if (!g_counterMenu || frame > 4)
        return;
    WmMenuWorld& world = GetWmMenuWorld();
    if (!menu) {
        if (!world.InputAllowed())
            return;
        g_lines.push_back(std::string("counter-menu-world ") + (&world == &WmMenuWorldOfPlay() ? "play" : "other"));
        menu = std::make_unique<ProgramCounterMenu>();
    }
    // Confirm opens the category; cancel goes to the exit row; cancel again closes the list.
    static constexpr int32_t kPresses[5] = {-1, kGcPadConfirm, kGcPadCancel, kGcPadCancel, -1};
    GcPadButton saved{};
    const int32_t press = kPresses[frame];
    if (press >= 0) {
        saved = GcPad::State().buttons[press];
        GcPad::State().buttons[press].trigger = 1;
    }
    menu->Update();
    menu->inputEnabled = 1;
    menu->openProgress = 1.0f;
    if (press >= 0)
        GcPad::State().buttons[press] = saved;
    g_lines.push_back("counter-menu " + std::to_string(frame) + " " + std::to_string(menu->categoryList.cursor) + " " +
                      std::to_string(menu->ListOpen()) + " " + std::to_string(menu->headerCount));
    const auto* list = dynamic_cast<const WmItemList*>(menu->itemLists[0].get());
    g_lines.push_back("counter-menu-list " + std::to_string(frame) + " " +
                      (list != nullptr ? std::to_string(list->State()) + " " + std::to_string(list->BuiltRowCount())
                                       : std::string("none")));
    if (++frame > 4)
        menu.reset();
}

// The pause menu as the player's think parts open it from play: the display holds it, its window opens,
// the close button starts its closing, and it ends once the music has come back.
void ProbePauseMenu()
{
    static int32_t frame = -1;
    static int32_t settled = 0;
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    auto* display = actors != nullptr ? dynamic_cast<ScreenStatus*>(actors->hud) : nullptr;
    if (!g_pauseMenu || player == nullptr || display == nullptr || frame > 80)
        return;
    if (frame < 0) {
        // Some frames into play, as the player's think step does on its menu input.
        if (!GetWmMenuWorld().InputAllowed() || ++settled < 30)
            return;
        player->savedMainState = player->mainState;
        GetPlayerThinkParts().OpenMenu(*player);
        player->mainState = 6;
        frame = 0;
    }
    // The display forgets a freed menu only at its next update: the handle says whether it still lives.
    const auto* menu =
        display->pauseMenuHandle.IsValid() ? dynamic_cast<const YbInGameMenu*>(display->pauseMenu) : nullptr;
    g_lines.push_back("pause-menu " + std::to_string(frame) + " " + std::to_string(display->IsInGameMenuOpen()) + " " +
                      (menu != nullptr ? std::to_string(menu->window.state) + " " + std::to_string(menu->page.state)
                                       : std::string("none")) +
                      " " + std::to_string(player->mainState));
    // The close button, pressed in the next tick after the pads were read and before the menu's update (a
    // task of an earlier update group).
    if (frame == 40) {
        static TaskLog log;
        auto* press = new RecordingTask(45, "press", &log);
        press->onUpdate = [](RecordingTask& self) {
            GcPad::State().buttons[kGcPadStartAgain].trigger = 1;
            self.Kill();
        };
    }
    ++frame;
}

// "think-spark F P" with the actor manager's flash time left and whether a burst task was made, and
// "think-look W C" with whether the head may look in play without and with the player's control, and
// "think-gauge N S" with the battery gauge's shown state each frame N (shown at 0, the charge ended at 2).
void ProbeThinkParts()
{
    static int32_t frame = -1;
    static int32_t settled = 0;
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    auto* display = actors != nullptr ? dynamic_cast<ScreenStatus*>(actors->hud) : nullptr;
    if (!g_thinkParts || player == nullptr || display == nullptr || frame > 40)
        return;
    if (frame < 0) {
        if (!GetWmMenuWorld().InputAllowed() || ++settled < 30)
            return;
        frame = 0;
        actors->flashLeft = 0;
        GetPlayerThinkParts().StrikeBladeSpark(*player, {player->position.x, player->position.y + 10.0f,
                                                          player->position.z});
        // The burst waits in the pending list until the next flush: a task made after it finds it there.
        static TaskLog log;
        auto* probe = new RecordingTask(45, "probe", &log);
        bool burst = false;
        for (Task* t = probe->listPrev; t != nullptr && !burst; t = t->listPrev)
            burst = t->classIndex == Pop::kClassIndex;
        for (Task* t = probe->listNext; t != nullptr && !burst; t = t->listNext)
            burst = t->classIndex == Pop::kClassIndex;
        probe->Kill();
        g_lines.push_back("think-spark " + std::to_string(actors->flashLeft) + " " + std::to_string(burst));
        // Asked without control and with it, the player's control put back after.
        const uint8_t control = player->controlOn;
        player->controlOn = 0;
        const bool without = GetPlayerThinkParts().IsHeadLookAllowed(*player);
        player->controlOn = 1;
        const bool with = GetPlayerThinkParts().IsHeadLookAllowed(*player);
        player->controlOn = control;
        g_lines.push_back("think-look " + std::to_string(without) + " " + std::to_string(with));
        display->SetElementShown(2, 1);
        GetPlayerThinkParts().ShowChargeGauge(*player, true);
    } else if (frame == 2) {
        player->EndBatteryCharge();
    }
    g_lines.push_back("think-gauge " + std::to_string(frame) + " " + std::to_string(display->IsElementShown(2)));
    ++frame;
}

void ReportOutsideColliders(Player& player)
{
    if (player.model == nullptr)
        return;
    FakeOperatorBody probe(1, 1);
    probe.points = {{player.position.x, player.position.y + 3.5f, player.position.z, 1.0f}};
    DynOutsideSphere outside(probe, 0.0f);
    outside.Update(*player.model, probe);
    const DynColliderDesc* first = ColliderList::Get(0);
    g_lines.push_back("outside-colliders " + std::to_string(ColliderList::Count()) + " " +
                      std::to_string(first != nullptr ? first->kind : -1) + " " +
                      std::to_string(first != nullptr ? std::lround(first->radius * 10.0f) : -1) + " " +
                      (first != nullptr && outside.Choice(0) == first ? "player" : "none"));
}

bool GameStartTick()
{
    WaitForBackgroundWork();
    YbGameTask* playing = MainTask::current;
    static bool entered = false;
    if (g_enterPlay && !entered && playing != nullptr && playing->mode == YbGameTask::kModePlay) {
        playing->step = 48;
        entered = true;
    }
    static bool combatStarted = false;
    auto* combatPlayer =
        ActorManager::Instance() != nullptr ? dynamic_cast<Player*>(ActorManager::Instance()->player) : nullptr;
    if (g_combatProbe && !combatStarted && combatPlayer != nullptr && combatPlayer->model != nullptr &&
        combatPlayer->IsEquipmentReady() && playing != nullptr && playing->mode == YbGameTask::kModePlay) {
        combatStarted = true;
        combatPlayer->bladeDrawn = 1;
        combatPlayer->mainState = combatPlayer->previousMainState = 4;
        combatPlayer->motionId = 80;
        combatPlayer->model->ResetMotionState();
        combatPlayer->slashQueued = 1;
        combatPlayer->grappleStep = 5;
    }
    ModelDraw.drawing = nullptr;
    if (ActorManager* actors = ActorManager::Instance();
        g_character != 0 && actors != nullptr && actors->player == nullptr && actors->playerBuildState == 0)
        actors->playerCharacter = g_character;
    PrepareLockOn();
    PrepareThirdCharacter();
    PrepareClash();
    ProbeJobMission();
    g_gameStartGame.tick();
    ProbeCounterMenu();
    ProbePauseMenu();
    ProbeThinkParts();
    ReportLockOn();
    ReportThirdCharacter();
    ReportClashTick();
    if (combatStarted && combatPlayer != nullptr)
        g_lines.push_back("player-combat " + std::to_string(combatPlayer->slashQueued) + " " +
                          std::to_string(combatPlayer->grappleStep) + " " + std::to_string(combatPlayer->mainState));
    if (playing != nullptr && playing == MainTask::current && playing->mode == YbGameTask::kModePlay) {
        g_lines.push_back("drawn " + DrawnModel(StageManager::Instance()));
        ReportEventObjects(playing);
        ReportScriptModels(playing);
        ReportBikeCommands();
        ReportSoundHudCommands();
    }
    ProbeMessageWindows(playing);
    ProbeTutorialWindow(playing);
    ProbeSkyMap(playing);
    ProbeLoadingScreens(playing);
    g_lines.push_back("tick-frames " + std::to_string(DaRidiziVude::tickFrames) + " " + std::to_string(GameFrame.frames));
    const BaseSetup* setup = BaseSetup::Current();
    g_lines.push_back("tick " + std::to_string(++g_gameStartTicks) + " " + std::to_string(GameSystem.startUpState) + " " +
                      (setup != nullptr ? std::to_string(setup->StateValue()) : "-") + " " +
                      std::to_string(SoundArchiveHandshake.load()));
    if (auto* sound = dynamic_cast<GameSound*>(GamePortSet.sound)) {
        const uint32_t groups = sound->LoadedGroupCount();
        g_lines.push_back("sound " + std::to_string(sound->IsReady()) + " " + std::to_string(groups) +
                          (groups != 0 ? " " + std::to_string(sound->Group(0).groupId) + " " +
                                             std::to_string(sound->Group(0).loadResult)
                                       : std::string()));
    }
    if (SeTiming::State().stopBit == 5)
        g_lines.push_back("timing-stop-bit 5");
    if (g_cutscene) {
        ReportCutscene();
        int sets = 0;
        for (MessageSet* set = MessageSet::First(); set != nullptr; set = set->NextSet())
            ++sets;
        g_lines.push_back("caption-sets " + std::to_string(sets) + " " +
                          (MessageSet::First() != nullptr ? std::to_string(MessageSet::First()->state) : "-"));
    }
    int keyGuideTextures = 0;
    for (int32_t i = 0; i < KeyGuide::kTextureCount; ++i)
        keyGuideTextures += KeyGuide::Texture(i) != nullptr ? 1 : 0;
    g_lines.push_back("key-guide " + std::to_string(KeyGuide::Loaded() ? 1 : 0) + " " + std::to_string(keyGuideTextures));
    if (g_miniDemo)
        ReportMiniDemo();
    ReportMiniDemoCameraReturn();
    if (const YbGameTask* main = MainTask::current) {
        g_lines.push_back("main " + std::to_string(main->mode) + " " + std::to_string(main->step) + " " +
                          std::to_string(MainTask::updateCount));
        g_lines.push_back("main-slot " + std::to_string(main->anySlotInUse) + " " +
                          std::to_string(main->loadedSlot.bytes[100]));
        if (main->mode == YbGameTask::kModePlay && main->step == g_endAtMainStep) {
            g_endAtMainStep = -1;
            kill(getpid(), SIGTERM);
        }
        static bool bitSet = false;
        if (!bitSet && main->progress != nullptr) {
            bitSet = true;
            const int32_t set = CallCommand("SetEventBit", {9});
            const int32_t checked = set == 0 ? CallCommand("CheckEventBit", {9}) : set;
            const int32_t byte = main->progress->bytes[GameProgressRecord::kEventBits + 1];
            g_lines.push_back("event-bit " + std::to_string(checked) + " " + std::to_string(byte));
        }
        if (const GameProgressRecord* record = main->progress)
            g_lines.push_back("main-record " + std::to_string(record->Word(GameProgressRecord::kOptionVolume1)) +
                              " " + std::to_string(record->Word(GameProgressRecord::kOptionVolume2)) + " " +
                              std::to_string(record->Word(GameProgressRecord::kMainMission)));
    }
    if (const ActorManager* actors = ActorManager::Instance())
        g_lines.push_back("actors " + std::to_string(actors->setUpState) + " " +
                          std::to_string(actors->playerBuildState) + " " + std::to_string(actors->stepState));
    if (const ActorManager* actors = ActorManager::Instance(); actors != nullptr && actors->hud != nullptr) {
        ReportHud(dynamic_cast<ScreenStatus*>(actors->hud));
        ReportMiniMap(dynamic_cast<ScreenStatus*>(actors->hud));
    }
    if (const ScriptTask* script = ScriptTask::Instance()) {
        const ScriptInstance* mission = ScriptInstance::FindById(MainScriptId);
        g_lines.push_back("script-task " + std::to_string(script->state) + " " + std::to_string(MainScriptId) + " " +
                          (mission != nullptr ? std::to_string(mission->LoadState()) : "none"));
    }
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player))
            g_lines.push_back("player " + std::to_string(player->loadState) + " " + std::to_string(player->motionCount) +
                              " " + std::to_string(player->model != nullptr) + " " +
                              std::to_string(player->motions != nullptr && player->motions[0] != nullptr) + " " +
                              std::to_string(player->motions != nullptr && player->motions[1] != nullptr));
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player)) {
            int32_t feet = 0;
            for (int32_t i = 0; player->tigerFeet != nullptr && i < Player::kTigerFeet; ++i)
                feet += player->tigerFeet[i].node != nullptr ? 1 : 0;
            int32_t motions = 0;
            for (Motion* motion : player->tigerMotions)
                motions += motion != nullptr ? 1 : 0;
            g_lines.push_back("player-tiger " + std::to_string(player->tigerModel != nullptr) + " " +
                              std::to_string(motions) + " " + std::to_string(feet) + " " +
                              std::to_string(player->footShadows.count) + " " +
                              std::to_string(player->model != nullptr ? int(player->model->alphaScale * 255.0f) : -1));
        }
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player)) {
            int32_t parts = 0;
            for (int32_t slot = 1; slot < 8; ++slot)
                parts += player->equipSlots[slot].state == 10 ? 1 : 0;
            g_lines.push_back("player-equip " + std::to_string(player->equipSlots[0].model != nullptr) + " " +
                              std::to_string(parts) + " " + std::to_string(player->setMotionState) + " " +
                              std::to_string(player->setMotionCount) + " " + std::to_string(player->bladeSoundState) +
                              " " + std::to_string(player->IsEquipmentReady()));
        }
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player))
            g_lines.push_back("player-body " +
                              std::to_string(std::lround(player->bodyCapsule.capsule.centre.y - player->position.y)));
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player))
            g_lines.push_back("player-think " + std::to_string(player->holdTimerNone) + " " +
                              std::to_string(player->mainState));
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player))
            ReportOutsideColliders(*player);
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player))
            g_lines.push_back(std::string("player-class ") +
                              (dynamic_cast<SecondPlayer*>(player) != nullptr ? "second " : "player ") +
                              std::to_string(std::lround(player->GetDefaultTurnRate() * 100.0f)));
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player); player != nullptr && player->bike != nullptr)
            g_lines.push_back("bike " + std::to_string(player->bike->state) + " " +
                              std::to_string(player->bike->motionIndex) + " " +
                              std::to_string(player->bike->model != nullptr ? 1 : 0));
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player); player != nullptr && player->bike != nullptr) {
            const Bike& bike = *player->bike;
            const auto* smoke = dynamic_cast<const KeepSmoke*>(bike.tyreSmoke);
            int32_t flames = 0;
            for (const FlameEffect* flame : bike.mufflerFlames)
                flames += dynamic_cast<const FixFire*>(flame) != nullptr ? 1 : 0;
            g_lines.push_back("bike-effects " + std::to_string(smoke != nullptr ? smoke->count : -1) + " " +
                              std::to_string(flames));
        }
    if (const ActorManager* actors = ActorManager::Instance(); actors != nullptr && actors->smoke != nullptr) {
        int32_t free = -1;
        if (const auto* cloud = dynamic_cast<const SmokeCloud*>(actors->smoke)) {
            free = 0;
            for (const SmokeCloud::Puff* puff = cloud->freeList; puff != nullptr; puff = puff->next)
                ++free;
        }
        g_lines.push_back("stage-smoke " + std::to_string(actors->smoke->classIndex) + " " + std::to_string(free));
    }
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player);
            player != nullptr && player->bike != nullptr && player->bike->model != nullptr) {
            VehicleProbe probe;
            const bool built = ActorPortSet.routines != nullptr && ActorPortSet.routines->BuildVehicleProbe(46, &probe);
            g_lines.push_back("vehicle-probe " + std::to_string(built ? 1 : 0) + " " +
                              std::to_string(built && probe.model == player->bike->model ? 1 : 0) + " " +
                              std::to_string(built && probe.bike != nullptr ? 1 : 0));
        }
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player))
            g_lines.push_back("player-battery " + std::to_string(player->batteryFrame) + " " +
                              std::to_string(player->GetBatteryCharge(-1)) + " " +
                              std::to_string(player->GetBatteryMax(-1)));
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player)) {
            // A money drop queued far ahead of its turn while the player runs (again after a stage reset
            // has deleted the drops): the program's enemy services run its delay down on every post-move
            // update the player makes after that.
            static int32_t queuedAtFrame = 0;
            constexpr int32_t kFarAhead = 1000000;
            MoneyDropRequest* queued = MoneyDropRequest::First();
            if (queued == nullptr) {
                queued = new MoneyDropRequest(Vec3{}, 0, 0, 0);
                queued->delay = kFarAhead;
                queuedAtFrame = player->batteryFrame;
            }
            g_lines.push_back("player-money-steps " + std::to_string((kFarAhead - queued->delay) / 100) + " " +
                              std::to_string(player->batteryFrame - queuedAtFrame));
        }
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player)) {
            // The right blade's beam and trail, as the program's blade effects made them, and how far the
            // task system has stepped them: the beam's history and the trail's points.
            auto* beam = dynamic_cast<SwordLaser*>(player->bladeTrails[0]);
            auto* trail = dynamic_cast<SlhTrack*>(player->bladeTracks[0]);
            g_lines.push_back("player-blade-fx " + std::to_string(beam != nullptr) + " " +
                              std::to_string(beam != nullptr ? beam->historyCount : -1) + " " +
                              std::to_string(trail != nullptr) + " " +
                              std::to_string(trail != nullptr ? int(trail->count) : -1) + " " +
                              std::to_string(dynamic_cast<Accumulate*>(player->bladeAuras[0]) != nullptr));
        }
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player); player != nullptr && player->model != nullptr) {
            const Model& model = *player->model;
            const bool heard = model.soundEventHandler != nullptr &&
                               model.soundEventArgument == static_cast<void*>(static_cast<Actor*>(player));
            g_lines.push_back(std::string("player-motion-links ") + (heard ? "real " : "none ") +
                              std::to_string(model.motionTracks.shakes != nullptr ? model.motionTracks.shakeCount : -1));
        }
    if (const ActorManager* actors = ActorManager::Instance())
        if (auto* player = dynamic_cast<Player*>(actors->player); player != nullptr && player->model != nullptr) {
            const Model& model = *player->model;
            g_lines.push_back(std::string("player-bones ") + (model.typeName != nullptr ? model.typeName : "-") + " " +
                              std::to_string(model.typeCode) + " " + std::to_string(model.boneEffects != nullptr));
        }
    g_lines.push_back("view-fov " + std::to_string(int(GcRender.fieldOfView)));
    if (const StageManager* manager = StageManager::Instance()) {
        static bool requested = false;
        if (!requested && MainPortSet.stage != nullptr)
            requested = MainPortSet.stage->RequestStageByName(StageName(), kStageNoSetUp, 0, 0);
        static bool saveRoomChange = false;
        if (g_saveRoomChange && requested && !saveRoomChange && manager->state == kStageRunning &&
            manager->loadStep == kLoadDone && MainTask::current != nullptr) {
            MainTask::current->currentTransitionKind = 6;
            // Past the game's start the flow's transitions are no longer plain black: the kind chooses the means.
            MainTask::current->plainBlackTransitions = 0;
            saveRoomChange = CallCommand("SetStage", {manager->stageIndex, kStageNoSetUp}) == 1;
        }
        // The save room's question, declined a few ticks after it is up; each tick "save-room MODE OPEN".
        if (auto* room = dynamic_cast<SaveRoom*>(StageSaveRoom()); g_saveRoomChange && room != nullptr) {
            static int32_t askedTicks = 0;
            if (room->Mode() == SaveRoom::kRoomAsking && SaveMenuStep == kSaveMenuAsk && ++askedTicks == 3)
                program_pad::PressNextTick(kGcPadB);
            // Once the next stage runs, a script reveals it with the remembered kind and waits for the reveal.
            static bool revealed = false;
            if (!revealed && room->Mode() == SaveRoom::kRoomFinished && manager->state == kStageRunning &&
                manager->loadStep == kLoadDone)
                revealed = CallCommand("FadeInParam", {0, -1}) == 1;
            else if (revealed && manager->saveRoomOpen != 0)
                CallCommand("IsFadeIn", {});
            g_lines.push_back("save-room " + std::to_string(room->Mode()) + " " +
                              std::to_string(manager->saveRoomOpen));
        }
        g_lines.push_back("stage " + std::to_string(manager->state) + " " + std::to_string(manager->loadStep) + " " +
                          std::to_string(manager->stageIndex) + " " + std::to_string(manager->stageColourOn));
        g_lines.push_back("stage-ready " + std::to_string(CallQuery("StageIsLoad")));
        ReportNodeMove(manager);
        const YbGameTask* main = MainTask::current;
        if (main != nullptr && main->progress != nullptr)
            g_lines.push_back("stage-record " + std::to_string(main->progress->Word(GameProgressRecord::kStageNumber)));
        const NavGraph* graph = GetNavGraph(0);
        g_lines.push_back("nav-graphs " + std::to_string(NavGraphCount) + " " +
                          (graph != nullptr ? std::to_string(graph->IsLoaded()) + " " + std::to_string(graph->nodeCount)
                                            : std::string("- -")));
    }
    ReportPlayerCamera();
    ReportPlayerFollow();
    ReportPlayerHit();
    ReportGrunt();
    ReportBoss();
    ReportBreathShakes();
    ReportAimObjects();
    ReportGruntEffects();
    ReportGruntGrab();
    ReportCar();
    ReportBladeWave();
    g_lines.push_back("camera-areas " + std::to_string(PlayerCamera::Instance().follow.areas.count));
    g_lines.push_back(std::string("actor-list ") +
                      (ActorPortSet.actorList == nullptr                    ? "none"
                       : ActorPortSet.actorList == &ActorList::Instance() ? "real"
                                                                            : "other"));
    WriteReport();
    return true;
}

GameHookTable ReportingGame(const std::string& reportPath)
{
    g_gameStartReportPath = reportPath;
    g_gameStartGame = GameMainHooks();
    if (g_bossMaker != nullptr)
        SetBossClassMaker(g_bossMaker);
    GameHookTable hooks = g_gameStartGame;
    hooks.init = GameStartInit;
    hooks.tick = GameStartTick;
    return hooks;
}

// The stage's NPC data for a pipe grunt: two common motions of group A, the pipe kind's idle, and a
// resource list of NPC 0 with its model and the two bodies its death may cut.
// The stage's delivery cars: one model and one collision file for both variants.
RslWriter CarTable()
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "C";
    Gm2Writer::Node body;
    body.name = "BODY";
    model.roots = {body};
    GclfWriter shape;
    for (const char* name : {"BODY", "OPEN_FR", "OPEN_FL", "OPEN_RR", "OPEN_RL", "OPEN_LR"}) {
        GclfWriter::Node node;
        node.name = name;
        node.radius = 5.0f;
        shape.nodes.push_back(node);
    }
    RslWriter models, shapes, cars;
    models.stringTable = shapes.stringTable = cars.stringTable = false;
    models.Item("WAGON.GM2", model.Build(true)).Item("CAR.GM2", model.Build(true));
    shapes.Item("WAGON.GCL", shape.Build()).Item("CAR.GCL", shape.Build());
    cars.Table("MODEL", models).Table("COLLISION", shapes);
    return cars;
}

RslWriter GruntDefinitions()
{
    using namespace grunt_definitions;
    const Bytes motion = StandingMotion();
    const Gm2Writer model = PlainBody();
    // The grabs, throws and reels play the common motions up to the throws' reactions (77 to 93). The pipe
    // kind's own list holds its idle, which the placement plays; the bat kind's its motions 108 to 117, the last
    // its overhead blow (attack 4).
    return Definitions({{"ZAKOCMNMOT_A", RepeatedMotionList("ZKA", g_gruntGrab ? 108 : 2, motion)},
                        {"ZAKOPIPEMOT", RepeatedMotionList("ZKP", 1, motion)},
                        {"ZAKOBATMOT", RepeatedMotionList("ZKB", 10, motion)}},
                       {NpcResources(model)});
}

// The stage's NPC definitions with the breath boss's resources as NPC 0: its body and 64 motions, its blows
// (47 to 53) under their names.
RslWriter BreathBossDefinitions()
{
    RslWriter nested;
    nested.stringTable = false;
    Gm2Writer body;
    body.materials.resize(1);
    body.materials[0].name = "B";
    for (const char* name : {"A", "SPIT", "NOSEA", "MFGRRA", "MFGRLA", "WRISTR", "WRISTL", "ELBOWR", "ELBOWL"}) {
        Gm2Writer::Node node;
        node.name = name;
        body.roots.push_back(node);
    }
    RslWriter models = nested;
    models.Item("JB3.GM2", body.Build(true));
    static const char* const kBlows[] = {"JB3A03500", "JB3A03600", "JB3A03610", "JB3A03620",
                                         "JB3A03630", "JB3A03640", "JB3A03650"};
    RslWriter motions = nested;
    for (int32_t i = 0; i < 64; ++i) {
        const bool blow = i >= 47 && i <= 53;
        const uint32_t length = (blow ? 140 : 60) * 100;
        Ga2Writer motion;
        motion.length = length;
        motion.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 0, 0, 0})}}}, length)};
        char name[24];
        std::snprintf(name, sizeof name, "%s.GA2", blow ? kBlows[i - 47] : ("JB3B0" + std::to_string(1000 + i)).c_str());
        motions.Item(name, motion.Build(false));
    }
    RslWriter boss;
    boss.Table("MODEL", models).Table("MOTION", motions);
    RslWriter resources = nested;
    resources.Item("NPC000", boss.Build(true));
    RslWriter defs;
    defs.Table("NPCRSL", resources);
    RslWriter npcList = nested;
    npcList.Item("NPCDEF", defs.Build(true));
    return npcList;
}

// The key guide's list: a "TEXTURE" table of three images.
// The battle icons' four gauge pictures.
Bytes BattleIconList()
{
    RslWriter textures;
    for (const char* name : {"G0", "G1", "G2", "G3"})
        textures.Item(name, Gct0Writer().Build());
    return RslWriter().Table("TEXTURE", textures).Build(true);
}

Bytes KeyGuideList()
{
    RslWriter textures;
    textures.Item("K0", Gct0Writer().Build()).Item("K1", Gct0Writer().Build()).Item("K2", Gct0Writer().Build());
    return RslWriter().Table("TEXTURE", textures).Build(true);
}

// The message windows' list: the conversation's three strips and the system message's band and highlight
// pictures.
Bytes TalkList()
{
    RslWriter tapes, system;
    tapes.stringTable = system.stringTable = false; // the list's one string table names them
    for (const char* name : {"T0", "T1", "T2"})
        tapes.Item(name, Gct0Writer().Build());
    for (const char* name : {"S0", "S1", "S2", "S3"})
        system.Item(name, Gct0Writer().Build());
    return RslWriter().Table("TAPE", tapes).Table("SYSTEM", system).Build(true);
}

// The heads-up display's list: two status textures and one slot texture; with g_miniMap the mini map's
// first two common textures.
Bytes ScreenStatusList()
{
    RslWriter status, slot;
    status.stringTable = slot.stringTable = false; // the list's one string table names them
    status.Item("S0", Gct0Writer().Build()).Item("S1", Gct0Writer().Build());
    slot.Item("R0", Gct0Writer().Build());
    RslWriter list;
    list.Table("TEXTURE", status).Table("SLOT", slot);
    if (g_miniMap) {
        RslWriter us = MessageText::Nested(), common = MessageText::Nested();
        us.Item("C0", Gct0Writer().Build()).Item("C1", Gct0Writer().Build());
        common.Table("US", us);
        list.Table("MAP_TEXTURE_COMMON", common);
    }
    return list.Build(true);
}

// The stage's mini map: one tile, the map size and one floor threshold.
RslWriter MiniMapTable()
{
    RslWriter tiles = MessageText::Nested(), text = MessageText::Nested(), map = MessageText::Nested();
    tiles.Item("T0", Gct0Writer().Build());
    const std::string size = "1024", threshold = "50.0";
    text.Item("X0", Bytes(size.begin(), size.end())).Item("X1", Bytes(threshold.begin(), threshold.end()));
    map.Table("MAP_TEXTURE", tiles).Table("TEXT", text);
    return map;
}

// The notice board's captions: "SIMP_BATTLE" with groups 0..9.
Bytes NoticeList()
{
    MessageText text;
    for (int n = 0; n < 10; ++n)
        text.groups.push_back({"N" + std::to_string(n), {{0, 60, {u"NOTICE"}, {}}}});
    return RslWriter().Table("SIMP_BATTLE", text.List({"US", "JP"})).Build(true);
}

class ProgramGameStart : public ProgramRun {
protected:
    static constexpr int kStartFrames = 40;

    // The data archive with a global archive (LZ-packed, as the game stores it) and, when asked, the
    // sound files.
    void WriteGameData(bool withSound, bool withPlayer = false, bool withStage = false, bool withSaveList = false)
    {
        DxWriter global;
        // The player camera's tables: one manager record for every situation.
        GdPackWriter pack;
        CameraTableWriter::AddEverySituationTables(pack);
        // The images the start-up binds (their content does not matter here: unusable images bind to
        // empty textures without a report).
        global.root.children = {
            DxWriter::File("gd_pack.pc", pack.Build()),
            DxWriter::File("footShadow.BIN", Bytes(64, 0)),
            DxWriter::Dir("Effect", {DxWriter::File("HF_Hart.BIN", Bytes(64, 0)),
                                     DxWriter::File("SwordLaser.BIN", Bytes(64, 0)),
                                     DxWriter::File("HumanTorch2.BIN", Bytes(64, 0))}),
            DxWriter::Dir("Interface", {DxWriter::File("font_r01_x.BIN", Bytes(64, 0)),
                                        DxWriter::File("font_s01.BIN", Bytes(64, 0)),
                                        DxWriter::File("font_s02.BIN", Bytes(64, 0))}),
            DxWriter::Dir("OskaGlobal", {DxWriter::File("KEYGUIDE.RSL", KeyGuideList()),
                                         DxWriter::File("BATTLEICON.RSL", BattleIconList()),
                                         DxWriter::File("SCR_STATUS.RSL", ScreenStatusList()),
                                         DxWriter::File("TALK.RSL", TalkList())}),
            DxWriter::Dir("tutorial", {DxWriter::File("tut_line01.BIN", Gct0Writer().Build())})};
        if (g_breathShakes) {
            Ga2Writer shake;
            shake.length = 2000;
            shake.roots = {HeldTrack("VIB", {{0, 1}}, 2000)};
            for (const char* name : {"VIBA00001.GA2", "VIBA00011.GA2"})
                global.root.children.push_back(DxWriter::File(name, shake.Build(true)));
        }
        VfsWriter data;
        data.AddFile("Global/Global.bin", PackedGlobalArchive(global));
        if (withSound) {
            AddBaseSoundTables(data);
            AddResidentSoundArchive(data);
        }
        if (withPlayer) {
            data.AddFile("CHR/KEL001.rsl", program_stage::Text(CharacterList({"KEL_IDLE.ga2", "bad"}, true, g_drawablePlayer)));
            // The second character's list, of the same make.
            data.AddFile("CHR/RUZ001.rsl", program_stage::Text(CharacterList({"KEL_IDLE.ga2", "bad"}, true, g_drawablePlayer)));
            // The hero's default equipment (the costume parts' content does not matter here: a part that does
            // not build shows nothing, and the load still ends).
            program_stage::AddFirstCharacterEquipment(data, program_stage::Text(Bytes(64, 0)));
            if (g_thirdCharacter) {
                // The third character's list, its weapon with the tip its orbs start from, and its motion set.
                data.AddFile("CHR/HEN001.rsl", program_stage::Text(CharacterList({"HEN_IDLE.ga2", "HEN_WALK.ga2"})));
                data.AddFile("CHR/OBJ1217.GM2", program_stage::BladeModel());
                data.AddFile("CHR/HEN0010.rsl", program_stage::Text(SetMotionListBytes({"HENA10000.ga2", "HENA10001.ga2"})));
            }
        }
        if (withStage) {
            // A stage list of one stage model, LZ-packed as the stages are stored.
            Gm2Writer model;
            model.materials.resize(1);
            model.materials[0].name = "M";
            Gm2Writer::Node ground;
            ground.name = "GROUND";
            // A camera area the stage hands to the player camera.
            Gm2Writer::Node area;
            area.name = "CAMAREA0";
            model.roots = {ground, area};
            if (g_skyMapProbe) {
                // Destination 16's camera node (with its view offset) and marker, and the town's two layers.
                Gm2Writer::Node camera;
                camera.name = "SKYC16";
                camera.translation[0] = 400.0f;
                Gm2Writer::Node view;
                view.name = "CAM16";
                view.translation[2] = -300.0f;
                camera.children.push_back(view);
                Gm2Writer::Node marker;
                marker.name = "SKYM16";
                Gm2Writer::Node town;
                town.name = "STG7000";
                Gm2Writer::Node low;
                low.name = "SP_LOW";
                for (const Gm2Writer::Node& node : {camera, marker, town, low})
                    model.roots.push_back(node);
            }
            if (g_miniMap) {
                Gm2Writer::Node centre;
                centre.name = "MMAPCENT";
                model.roots.push_back(centre);
            }
            RslWriter modelTable;
            modelTable.stringTable = false;
            modelTable.Item(std::string(StageName()) + ".GM2", model.Build(true));
            // The stage's parameters switch its far bloom on; like every archive item the text is not
            // zero-terminated, so only its item size bounds it.
            RslWriter param;
            param.stringTable = false;
            const std::string text = "#FAR_BLOOM_ENABLE 1 #EOF";
            Bytes textBytes(text.begin(), text.end());
            param.Item("PARAM.TXT", textBytes);
            modelTable.Table("PARAM", param);
            // One navigation graph of three nodes, A -> B -> C.
            NavGraphImageWriter graph;
            graph.Node({0, 0, 0}, {1});
            graph.Node({10, 0, 0}, {2});
            graph.Node({20, 0, 0});
            RslWriter pathFind;
            pathFind.stringTable = false;
            pathFind.Item("GRAPH0", graph.Build());
            modelTable.Table("PATHFIND", pathFind);
            RslWriter list;
            list.Table("MODEL", modelTable);
            if (g_grunt)
                list.Table("NPCRSL", GruntDefinitions());
            if (g_breathShakes)
                list.Table("NPCRSL", BreathBossDefinitions());
            if (g_aimObjects) {
                RslWriter objects;
                objects.stringTable = false;
                for (int32_t id : {104, 155}) {
                    CommonObjectFixture object;
                    object.objectId = id;
                    Gm2Writer::Node body;
                    body.name = "BODY";
                    object.roots = {body};
                    char name[32];
                    std::snprintf(name, sizeof name, "OBJ%04d.RSL", int(id));
                    objects.Item(name, CommonObjectList(object).Build(false));
                }
                list.Table("CMNMODEL", objects);
            }
            if (g_car)
                list.Table("ZAKOCAR", CarTable());
            if (g_miniDemoCamera) {
                RslWriter motions = MiniDemoStageWriter::Nested();
                motions.Item("M0", MiniDemoStageWriter::SceneMotion({"CAMERA1_"}, 2000));
                RslWriter demo = MiniDemoStageWriter::Nested();
                demo.Table("MOTION", motions);
                list.Table("MINIDEMO", demo);
            }
            if (g_miniDemo) {
                // One scene motion over a stage object whose model the scene's "MODEL" table holds.
                Gm2Writer object;
                object.materials.resize(1);
                object.materials[0].name = "O";
                Gm2Writer::Node node;
                node.name = "OBJ0001A";
                object.roots = {node};
                RslWriter motions = MiniDemoStageWriter::Nested();
                motions.Item("M0", MiniDemoStageWriter::SceneMotion({"OBJ0001A", "KEYEVENT"}, 2000));
                RslWriter models = MiniDemoStageWriter::Nested();
                models.Item("OBJ0001.GM2", object.Build(true));
                RslWriter demo = MiniDemoStageWriter::Nested();
                demo.Table("MOTION", motions).Table("MODEL", models);
                list.Table("MINIDEMO", demo);
            }
            if (g_scriptModels) {
                // A drawable prop for the scripts.
                Gm2Writer prop;
                prop.materials.resize(1);
                prop.materials[0].name = "P";
                Gm2Writer::Node node;
                node.name = "PROP";
                prop.roots = {node};
                RslWriter props;
                props.stringTable = false;
                props.Item("PROP.GM2", prop.Build(true));
                list.Table("EVENTMODEL", props);
            }
            if (g_bikeStage)
                list.Table("BIKE", BikeTable({FullBikeMotionNames()}));
            if (g_loadingScreens) {
                // The fax's letter of three pages, in whichever language the store gives the game.
                MessageText letters;
                letters.groups = {{"ORDERS", {{0, 0, {u"ONE"}, {}}, {0, 0, {u"TWO"}, {}}, {0, 0, {u"THREE"}, {}}}}};
                list.Table("LETTER", letters.List({"JP", "US", "GR", "FR", "SP", "IT", "CS", "CT"}));
            }
            if (g_miniMap)
                list.Table("MAP", MiniMapTable());
            data.AddFile(std::string("STG/") + StageName() + "/" + StageName() + ".BIN",
                         program_stage::Text(LzWriter::Compress(list.Build(true), 0xFE)));
        }
        if (withSaveList)
            data.AddFile("TOVE/SAVE.RSL", program_stage::Text(RslWriter().Build(false)));
        if (g_saveRoomChange) {
            // The save room's list: its model's table first, then the paper.
            Gm2Writer roomModel;
            roomModel.roots = {Gm2Writer::Node{}};
            roomModel.roots[0].name = "ROOM";
            RslWriter modelTable;
            modelTable.stringTable = false;
            modelTable.Item("ROOM.GM2", roomModel.Build(true));
            RslWriter paper;
            paper.stringTable = false;
            paper.Item("PAPER.BIN", Bytes(64, 0));
            data.AddFile("TOVE/TOILET.RSL",
                         program_stage::Text(RslWriter().Table("ROOM", modelTable).Table("TEXPAPER", paper).Build(true)));
        }
        if (g_loadingScreens) {
            // The special sticker list, and the fax's paper in every language.
            RslWriter stickers;
            stickers.stringTable = false;
            for (int i = 0; i < 3; ++i)
                stickers.Item("S" + std::to_string(i), Gct0Writer().Build());
            const std::string stickerList = program_stage::Text(RslWriter().Table("STICKER", stickers).Build(true));
            data.AddFile("QeLoading/LoadSticker_15.RSL", stickerList);
            RslWriter paper;
            paper.stringTable = false;
            paper.Item("PAPER", Gct0Writer().Build());
            const std::string paperList = program_stage::Text(RslWriter().Table("OBJECT", paper).Build(true));
            for (int language = 0; language <= 7; ++language)
                data.AddFile(MainMissionFax::ListName(language), paperList);
        }
        if (g_tutorialWindow) {
            // The label's own group, six more, then its lesson seven groups after the label.
            MessageText lessons;
            lessons.groups = {{"LESSON", {{0, 0, {u"LABEL"}, {}}}}};
            for (int g = 1; g < 7; ++g)
                lessons.groups.push_back({"G" + std::to_string(g), {{0, 0, {u"OTHER"}, {}}}});
            lessons.groups.push_back({"LESSONPAGES", {{0, 0, {u"PRESS *a"}, {}}}});
            data.AddFile("QeTutorial/QeTuto_ETC.RSL", program_stage::Text(TutorialListFile(lessons, {"JP", "US", "GR", "FR", "SP", "IT", "CS", "CT"})));
        }
        if (g_miniMap)
            data.AddFile("QeSimplMes/QeSimplMes.RSL", program_stage::Text(NoticeList()));
        if (g_jobMission) {
            RslWriter textures;
            textures.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
            data.AddFile("SubMission/SM90/SM90.rsl", program_stage::Text(RslWriter().Table("TEXTURE", textures).Build(true)));
            // The training's seven pictures come before the font.
            RslWriter training;
            for (int i = 0; i < 7; ++i)
                training.Item("PIC" + std::to_string(i) + ".BIN", Gct0Writer().Build());
            training.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
            data.AddFile("SubMission/SMT01/SMT01.rsl", program_stage::Text(RslWriter().Table("TEXTURE", training).Build(true)));
            RslWriter pest;
            for (const char* name : {"BG.BIN", "ITEM.BIN", "CORBIN_WALK.BIN", "PELLWICK.BIN", "2x_SM_FONT.BIN"})
                pest.Item(name, Gct0Writer().Build());
            data.AddFile("SubMission/SM01/SM01.rsl", program_stage::Text(RslWriter().Table("TEXTURE", pest).Build(true)));
        }
        if (g_cutscene) {
            // Camera, effect and sound only: the costume and model files of the cast are not in the data.
            DemoSceneFiles scene;
            scene.models.clear();
            scene.extraListItems = {"KELOFF"};
            // Captions for whichever language the store gives the game.
            MessageText captions;
            captions.groups = {{"DEMO", {{0, 0, {u"HELLO"}, {}}}}};
            for (const char* code : {"JP", "US", "GR", "FR", "SP", "IT", "CS", "CT"})
                scene.extraTables.push_back({std::string("MESSAGE_") + code, captions.Item()});
            data.AddFile("DEMO/P0500.BIN", program_stage::Text(LzWriter::Compress(scene.List(), 0xFE)));
            data.AddFile("DEMO/A05000.BIN", program_stage::Text(LzWriter::Compress(scene.Part(), 0xFE)));
        }
        folder.Write("game/data.vfs", data.Build());
    }

    std::string Run(int frames = kStartFrames)
    {
        EXPECT_EQ(Wait(StartWithHooks(frames, ReportingGame(folder.Path("report.txt")))), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }

    // The reports of the base set-up (the disc layer reports each failed open too).
    static std::vector<std::string> BaseSetupReports(const std::string& report)
    {
        std::vector<std::string> lines;
        for (const std::string& line : ReportValues(report, "report"))
            if (line.rfind("BaseSetup", 0) == 0 || line.rfind("[WARNING!]", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    // The distinct "start-up base hand-shake" triples of the ticks, in order.
    static std::vector<std::string> Steps(const std::string& report)
    {
        std::vector<std::string> steps;
        for (const std::string& tick : ReportValues(report, "tick")) {
            const std::string state = tick.substr(tick.find(' ') + 1);
            if (steps.empty() || steps.back() != state)
                steps.push_back(state);
        }
        return steps;
    }
};

TEST_F(ProgramGameStart, InitStartsTheGameServicesAndTheTicksPassTheBaseSetUpWithTheGamesSoundLayer)
{
    WriteGameData(true);
    const std::string report = Run();
    EXPECT_EQ(ReportOne(report, "init"), "1") << report;
    EXPECT_EQ(ReportOne(report, "after-init"), "0 1");
    const std::vector<std::string> threads = ReportValues(report, "thread");
    EXPECT_NE(std::find(threads.begin(), threads.end(), "tqdGcLzFileRead"), threads.end()) << report;
    EXPECT_NE(std::find(threads.begin(), threads.end(), "YBBgThread"), threads.end());
    EXPECT_EQ(ReportOne(report, "lz-buffer"), "4194304");
    EXPECT_EQ(ReportOne(report, "collision-root"), "0,0,0 10000");
    EXPECT_EQ(ReportOne(report, "disc"), "QZ5W 2 1");
    EXPECT_EQ(ReportOne(report, "script-commands"), "558") << "the script start-up registered the whole table";
    EXPECT_EQ(ReportOne(report, "button-guide"), "label 2 5 4") << "opened on layout 5, then closed";
    EXPECT_EQ(ReportOne(report, "flow"), "game-flow") << "the MAIN task steps the game flow once it plays";
    EXPECT_EQ(ReportOne(report, "save-menu"), "host") << "the flow's save steps make the save system's menu";
    EXPECT_EQ(ReportOne(report, "sound-groups"), "game-sound") << "the flow loads play's sounds on the layer";
    EXPECT_EQ(ReportOne(report, "bone-effects"), "real real") << "actors and broken objects reach the models";
    EXPECT_EQ(ReportOne(report, "demo-cast"), "real 2 tracks") << "cut-scenes build the costume and event tracks";
    EXPECT_EQ(ReportOne(report, "scene-links"), "real real") << "camera cuts and quiet motion sounds see the game";
    EXPECT_EQ(ReportOne(report, "save-ports"), "real 1") << "the save menu plays and loads options on the game";
    EXPECT_EQ(ReportOne(report, "messages"), "real real") << "movie subtitles and captions are message sets";
    const std::vector<std::string> keyGuide = ReportValues(report, "key-guide");
    ASSERT_FALSE(keyGuide.empty());
    EXPECT_EQ(keyGuide.back(), "1 3") << "the class loaders bound the key guide's textures";
    EXPECT_EQ(ReportOne(report, "camera"), "1 55 real real real real") << "the game camera, ready for the manager's step";

    EXPECT_NE(std::find(threads.begin(), threads.end(), "TQDSoundLoad"), threads.end()) << "the sound layer's";

    // Tick 1 arms the archive load and waits in 400 (unless the loader's thread finished the read before
    // the same tick polled it: then the start-up goes on in that tick); once loaded, 400 to 900 and the base
    // set-up's first update run in one tick; the tables are read; the hand-shake with the loader thread runs
    // to 300; the sound layer sets its player up and loads group 0 on its thread, and the base set-up makes
    // the MAIN task and ends.
    const std::vector<std::string> steps = Steps(report);
    ASSERT_FALSE(steps.empty()) << report;
    EXPECT_TRUE(steps.front() == "400 - -1" || std::stoi(steps.front()) > 400) << report;
    EXPECT_EQ(steps.back(), "900 - 300") << report;
    const std::vector<std::string> sound = ReportValues(report, "sound");
    ASSERT_FALSE(sound.empty()) << report;
    EXPECT_EQ(sound.front(), "0 0") << "not ready before the player's set-up";
    EXPECT_EQ(sound.back(), "1 1 0 1") << "ready, with group 0 read into the main heap";
    // The archive player was set up in one block (no stream channels in this archive: the game's stream
    // buffer serves).
    const std::vector<std::string> reports = ReportValues(report, "report");
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const std::string& line) { return line.find("Sound Strem Buffer Size") != std::string::npos; }),
              1)
        << report;
    EXPECT_EQ(std::find_if(reports.begin(), reports.end(),
                           [](const std::string& line) { return line.rfind("GameSound:", 0) == 0; }),
              reports.end())
        << "no set-up failure" << report;
    // The base set-up's first update, in the tick that made it, passed its first states up to a read.
    const auto made = std::find_if(steps.begin(), steps.end(), [](const std::string& s) { return s[0] == '9'; });
    ASSERT_NE(made, steps.end());
    EXPECT_GE(std::stoi(made->substr(4)), 2400) << *made;
    EXPECT_FALSE(ReportValues(report, "timing-stop-bit").empty()) << "the timing table was taken";
    const std::vector<std::string> tickFrames = ReportValues(report, "tick-frames");
    ASSERT_FALSE(tickFrames.empty()) << report;
    for (const std::string& frames : tickFrames)
        EXPECT_EQ(frames.substr(0, frames.find(' ')), frames.substr(frames.find(' ') + 1))
            << "motions move as many frames as the step counts";
    EXPECT_EQ(BaseSetupReports(report), std::vector<std::string>{}) << report;
}

TEST_F(ProgramGameStart, ADataFolderWithoutTheSoundTablesEndsTheStartUpWithOneNamingTheFirstTable)
{
    WriteGameData(false);
    EXPECT_EQ(Wait(StartWithHooks(kStartFrames, ReportingGame(folder.Path("report.txt")))), 1);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "init"), "1") << report;
    const std::vector<std::string> steps = Steps(report);
    ASSERT_FALSE(steps.empty()) << report;
    EXPECT_EQ(steps.back(), "900 2300 -1") << "still in the base set-up: " << report;
    EXPECT_EQ(BaseSetupReports(report),
              std::vector<std::string>{"BaseSetup: \"SOUND/StageSE.BIN\" does not open; the start-up cannot go on"});
    const std::string errors = folder.Read("errors.txt");
    EXPECT_NE(errors.find("kvz2: the start-up cannot go on: the base table \"SOUND/StageSE.BIN\" is not in the data "
                          "archives"),
              std::string::npos)
        << errors;
}

TEST_F(ProgramGameStart, TheBaseSetUpMakesTheMainTaskWhichSetsUpPlayAndWaitsForThePlayer)
{
    WriteGameData(true);
    const std::string report = Run();
    EXPECT_EQ(ReportOne(report, "init"), "1") << report;
    const std::vector<std::string> steps = Steps(report);
    ASSERT_FALSE(steps.empty()) << report;
    EXPECT_EQ(steps.back(), "900 - 300") << "the base set-up made the MAIN task and ended" << report;

    // Made in one tick, the MAIN task is updated from the next; its first update set it up, and without a
    // player to build it waits in the player build, updating once per tick.
    const std::vector<std::string> main = ReportValues(report, "main");
    ASSERT_GE(main.size(), 3u) << report;
    EXPECT_EQ(main[0], "0 0 0") << report;
    EXPECT_EQ(main[1], "0 1 1") << report;
    EXPECT_EQ(main.back(), "0 1 " + std::to_string(main.size() - 1));
    EXPECT_EQ(ReportOne(report, "event-bit"), "1 2") << "the table's event commands act on the MAIN task's record";
    const std::vector<std::string> records = ReportValues(report, "main-record");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), "102 102 15");

    // The set-up made and published the actor manager and built its display objects; the player is made,
    // and without its character's resource list it keeps loading.
    const std::vector<std::string> actors = ReportValues(report, "actors");
    ASSERT_FALSE(actors.empty()) << report;
    EXPECT_EQ(actors.back(), "1 1 0") << report;
    EXPECT_EQ(ReportValues(report, "player").back(), "0 0 0 0 0") << report;

    // The set-up also made the script task with the mission script instance, which waits for its list;
    // the task system took the task in and runs it in its passes.
    const std::vector<std::string> script = ReportValues(report, "script-task");
    ASSERT_FALSE(script.empty()) << report;
    EXPECT_EQ(script.size(), main.size() - 1) << "made by the MAIN task's first update";
    EXPECT_EQ(script.back(), std::to_string(kTaskActive) + " 1 0") << report;

    // The manager steps its actor pass over the game's actor list once a player exists.
    const std::vector<std::string> lists = ReportValues(report, "actor-list");
    ASSERT_FALSE(lists.empty()) << report;
    EXPECT_EQ(lists.back(), "real") << report;
    // The stage's common objects come from the same maker as the player.
    EXPECT_EQ(ReportOne(report, "common-objects"), "common street") << report;
}

TEST_F(ProgramGameStart, TheMainTaskBuildsThePlayerFromItsCharacterListAndGoesOnToPlay)
{
    WriteGameData(true, true);
    const std::string report = Run();
    EXPECT_EQ(ReportOne(report, "init"), "1") << report;

    // Made by the class maker the program installs, the player reads "CHR/KEL001.rsl": its model and its
    // common motions (the item whose name does not fit a motion name is left out).
    const std::vector<std::string> players = ReportValues(report, "player");
    ASSERT_FALSE(players.empty()) << report;
    EXPECT_EQ(players.back(), "4 126 1 1 0") << report;
    const std::vector<std::string> actors = ReportValues(report, "actors");
    ASSERT_FALSE(actors.empty());
    EXPECT_EQ(actors.back().substr(0, 4), "2 2 ") << "the player build is done" << report;
    // The actor pass runs the player's collision and transform step: its body capsule stands 6 above it.
    const std::vector<std::string> body = ReportValues(report, "player-body");
    ASSERT_FALSE(body.empty()) << report;
    EXPECT_EQ(body.front(), "0") << "placed at its spawn point" << report;
    EXPECT_EQ(body.back(), "6") << report;
    // The same step types the player's model with the player's name and kind, which gives it its
    // bone-effect manager.
    const std::vector<std::string> bones = ReportValues(report, "player-bones");
    ASSERT_FALSE(bones.empty()) << report;
    EXPECT_EQ(bones.back(), "MODEL 1 1") << report;
    const std::vector<std::string> motionLinks = ReportValues(report, "player-motion-links");
    ASSERT_FALSE(motionLinks.empty()) << report;
    EXPECT_EQ(motionLinks.back(), "real 75") << "footsteps hear the player; the first character's shakes" << report;

    // The list's tiger is built with its eight motions and the nodes of its four feet, the spawn gave the
    // player its two foot shadows, and the actor pass runs its camera fade (opaque, the eye far away).
    // The player's loaders ran at its build and before play: the blade model, the seven parts, the set
    // motions of blade 1's list (state 4, two motions) and its sound group.
    const std::vector<std::string> equip = ReportValues(report, "player-equip");
    ASSERT_FALSE(equip.empty()) << report;
    EXPECT_EQ(equip.front().substr(0, 4), "0 0 ") << "nothing loaded before the first frames" << report;
    EXPECT_EQ(equip.back(), "1 7 4 2 2 1") << report;
    const std::vector<std::string> tiger = ReportValues(report, "player-tiger");
    ASSERT_FALSE(tiger.empty()) << report;
    EXPECT_EQ(tiger.back(), "1 8 4 2 255") << report;
    // The actor pass runs the player's state machine every frame: its prologue counts the time without a
    // direction button, and it stays in free walk.
    const std::vector<std::string> think = ReportValues(report, "player-think");
    ASSERT_GE(think.size(), 2u) << report;
    const int firstCount = std::stoi(think.front());
    const int lastCount = std::stoi(think.back());
    EXPECT_GT(lastCount, firstCount) << report;
    EXPECT_EQ(lastCount % 100, 0) << report;
    EXPECT_EQ(think.back().substr(think.back().find(' ')), " 0") << report;
    // Each game step lists the player's collider (priority 1, radius 3.6, 3.5 above it), where the body
    // dynamics' outside operators find it.
    const std::vector<std::string> outside = ReportValues(report, "outside-colliders");
    ASSERT_FALSE(outside.empty()) << report;
    EXPECT_EQ(outside.back(), "1 1 36 player") << report;
    // Each post-move update paces the blades' slow recharge; the equipped blade's battery is the player's own record.
    const std::vector<std::string> battery = ReportValues(report, "player-battery");
    ASSERT_GE(battery.size(), 2u) << report;
    EXPECT_GT(std::stoi(battery.back()), std::stoi(battery.front())) << report;
    EXPECT_EQ(battery.back().substr(battery.back().find(' ')), " 1000 1000") << report;
    // The same post-move step that counts those frames steps the queued money drops: the drop's delay runs
    // down by at least a frame (more in a long tick) on every one of them.
    const std::vector<std::string> moneySteps = ReportValues(report, "player-money-steps");
    ASSERT_FALSE(moneySteps.empty()) << report;
    int moneyFrames = 0, postMoves = 0;
    std::istringstream(moneySteps.back()) >> moneyFrames >> postMoves;
    EXPECT_GT(postMoves, 0) << report;
    EXPECT_GE(moneyFrames, postMoves) << report;
    // Once blade 1's set has loaded, the player gets its blade's beam and sword trail from the program's
    // blade effects, and its aura is the blade charge of the program's effect maker. The task system steps
    // the beam every frame (its history keeps at most 20 frames), and every post-move update feeds the
    // trail the blade's tip and base.
    const std::vector<std::string> bladeEffects = ReportValues(report, "player-blade-fx");
    ASSERT_FALSE(bladeEffects.empty()) << report;
    EXPECT_EQ(bladeEffects.front(), "0 -1 0 -1 0") << report;
    int beam = 0, history = 0, trail = 0, points = 0, auras = 0;
    int beamTicks = 0;
    for (const std::string& line : bladeEffects)
        beamTicks += line[0] == '1' ? 1 : 0;
    std::istringstream(bladeEffects.back()) >> beam >> history >> trail >> points >> auras;
    EXPECT_EQ(beam, 1) << report;
    EXPECT_GE(history, std::min(beamTicks, 20)) << "at least a frame a tick" << report;
    EXPECT_LE(history, 20) << report;
    EXPECT_EQ(trail, 1) << report;
    EXPECT_GE(points, 3) << "enough points to draw" << report;
    EXPECT_EQ(auras, 1) << report;
    // The MAIN task's player wait passes: the task leaves its set-up for play.
    const std::vector<std::string> main = ReportValues(report, "main");
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.back().substr(0, 2), std::to_string(YbGameTask::kModePlay) + " ") << report;

    // With the player built the manager's running step runs the game camera, which sets the view.
    const std::vector<std::string> fov = ReportValues(report, "view-fov");
    ASSERT_FALSE(fov.empty());
    EXPECT_NE(fov.front(), "50") << "the render layer's own until then" << report;
    EXPECT_EQ(fov.back(), "50") << report;

    // The start-up's load gave the installed player camera its tables and control, and the game camera
    // steps it every frame at 1/60 s.
    const std::vector<std::string> playerCamera = ReportValues(report, "player-camera");
    ASSERT_FALSE(playerCamera.empty());
    EXPECT_EQ(playerCamera.front(), "real -1 0 0 0") << "nothing loaded or stepped before the start-up" << report;
    EXPECT_EQ(playerCamera.back(), "real 0 4 1 1") << report;
}

TEST_F(ProgramGameStart, TheSecondPlayableCharacterIsBuiltAsItsOwnClassAndItsStateMachineRuns)
{
    WriteGameData(true, true);
    g_character = 1;
    const std::string report = Run();
    g_character = 0;

    // The class maker the program installs builds the second character for playable character 1; it reads
    // its own character list and turns at its own rate.
    const std::vector<std::string> classes = ReportValues(report, "player-class");
    ASSERT_FALSE(classes.empty()) << report;
    EXPECT_EQ(classes.front(), "second 45") << report;
    const std::vector<std::string> players = ReportValues(report, "player");
    ASSERT_FALSE(players.empty()) << report;
    EXPECT_EQ(players.back(), "4 126 1 1 0") << report;
    // The actor pass runs its state machine every frame.
    const std::vector<std::string> think = ReportValues(report, "player-think");
    ASSERT_GE(think.size(), 2u) << report;
    EXPECT_GT(std::stoi(think.back()), std::stoi(think.front())) << report;
}

TEST_F(ProgramGameStart, TheMainTaskMakesAndUpdatesTheStageManagerWhichLoadsARequestedStage)
{
    // Without a player the MAIN task stays in its set-up, which updates the stage manager every tick.
    WriteGameData(true, false, true);
    const std::string report = Run(90);
    const std::vector<std::string> stage = ReportValues(report, "stage");
    ASSERT_FALSE(stage.empty()) << "the MAIN task's set-up made the manager" << report;
    // The change leaves the empty start (state 4 on), reads the stage list through the streaming reader
    // and runs the loaded stage: state 3 with the list loaded (step 17) as stage 1 of the table.
    EXPECT_EQ(stage.front().substr(0, 2), "4 ") << report;
    EXPECT_EQ(stage.back(), "3 17 1 1") << "with its parameters' far bloom" << report;
    // The stage set-up hands its "CAMAREA" node to the player camera.
    const std::vector<std::string> areas = ReportValues(report, "camera-areas");
    ASSERT_FALSE(areas.empty());
    EXPECT_EQ(areas.front(), "0") << report;
    EXPECT_EQ(areas.back(), "1") << report;
    // The installed play services took the change: the actors were removed (state 5 passed on the actor
    // manager's word) and the started stage went into the progress record.
    EXPECT_NE(std::find_if(stage.begin(), stage.end(), [](const std::string& s) { return s.rfind("5 18 -1 ", 0) == 0; }),
              stage.end())
        << report;
    // The scripts' readiness query answers through the program's stage manager: not while the list loads,
    // then ready (no player is built here, so the stage alone decides).
    const std::vector<std::string> ready = ReportValues(report, "stage-ready");
    ASSERT_FALSE(ready.empty()) << report;
    EXPECT_EQ(ready.front(), "0") << report;
    EXPECT_EQ(ready.back(), "1") << report;
    // A script's node move runs as a task of the program's task system: the node arrives and the task ends.
    const std::vector<std::string> moves = ReportValues(report, "node-move");
    ASSERT_FALSE(moves.empty()) << report;
    EXPECT_EQ(moves.front(), "1 0") << report;
    EXPECT_EQ(moves.back(), "0 10") << report;
    const std::vector<std::string> record = ReportValues(report, "stage-record");
    ASSERT_FALSE(record.empty()) << report;
    EXPECT_EQ(record.front(), "0") << report;
    EXPECT_EQ(record.back(), "1") << report;
    // The stage's load builds its navigation graph from the list's "PATHFIND" table.
    const std::vector<std::string> graphs = ReportValues(report, "nav-graphs");
    ASSERT_FALSE(graphs.empty()) << report;
    EXPECT_EQ(graphs.front(), "0 - -") << report;
    EXPECT_EQ(graphs.back(), "1 1 3") << report;
}

TEST_F(ProgramGameStart, AStageChangeUnderTheSaveTransitionOpensTheSaveRoomWhoseMenuThePlayerLeavesAndLoadsTheStage)
{
    g_saveRoomChange = true;
    WriteGameData(true, false, true);
    const std::string report = Run(420);
    g_saveRoomChange = false;
    const std::vector<std::string> stage = ReportValues(report, "stage");
    // The first change runs the stage; the script's change then opens the save room (states 18 to 20),
    // whose menu unrolls and asks; the player declines, the stage is left (state 4 on) and loaded again.
    const auto opened = std::find_if(stage.begin(), stage.end(), [](const std::string& s) { return s.rfind("20 ", 0) == 0; });
    ASSERT_NE(opened, stage.end()) << "the room was built from its list" << report;
    const auto left = std::find_if(opened, stage.end(), [](const std::string& s) { return s.rfind("20 ", 0) != 0; });
    ASSERT_NE(left, stage.end()) << report;
    EXPECT_EQ(left->substr(0, 2), "4 ") << report;
    EXPECT_EQ(stage.back(), "3 17 1 1") << report;
    // The room's modes in order: started, asking, finished, rolling back on the script's reveal, and closed
    // by the reveal's wait in the tick its roll-back ends.
    std::vector<std::string> modes;
    for (const std::string& line : ReportValues(report, "save-room"))
        if (modes.empty() || modes.back() != line)
            modes.push_back(line);
    EXPECT_EQ(modes, (std::vector<std::string>{"0 0", "0 1", "1 1", "2 1", "3 1", "4 1", "0 0"})) << report;
    const std::vector<std::string> told = ReportValues(report, "report");
    EXPECT_EQ(std::count_if(told.begin(), told.end(),
                            [](const std::string& s) { return s.find("no save room") != std::string::npos; }),
              0)
        << report;
}

TEST_F(ProgramGameStart, TheMainTaskMakesTheCutsceneTaskWhichPlaysAFlowStartedCutsceneFromItsFiles)
{
    // The cut-scene starts once the requested stage has settled, which the stage then leaves for it.
    g_cutscene = true;
    WriteGameData(true, false, true);
    const std::string report = Run(440);
    g_cutscene = false;
    const std::vector<std::string> starts = ReportValues(report, "cutscene-start");
    ASSERT_FALSE(starts.empty()) << "the MAIN task's set-up made the cut-scene task" << report;
    EXPECT_EQ(starts.back(), "1") << report;
    // The task reads the LZ-packed list and part through the game's reader and builds the camera, effect
    // and sound objects; the archive has no such sound track, which the sound object gives up after its
    // tries, and the camera and effect play the 30-frame part; then the task returns to idle with
    // everything torn down.
    const std::vector<std::string> states = ReportValues(report, "cutscene");
    ASSERT_FALSE(states.empty()) << report;
    bool played = false;
    for (const std::string& state : states)
        played = played || state == "9 500 3 500";
    EXPECT_TRUE(played) << report;
    EXPECT_EQ(states.back(), "13 500 0 -1") << report;
    // The caption object plays the list's "DEMO" group on a message set of its own, gone with the scene.
    const std::vector<std::string> captions = ReportValues(report, "caption-sets");
    EXPECT_NE(std::find(captions.begin(), captions.end(), "1 1"), captions.end()) << report;
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), "0 -") << report;
}

TEST_F(ProgramGameStart, TheCutsceneTaskStepsAMiniDemoOnTheStagesRecordsWhichTheActorPassSeesThroughItsLink)
{
    g_miniDemo = true;
    WriteGameData(true, false, true);
    const std::string report = Run(440);
    g_miniDemo = false;
    const std::vector<std::string> starts = ReportValues(report, "minidemo-start");
    ASSERT_EQ(starts.size(), 1u) << "the stage ran with the cut-scene task" << report;
    // The program's scene takes the first start; a second is refused while one exists.
    EXPECT_EQ(starts.front(), "1 0") << report;
    // The script's camera-stay and camera-valid commands set the running scene's bytes.
    const std::vector<std::string> camera = ReportValues(report, "minidemo-camera");
    ASSERT_EQ(camera.size(), 1u) << report;
    EXPECT_EQ(camera.front(), "1 0") << report;
    // Loaded from the stage list's records: one object element over the 20-frame motion (the key-event
    // track makes none), played, and the link answers the same state; then the scene ends and goes.
    const std::vector<std::string> states = ReportValues(report, "minidemo");
    ASSERT_FALSE(states.empty()) << report;
    bool played = false;
    for (const std::string& state : states)
        played = played || state == "2 1 2 2000";
    EXPECT_TRUE(played) << report;
    EXPECT_EQ(states.back(), "none") << report;
}

// A scene with a camera of its own returns the camera to the player as it ends: behind the player at once,
// the manager's look-at point let go, in the player camera's mode, or, while the manager asks for it, in the
// mode the camera had before the scene (here the fixed one an event left).
TEST_F(ProgramGameStart, AMiniDemosEndPutsTheCameraBehindThePlayerInThePlayerModeOrThePreviousOne)
{
    struct Case {
        bool keepsMode;
        const char* after;
    };
    for (const Case& c : {Case{false, "1 0 1"}, Case{true, "3 0 1"}}) {
        SCOPED_TRACE(c.keepsMode);
        g_miniDemoCamera = true;
        g_miniDemoKeepsMode = c.keepsMode;
        g_enterPlay = true;
        WriteGameData(true, true, true);
        const std::string report = Run(440);
        g_miniDemoCamera = g_miniDemoKeepsMode = g_enterPlay = false;
        EXPECT_EQ(ReportOne(report, "minidemo-return-start"), "1") << report;
        const std::vector<std::string> after = ReportValues(report, "minidemo-return");
        ASSERT_FALSE(after.empty()) << "the scene ended within the run\n" << report;
        EXPECT_EQ(after.front(), c.after) << report;
    }
}

TEST_F(ProgramGameStart, ThePlayerCameraFollowsThePlayersModelWhereverThePlayerIsPut)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_movePlayer = true;
    g_playerMove = {40.0f, 0.0f, 25.0f};
    const std::string report = Run(90);
    g_enterPlay = false;
    g_movePlayer = false;
    const std::vector<std::string> follow = ReportValues(report, "player-follow");
    ASSERT_FALSE(follow.empty()) << "the player's model is built" << report;
    // The game camera gives the player camera the player's model; the point the camera follows sits on it,
    // is left behind when the player is put elsewhere, and eases after it until it is back within its dead
    // zones of the model (a few units; the player stands on no ground here and drifts a little).
    struct Follow {
        std::string who;
        int modelX, modelZ, pointX, pointZ;
    };
    const auto parse = [](const std::string& line) {
        Follow f;
        std::istringstream(line) >> f.who >> f.modelX >> f.modelZ >> f.pointX >> f.pointZ;
        return f;
    };
    size_t moved = 0;
    while (moved < follow.size() && parse(follow[moved]).modelX == 0)
        ++moved;
    ASSERT_LT(moved, follow.size()) << report;
    ASSERT_GT(moved, 0u);
    EXPECT_EQ(follow[moved - 1], "player 0 0 0 0") << report;
    const Follow put = parse(follow[moved]);
    EXPECT_EQ(put.who, "player");
    EXPECT_EQ(put.modelX, 40);
    EXPECT_EQ(put.modelZ, 25);
    EXPECT_EQ(put.pointX, 0) << "the follow point eases after the model";
    ASSERT_GT(follow.size() - moved, 30u) << report;
    const Follow last = parse(follow.back());
    EXPECT_EQ(last.who, "player");
    EXPECT_NEAR(last.pointX, last.modelX, 5) << report;
    EXPECT_NEAR(last.pointZ, last.modelZ, 5) << report;
    const std::vector<std::string> playerCamera = ReportValues(report, "player-camera");
    ASSERT_FALSE(playerCamera.empty());
    EXPECT_EQ(playerCamera.back(), "real 0 4 1 1") << report;
}

TEST_F(ProgramGameStart, ThePlayersFrameLocksOnToTheAimDummyAheadWhenNothingElseIsThere)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_lockOn = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_lockOn = false;
    const std::vector<std::string> lock = ReportValues(report, "player-lock");
    ASSERT_GE(lock.size(), 2u) << "the player gets ready" << report;
    // Each frame the player's state machine places the aim dummy ahead and its drawn stance runs the lock-on,
    // which with no enemy on the stage takes the dummy.
    EXPECT_EQ(lock.back(), "dummy 197") << report;
}

TEST_F(ProgramGameStart, AnEnemysBlowLandsOnThePlayerWhoseStateMachineThenLeavesTheHitState)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_hitPlayer = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_hitPlayer = false;
    const std::vector<std::string> hits = ReportValues(report, "player-hit");
    ASSERT_GE(hits.size(), 2u) << "the stage is in play with the player equipped" << report;
    // The blow lands (the easiest level takes 0.7 of it, 0.75 in a language other than the first) and puts
    // the player in the hit state; the state machine of the following frames plays the reaction out and
    // takes the player out of the hit state again.
    struct Hit {
        int landed = 0, state = 0, language = 0;
        float life = 0.0f;
    };
    const auto parse = [](const std::string& line) {
        Hit h;
        std::istringstream(line) >> h.landed >> h.state >> h.life >> h.language;
        return h;
    };
    const Hit first = parse(hits.front());
    EXPECT_EQ(first.landed, 1) << report;
    EXPECT_EQ(first.state, 7) << report;
    EXPECT_NEAR(first.life, 50.0f - (first.language != 0 ? 7.5f : 7.0f), 1e-3f) << report;
    const Hit last = parse(hits.back());
    EXPECT_NE(last.state, 7) << report;
    EXPECT_FLOAT_EQ(last.life, first.life) << "one blow, taken once" << report;
}

TEST_F(ProgramGameStart, WhileBitOneOfTheBattleEventBitsIsSetABlowLandsButTakesNoLife)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_hitPlayer = true;
    g_shieldPlayer = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_hitPlayer = false;
    g_shieldPlayer = false;
    const std::vector<std::string> hits = ReportValues(report, "player-hit");
    ASSERT_FALSE(hits.empty()) << "the stage is in play with the player equipped" << report;
    int landed = 0, state = 0;
    float life = 0.0f;
    std::istringstream(hits.front()) >> landed >> state >> life;
    EXPECT_EQ(landed, 1) << report;
    EXPECT_EQ(state, 7) << "the blow still throws the player into the hit state" << report;
    EXPECT_FLOAT_EQ(life, 50.0f) << report;
}

TEST_F(ProgramGameStart, TheActorManagerMakesAGruntWhoseMotionsLoadAndWhichThinksEachFrame)
{
    g_grunt = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_grunt = false;
    const std::vector<std::string> grunts = ReportValues(report, "grunt");
    ASSERT_GE(grunts.size(), 3u) << "the grunt was made once the stage was in play" << report;
    // The program's factory builds the pipe grunt, which loads its group's two shared motions and is
    // thought every frame by the actor pass (its first Think only runs its question timer).
    int kind = 0, load = 0, firstFrames = 0, lastFrames = 0, motions = 0, model = 0;
    std::istringstream(grunts.front()) >> kind >> load >> firstFrames >> motions >> model;
    EXPECT_EQ(kind, 3) << report;
    EXPECT_EQ(load, 4) << report;
    EXPECT_EQ(motions, 2) << report;
    EXPECT_EQ(model, 1) << "its model from the stage's NPC resources" << report;
    std::istringstream(grunts.back()) >> kind >> load >> lastFrames >> motions >> model;
    EXPECT_GE(lastFrames - firstFrames, int(grunts.size()) - 2) << report;

    // The grunt's resources made its battle icon through the program's maker; the task system updates it,
    // it sees the grunt's health, and the gauge the grunt shows opens (phase 1) into its shown phase (3).
    const std::vector<std::string> icons = ReportValues(report, "grunt-icon");
    ASSERT_FALSE(icons.empty()) << report;
    std::set<int> phases;
    int phase = 0, health = 0, iconsLoaded = 0, bar = 0;
    for (const std::string& line : icons) {
        std::istringstream(line) >> phase >> health >> iconsLoaded >> bar;
        phases.insert(phase);
    }
    EXPECT_GT(health, 0) << report;
    EXPECT_EQ(iconsLoaded, 1) << report;
    EXPECT_EQ(bar, 1) << report;
    EXPECT_TRUE(phases.count(1) == 1 && phases.count(3) == 1) << report;

    const std::vector<std::string> coordinator = ReportValues(report, "coordinator");
    ASSERT_GE(coordinator.size(), 7u) << report;
    int exists = 0, firstSteps = 0, lastSteps = 0, probe = 0;
    std::set<int> probeSteps;
    for (const std::string& line : coordinator) {
        std::istringstream(line) >> exists >> lastSteps >> probe;
        probeSteps.insert(probe);
    }
    std::istringstream(coordinator.front()) >> exists >> firstSteps;
    EXPECT_EQ(exists, 1) << report;
    EXPECT_GE(lastSteps - firstSteps, int(coordinator.size()) - 2) << "the coordinator steps every frame" << report;
    EXPECT_EQ(probeSteps, (std::set<int>{0, 1, 2, 3, 4, 5})) << "the grunt's wall probe cycles" << report;
}

TEST_F(ProgramGameStart, TheFactorysSawGruntLoadsWithItsFamilysAndItsOwnStates)
{
    g_grunt = true;
    g_gruntKind = 12;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(60);
    g_enterPlay = false;
    g_grunt = false;
    g_gruntKind = 3;
    const std::vector<std::string> lines = ReportValues(report, "grunt-kind");
    ASSERT_GE(lines.size(), 2u) << report;
    EXPECT_EQ(lines.back(), "9 ZkState_ChainSaw_Global - State_RezUduz_EatPizza ZkState_FatBase_Defence "
                            "ZkState_ChainSaw_Close State_ChainSawComboAttack")
        << report;
}

TEST_F(ProgramGameStart, TheProgramsGruntTakesAFinishingBlowDiesCutApartAndPaysOut)
{
    g_grunt = true;
    g_gruntDeath = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    // The cut body darkens over the death motion (214 frames for the side cut), bursts after its piece's
    // delay (up to a second) and lives until its flesh and smoke are gone, about a hundred frames more.
    const std::string report = Run(440);
    g_enterPlay = false;
    g_grunt = false;
    g_gruntDeath = false;
    const std::vector<std::string> lines = ReportValues(report, "grunt-death");
    ASSERT_GE(lines.size(), 8u) << report;
    struct Line {
        int lifeState, state, pending, cutType, bodyShown, money, chain, patience, faces;
    };
    std::vector<Line> seen;
    for (const std::string& text : lines) {
        Line line{};
        std::istringstream(text) >> line.lifeState >> line.state >> line.pending >> line.cutType >> line.bodyShown >>
            line.money >> line.chain >> line.patience >> line.faces;
        seen.push_back(line);
    }
    // The slash leaves a cut mark on the grunt and tints it; its death cuts it in two with glowing faces.
    EXPECT_EQ(ReportOne(report, "grunt-cut"), "1 1") << report;
    EXPECT_EQ(seen.front().faces, 0) << report;
    bool faces = false;
    for (const Line& line : seen)
        faces = faces || line.faces == 1;
    EXPECT_TRUE(faces) << "the faces glow for a while during the death" << report;
    // Loaded with its counters drawn: the pipe grunt's patience comes from its kind, rank and difficulty.
    EXPECT_GE(seen.front().patience, 2) << report;
    EXPECT_EQ(seen.front().lifeState, 0) << report;
    EXPECT_EQ(seen.front().chain, 0) << report;
    // The blow from the side (hit type 11) is a finishing one: the grunt halts, its next step starts the death
    // with the side cut, builds the cut body from its "MODEL" table, drops its money and is dying; once
    // nothing of its death is left to wait for, it is dead.
    const Line& last = seen.back();
    EXPECT_EQ(last.lifeState, 3) << report;
    EXPECT_EQ(last.state, 17) << report;
    EXPECT_EQ(last.cutType, 2) << report;
    EXPECT_EQ(last.bodyShown, 1) << report;
    EXPECT_EQ(last.chain, 1) << report;
    EXPECT_GE(last.money - seen.front().money, 10) << "its loot paid out" << report;
    bool dying = false;
    for (const Line& line : seen)
        dying = dying || line.lifeState == 2;
    EXPECT_TRUE(dying) << "dying before dead" << report;
}

TEST_F(ProgramGameStart, TheProgramsGruntWarnsGlowsAndShowsItsStarsAndQuestionMarkThroughTheStatusEffects)
{
    g_grunt = true;
    g_gruntEffects = true;
    g_gruntKind = 4;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_grunt = false;
    g_gruntEffects = false;
    g_gruntKind = 3;
    const std::vector<std::string> lines = ReportValues(report, "grunt-effects");
    ASSERT_GE(lines.size(), 3u) << report;
    int streaks = 0, glow = 0, stars = 0, mark = 0;
    std::istringstream(lines.front()) >> streaks >> glow >> stars >> mark;
    // Loaded, the grunt holds its streaks and its glow from the program's character effects.
    EXPECT_EQ(streaks, 0) << "nothing emitted before its attack" << report;
    EXPECT_EQ(glow, 1) << report;
    EXPECT_EQ(stars, 1) << report;
    EXPECT_EQ(mark, 1) << report;
    // Its own think warns of the blow: an emission of four bright and four dark streaks each frame (a tick
    // may run several), every frame of the attack, not once.
    int first = 0, most = 0;
    std::istringstream(lines[1]) >> first;
    EXPECT_GE(first, 8) << report;
    EXPECT_EQ(first % 8, 0) << "whole emissions" << report;
    for (const std::string& line : lines) {
        std::istringstream(line) >> streaks;
        most = std::max(most, streaks);
    }
    EXPECT_GT(most, first) << report;
}

TEST_F(ProgramGameStart, ThePlayerGrabsAndThrowsTheFactorysGruntAndAFinisherEndsItsReel)
{
    g_grunt = true;
    g_gruntGrab = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_grunt = false;
    g_gruntGrab = false;
    int grabbed = 0, held = 0, countered = 1, enemyMotion = -1, playerMotion = -1, targeted = 0;
    std::istringstream(ReportOne(report, "grunt-grab")) >> grabbed >> held >> countered >> enemyMotion >>
        playerMotion >> targeted;
    // Facing the player in its plain stance, the armed grunt is taken (not shoved) and thrown from the front.
    EXPECT_EQ(grabbed, 1) << report;
    EXPECT_EQ(held, 1) << report;
    EXPECT_EQ(countered, 0) << "a shove would make it the counter target" << report;
    EXPECT_GE(enemyMotion, 77) << report;
    EXPECT_LE(enemyMotion, 93) << report;
    EXPECT_GE(playerMotion, 93) << report;
    EXPECT_LE(playerMotion, 109) << report;
    EXPECT_EQ(enemyMotion - playerMotion, -16) << "each throw pairs its reaction 16 below the player's" << report;
    EXPECT_EQ(targeted, 1) << report;
    int before = -1, after = -1, finishing = 0;
    std::istringstream(ReportOne(report, "grunt-finisher")) >> before >> after >> finishing;
    EXPECT_EQ(before, 24) << report;
    // The blow interrupts the reel for the motion of action 18 (the reel from the front does not side-step).
    EXPECT_EQ(after, 18) << report;
    EXPECT_EQ(finishing, 1) << report;
}

TEST_F(ProgramGameStart, ThePlayersVacuumWaveFliesFromThePlayerThroughTheStatusEffects)
{
    g_bladeWave = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(60);
    g_enterPlay = false;
    g_bladeWave = false;
    const std::vector<std::string> lines = ReportValues(report, "blade-wave");
    ASSERT_GE(lines.size(), 3u) << report;
    int made = 0, ended = 0;
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0, rate0 = 0, rate1 = 0, rate2 = 0, unused = 0;
    std::istringstream(lines[0]) >> made >> ended >> x0 >> z0 >> rate0;
    EXPECT_EQ(made, 1) << "the program's character effects fly the wave" << report;
    EXPECT_EQ(ended, 0) << report;
    std::istringstream(lines[1]) >> made >> ended >> unused >> unused >> rate1;
    std::istringstream(lines[2]) >> made >> ended >> x1 >> z1 >> rate2;
    // Two ticks on it has flown on at 4 units a frame of those ticks' steps, or a wall of the stage ended it.
    const float flown = 4.0f * (rate1 + rate2);
    EXPECT_TRUE(ended == 1 || std::fabs(std::hypot(x1 - x0, z1 - z0) - flown) < 0.01f) << report;
}

TEST_F(ProgramGameStart, TheProgramsGruntRunsItsFightStatesUnderItsGlobalState)
{
    g_grunt = true;
    g_gruntFight = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_grunt = false;
    g_gruntFight = false;
    const std::vector<std::string> lines = ReportValues(report, "grunt-fight");
    ASSERT_GE(lines.size(), 8u) << report;
    struct Line {
        int state = -1;
        std::string global, current;
        int ownsStance = 0;
    };
    std::vector<Line> seen;
    for (const std::string& text : lines) {
        Line line;
        std::istringstream(text) >> line.state >> line.global >> line.current >> line.ownsStance;
        seen.push_back(line);
    }
    // The factory's grunt has the program's roster: the shared global state, and the stance as its own.
    EXPECT_EQ(seen.front().global, "State_Global") << report;
    EXPECT_EQ(seen.front().ownsStance, 1) << report;
    // Sent to the fight line as an attacker, the next frame's machine moves it on into the fight (closing
    // in, or the global state's guard when it has no room behind), running the state of its index.
    size_t sent = 0;
    while (sent < seen.size() && seen[sent].state != kZakoStateGoToFightLine)
        ++sent;
    ASSERT_LT(sent + 1, seen.size()) << report;
    EXPECT_EQ(seen[sent].current, "State_GoToFightLine") << report;
    const Line& after = seen[sent + 1];
    EXPECT_TRUE(after.state == kZakoStateClose || after.state == kZakoStateGuard) << report;
    EXPECT_TRUE(after.current == "State_Close" || after.current == "State_Guard") << report;
}

TEST_F(ProgramGameStart, TheProgramsGruntStartsIdleAndLeavesACarThroughItsEntranceStateIntoTheFight)
{
    g_grunt = true;
    g_gruntEntrance = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_grunt = false;
    g_gruntEntrance = false;
    struct Line {
        int state = -1;
        std::string name;
        int visible = -1;
    };
    std::vector<Line> seen;
    for (const std::string& text : ReportValues(report, "grunt-entrance")) {
        Line line;
        std::istringstream(text) >> line.state >> line.name >> line.visible;
        seen.push_back(line);
    }
    ASSERT_GE(seen.size(), 12u) << report;
    // The installed roster's idle state is the grunt's first; inside the car it is unseen until the car
    // lets it out, and then (its group has no exit motion for the door) it goes straight to the fight.
    EXPECT_EQ(seen.front().state, kZakoStateIdle) << report;
    EXPECT_EQ(seen.front().name, "State_Idle") << report;
    bool inCar = false;
    for (const Line& line : seen)
        inCar = inCar || (line.name == "State_Ruve_Car" && line.visible == 0);
    EXPECT_TRUE(inCar) << report;
    EXPECT_NE(seen.back().state, 43) << report;
    EXPECT_EQ(seen.back().visible, 1) << report;
}

TEST_F(ProgramGameStart, TheActorFactoryMakesTheDeliveryCarWhichLoadsFromTheStageAndDrivesToItsGoal)
{
    g_car = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(200);
    g_enterPlay = false;
    g_car = false;
    struct Line {
        int isCar = 0, loaded = 0, state = -1;
        float z = 0.0f;
    };
    std::vector<Line> seen;
    for (const std::string& text : ReportValues(report, "car")) {
        Line line;
        std::istringstream(text) >> line.isCar >> line.loaded >> line.state >> line.z;
        seen.push_back(line);
    }
    ASSERT_GE(seen.size(), 3u) << report;
    EXPECT_EQ(seen.front().isCar, 1) << "the factory's class for actor type 40" << report;
    const Line& last = seen.back();
    EXPECT_EQ(last.loaded, 1) << "its model and collision from the stage's table" << report;
    // Driving at 1 a frame, it arrives within 15 of its goal 160 ahead of the player.
    EXPECT_EQ(last.state, ZakoPopCar::kArrived) << report;
    EXPECT_GT(last.z, 140.0f) << report;
}

TEST_F(ProgramGameStart, TheScriptsRegisterTheDeliveryCarAndSendItToItsGoalThroughTheRegisteredCommands)
{
    g_car = g_carCommands = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(200);
    g_enterPlay = false;
    g_car = g_carCommands = false;
    const std::vector<std::string> cars = ReportValues(report, "car");
    ASSERT_FALSE(cars.empty()) << report;
    EXPECT_EQ(cars.front(), "1 0 -1 0") << "the registered entry spawned the factory's car at once" << report;
    const std::vector<std::string> goals = ReportValues(report, "car-goal");
    ASSERT_GE(goals.size(), 2u) << report;
    int32_t entry = -1, reached = -1;
    std::istringstream(goals.front()) >> entry >> reached;
    EXPECT_GE(entry, 0) << report;
    EXPECT_EQ(reached, 0) << "it has just left" << report;
    std::istringstream(goals.back()) >> entry >> reached;
    EXPECT_EQ(reached, 1) << "driving at the halved speed of 1 a frame it arrives" << report;
}

TEST_F(ProgramGameStart, TheActorFactoryBuildsABossOnTheEnemyBaseWhoseStatesRunAndWhichSensesThePlayer)
{
    FakeBossClassMaker bosses;
    g_bossMaker = &bosses;
    g_boss = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_boss = false;
    g_bossMaker = nullptr;
    const std::vector<std::string> lines = ReportValues(report, "boss");
    ASSERT_GE(lines.size(), 4u) << "the boss was made once the stage was in play" << report;
    // The factory's order for kind 18 reaches the installed boss maker; the actor pass loads the boss and
    // thinks it every frame, sensing the player and running the state in its bank.
    int kind = 0, load = 0, firstRuns = 0, lastRuns = 0, index = 0, gap = -1, ours = 0;
    std::istringstream(lines.front()) >> kind >> load >> firstRuns >> index >> gap >> ours;
    EXPECT_EQ(kind, 18) << report;
    EXPECT_EQ(load, 4) << report;
    EXPECT_EQ(ours, 1) << report;
    std::istringstream(lines.back()) >> kind >> load >> lastRuns >> index >> gap;
    EXPECT_EQ(index, kEnemyRoleIdle) << report;
    EXPECT_GE(lastRuns - firstRuns, int(lines.size()) - 3) << "its state runs each frame" << report;
    EXPECT_LE(gap, 100) << "it sensed where the player is" << report;
}

TEST_F(ProgramGameStart, ABossOverTheBossBaseRunsItsMoodAndTheSharedBossStatesInTheActorPass)
{
    FakeBossClassMaker bosses;
    bosses.overBossBase = true;
    g_bossMaker = &bosses;
    g_boss = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_boss = false;
    g_bossMaker = nullptr;
    const std::vector<std::string> lines = ReportValues(report, "boss-base");
    ASSERT_GE(lines.size(), 4u) << "the boss was made once the stage was in play" << report;
    // The idle state passed straight on to measuring the distance; the mood ticks came in the actor pass
    // (the first in the boss's first frame); the load made both sword trails as live tasks.
    bool passedIdle = false;
    for (const std::string& line : lines)
        passedIdle = passedIdle || line.rfind("LsBossMeasureDistState LsBossIdleState ", 0) == 0;
    EXPECT_TRUE(passedIdle) << report;
    std::string current, previous;
    int ticks = 0, trails = 0;
    std::istringstream(lines.back()) >> current >> previous >> ticks >> trails;
    EXPECT_NE(current, "-") << report;
    EXPECT_GE(ticks, 1) << report;
    EXPECT_EQ(trails, 2) << report;
}

TEST_F(ProgramGameStart, TheActorFactoryBuildsTheBossClassOfTheKindWithItsBankItsFirstStateAndItsGlobalState)
{
    g_boss = true;
    g_bossKind = 22;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_boss = false;
    g_bossKind = 18;
    const std::vector<std::string> lines = ReportValues(report, "boss-bank");
    ASSERT_GE(lines.size(), 2u) << "the boss was made once the stage was in play" << report;
    // The program's maker built the class of kind 22; its load registered the bank (its own pursuit state at
    // 2, its global state at 21, no finish state and nothing at 12), entered index 1, whose idle passes on
    // to measuring the distance, and made 21 global.
    std::istringstream last(lines.back());
    std::string kind, ours, load, current, global, debug, pursuit, finish, empty, at21;
    last >> kind >> ours >> load >> current >> global >> debug >> pursuit >> finish >> empty >> at21;
    EXPECT_EQ(kind, "22") << report;
    EXPECT_EQ(ours, "1") << report;
    EXPECT_EQ(load, "4") << report;
    EXPECT_NE(current, "-") << report;
    EXPECT_NE(current, "LsBossIdleState") << report;
    EXPECT_EQ(global, "GSRGlobalState") << report;
    EXPECT_EQ(debug, "CmDebug") << report;
    EXPECT_EQ(pursuit, "GSRPursuitState") << report;
    EXPECT_EQ(finish, "-") << report;
    EXPECT_EQ(empty, "-") << report;
    EXPECT_EQ(at21, "GSRGlobalState") << report;
}

TEST_F(ProgramGameStart, TheFirstBossLoadsItsFightAndRunsItsOwnAttackStateInTheActorPass)
{
    g_boss = true;
    g_bossKind = 18;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_boss = false;
    const std::vector<std::string> lines = ReportValues(report, "boss-bank");
    ASSERT_GE(lines.size(), 3u) << "the boss was made once the stage was in play" << report;
    // The program's class of kind 18 loaded its bank and its tuning; sent into its swing, the swing's own
    // state ran in the actor pass and chose what follows.
    bool swungThenMovedOn = false;
    std::string kind, ours, load, current, global, debug, pursuit, finish, swing, at21, previous;
    int chance = 0;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        fields >> kind >> ours >> load >> current >> global >> debug >> pursuit >> finish >> swing >> at21 >> previous >>
            chance;
        swungThenMovedOn = swungThenMovedOn || (previous == "SKEAtkA" && current != "SKEAtkA");
    }
    EXPECT_EQ(kind, "18") << report;
    EXPECT_EQ(load, "4") << report;
    EXPECT_EQ(finish, "CmFinish") << report;
    EXPECT_EQ(swing, "SKEAtkA") << report;
    EXPECT_EQ(at21, "-") << report;
    EXPECT_EQ(chance, 80) << report;
    EXPECT_TRUE(swungThenMovedOn) << report;
}

TEST_F(ProgramGameStart, TheFireBossLoadsItsFightSpawnsItsPoolsAndRunsItsPerFrameWorkInTheActorPass)
{
    g_boss = true;
    g_bossKind = 19;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_boss = false;
    g_bossKind = 18;
    const std::vector<std::string> lines = ReportValues(report, "boss-bank");
    ASSERT_GE(lines.size(), 3u) << "the boss was made once the stage was in play" << report;
    // The program's class of kind 19 loaded its bank and tuning; its debug trigger put it into its breath,
    // whose own state ran in the actor pass.
    bool breathed = false;
    std::string kind, ours, load, current, global, debug, pursuit, finish, slash, at21, previous;
    int chance = 0;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        fields >> kind >> ours >> load >> current >> global >> debug >> pursuit >> finish >> slash >> at21 >> previous >>
            chance;
        breathed = breathed || current == "SPUAtkD";
    }
    EXPECT_EQ(kind, "19") << report;
    EXPECT_EQ(load, "4") << report;
    EXPECT_EQ(finish, "-") << report;
    EXPECT_EQ(slash, "SPUAtkA") << report;
    EXPECT_EQ(chance, 90) << report;
    EXPECT_TRUE(breathed) << report;
    // Its spawn made the burning pools' task, and its per-frame work set the multiplier of the difficulty
    // again after the trigger had put another there.
    const std::vector<std::string> fire = ReportValues(report, "boss-fire");
    ASSERT_FALSE(fire.empty()) << report;
    int pools = 0, difficulty = -1;
    float factor = 0.0f;
    std::istringstream(fire.back()) >> pools >> factor >> difficulty;
    EXPECT_EQ(pools, 1) << report;
    const float expected = difficulty == 0 ? 1.0f : difficulty == 1 ? 0.7f : 0.3f;
    EXPECT_FLOAT_EQ(factor, expected) << report;
}

// The fights of the bat boss (kind 31) and the breath boss (kind 32) as the program's actor factory makes
// them: each tick the boss's kind, its bank at a few indexes and its attack chance.
TEST_F(ProgramGameStart, TheBatAndBreathBossesLoadTheirFightsAndRunTheirOwnStatesInTheActorPass)
{
    const struct {
        int32_t kind;
        const char* at2;
        const char* at12;
        int chance;
        std::vector<std::string> ownStates;
    } cases[] = {{31, "CmPursuit", "Corkscrew", 50, {"Combo"}}, {32, "-", "Punch", 40, {"Punch", "Chop"}}};
    for (const auto& c : cases) {
        g_boss = true;
        g_bossKind = c.kind;
        WriteGameData(true, true, true);
        g_enterPlay = true;
        const std::string report = Run(90);
        g_enterPlay = false;
        g_boss = false;
        g_bossKind = 18;
        const std::vector<std::string> lines = ReportValues(report, "boss-bank");
        ASSERT_GE(lines.size(), 3u) << "the boss was made once the stage was in play" << report;
        bool ranOwn = false;
        std::string kind, ours, load, current, global, debug, pursuit, finish, at12, at21, previous;
        int chance = 0;
        for (const std::string& line : lines) {
            std::istringstream fields(line);
            fields >> kind >> ours >> load >> current >> global >> debug >> pursuit >> finish >> at12 >> at21 >>
                previous >> chance;
            for (const std::string& own : c.ownStates)
                ranOwn = ranOwn || current == own;
        }
        EXPECT_EQ(kind, std::to_string(c.kind)) << report;
        EXPECT_EQ(load, "4") << report;
        EXPECT_EQ(debug, "CmDebug") << report;
        EXPECT_EQ(pursuit, c.at2) << report;
        EXPECT_EQ(finish, "-") << report;
        EXPECT_EQ(at12, c.at12) << report;
        EXPECT_EQ(chance, c.chance) << report;
        EXPECT_TRUE(ranOwn) << report;
    }
}

// The breath boss's blows shake the camera under its own motions' names: sent into its attack choice, it
// punches or chops, and the running program's camera starts the blow's shake once, when the blow passes
// its frame.
TEST_F(ProgramGameStart, TheBreathBossesBlowsShakeTheCameraOnceAtTheirFramesUnderItsOwnMotionNames)
{
    g_boss = true;
    g_bossKind = 32;
    g_breathShakes = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(400);
    g_enterPlay = false;
    g_boss = false;
    g_breathShakes = false;
    g_bossKind = 18;
    const std::map<std::string, std::pair<std::string, int>> kBlowShakes = {
        {"JB3A03500", {"11", 52}}, {"JB3A03600", {"1", 36}}, {"JB3A03610", {"1", 56}}, {"JB3A03620", {"1", 32}},
        {"JB3A03630", {"1", 130}}, {"JB3A03640", {"1", 128}}, {"JB3A03650", {"1", 134}}};
    std::string blow;
    int blowFrames = 0, shakeStarts = 0, startFrame = -1;
    std::string started, previous = "-";
    for (const std::string& line : ReportValues(report, "breath-shake")) {
        std::istringstream fields(line);
        std::string name, shakes;
        int frame = 0;
        fields >> name >> frame >> shakes;
        name = name.substr(0, name.find('.'));
        if (blow.empty() && kBlowShakes.count(name) != 0)
            blow = name;
        if (!blow.empty() && name == blow) {
            ++blowFrames;
            if (shakes != "-" && previous == "-") {
                ++shakeStarts;
                started = shakes;
                startFrame = frame;
            }
        }
        previous = shakes;
    }
    ASSERT_FALSE(blow.empty()) << "the boss blew no blow within the run\n" << report;
    const auto& expected = kBlowShakes.at(blow);
    ASSERT_GT(blowFrames, expected.second + 6) << blow << " did not play past its shake's frame\n" << report;
    EXPECT_EQ(shakeStarts, 1) << blow << "\n" << report;
    EXPECT_EQ(started, expected.first) << blow << "\n" << report;
    EXPECT_GE(startFrame, expected.second - 1) << blow << "\n" << report;
    EXPECT_LE(startFrame, expected.second + 5) << blow << "\n" << report;
}

// The spinning target and the glowing object placed on the stage aim their hits and lock-on above themselves
// at the player's aim height, refreshed by the actor pass, not at the world's origin.
TEST_F(ProgramGameStart, TheSpinningTargetAndTheGlowingObjectAimAboveThemselvesInTheActorPass)
{
    g_aimObjects = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(150);
    g_enterPlay = false;
    g_aimObjects = false;
    const std::vector<std::string> aims = ReportValues(report, "aim-object");
    for (const char* id : {"104", "155"}) {
        std::vector<std::string> own;
        for (const std::string& line : aims)
            if (line.rfind(std::string(id) + " ", 0) == 0)
                own.push_back(line);
        ASSERT_FALSE(own.empty()) << id << " never thought\n" << report;
        EXPECT_EQ(own.back(), std::string(id) + " 0 0 0") << report;
    }
}

TEST_F(ProgramGameStart, ThePlayersThinkRunsTheCombatActionControlInTheBattleStance)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_combatProbe = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_combatProbe = false;
    // The attack put on the player has ended: the very next think's combat control returns it to the stance
    // and clears the buffered input and the per-attack state.
    const std::vector<std::string> combat = ReportValues(report, "player-combat");
    ASSERT_FALSE(combat.empty()) << "the player plays with its equipment ready" << report;
    EXPECT_EQ(combat.front(), "0 -1 4") << report;
}

TEST_F(ProgramGameStart, ThePlayersThinkPlaysABladeClashToTheWinnersStrikeWhileThePadRumbles)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_clashProbe = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_clashProbe = false;
    // The program's player parts are installed; the clash below runs on the manager's pad-input object.
    EXPECT_EQ(ReportOne(report, "player-parts"), "real real real real real") << report;
    // The clash starts even, with the enemy bound and the pad rumbling as the clash counts presses. The
    // state machine's combat step of the next tick plays it on: with the balance at the player's end the
    // winning layer fills, the player strikes and the enemy is let go; once no press is counted the
    // rumble runs out.
    const std::vector<std::string> clash = ReportValues(report, "player-clash");
    ASSERT_GE(clash.size(), 4u) << "the player plays with its equipment ready" << report;
    EXPECT_EQ(clash[0], "1 0 0 1") << report;
    EXPECT_EQ(clash[1], "0 0 100 1") << report;
    EXPECT_EQ(clash.back(), "0 0 100 0") << report;
}

TEST_F(ProgramGameStart, PlayableCharacterTwoIsBuiltAsTheThirdCharacterWhosePostMoveStepFiresItsOrbs)
{
    g_thirdCharacter = true;
    g_character = 2;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_thirdCharacter = false;
    g_character = 0;
    // The class maker builds the third character's own class, which makes its plasma of nine spheres and
    // loads the third character's lists.
    const std::vector<std::string> third = ReportValues(report, "third");
    ASSERT_FALSE(third.empty()) << report;
    EXPECT_EQ(third.front().substr(0, 8), "third 1 ") << report;
    const std::vector<std::string> players = ReportValues(report, "player");
    ASSERT_FALSE(players.empty()) << report;
    EXPECT_EQ(players.back().substr(0, 2), "4 ") << report;
    // Once equipped, the orb made at its weapon's tip is fired by the actor pass's post-move step: without an
    // enemy it flies ahead (state 3) and is marked launched.
    EXPECT_EQ(third.back(), "third 1 3 1") << report;
}

TEST_F(ProgramGameStart, ThePlayDrawOfTheMainTaskDrawsTheRunningStage)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    const std::vector<std::string> stage = ReportValues(report, "stage");
    ASSERT_FALSE(stage.empty()) << report;
    EXPECT_EQ(stage.back(), "3 17 1 1") << report;
    // Each play tick's draw goes through the installed play draw to the stage manager's draw, which draws
    // the stage's model (and, as its parameters ask, the far bloom over the screen targets) once the stage
    // runs; nothing draws it before.
    const std::vector<std::string> drawn = ReportValues(report, "drawn");
    ASSERT_FALSE(drawn.empty()) << "the MAIN task plays" << report;
    EXPECT_EQ(drawn.front(), "none") << report;
    EXPECT_EQ(drawn.back(), "stage") << report;
}

TEST_F(ProgramGameStart, TheActorManagerMakesTheHeadsUpDisplayWhichDrivesTheElementsAndItsResult)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_hudResult = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_hudResult = false;
    // The start-up's class loaders bound the display's textures from the global archive's list; the main
    // task's set-up had the actor manager make the display, which drives the program's elements and, once
    // the stage runs, updates each tick.
    const std::vector<std::string> hud = ReportValues(report, "hud");
    ASSERT_FALSE(hud.empty()) << report;
    EXPECT_EQ(hud.front().substr(0, 16), "real 2/1 driven ") << report;
    EXPECT_NE(hud.back(), hud.front()) << "the display updates on the running stage" << report;
    // Its mission result runs as a task of the program's task system: a result without a presentation
    // finishes, and the display ends it.
    const std::vector<std::string> result = ReportValues(report, "hud-result");
    ASSERT_FALSE(result.empty()) << report;
    EXPECT_EQ(result.front(), "3") << report;
    EXPECT_NE(std::find(result.begin(), result.end(), "7 1"), result.end()) << report;
    EXPECT_EQ(result.back(), "0") << report;
}

TEST_F(ProgramGameStart, TheDisplaysMiniMapLoadsWithTheStageAndOpensAndItsNoticeBoardLoadsItsCaptions)
{
    g_miniMap = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_miniMap = false;
    // The stage's load built the map from its "MAP" table with the heads-up list's common textures; shown as
    // element 3 it opens over 18 frames in the heads-up mode.
    const std::vector<std::string> map = ReportValues(report, "mini-map");
    ASSERT_FALSE(map.empty()) << report;
    EXPECT_NE(std::find_if(map.begin(), map.end(), [](const std::string& v) { return v.substr(0, 8) == "2 3 1 2 "; }),
              map.end())
        << report;
    EXPECT_EQ(map.back().substr(0, 10), "3 3 1 2 1 ") << report;
    // The board read its captions through the file system, and the display moves the pushed notice.
    EXPECT_EQ(map.back().substr(10), "1") << report;
}

TEST_F(ProgramGameStart, TheTownStageGivesThePlayerItsBikeFromTheStageList)
{
    g_bikeStage = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_bikeStage = false;
    const std::vector<std::string> stage = ReportValues(report, "stage");
    ASSERT_FALSE(stage.empty()) << report;
    EXPECT_EQ(stage.back(), "3 17 72 1") << report;
    // Built from the list's table when the stage starts, parked (motion 31) in the town.
    const std::vector<std::string> bike = ReportValues(report, "bike");
    ASSERT_FALSE(bike.empty()) << report;
    EXPECT_EQ(bike.back(), "0 31 1") << report;
    // The actor pass's vehicle routines that the program installs build the bike stage's probe from it.
    const std::vector<std::string> probe = ReportValues(report, "vehicle-probe");
    ASSERT_FALSE(probe.empty()) << report;
    EXPECT_EQ(probe.back(), "1 1 1") << report;
    // Its tyre smoke is the kept smoke of 240 slots and its two muffler flames are the flame emitters the
    // installed vehicle effects make.
    const std::vector<std::string> effects = ReportValues(report, "bike-effects");
    ASSERT_FALSE(effects.empty()) << report;
    EXPECT_EQ(effects.back(), "240 2") << report;
}

TEST_F(ProgramGameStart, TheActorManagerMakesTheStagesSharedSmokeCloudOfTwoHundredPuffs)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    const std::vector<std::string> smoke = ReportValues(report, "stage-smoke");
    ASSERT_FALSE(smoke.empty()) << report;
    EXPECT_EQ(smoke.back(), "133 200") << report;
}

TEST_F(ProgramGameStart, TheScriptsPlaceAndMountTheTownBikeThroughTheRegisteredCommands)
{
    g_bikeStage = true;
    g_bikeCommands = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_bikeStage = false;
    g_bikeCommands = false;
    const std::vector<std::string> commands = ReportValues(report, "bike-commands");
    ASSERT_FALSE(commands.empty()) << "the player has its bike in play" << report;
    // Placed on the bike stage and mounted at once (main state 5); the money clamped by the player's own
    // limit and lowered.
    EXPECT_EQ(commands.front(), "1 1 12 34 5 250") << report;
}

TEST_F(ProgramGameStart, ThePlayDrawDrawsThePlayerAfterTheStageThroughTheActorList)
{
    g_drawablePlayer = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_drawablePlayer = false;
    const std::vector<std::string> drawn = ReportValues(report, "drawn");
    ASSERT_FALSE(drawn.empty()) << "the MAIN task plays" << report;
    // The running stage's draw goes on to the actor list, whose player draws its own body after the stage.
    const std::vector<std::string> stage = ReportValues(report, "stage");
    ASSERT_FALSE(stage.empty()) << report;
    EXPECT_EQ(stage.back(), "3 17 1 1") << report;
    EXPECT_EQ(drawn.back(), "player") << report;
}

TEST_F(ProgramGameStart, ThePlayTickStepsTheEventAreaCirclesAndEventCamerasThatScriptsMake)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_eventObjects = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_eventObjects = false;
    const std::vector<std::string> objects = ReportValues(report, "event-objects");
    ASSERT_GE(objects.size(), 3u) << "the stage runs in play" << report;
    // The program's event world gives the objects the parked player at the origin. The flow's trigger pass
    // steps the circle, which triggers at once around the player, calls the mission script and, being
    // one-shot, is deleted; the zone camera has taken the game camera over (fixed view) and holds the
    // player's camera. The program's script world let the pause command pause the player, and lets the
    // scripts run while the manager plays with a ready player.
    EXPECT_EQ(objects.front(), "1 1 0 1 1") << report;
    EXPECT_EQ(objects.back(), "0 3 1 1 1") << report;
}

TEST_F(ProgramGameStart, ThePlayTickUpdatesAndThePlayDrawDrawsTheModelsScriptsMake)
{
    g_scriptModels = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_scriptModels = false;
    const std::vector<std::string> models = ReportValues(report, "script-model");
    ASSERT_GE(models.size(), 2u) << "the stage runs in play" << report;
    // Made from the stage's event resources on the first tick, the object is placed by the flow's trigger
    // pass on the next and drawn by the MAIN task's play draw after the stage.
    EXPECT_EQ(models.back(), "1 7") << report;
    const std::vector<std::string> drawn = ReportValues(report, "drawn");
    ASSERT_FALSE(drawn.empty()) << report;
    EXPECT_EQ(drawn.back(), "script") << report;
}

TEST_F(ProgramGameStart, TheBootCheckReadsTheSaveFileFromTheSavesFolderThroughTheSaveMenu)
{
    WriteGameData(true, true, false, true);
    constexpr int32_t kSavedSlot = 4;
    const std::vector<uint8_t> file = SaveFileBytes([](SaveImage& image) {
        image.SetSlotState(kSavedSlot, kSlotSavedLast);
        memset(image.Slot(kSavedSlot) + 100, 0x5A, 16);
    });
    folder.Write("saved/KVZ2/saves/savedata.bin", ZlibCompress(std::string(file.begin(), file.end())));
    // The save file is read on the storage's thread: the run lasts until the flow reaches the title.
    g_endAtMainStep = 31;
    const std::string report = Run(600);
    g_endAtMainStep = -1;
    EXPECT_EQ(ReportOne(report, "init"), "1") << report;

    // Once in play mode the flow reads the save list, and the program's save menu loads the file through
    // the flash storage: the slot saved last is taken and the flow goes to the title, which it makes and
    // then polls (the title waits for its list, which this data lacks).
    std::vector<std::string> steps;
    for (const std::string& line : ReportValues(report, "main")) {
        const std::string step = line.substr(2, line.find(' ', 2) - 2);
        if (line[0] == '0' + YbGameTask::kModePlay && (steps.empty() || steps.back() != step))
            steps.push_back(step);
    }
    ASSERT_FALSE(steps.empty()) << report;
    EXPECT_EQ(steps.front(), "0") << report;
    EXPECT_NE(std::find(steps.begin(), steps.end(), "3"), steps.end()) << "the boot check ran" << report;
    EXPECT_NE(std::find(steps.begin(), steps.end(), "30"), steps.end()) << report;
    EXPECT_EQ(steps.back(), "31") << report;
    EXPECT_EQ(ReportValues(report, "main-slot").back(), std::to_string(1) + " " + std::to_string(0x5A)) << report;
}

TEST_F(ProgramGameStart, AScriptsSetSubMissionRunsTheJobTaskUntilItsPollEndsIt)
{
    g_jobMission = true;
    g_jobType = 90;
    g_jobRequested = false;
    g_jobShownTicks = 0;
    WriteGameData(true);
    const std::string report = Run(160);
    g_jobMission = false;
    EXPECT_EQ(ReportOne(report, "job-start"), "0") << report;
    const std::vector<std::string> job = ReportValues(report, "job");
    ASSERT_FALSE(job.empty()) << "the script's command made the task" << report;
    // The task system updates the task: black in 32 frames, the job loads its list from the data archive
    // behind it, then shows at once (phase 7, started).
    EXPECT_EQ(job.front().substr(0, 5), "73 0 ") << report;
    // A tick may run several frames on a busy machine, so any level of the ramp may be the one reported.
    EXPECT_NE(std::find_if(job.begin(), job.end(),
                           [](const std::string& line) {
                               unsigned level = 0;
                               int end = 0;
                               return std::sscanf(line.c_str(), "73 0 %u 0 0%n", &level, &end) == 1 &&
                                      size_t(end) == line.size() && level > 0 && level < 255;
                           }),
              job.end())
        << "the task fades to black before loading" << report;
    EXPECT_NE(std::find(job.begin(), job.end(), "73 0 0 7 1"), job.end()) << report;
    // Ended by itself, the job turns black, fades back and is torn down; the poll then kills the task.
    EXPECT_NE(std::find(job.begin(), job.end(), "73 0 255 8 1"), job.end()) << report;
    EXPECT_EQ(job.back(), "73 9 0 - 1") << report;
    const std::vector<std::string> polls = ReportValues(report, "job-poll");
    ASSERT_EQ(polls.size(), job.size()) << report;
    EXPECT_EQ(std::count(polls.begin(), polls.end(), "0"), 1) << report;
    EXPECT_EQ(polls.back(), "0") << report;
}

TEST_F(ProgramGameStart, TheProgramBuildsTheStaminaTrainingForJobEightOverThePlayer)
{
    g_jobMission = true;
    g_jobType = 8;
    g_jobRequested = false;
    g_jobShownTicks = 0;
    WriteGameData(true);
    const std::string report = Run(160);
    g_jobMission = false;
    g_jobType = 90;
    EXPECT_EQ(ReportOne(report, "job-start"), "0") << report;
    // The factory's maker for type 8 made the training, and the gym reaches the program's player.
    EXPECT_EQ(ReportOne(report, "job-kind"), "stamina gym-player 1") << report;
    const std::vector<std::string> job = ReportValues(report, "job");
    // The training's list loads from the data archive and the training shows; ended, it is torn down.
    EXPECT_NE(std::find(job.begin(), job.end(), "73 0 0 7 1"), job.end()) << report;
    ASSERT_FALSE(job.empty()) << report;
    EXPECT_EQ(job.back(), "73 9 0 - 1") << report;
}

TEST_F(ProgramGameStart, TheProgramBuildsThePestJobForJobOneWithItsFirstRoom)
{
    g_jobMission = true;
    g_jobType = 1;
    g_jobRequested = false;
    g_jobShownTicks = 0;
    WriteGameData(true);
    const std::string report = Run(160);
    g_jobMission = false;
    g_jobType = 90;
    EXPECT_EQ(ReportOne(report, "job-start"), "0") << report;
    // The factory's maker for type 1 made the pest job; the task's level set-up built the first room: its ten
    // pests and one floor item beside the hero, on the instruction page.
    EXPECT_EQ(ReportOne(report, "job-kind"), "other gym-player 1") << report;
    EXPECT_EQ(ReportOne(report, "job-pests"), "10 12 1") << report;
    const std::vector<std::string> job = ReportValues(report, "job");
    ASSERT_FALSE(job.empty()) << report;
    EXPECT_EQ(job.back(), "73 9 0 - 1") << report;
}

TEST_F(ProgramGameStart, TheMessageWindowsComeFromTheRegistryAndRunOnTheProgramsTaskPasses)
{
    g_messageWindows = true;
    g_messageWindowsStarted = false;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_messageWindows = false;
    // The start-up's class loaders bound the windows' pictures from the global archive: three strips, and
    // five of the system message's six (the key guide's list holds no entry 28).
    EXPECT_EQ(ReportOne(report, "message-windows-start"), "1 1 3 5") << report;
    // Both windows show, the system message holding the player, and the task passes run them to their end.
    const std::vector<std::string> windows = ReportValues(report, "message-windows");
    ASSERT_FALSE(windows.empty()) << report;
    EXPECT_EQ(windows.front(), "2 2 1") << report;
    EXPECT_EQ(windows.back(), "0 0 0") << report;
}

TEST_F(ProgramGameStart, TheScriptsTutorialMakerOpensTheWindowWhichLoadsItsListShowsTheLessonAndEndsItself)
{
    g_tutorialWindow = true;
    g_tutorialOpened = false;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(220);
    g_enterPlay = false;
    g_tutorialWindow = false;
    EXPECT_EQ(ReportOne(report, "tutorial-open"), "1") << report;
    const std::vector<std::string> ticks = ReportValues(report, "tutorial");
    ASSERT_FALSE(ticks.empty()) << report;
    // The window loads its list on the task passes, drops its panel in and rests it at the top of the screen,
    // turns the one page by time, and removes itself: the scripts' wait for its end is over.
    bool shown = false;
    for (const std::string& tick : ticks)
        shown |= tick == "1 2 2 40";
    EXPECT_TRUE(shown) << report;
    EXPECT_EQ(ticks.back(), "0 - - -") << report;
}

TEST_F(ProgramGameStart, TheTownStageMakesTheSkyMapWhichTheScriptsOpenAndWhichClimbsIntoSkyModeOnTheStagesUpdate)
{
    g_bikeStage = true;
    g_skyMapProbe = true;
    g_skyMapOpened = false;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(400);
    g_enterPlay = false;
    g_bikeStage = false;
    g_skyMapProbe = false;
    EXPECT_EQ(ReportOne(report, "skymap-open"), "1 1") << report;
    const std::vector<std::string> ticks = ReportValues(report, "skymap");
    ASSERT_FALSE(ticks.empty()) << report;
    // The stage's update flies it up; above the clouds the stage draws in sky mode, and at the top the
    // destinations are chosen from.
    bool risingInSky = false;
    for (const std::string& tick : ticks) {
        int state = 0, height = 0, sky = 0;
        std::istringstream(tick) >> state >> height >> sky;
        risingInSky |= state == SkyMap::kRising && height > 2000 && sky == 1;
    }
    EXPECT_TRUE(risingInSky) << report;
    EXPECT_EQ(ticks.back(), "2 5000 1") << report;
}

TEST_F(ProgramGameStart, TransitionsMakeTheLoadingScreensAndTheFaxShowsTheStagesLetterOnTheTaskPasses)
{
    g_loadingScreens = true;
    g_loadingStep = 0;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(700);
    g_enterPlay = false;
    g_loadingScreens = false;
    // The start-up's class loader made the screen's captures and block; a sticker transition made the screen
    // through the main task's port.
    EXPECT_EQ(ReportOne(report, "loading-resources"), "1 1 1") << report;
    EXPECT_EQ(ReportOne(report, "loading-start"), "1 1") << report;
    // It captured the old scene, loaded the archive's sticker list, placed all its stickers and covered.
    const std::vector<std::string> loading = ReportValues(report, "loading");
    ASSERT_FALSE(loading.empty()) << report;
    int mostPlaced = 0, stickerCount = 0, lastState = 0;
    bool captured = false;
    for (const std::string& line : loading) {
        int state = 0, placed = 0, count = 0;
        std::istringstream(line) >> state >> placed >> count;
        mostPlaced = std::max(mostPlaced, placed);
        stickerCount = std::max(stickerCount, count);
        captured |= state == NowLoading::kShowingOld;
        lastState = state;
    }
    EXPECT_TRUE(captured) << report;
    EXPECT_EQ(ReportOne(report, "loading-covered"), "14") << report;
    EXPECT_EQ(stickerCount, 3) << report;
    EXPECT_EQ(mostPlaced, 81) << report;
    EXPECT_EQ(lastState, NowLoading::kClosingPicture) << "ended by the port, it removed its stickers and ended\n" << report;

    // A transition of kind 8 makes the second loading screen, which covers and, finished, ends itself.
    EXPECT_EQ(ReportOne(report, "second-start"), "1 1") << report;
    const std::vector<std::string> second = ReportValues(report, "second");
    ASSERT_FALSE(second.empty()) << report;
    EXPECT_NE(std::find(second.begin(), second.end(), "6"), second.end()) << "covered\n" << report;
    EXPECT_EQ(ReportOne(report, "second-ended"), "1") << report;

    // The fax reads its paper from the archive and shows the stage's letter, holding the player.
    EXPECT_EQ(ReportOne(report, "fax-start"), "1 1") << report;
    const std::vector<std::string> fax = ReportValues(report, "fax");
    ASSERT_FALSE(fax.empty()) << report;
    EXPECT_EQ(fax.back(), "6 0 1") << report;
}

// Before the first main mission the screen's list would be the one of mission -1, which no data holds: the
// screen says so once and covers without stickers, so the transition still ends.
TEST_F(ProgramGameStart, ALoadingScreenWhoseStickerListIsMissingCoversWithoutStickersAndSaysSoOnce)
{
    g_loadingScreens = true;
    g_loadingStep = 0;
    g_loadingWallType = 0;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(700);
    g_enterPlay = false;
    g_loadingScreens = false;
    g_loadingWallType = 1;
    EXPECT_EQ(ReportOne(report, "loading-start"), "1 1") << report;
    const std::vector<std::string> loading = ReportValues(report, "loading");
    ASSERT_FALSE(loading.empty()) << report;
    int stickerCount = 0, lastState = 0;
    for (const std::string& line : loading) {
        int state = 0, placed = 0, count = 0;
        std::istringstream(line) >> state >> placed >> count;
        stickerCount = std::max(stickerCount, count);
        lastState = state;
    }
    EXPECT_EQ(ReportOne(report, "loading-covered"), "14") << report;
    EXPECT_EQ(stickerCount, 0) << report;
    EXPECT_EQ(lastState, NowLoading::kClosingPicture) << "ended by the port\n" << report;
    size_t said = 0;
    for (const std::string& line : ReportValues(report, "report"))
        said += line.find("sticker list 'QeLoading/LoadSticker_-1.RSL' cannot be opened") != std::string::npos;
    EXPECT_EQ(said, 1u) << report;
}

TEST_F(ProgramGameStart, TheMissionScriptsSoundAndDisplayCommandsReachTheProgramsMusicStageAndDisplay)
{
    g_soundHudCommands = true;
    WriteGameData(true, true, true);
    g_enterPlay = true;
    const std::string report = Run(90);
    g_enterPlay = false;
    g_soundHudCommands = false;
    // The music number reached the stage music, the crowd started on the stage manager, the display started
    // its ranking screen and the weapon-change state read back.
    EXPECT_EQ(ReportOne(report, "sound-hud-start"), "30 1 1 1") << report;
    const std::vector<std::string> ticks = ReportValues(report, "sound-hud");
    ASSERT_FALSE(ticks.empty()) << report;
    // The script task's update runs the 20-frame volume request down; the display's passes bring the ranking
    // screen to wait for its close, which the kept query leaves open.
    EXPECT_EQ(ticks.front().substr(2), "0") << report;
    EXPECT_EQ(ticks.back(), "0 1") << report;
}

TEST_F(ProgramGameStart, ThePlayersMenuInputOpensThePauseMenuWhichHoldsThePlayerAndEndsAfterTheMusicReturns)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_pauseMenu = true;
    const std::string report = Run(160);
    g_enterPlay = false;
    g_pauseMenu = false;
    const std::vector<std::string> steps = ReportValues(report, "pause-menu");
    ASSERT_GE(steps.size(), 81u) << report;
    // Each step: frame, held by the display, window state, page state (or "none"), the player's state. The
    // window goes opening, shown, closing (after the close button of frame 40), waiting for the music, gone.
    std::vector<std::string> windows;
    std::string playerWhileHeld, playerAfter;
    for (const std::string& step : steps) {
        std::istringstream in(step);
        std::string frame, held, window, page, state;
        in >> frame >> held >> window;
        if (window != "none")
            in >> page;
        in >> state;
        if (windows.empty() || windows.back() != window)
            windows.push_back(window);
        (window != "none" ? playerWhileHeld : playerAfter) += state == "6" ? "" : state + " ";
        if (std::stoi(frame) < 40) {
            EXPECT_NE(window, "3") << "nothing closes it before the button";
        }
    }
    EXPECT_EQ(windows, (std::vector<std::string>{"0", "1", "2", "3", "4", "none"})) << report;
    EXPECT_EQ(playerWhileHeld, "") << "the player stays in its menu state while the menu lives";
    EXPECT_FALSE(playerAfter.empty()) << "and leaves it once the menu is gone";
    EXPECT_EQ(steps[0].substr(0, 4), "0 1 ") << "held by the display from the start";
}

TEST_F(ProgramGameStart, TheStartUpInstallsTheMenusViewOfPlayInWhichACounterMenuTakesThePadOnceThePlayerIsReady)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_counterMenu = true;
    const std::string report = Run(120);
    g_enterPlay = false;
    g_counterMenu = false;
    // The menu takes input only on the running stage with a ready player, which the program's view of
    // play answers from the actor manager.
    const std::vector<std::string> world = ReportValues(report, "counter-menu-world");
    ASSERT_EQ(world, std::vector<std::string>{"play"}) << report;
    // Confirm on the category reports it and the column folds for its list; a first cancel moves to the
    // exit row, a second closes the list, reported as the exit row under it (the list's three rows).
    EXPECT_EQ(ReportValues(report, "counter-menu-decide"), (std::vector<std::string>{"0 -1", "0 3"})) << report;
    const std::vector<std::string> steps = ReportValues(report, "counter-menu");
    ASSERT_EQ(steps.size(), 5u) << report;
    EXPECT_EQ(steps[2], "2 1 1 2") << "the cursor on the exit row under the open list; title and money";
    EXPECT_EQ(steps[4], "4 0 0 2") << "the list closed, the cursor back on its category";
    // The menu's lists are the program's item lists: the category's opens with the confirm, builds its
    // three rows and starts closing with the second cancel.
    const std::vector<std::string> lists = ReportValues(report, "counter-menu-list");
    ASSERT_EQ(lists.size(), 5u) << report;
    EXPECT_EQ(lists[0], "0 3 0") << "never opened";
    EXPECT_EQ(lists[2], "2 0 3") << "opening, its rows built";
    EXPECT_EQ(lists[4], "4 2 3") << "closing";
}

TEST_F(ProgramGameStart, InPlayTheHeadLooksTheChargeGaugeOpensAndClosesAndABladeSparkFlashesThroughTheThinkParts)
{
    WriteGameData(true, true, true);
    g_enterPlay = true;
    g_thinkParts = true;
    const std::string report = Run(120);
    g_enterPlay = false;
    g_thinkParts = false;
    EXPECT_EQ(ReportOne(report, "think-spark"), "1920 1") << "the light flash runs and the burst is made" << report;
    EXPECT_EQ(ReportOne(report, "think-look"), "0 1") << "in play the head looks around only with control" << report;
    const std::vector<std::string> gauge = ReportValues(report, "think-gauge");
    ASSERT_GE(gauge.size(), 40u) << report;
    EXPECT_EQ(gauge[0], "0 1") << "opened" << report;
    EXPECT_EQ(gauge[1], "1 1") << report;
    EXPECT_EQ(gauge.back().substr(gauge.back().find(' ')), " 0") << "closed after the charge ended" << report;
}

} // namespace
