// The rematch menu: the list names, the loading of the menu and battle lists, the portrait grid with its
// pad and pointer input, and the decide animation that ends in the battle images.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "game2/frontend/BwDeathMatch.h"
#include "game2/frontend/RematchWorld.h"
#include "game2/save/SaveFile.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/messages/LocalizedText.h"
#include "game2/ui/widgets/StatusWindow.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kMenuSoundMove = 517;
constexpr int32_t kMenuSoundDecide = 518;
constexpr int32_t kMenuSoundDecideAfter = 117;
constexpr int32_t kMenuSoundLeave = 396;
constexpr int32_t kMenuMusic = 116;
constexpr int32_t kMenuMusicFade = 3000;
constexpr int32_t kMenuGroups[2] = {78, 65};
constexpr int32_t kMenuFadeStep = 5;
constexpr int32_t kBlinkStep = 7;
constexpr float kZoomStep = 0.035f;
constexpr float kZoomMax = 1.75f;
constexpr uint32_t kMenuRed = 0xFF0000FFu;
constexpr uint32_t kCursorColour = 0x46B49E00u;

bool MenuPadRepeat(int32_t button)
{
    return GcPad::State().buttons[button].repeat != 0;
}

bool MenuPadPressed(int32_t button)
{
    return GcPad::State().buttons[button].trigger != 0;
}

// Image n of a list's sub-table; a texture without an image when the table or the entry is missing.
GameTexture* RematchImage(RslTable* table, int32_t n)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return nullptr;
    if (table != nullptr && n >= 0 && uint32_t(n) < table->entryCount && table->GetItemData(n) != nullptr)
        return draw->CreateTexture(table->GetItemData(n), table->GetItemSize(n));
    return draw->CreateTexture(nullptr, 0);
}

float BestTimeLabelX(int32_t language)
{
    switch (language) {
    case 2:
        return 277.0f;
    case 3:
    case 5:
        return 257.0f;
    case 4:
        return 267.0f;
    default:
        return 287.0f;
    }
}

float SavingX(int32_t language)
{
    switch (language) {
    case 3:
        return 544.0f;
    case 4:
        return 624.0f;
    case 5:
        return 604.0f;
    default:
        return 654.0f;
    }
}

} // namespace

// Language 0 gives the bare base name, 1 to 7 add a suffix, and a value outside that range falls
// back to _EEN. For base X, language 3 gives X_EFR.RSL. snprintf cuts off a name that is too long
// for the buffer.
void BwDeathMatch::BuildListName(char (&out)[kListNameSize], const char* base, int32_t language)
{
    static constexpr const char* kSuffixes[8] = {"", "_EEN", "_EGR", "_EFR", "_ESP", "_EIT", "_ECS", "_ECT"};
    const char* suffix = language >= 0 && language <= 7 ? kSuffixes[language] : "_EEN";
    std::snprintf(out, kListNameSize, "%s%s.RSL", base, suffix);
}

// Bosses 7 and 8 give character 1, boss 10 gives character 2, the rest give 0. The result indexes
// playerPortraits and playerNames.
int32_t BwDeathMatch::CharacterFor(int32_t boss)
{
    if (boss == 7 || boss == 8)
        return 1;
    return boss == 10 ? 2 : 0;
}

// One list object serves both menu and battle. A change of kind releases the old contents first; a
// call with the same kind goes on with the load, so callers can ask again until it returns true.
// Only kind is compared, not the name.
bool BwDeathMatch::LoadList(const char* name, int32_t kind)
{
    if (listKind != kind) {
        list.Release();
        listKind = kind;
    }
    return list.Load(name, 0, false);
}

