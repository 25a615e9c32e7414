/*
 * Carries the menu's settings over to the game and handles the two actions that leave or reset
 * them. ApplySettings pushes levels and switches through GetPauseMenuWorld, and ResetSettings
 * restores the defaults and then applies them at once. ReturnToTitle requests the title and closes
 * the menu.
 */
#include "game2/ui/screens/YbInGameMenu.h"

#include "game2/ui/hud/HudNeighbours.h"
#include "game2/ui/screens/PauseMenuWorld.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kPauseSettingsDecide = 395;
constexpr int32_t kPauseFullVolume = 128;
constexpr int32_t kPauseHudMapMode = 3;

} // namespace

void YbInGameMenu::ApplySettings()
{
    PauseMenuWorld& world = GetPauseMenuWorld();
    const int32_t music = musicLevel * kPauseFullVolume / kMaxLevel;
    // Levels scale to 128 at kMaxLevel in integer steps, and the volume is set only when the
    // result differs from the one last applied.
    if (music != appliedMusic) {
        world.SetMusicOptionVolume(music);
        appliedMusic = music;
        fader.saved[0] = music;
    }
    // The menu keeps the music at a quarter while it is open.
    if (music / 4 != appliedMenuMusic) {
        world.SetMusicMenuVolume(music / 4);
        appliedMenuMusic = music / 4;
        // The fader's two records must follow a change here: saved has the full option volume and
        // written the quartered one, 128 and 32 at the top level.
        fader.written[0] = music / 4;
    }
    const int32_t effects = effectLevel * kPauseFullVolume / kMaxLevel;
    if (effects != appliedEffects) {
        world.SetEffectOptionVolume(effects);
        appliedEffects = effects;
        fader.saved[1] = effects;
    }

    world.SetSubtitles(switches[kSubtitles] != 0);
    world.SetVibration(switches[kVibration] != 0);
    // The pad is touched only when its rumble state differs from the switch.
    if (GcPad::IsRumbleEnabled() != (switches[kVibration] != 0)) {
        GcPad::SetRumbleEnabled(switches[kVibration] != 0);
        GcPad::UpdateRumble();
    }

    world.SetMiniMapSwitch(switches[kMiniMap] != 0);
    if (switches[kMiniMap] == 0) {
        world.SetHudElementShown(3, 0);
    } else if (world.HudActive()) {
        GetHudMiniMap().Show(kPauseHudMapMode, world.HudZoomLevel(), 0);
        world.SetHudBusy();
    }

    world.SetInvertX(switches[kInvertX] != 0);
    world.SetInvertY(switches[kInvertY] != 0);
    // Comes last, after all the options above have been set.
    world.CopyOptionsToBackup();
}

void YbInGameMenu::ResetSettings()
{
    GetPauseMenuWorld().PlaySound(kPauseSettingsDecide);
    musicLevel = effectLevel = kDefaultLevel;
    switches[kSubtitles] = 1;
    switches[kVibration] = 1;
    switches[kMiniMap] = 1;
    switches[kInvertX] = 0;
    switches[kInvertY] = 0;
    ApplySettings();
}

void YbInGameMenu::ReturnToTitle()
{
    PauseMenuWorld& world = GetPauseMenuWorld();
    world.PlaySound(kPauseSettingsDecide);
    world.RequestReturnToTitle();
    StartClosing();
    // Keeps the old item before the next line replaces it.
    previousItem = item;
    item = BackOf(item);
    world.CloseAllHudElements();
    ClosePage();
}
