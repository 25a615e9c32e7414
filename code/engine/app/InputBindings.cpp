/*
 * Fills the keyboard, mouse and pad binding tables from a settings document or from built-in
 * defaults. Each Read function looks up its section; without one it takes the whole default table,
 * otherwise ReadSection goes through the actions, finds each by its file key and turns the value
 * into a code through CodeByName. Array order matters throughout: action numbers index the file
 * keys and the defaults, and codes index the name tables, so moving an entry changes what the
 * numbers elsewhere mean.
 */
#include "engine/app/InputBindings.h"

#include <cstring>

// Indexed by InputAction. The mouse and pad readers use the first 26 of these same names, so the
// seven switch actions have to stay at the end.
const char* const kActionKeys[kKeyboardActionCount] = {
    "skip_scene",      "accept",           "decline",        "menu_up",          "menu_down",
    "menu_left",       "menu_right",       "walk",           "turn",             "change_camera",
    "enter_battle_mode", "reload",         "use_special",    "open_map",         "open_menu",
    "aim_left",        "aim_down",         "aim_up",         "aim_right",        "fire",
    "scan_enemies",    "target_lock_on",   "target_next",    "counter_attack",   "exit_game",
    "use_blood",       "switch_to_oren",   "switch_to_talia", "switch_to_quill", "switch_to_brisa",
    "switch_to_dax",   "switch_to_mirel",  "switch_to_sorrel",
};

// A name's position is its code: the letters take 0 to 25, "KEY_0" is 26, "KEY_1" 27 and
// "KEY_ESCAPE" 48. The header's key constants and the default table repeat such numbers, so a name
// inserted in the middle would put them all out of step.
const char* const kKeyCodeNames[kKeyCodeCount] = {
    "KEY_A", "KEY_B", "KEY_C", "KEY_D", "KEY_E", "KEY_F", "KEY_G", "KEY_H", "KEY_I", "KEY_J", "KEY_K",
    "KEY_L", "KEY_M", "KEY_N", "KEY_O", "KEY_P", "KEY_Q", "KEY_R", "KEY_S", "KEY_T", "KEY_U", "KEY_V",
    "KEY_W", "KEY_X", "KEY_Y", "KEY_Z",
    "KEY_0", "KEY_1", "KEY_2", "KEY_3", "KEY_4", "KEY_5", "KEY_6", "KEY_7", "KEY_8", "KEY_9",
    "KEY_SPACE", "KEY_TILDE", "KEY_MINUS", "KEY_PLUS", "KEY_LEFTBRACKET", "KEY_RIGHTBRACKET",
    "KEY_FORWARDSLASH", "KEY_SEMICOLON", "KEY_QUOTE", "KEY_PERIOD", "KEY_COMMA", "KEY_BACKSLASH",
    "KEY_ESCAPE", "KEY_BACKSPACE", "KEY_TAB", "KEY_CAPSLOCK", "KEY_ENTER",
    "KEY_INSERT", "KEY_DELETE", "KEY_HOME", "KEY_END", "KEY_PAGEUP", "KEY_PAGEDOWN", "KEY_UP", "KEY_DOWN",
    "KEY_LEFT", "KEY_RIGHT",
    "KEY_MULTIPLY", "KEY_ADD", "KEY_SUBTRACT", "KEY_DIVIDE", "KEY_NUM0", "KEY_NUM1", "KEY_NUM2", "KEY_NUM3",
    "KEY_NUM4", "KEY_NUM5", "KEY_NUM6", "KEY_NUM7", "KEY_NUM8", "KEY_NUM9", "KEY_NUMDOT", "KEY_NUMENTER",
    "KEY_NUMLOCK",
    "KEY_F1", "KEY_F2", "KEY_F3", "KEY_F4", "KEY_F5", "KEY_F6", "KEY_F7", "KEY_F8", "KEY_F9", "KEY_F10",
    "KEY_F11", "KEY_F12",
    "KEY_LSHIFT", "KEY_LCONTROL", "KEY_LALT", "KEY_RSHIFT", "KEY_RCONTROL", "KEY_RALT", "KEY_LWIN",
    "KEY_RWIN", "KEY_APPS", "KEY_SCROLL", "KEY_PAUSE",
};

// "MOUSE_NONE" is a real code, 0, and differs from kUnbound, which is what an unknown name gives.
const char* const kMouseCodeNames[kMouseCodeCount] = {
    "MOUSE_NONE",    "MOUSE_LMB",   "MOUSE_MMB",      "MOUSE_RMB",        "MOUSE_THUMB_1",
    "MOUSE_THUMB_2", "MOUSE_WHEEL", "MOUSE_WHEEL_UP", "MOUSE_WHEEL_DOWN",
};

const char* const kPadCodeNames[kPadCodeCount] = {
    "GAMEPAD_UP", "GAMEPAD_DOWN", "GAMEPAD_LEFT", "GAMEPAD_RIGHT", "GAMEPAD_START", "GAMEPAD_BACK",
    "GAMEPAD_L3", "GAMEPAD_R3",   "GAMEPAD_L1",   "GAMEPAD_R1",    "GAMEPAD_A",     "GAMEPAD_B",
    "GAMEPAD_X",  "GAMEPAD_Y",    "GAMEPAD_L2",   "GAMEPAD_R2",    "GAMEPAD_LSTICK", "GAMEPAD_RSTICK",
    "GAMEPAD_DPAD",
};