// Frees the old images first, so it can run again over a filled menu. With copyBestTimes false,
// bestTimes stays as it is, which ReloadMenuImages relies on.
void BwDeathMatch::BuildMenuImages(bool copyBestTimes)
{
    FreeMenuImages();
    RslTable* table = list.table;
    // A missing list or sub-table becomes null here, and RematchImage accepts a null table, so the
    // loops below need no checks.
    const auto sub = [table](const char* name) { return table != nullptr ? table->FindTable(name) : nullptr; };
    RslTable* characters = sub("DEATH_PLAYCHAR");
    RslTable* characterNames = sub("DEATH_PLAYNAME");
    RslTable* portraits = sub("DEATH_ENEMYCHAR");
    RslTable* thumbnails = sub("DEATH_ENEMYCHAR_MINI");
    RslTable* names = sub("DEATH_ENEMYNAME");
    RslTable* frames = sub("DEATH_FONT");
    for (int32_t i = 0; i < kCharacters; ++i) {
        playerPortraits[i] = RematchImage(characters, i);
        playerNames[i] = RematchImage(characterNames, i);
    }
    for (int32_t i = 0; i < kBosses; ++i) {
        bossPortraits[i] = RematchImage(portraits, i);
        bossThumbnails[i] = RematchImage(thumbnails, i);
        bossNames[i] = RematchImage(names, i);
    }
    for (int32_t i = 0; i < kImages; ++i)
        images[i] = RematchImage(frames, i);
    background = RematchImage(sub("DEATH_BACK"), 0);
    if (!copyBestTimes)
        return;
    saveHeader = GetRematchWorld().SaveHeader();
    for (int32_t i = 0; i < kBosses; ++i) {
        if (saveHeader == nullptr) {
            bestTimes[i] = kNoSaveBest;
            continue;
        }
        // A time takes eight bytes, stored as two 32-bit words with the low one first: boss 3 has
        // its low word 24 bytes past kBestTimesOffset and its high word at 28.
        const uint8_t* time = saveHeader + kBestTimesOffset + 8 * i;
        bestTimes[i] = uint64_t(LoadSaveWord(time)) | uint64_t(LoadSaveWord(time + 4)) << 32;
    }
}

// Replaces the banner and the images from kImageCountdown up, leaving the lower entries alone.
// Entry 0 of the battle table lands at kImageCountdown. selectedBoss picks the banner, so the
// selection has to be final by now.
void BwDeathMatch::BuildBattleImages()
{
    RslTable* table = list.table;
    ReleaseImages(&banner, 1);
    ReleaseImages(images + kImageCountdown, kImages - kImageCountdown);
    banner = RematchImage(table != nullptr ? table->GetTable(0) : nullptr, selectedBoss);
    RslTable* battle = table != nullptr ? table->GetTable(1) : nullptr;
    for (int32_t i = kImageCountdown; i < kImages; ++i)
        images[i] = RematchImage(battle, i - kImageCountdown);
}

// Has to be called until it returns true; loadStep remembers how far it got. Step 0 loads the list
// and builds the images, steps 3 and 4 load one sound group each, and only then is the menu
// opened.
bool BwDeathMatch::LoadMenu()
{
    RematchWorld& world = GetRematchWorld();
    switch (loadStep) {
    case 0:
        if (!LoadList(menuListName, kListMenu))
            return false;
        BuildMenuImages(true);
        loadStep = 3;
        return false;
    case 3:
    case 4:
        // Once accepted, a group is not asked for again: a group whose load fails would be handed to the
        // loader anew at every ask, and the loader would never be seen idle.
        if (!groupAsked)
            groupAsked = world.RequestSoundGroup(kMenuGroups[loadStep - 3]);
        if (!groupAsked || world.SoundLoadBusy())
            return false;
        groupAsked = false;
        // The post-increment tests the step just finished: after step 3 the second group is still
        // to come, after step 4 the load is complete.
        if (loadStep++ == 3)
            return false;
        break;
    default:
        break;
    }
    if (Task* noise = world.CreateFilmNoise(kFilmNoiseTint))
        filmNoise = TaskHandle(noise);
    OpenStatusWindow();
    LayOutMenu();
    state = kMenu;
    flowState = kFlowMenu;
    // StepLoadBattle counts its own phases from 0 in the same field.
    loadStep = 0;
    StopMusic(0);
    musicHandle = world.PlaySound(kMenuMusic, 1);
    return true;
}

bool BwDeathMatch::ReloadMenuImages()
{
    if (!LoadList(menuListName, kListMenu))
        return false;
    BuildMenuImages(false);
    return true;
}

