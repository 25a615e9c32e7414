#pragma once
// What the sample game's data set holds, by the names the game reads: shared by the tool that writes the set
// (tools/sample-data) and the program tests that play it.
#include <cstdint>
#include <cstdio>
#include <string>

namespace sample_game {

// The stage a new game starts on and the opening cut-scene that leads to it.
constexpr char kStage[] = "STG0101";
constexpr char kOpeningCutscene[] = "0100";
// The opening cut-scene's length, hundredths of a frame.
constexpr uint32_t kOpeningLength = 3000;
// The first logo movie (the other two logos are left out: a missing movie counts as ended).
constexpr char kLogoMovie[] = "Quorrel";

// The stage script's two grunts (kind 3, the pipe grunt), made at once where it places them, facing the
// player's start at the origin; the areas it places, and the event bit the event area's entry sets.
struct Grunt {
    float x, z, yaw;
};
constexpr int32_t kGruntKind = 3;
constexpr Grunt kGrunts[2] = {{0.0f, 14.0f, 3.14159265f}, {25.0f, 40.0f, 3.14159265f}};
struct Point {
    float x, z;
};
// The player's start, where a new game's player stands, facing the grunts; the stage's checkpoint, to which a
// retry from the game-over screen brings the player back: the game asks the stage for its retry's start point
// (kRetryStartPoint), at which the stage's set-up puts the player here.
constexpr Point kPlayerStart = {0.0f, 0.0f};
constexpr float kPlayerStartYaw = 0.0f;
constexpr int32_t kRetryStartPoint = 5;
// The reaction the hero's plain combo slashes hand a grunt they land on: it reels where it stands (the
// falling reel of a knock-up, played on its own), and a finishing blow that starts while it reels cuts it short.
constexpr int32_t kSlashReaction = 27;
// The battle's area around the player's start: play begins in it, and the player draws the sword.
constexpr Point kBattleArea = {0.0f, 0.0f};
constexpr float kBattleAreaRadius = 5.0f;
constexpr Point kEventArea = {-40.0f, 0.0f};
constexpr float kEventAreaRadius = 10.0f;
constexpr int32_t kEventAreaBit = 20;
// The save point: a pad on the floor with a post behind it, both of their own colour; the stage model's node the
// save scene stands the player on lies at its centre, and the action button in the area around it saves.
constexpr Point kSavePoint = {35.0f, -35.0f};
constexpr float kSavePointRadius = 8.0f;
constexpr float kSavePadHalfWidth = 5.0f;
constexpr float kSavePostHeight = 20.0f;
constexpr float kSavePostHalfWidth = 1.5f;
constexpr uint8_t kSavePointColour[3] = {40, 210, 230};
// The job's area: walking into it starts the steak grilling job (job type 7) at its first stage; once the job
// has ended the script sets the bit and gives the pad back.
constexpr Point kJobArea = {-45.0f, -40.0f};
constexpr float kJobAreaRadius = 8.0f;
constexpr int32_t kJobType = 7;
constexpr int32_t kJobLevel = 0;
constexpr int32_t kJobDoneBit = 24;
// The colour of the job's kitchen: the first stage's background, which fills the job's play field.
constexpr uint8_t kJobKitchenColour[3] = {120, 80, 60};
// The job's steak by its doneness: raw, rare, medium, well done and burnt, each picture a steak of one
// colour. The customer's bubble shows the picture of its order; the steak on the grill turns from one
// picture to the next as it grills, and shows the order's picture alone when its time has come.
constexpr uint8_t kSteakDonenessColours[5][3] = {
    {205, 30, 45}, {245, 135, 155}, {190, 125, 60}, {100, 55, 25}, {35, 30, 30}};
// The grill's plate under the steak, which shows where no steak lies on it.
constexpr uint8_t kSteakGrillColour[3] = {70, 70, 75};
// The fight's area behind the player's start: stepping into it sets the grunts on the player (the script's
// "NpcAttackFlag"); until then they stand where they were placed.
constexpr Point kFightArea = {0.0f, -30.0f};
constexpr float kFightAreaRadius = 8.0f;
// Past it the wound's area: stepping into it leaves the player this much life (the script's "SetPcHp"), less
// than the lightest of the grunts' blows takes (0.3), so that the next blow ends it.
constexpr Point kWoundArea = {0.0f, -48.0f};
constexpr float kWoundAreaRadius = 6.0f;
constexpr float kWoundedLife = 0.25f;
// The colours of the first stage's places, each a pad with a post on the stage and a square on its map: the
// job's, the exit's, the fight's and the wound's.
constexpr uint8_t kJobPadColour[3] = {220, 60, 200};
constexpr uint8_t kExitPadColour[3] = {40, 70, 230};
constexpr uint8_t kFightPadColour[3] = {210, 40, 40};
constexpr uint8_t kWoundPadColour[3] = {50, 20, 30};
// The event bit that says the combat lesson has ended; the stage script sets it, so no lesson opens.
constexpr int32_t kLessonDoneBit = 1023;

// The second stage, an arena where the poison boss (actor kind 23, the stage's NPC resources number
// kBossNpc) waits; the first stage's exit area, away from the grunts and the other areas, changes to it at
// its start point 0. The arena's script puts the player at kBossArenaStart and the boss ahead of it, facing
// the player.
constexpr char kBossStage[] = "STG0100";
constexpr Point kExitArea = {75.0f, 0.0f};
constexpr float kExitAreaRadius = 8.0f;
constexpr int32_t kBossKind = 23;
constexpr int32_t kBossNpc = 1;
constexpr Point kBossArenaStart = {0.0f, 0.0f};
constexpr Grunt kBoss = {0.0f, 45.0f, 3.14159265f};
// The boss's colour and size: a box like the grunts', larger.
constexpr uint8_t kBossColour[3] = {150, 60, 200};
constexpr float kBossHalfWidth = 5.0f;
constexpr float kBossHeight = 22.0f;

// The player's motel room, a third stage: the first stage's door area (behind the crates' corner, away from the
// other areas) changes to it; the room's script puts the player at kRoomStart. In the room the action button
// by the cat talks to it (its first talk plays its introduction, later ones open its care menu) and by the
// shelf opens the magazines; the room's save point stands where the first stage's does. The shelf offers
// kMagazines magazines, each with its two lines to read.
constexpr char kMotelStage[] = "STG3001";
constexpr Point kRoomDoor = {-50.0f, 55.0f};
constexpr float kRoomDoorRadius = 6.0f;
constexpr Point kRoomStart = {0.0f, 0.0f};
constexpr Point kCatArea = {22.0f, 26.0f};
constexpr float kCatAreaRadius = 6.0f;
constexpr Point kShelfArea = {0.0f, -12.0f};
constexpr float kShelfAreaRadius = 5.0f;
constexpr int32_t kMagazines = 3;
// How near a button area's centre a player walks before pressing: inside the smallest area, and beyond the
// player's body in the room, whose line to the centre then leaves that body on its way (only the stage hides
// an area's centre).
constexpr float kStopShort = 4.0f;

// The stage's floor (a square of this half-width at height 0, edged with walls of this height) and its
// lights: a directional light of this colour and an ambient one.
constexpr float kFloorHalfWidth = 100.0f;
constexpr float kWallHeight = 30.0f;
// How high the walls stand for the camera: above the drawn walls and the follow camera's eye, which looks
// down on the player from above their top.
constexpr float kCameraWallHeight = 200.0f;
constexpr uint8_t kSunColour[3] = {255, 236, 200};
// The colours the ground and the player's body are drawn in, and the body's size: a figure standing on the
// player's position, its trunk within this half-width and its head's top this high.
constexpr uint8_t kGroundColour[3] = {60, 140, 70};
constexpr uint8_t kBodyColour[3] = {200, 40, 40};
constexpr float kBodyHalfWidth = 3.0f;
constexpr float kBodyHeight = 16.0f;
// The player's head's colour, and its sword's: a grip whose beam (lit, the game's own beam effect) runs this
// far from the guard.
constexpr uint8_t kHeadColour[3] = {230, 190, 150};
constexpr uint8_t kHiltColour[3] = {70, 70, 80};
constexpr float kBladeLength = 9.0f;
// The height above the feet the camera aims at (the model's "CamTgt" node): clear of the body's capsule.
constexpr float kCameraAimHeight = 24.0f;
constexpr uint8_t kAmbientColour[3] = {70, 80, 110};
// The title screens' images, one colour each: the logo, its alternate, the menu frame and the strip below.
// The system fonts draw their words white.
constexpr uint8_t kTitleColours[4][3] = {{230, 150, 40}, {230, 150, 40}, {120, 120, 140}, {40, 60, 110}};
// The save menu's images ("TEXPAPER"): an empty slot's row, a used slot's row (the chosen row's words are
// black on them, the others grey), the top and bottom bars and the message panel (white words on it).
constexpr uint8_t kSaveEmptyRowColour[3] = {200, 205, 215};
constexpr uint8_t kSaveUsedRowColour[3] = {235, 225, 190};
constexpr uint8_t kSaveBarColour[3] = {40, 60, 140};
constexpr uint8_t kSavePanelColour[3] = {30, 40, 70};
// The heads-up display's money counter's panel.
constexpr uint8_t kMoneyPanelColour[3] = {30, 50, 90};
// The heads-up battery gauge's bars and fill: an orange apart from the save point's, the blade's beam and
// the grunts' colours, which the drawn runs count.
constexpr uint8_t kBatteryColour[3] = {250, 150, 20};
// The fill of the key-help window's frame (the pause menu's help line).
constexpr uint8_t kKeyHelpFrameColour[3] = {150, 40, 160};
// The walls' colour, and the grunts': each a box of this size.
constexpr uint8_t kWallColour[3] = {150, 140, 120};
constexpr uint8_t kGruntColour[3] = {230, 200, 40};
constexpr float kGruntHalfWidth = 3.0f;
constexpr float kGruntHeight = 14.0f;
// The crates that stand about the floor, cubes of this half-width, and their colour.
constexpr Point kCrates[3] = {{-60.0f, 60.0f}, {70.0f, 75.0f}, {-80.0f, -30.0f}};
constexpr float kCrateHalfWidth = 4.0f;
constexpr uint8_t kCrateColour[3] = {140, 90, 50};
// The stages' maps: each stage from above on one tile of kMapTexels square, kMapSize units across about the
// stage's middle (its floor, its walls, the land outside them, its crates, the save point's pad and the first
// stage's places, in their colours), shown by the heads-up display at kMapZoom pixels a unit; the map's icons
// of the player (a white arrow, its tip ahead), of a grunt (yellow) and of the save point (a ring of its pad's
// colour).
constexpr int32_t kMapTexels = 128;
constexpr int32_t kMapSize = 256;
constexpr float kMapZoom = 0.6f;
constexpr uint8_t kMapFloorColour[3] = {90, 150, 95};
constexpr uint8_t kMapWallColour[3] = {200, 190, 160};
constexpr uint8_t kMapOutsideColour[3] = {25, 30, 45};
constexpr uint8_t kMapPlayerColour[3] = {255, 255, 255};
constexpr uint8_t kMapGruntColour[3] = {240, 210, 40};
// The stage's snowflakes' colour.
constexpr uint8_t kSnowColour[3] = {235, 240, 250};
// The colour the stage clears its frames to, behind everything, which is also its sky's colour at the
// horizon; the sky's colour overhead.
constexpr uint8_t kBackColour[3] = {90, 130, 200};
constexpr uint8_t kSkyTopColour[3] = {30, 60, 150};

// The sound archive's sounds by number: two short wave sounds, a sequence that loops a note (played by the
// stage's script as its ambience) and a looping stream (the stage's music), whose file lies beside the
// archive in the sound folder.
constexpr int32_t kSwingSound = 0;
constexpr int32_t kStepSound = 1;
constexpr int32_t kAmbienceSequence = 2;
constexpr int32_t kMusicStream = 3;
constexpr char kMusicStreamFile[] = "strm/sample.brstm";

// The three playable characters' lists by their file codes, with their motion-set lists.
struct Character {
    const char* code;
    const char* setLists[4];
};
constexpr Character kCharacters[3] = {
    {"KEL", {"CHR/KEL0010.rsl", "CHR/KEL0011.rsl", "CHR/KEL0012.rsl", "CHR/KEL0013.rsl"}},
    {"RUZ", {"CHR/RUZ0010.rsl", nullptr, nullptr, nullptr}},
    {"HEN", {"CHR/HEN0010.rsl", nullptr, nullptr, nullptr}},
};
// Every weapon model a character may equip.
constexpr const char* kWeapons[] = {"CHR/OBJ1100.GM2", "CHR/OBJ1103.GM2", "CHR/OBJ1105.GM2", "CHR/OBJ1107.GM2",
                                    "CHR/OBJ1108.GM2", "CHR/OBJ1200.GM2", "CHR/OBJ1217.GM2"};
// The common motions of a character's list (the state machine plays them by index: 0 to 126) and the motions
// of each set list, as many as the player keeps of a set: a set's motions follow the common ones in its
// numbering, the sword's draw and its slashes among them.
constexpr int32_t kCommonMotions = 127;
constexpr int32_t kSetMotions = 160;
// The motions that walk, by the number in their item name: the free walk's two forms (common motions 3 and
// 8) and the drawn stance's moving forms (set motions 130 and 142: a set list's entry i is set motion
// 127 + i). Each carries the character forward by kWalkMove (1/16 units) over its length of 60 frames;
// every other motion stands still, so a character moves only while it walks.
constexpr int32_t kWalkMotions[] = {3, 8, 1003, 1015};
constexpr int16_t kWalkMove = 240;
// The walking pace, units a frame.
constexpr float kWalkPerFrame = kWalkMove / 16.0f / 60.0f;

// A motion's item name: the character's code and the motion's number.
inline std::string MotionName(const char* code, int32_t number)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d.ga2", code, int(number));
    return name;
}

} // namespace sample_game