namespace {

// Defaults by action, as codes of the tables above.
constexpr int32_t kKeyboardDefaults[kKeyboardActionCount] = {
    48, 36, 48, 22, 18, 0,  3,  22, 18, 93, 36, 17, 16, 12, 50, 61, 60,
    59, 62, -1, 92, 5,  50, 4,  48, 7,  27, 28, 29, 30, 31, 32, 33,
};
// Entry 19, fire, is 1, "MOUSE_LMB", where the keyboard table has -1: by default fire has a mouse
// button and no key. Actions without a button hold 0, "MOUSE_NONE".
constexpr int32_t kMouseDefaults[kMouseActionCount] = {
    0, 1, 3, 0, 0, 0, 0, 1, 3, 0, 0, 6, 4, 0, 0, 0, 0, 0, 0, 1, 3, 2, 0, 5, 0, 0,
};
// Used only when the whole section is missing; single missing keys go through PadFallback, which
// leaves most actions unbound.
constexpr int32_t kPadDefaults[kPadActionCount] = {
    4, 10, 11, 0, 1, 2, 3, 10, 11, 9, 15, 17, 13, 12, 4, 16, 16, 16, 16, 10, 14, 11, 18, 12, 5, 8,
};

int32_t CodeByName(const char* const* names, int32_t count, const char* name)
{
    if (name == nullptr || name[0] == 0)
        return kUnbound;
    // No name occurs twice in a table, so the direction of the scan does not affect the result.
    for (int32_t code = count - 1; code >= 0; --code)
        if (strcmp(names[code], name) == 0)
            return code;
    return kUnbound;
}

int32_t KeyboardFallback(int32_t action)
{
    if (action == kActionExitGame)
        return kKeyEscape;
    if (action == kActionUseBlood)
        return kKeyH;
    // The switch actions are the last ones, so no upper test is needed: action 26 gives 27,
    // "KEY_1", and action 32 gives 33, "KEY_7".
    if (action >= kActionSwitchFirst)
        return kKey1 + (action - kActionSwitchFirst);
    return kUnbound;
}

int32_t PadFallback(int32_t action)
{
    if (action == kActionExitGame)
        return kPadBack;
    if (action == kActionUseBlood)
        return kPadLeftShoulder;
    return kUnbound;
}

// Fills table from section; fallback gives the entry of an action whose key is missing.
template <typename Fallback>
void ReadSection(const IniNode* section, int32_t* table, int32_t count, const char* const* names,
                 int32_t nameCount, Fallback fallback)
{
    // Every entry of the table is written, so nothing from its earlier contents survives. The
    // fallback serves only a key that is absent: "exit_game=" with an empty value is found and
    // gives -1, not Escape.
    for (int32_t action = 0; action < count; ++action) {
        String value;
        if (IniSection::FindValue(section, kActionKeys[action], value))
            table[action] = CodeByName(names, nameCount, value.CStr());
        else
            table[action] = fallback(action);
    }
}

} // namespace

void SetKeyboardDefaults(int32_t (&table)[kKeyboardActionCount])
{
    // The parameter is a reference to an array, so sizeof covers all its entries; with a plain
    // pointer it would give the pointer's size.
    memcpy(table, kKeyboardDefaults, sizeof(table));
}

void SetMouseDefaults(int32_t (&table)[kMouseActionCount])
{
    memcpy(table, kMouseDefaults, sizeof(table));
}

void SetPadDefaults(int32_t (&table)[kPadActionCount])
{
    memcpy(table, kPadDefaults, sizeof(table));
}

void SetMouseDefault(int32_t (&table)[kMouseActionCount], int32_t action)
{
    // An action outside the mouse table, such as a switch action, is ignored.
    if (action >= 0 && action < kMouseActionCount)
        table[action] = kMouseDefaults[action];
}

int32_t KeyCodeByName(const char* name)
{
    return CodeByName(kKeyCodeNames, kKeyCodeCount, name);
}

int32_t MouseCodeByName(const char* name)
{
    return CodeByName(kMouseCodeNames, kMouseCodeCount, name);
}

int32_t PadCodeByName(const char* name)
{
    return CodeByName(kPadCodeNames, kPadCodeCount, name);
}

void ReadKeyboardBindings(const IniDocument& document, int32_t (&table)[kKeyboardActionCount])
{
    const IniNode* section = document.FindSection("KeyboardAndMouse");
    // A missing section and an empty one differ: without the section, accept gets its default 36,
    // "KEY_SPACE", while an empty section leaves it at -1.
    if (section == nullptr) {
        SetKeyboardDefaults(table);
        return;
    }
    ReadSection(section, table, kKeyboardActionCount, kKeyCodeNames, kKeyCodeCount, KeyboardFallback);
}

void ReadMouseBindings(const IniDocument& document, int32_t (&table)[kMouseActionCount])
{
    const IniNode* section = document.FindSection("Mouse");
    if (section == nullptr) {
        SetMouseDefaults(table);
        return;
    }
    // Here the fallback is the default table itself, so an empty section gives the same result as
    // a missing one.
    ReadSection(section, table, kMouseActionCount, kMouseCodeNames, kMouseCodeCount,
                [](int32_t action) { return kMouseDefaults[action]; });
}

void ReadPadBindings(const IniDocument& document, int32_t (&table)[kPadActionCount])
{
    const IniNode* section = document.FindSection("Pad");
    if (section == nullptr) {
        SetPadDefaults(table);
        return;
    }
    ReadSection(section, table, kPadActionCount, kPadCodeNames, kPadCodeCount, PadFallback);
}