// Resets the sprites and labels to hidden, then places them for the current selection; UpdateMenu
// and the decide steps make them visible. The images must be built already, since the slots are
// fitted to them.
void BwDeathMatch::LayOutMenu()
{
    const int32_t language = GetRematchWorld().GameLanguage();
    for (ScreenSprite& slot : slots) {
        slot = ScreenSprite{};
        slot.visible = 0;
    }
    const int32_t col = selectedBoss % 5;
    const int32_t row = selectedBoss / 5;
    FitSlot(kSlotCharacter, playerPortraits[character]);
    slots[kSlotCharacter].x = 0.0f;
    slots[kSlotCharacter].y = 48.0f;
    FitSlot(kSlotCharacterName, playerNames[character]);
    slots[kSlotCharacterName].x = 74.0f;
    slots[kSlotCharacterName].y = 56.0f;
    FitSlot(kSlotGrid, bossThumbnails[selectedBoss]);
    FitSlot(kSlotBossPortrait, bossPortraits[selectedBoss]);
    slots[kSlotBossPortrait].x = 501.0f;
    slots[kSlotBossPortrait].y = 48.0f;
    FitSlot(kSlotBossName, bossNames[selectedBoss]);
    slots[kSlotBossName].x = 539.0f;
    slots[kSlotBossName].y = 56.0f;
    FitSlot(kSlotCursor, images[kImageCursor]);
    // Columns are 58 apart and rows 72: boss 7 is column 2, row 1, which puts the cursor at x 619,
    // y 211.
    slots[kSlotCursor].x = float(503 + 58 * col);
    slots[kSlotCursor].y = float(139 + 72 * row);
    slots[kSlotCursor].colour = WithScreenAlpha(kCursorColour, blinkAlpha);
    ScreenSprite& logo = slots[kSlotLogo];
    FitSlot(kSlotLogo, images[kImageLogo]);
    // The logo is drawn at scale 2, so subtracting one whole width centres it: a width of 200
    // gives a left edge at 227 and a right edge at 627, both 200 from 427.
    logo.x = 427.0f - logo.width;
    logo.y = -50.0f;
    logo.scale = 2.0f;
    ScreenSprite& splash = slots[kSlotSplash];
    FitSlot(kSlotSplash, images[kImageSplash]);
    splash.x = 427.0f - splash.width / 2.0f;
    splash.y = 240.0f - splash.height / 2.0f;

    for (ScreenLabel& text : texts) {
        text = ScreenLabel{};
        text.visible = 0;
    }
    texts[kTextBestTime].x = BestTimeLabelX(language);
    texts[kTextBestTime].y = 365.0f;
    texts[kTextBestTime].colour = kMenuRed;
    texts[kTextSaving].x = SavingX(language);
    texts[kTextSaving].y = 370.0f;
    texts[kTextSaving].colour = kMenuRed;
    texts[kTextTime].colour = kMenuRed;
    std::fill(std::begin(textHandles), std::end(textHandles), -1);
}

