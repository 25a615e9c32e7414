#pragma once
// The game's input actions and the three binding tables of the settings that tie each action to a
// keyboard key, a mouse button and a pad button. An entry is a code (an index into the matching name
// table) or -1 for unbound. The keyboard table covers all 33 actions; the mouse and pad tables actions 0
// to 25. The settings file's binding sections hold the code names; the configuration tool writes them and
// the game only reads them.
#include <cstdint>

#include "engine/app/IniDocument.h"
#include "engine/input/PadLayout.h"

enum InputAction : int32_t {
    kActionSkipScene = 0,
    kActionAccept = 1,
    kActionDecline = 2,
    kActionMenuUp = 3,
    kActionMenuDown = 4,
    kActionMenuLeft = 5,
    kActionMenuRight = 6,
    kActionWalk = 7,
    kActionTurn = 8,
    kActionChangeCamera = 9,
    kActionEnterBattleMode = 10,
    kActionReload = 11,
    kActionUseSpecial = 12,
    kActionOpenMap = 13,
    kActionOpenMenu = 14,
    kActionAimLeft = 15,
    kActionAimDown = 16,
    kActionAimUp = 17,
    kActionAimRight = 18,
    kActionFire = 19,
    kActionScanEnemies = 20,
    kActionTargetLockOn = 21,
    kActionTargetNext = 22,
    kActionCounterAttack = 23,
    kActionExitGame = 24,
    kActionUseBlood = 25,
    kActionSwitchFirst = 26, // 26 to 32: switch to one of the seven characters
};

constexpr int32_t kKeyboardActionCount = 33;
constexpr int32_t kMouseActionCount = 26;
constexpr int32_t kPadActionCount = 26;
constexpr int32_t kUnbound = -1;

constexpr int32_t kKeyCodeCount = 103;
constexpr int32_t kMouseCodeCount = 9;
constexpr int32_t kPadCodeCount = 19;

// Keyboard codes the engine itself tests.
constexpr int32_t kKeyH = 7;
constexpr int32_t kKey1 = 27;
constexpr int32_t kKeyEscape = 48;
constexpr int32_t kKeyF9 = 88;
constexpr int32_t kKeyF10 = 89;
constexpr int32_t kKeyF11 = 90;

// The file key of each action ("skip_scene", ..., "switch_to_..."), and the code names.
extern const char* const kActionKeys[kKeyboardActionCount];
extern const char* const kKeyCodeNames[kKeyCodeCount];
extern const char* const kMouseCodeNames[kMouseCodeCount];
extern const char* const kPadCodeNames[kPadCodeCount];

void SetKeyboardDefaults(int32_t (&table)[kKeyboardActionCount]);
void SetMouseDefaults(int32_t (&table)[kMouseActionCount]);
void SetPadDefaults(int32_t (&table)[kPadActionCount]);
// The default of one mouse action (0 to 25).
void SetMouseDefault(int32_t (&table)[kMouseActionCount], int32_t action);

// The code of a name, compared byte for byte with letter case; -1 for no match, an empty name or null.
int32_t KeyCodeByName(const char* name);
int32_t MouseCodeByName(const char* name);
int32_t PadCodeByName(const char* name);

// Reads one binding section ("KeyboardAndMouse", "Mouse", "Pad"). A missing section gives the default
// table. In a present section a key sets its action to the code of its value (-1 for an unknown name);
// a missing key gives the section's fallback: keyboard -1 except exit_game (Escape), use_blood (H) and
// the seven switch actions (keys 1 to 7); mouse the action's default; pad -1 except exit_game (Back) and
// use_blood (L1).
void ReadKeyboardBindings(const IniDocument& document, int32_t (&table)[kKeyboardActionCount]);
void ReadMouseBindings(const IniDocument& document, int32_t (&table)[kMouseActionCount]);
void ReadPadBindings(const IniDocument& document, int32_t (&table)[kPadActionCount]);