void BwDeathMatch::UpdateMenu()
{
    RematchWorld& world = GetRematchWorld();
    if (!screenFadeActive) {
        pointer.Update();
        for (int32_t i = buttonCount - 1; i >= 0; --i)
            buttons[i].UpdatePress();
        for (int32_t i = buttonCount - 1; i >= 0; --i) {
            // A press that decided or left ends the frame's input.
            if (state != kMenu)
                break;
            buttons[i].FireIfClicked();
        }
    }
    // kSlotBossPortrait is not in this list; StepDecideFade is what shows it.
    for (const int32_t slot : {kSlotCharacter, kSlotCharacterName, kSlotGrid, kSlotBossName, kSlotCursor, kSlotLogo})
        slots[slot].visible = 1;
    backgroundShown = true;
    texts[kTextBestTime].visible = 1;
    statusWindowShown = true;
    world.CloseHudGauges();

    blinkAlpha -= kBlinkStep;
    if (blinkAlpha < 0)
        blinkAlpha = 255;

    // The frame that ends the fade still takes no pad input, because the menu branch hangs on the
    // else. That branch tests the state again since a pointer press may have decided or left
    // earlier in this frame.
    if (screenFadeActive) {
        screenFadeAlpha -= kMenuFadeStep;
        if (screenFadeAlpha <= 0) {
            screenFadeAlpha = 0;
            screenFadeActive = false;
        }
    } else if (state == kMenu) {
        if (MenuPadPressed(kGcPadA)) {
            Decide();
        } else if (MenuPadPressed(kGcPadB)) {
            world.PlaySound(kMenuSoundLeave, 0);
            state = kLeave;
        } else {
            // Moves wrap inside five columns and three rows. Up from 2 gives -3, then 12; down
            // from 12 gives 2; left from 5 gives 9 and right from 9 gives 5. One direction counts
            // per frame, with up tested first.
            int32_t moved = selectedBoss;
            if (MenuPadRepeat(kGcPadAnyUp)) {
                moved = selectedBoss - 5;
                if (moved < 0)
                    moved += 15;
            } else if (MenuPadRepeat(kGcPadAnyDown)) {
                moved = selectedBoss + 5 < kBosses ? selectedBoss + 5 : selectedBoss - 10;
            } else if (MenuPadRepeat(kGcPadAnyLeft)) {
                moved = selectedBoss % 5 == 0 ? selectedBoss + 4 : selectedBoss - 1;
            } else if (MenuPadRepeat(kGcPadAnyRight)) {
                moved = selectedBoss % 5 == 4 ? selectedBoss - 4 : selectedBoss + 1;
            }
            if (moved != selectedBoss) {
                selectedBoss = moved;
                blinkAlpha = 255;
                world.PlaySound(kMenuSoundMove, 0);
            }
            // OnBossHover does not touch character, so a selection made with the pointer is
            // matched up here.
            character = CharacterFor(selectedBoss);
        }
    }
    // The selection's images and the cursor's cell.
    FitSlot(kSlotCharacter, playerPortraits[character]);
    FitSlot(kSlotCharacterName, playerNames[character]);
    FitSlot(kSlotGrid, bossThumbnails[selectedBoss]);
    FitSlot(kSlotBossPortrait, bossPortraits[selectedBoss]);
    FitSlot(kSlotBossName, bossNames[selectedBoss]);
    slots[kSlotCursor].x = float(503 + 58 * (selectedBoss % 5));
    slots[kSlotCursor].y = float(139 + 72 * (selectedBoss / 5));
    slots[kSlotCursor].colour = WithScreenAlpha(kCursorColour, blinkAlpha);
}

// The movement test keeps a resting pointer from taking the selection back after the pad has moved
// it: a movedSquared of 1 or less is ignored.
void BwDeathMatch::OnBossHover(int32_t button)
{
    if (state != kMenu || button < 0 || button >= kBosses || button == selectedBoss || pointer.movedSquared <= 1.0f)
        return;
    selectedBoss = button;
    blinkAlpha = 255;
    GetRematchWorld().PlaySound(kMenuSoundMove, 0);
}

// Index kBosses, one past the last boss, is the leave button.
void BwDeathMatch::OnBossPress(int32_t button)
{
    if (state != kMenu)
        return;
    if (button >= 0 && button < kBosses) {
        Decide();
    } else if (button == kBosses) {
        GetRematchWorld().PlaySound(kMenuSoundLeave, 0);
        state = kLeave;
    }
}

// Shared by pad and pointer. Leaving kMenu shuts off both inputs, and menuFade starts at 0 because
// StepDecideFade counts it up.
void BwDeathMatch::Decide()
{
    RematchWorld& world = GetRematchWorld();
    world.PlaySound(kMenuSoundDecide, 0);
    menuInputEnabled = false;
    state = kDecideFade;
    menuFade = 0;
    StopMusic(kMenuMusicFade);
    world.PlaySound(kMenuSoundDecideAfter, 0);
}

// Fades the large portrait in by 7 a frame. After 36 frames menuFade is 252; the 37th makes it
// 259, which is clipped to 255 for the colour and ends the step.
void BwDeathMatch::StepDecideFade()
{
    slots[kSlotGrid].visible = 0;
    slots[kSlotCursor].visible = 0;
    ScreenSprite& portrait = slots[kSlotBossPortrait];
    portrait.visible = 1;
    menuFade += 7;
    portrait.colour = WithScreenAlpha(0xFFFFFF00u, std::min(menuFade, 255));
    if (menuFade < 256)
        return;
    menuFade = 255;
    if (statusWindow != nullptr)
        statusWindow->Close();
    state = kDecideZoom;
}

// Works in two phases: first the names, logo and best-time label fade out, 26 frames from 255 in
// steps of 10, then both portraits and the splash grow together.
void BwDeathMatch::StepDecideZoom()
{
    ScreenSprite& splash = slots[kSlotSplash];
    splash.visible = 1;
    if (menuFade > 0) {
        menuFade = std::max(menuFade - 10, 0);
        for (const int32_t slot : {kSlotCharacterName, kSlotBossName, kSlotLogo})
            slots[slot].colour = WithScreenAlpha(slots[slot].colour, menuFade);
        texts[kTextBestTime].colour = WithScreenAlpha(texts[kTextBestTime].colour, menuFade);
        return;
    }
    ScreenSprite& portrait = slots[kSlotCharacter];
    ScreenSprite& boss = slots[kSlotBossPortrait];
    float scale = std::min(splash.scale + kZoomStep, kZoomMax);
    // Must be worked out before splash.scale is overwritten below. From 1.0 the zoom takes 22
    // frames: 21 steps reach 1.735, and the next would be 1.77, so it is clipped to 1.75 and
    // counts as done.
    const bool done = splash.scale + kZoomStep > kZoomMax;
    splash.scale = portrait.scale = boss.scale = scale;
    splash.x = 427.0f - scale * splash.width / 2.0f;
    splash.y = 240.0f - scale * splash.height / 2.0f;
    // Moves the left edge back by half the growth, so the portrait grows about its centre. The
    // width field stays unscaled: 200 wide at 1.75 shifts x by -75.
    portrait.x = 0.0f - (scale - 1.0f) * portrait.width / 2.0f;
    portrait.y = 48.0f - (scale - 1.0f) * portrait.height / 2.0f;
    boss.x = 501.0f - (scale - 1.0f) * boss.width / 2.0f;
    boss.y = 48.0f - (scale - 1.0f) * boss.height / 2.0f;
    if (!done)
        return;
    slots[kSlotCharacterName].visible = slots[kSlotBossName].visible = slots[kSlotLogo].visible = 0;
    texts[kTextBestTime].visible = 0;
    statusWindowShown = false;
    state = kLoadBattle;
}

// loadStep 0 darkens the screen, loadStep 1 waits for the battle images. From 0 the darkening
// takes 52 frames, since 51 steps give 255 and the test wants 256.
void BwDeathMatch::StepLoadBattle()
{
    if (loadStep == 0) {
        screenFadeActive = true;
        screenFadeAlpha += kMenuFadeStep;
        if (screenFadeAlpha < 256)
            return;
        screenFadeAlpha = 255;
        // The sprites still showing and the background are hidden before their images are freed,
        // and only once the screen is dark.
        slots[kSlotSplash].visible = slots[kSlotCharacter].visible = slots[kSlotBossPortrait].visible = 0;
        backgroundShown = false;
        FreeMenuImages();
        loadStep = 1;
        return;
    }
    if (!LoadBattleImages())
        return;
    loadStep = 0;
    if (filmNoise.IsValid())
        GetRematchWorld().StopFilmNoise(filmNoise.task);
    filmNoise = TaskHandle();
    LayOutBattle();
    state = kWait;
    flowState = kFlowChosen;
}

// The first call changes the list's kind, so LoadList releases the menu list; StepLoadBattle has
// freed the menu images by then.
bool BwDeathMatch::LoadBattleImages()
{
    if (!LoadList(battleListName, kListBattle))
        return false;
    BuildBattleImages();
    return true;
}

void BwDeathMatch::FreeMenuImages()
{
    ReleaseImages(playerPortraits, kCharacters);
    ReleaseImages(playerNames, kCharacters);
    ReleaseImages(bossPortraits, kBosses);
    ReleaseImages(bossThumbnails, kBosses);
    ReleaseImages(bossNames, kBosses);
    ReleaseImages(images, kImages);
    ReleaseImages(&background, 1);
}
