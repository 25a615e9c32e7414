/*
 * Takes a job from loading to its end. Load is called repeatedly and moves phase on as the file
 * and the sound groups arrive; Update and Draw do nothing until phase reaches kPhaseRunning. From
 * then on subPhase selects the screen: title, card and play follow each other here, while the
 * job's own play code calls ChangeSubPhase to reach a losing menu or the result. A retry or a
 * further stage goes back to the card, and kPhaseFinished stops everything. ReleaseResources gives
 * back whatever was taken, however far loading got.
 */
#include "game2/jobmission/JobGame.h"

#include <cstdio>
#include <cstdlib>

#include "console/gx/GxTexCache.h"
#include "game2/jobmission/JobFont.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/system/minigame/PadQueries.h"
#include "game2/system/util/Deleters.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcFile.h"

namespace {

constexpr uint32_t kBlack = 0x000000FFu;
constexpr int32_t kUp = 0, kDown = 1, kConfirm = 4, kPauseButton = 8;
constexpr int32_t kCursorRepeat = 6;
constexpr int32_t kWordStage = 253;
constexpr uint32_t kEmptyFileBytes = 4;
// The render thread may still read textures made from the list's images for a few frames.
constexpr int32_t kReleaseFrames = 30;

void PlaySound(int32_t id)
{
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play(id, 0);
}

void FillField()
{
    // Starting at the screen's origin, 288 by 232 reaches the far corner of the job field, 32 +
    // 256 and 8 + 224.
    MiniGameScreen::Instance().FillRect(0.0f, 0.0f, 288.0f, 232.0f, kBlack);
}

// The menus of sub-phases 3 to 6: title and two choices, each word at its x, moved by the language.
struct Menu {
    int32_t title, titleX;
    int32_t choices[2], choiceX;
    int8_t titleOffset[8];
    int8_t choiceOffset[8];
};
// Indexed by sub-phase less kPlay, so the order has to follow the enum: pause, game over, time
// over, stage clear. The offsets are indexed by language: in the game over menu language 4 moves
// the choices from 108 to 52.
constexpr Menu kMenus[4] = {
    {256, 108, {257, 258}, 108, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, -8, 0, 0, -16, 0, 0}},
    {259, 92, {261, 262}, 108, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, -48, -24, -56, 0, 0, 0}},
    {260, 92, {261, 262}, 108, {0, 0, -24, 0, -32, -16, 0, 0}, {0, 0, -48, -16, -48, -8, 0, 0}},
    {263, 84, {264, 262}, 92, {0, 0, -16, -8, 0, -8, 0, 0}, {0, 0, -16, -16, 0, -32, 0, 0}},
};

int32_t LanguageIndex()
{
    const int32_t language = GameSystem.gameLanguage;
    // An unknown language uses index 1, whose offsets are 0 in all four menus.
    return language >= 0 && language < 8 ? language : 1;
}

} // namespace

JobGame::JobGame() = default;

// While this destructor runs, GetSoundGroup resolves to the base version and gives -1. The owner
// therefore calls ReleaseResources while the derived job still exists if the job's own group is to
// be released.
JobGame::~JobGame()
{
    // What the owner did not give back already; the job's own sound group is the owner's to release.
    ReleaseResources();
}

bool JobGame::SetLevel(int32_t value)
{
    level = value;
    return true;
}

void JobGame::Fail(const char* why)
{
    // The reader and the block are not freed here; they stay until ReleaseResources.
    std::fprintf(stderr, "job %d: the resource list \"%s\" %s; the job ends\n", int(jobNumber),
                 reader != nullptr ? reader->Path() : "", why);
    loadFailed = 1;
    phase = kPhaseFinished;
}

bool JobGame::Load(int32_t number, bool training)
{
    // A failed load keeps answering false, while a job that loaded and later finished answers true
    // until its resources are released.
    if (phase == kPhaseFinished)
        return IsLoaded();
    return LoadStep(number, training);
}

bool JobGame::LoadStep(int32_t number, bool training)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    // A step that has to wait returns false and is entered again at the next call. Each finished
    // step stores the next phase before falling through, so its work is not repeated.
    switch (phase) {
    case 0: {
        if (reader == nullptr)
            reader = new GcFile();
        char path[64];
        std::snprintf(path, sizeof path, training ? "SubMission/SMT%02d/SMT%02d.rsl" : "SubMission/SM%02d/SM%02d.rsl",
                      int(number), int(number));
        if (!reader->Open(path)) {
            // A list that is not on the disc never comes: waiting for it would hold the black screen for good.
            if (!GcFile::Exists(path))
                Fail("is not on the disc");
            return false;
        }
        // The resource table was opened over this block, so both pointers are dropped together.
        if (listBlock != nullptr) {
            ReleaseAfterFrames(listBlock, kReleaseFrames, TextureBlockFreeDeleter);
            listBlock = nullptr;
            resources = nullptr;
        }
        const uint32_t length = reader->GetAlignedLength();
        // An empty list still gets a small block, because calloc of 0 bytes may return null and
        // would pass for a lack of memory.
        const uint32_t blockSize = length != 0 ? length : kEmptyFileBytes;
        listBlock = static_cast<uint8_t*>(std::calloc(1, blockSize));
        // The phase is still 0, so the next call opens the file again and retries the allocation.
        if (listBlock == nullptr) {
            reader->Close();
            return false;
        }
        listSize = length;
        GxRegisterTextureMemory(listBlock, blockSize);
        phase = 1;
    }
        [[fallthrough]];
    case 1:
        // An empty list gives nothing to read and would never finish.
        if (reader->ReadAsync(listBlock, 0, int32_t(listSize), -1) == nullptr) {
            Fail("cannot be read");
            return false;
        }
        phase = 2;
        [[fallthrough]];
    case 2:
        // Failure is asked about only after this wait, once the reader is back in its open state.
        if (reader->State() != kGcFileOpen || reader->IsChunked())
            return false;
        if (reader->ReadFailed()) {
            Fail("could not be read");
            return false;
        }
        reader->Close();
        resources = RslTable::Open(listBlock, listSize);
        if (resources == nullptr) {
            Fail("is not a resource list");
            return false;
        }
        phase = 3;
        [[fallthrough]];
    case 3:
        // The group is requested only when the loader is idle, and a refused request is made again
        // at the next call. Without a sound service the sound steps pass at once.
        if (sound != nullptr &&
            (!sound->IsLoadIdle() || sound->IsLoadBusy() || !sound->RequestLoadGroup(kCommonSoundGroup, false)))
            return false;
        // Set only after the request was accepted, so that teardown releases no group that was
        // never asked for.
        soundGroups |= kCommonGroupLoaded;
        phase = 4;
        [[fallthrough]];
    case 4:
        if (sound != nullptr && sound->IsLoadBusy())
            return false;
        phase = 5;
        [[fallthrough]];
    case 5: {
        // A job without its own group still waits for the loader here but requests nothing.
        const int32_t group = GetSoundGroup();
        if (sound != nullptr && (!sound->IsLoadIdle() || sound->IsLoadBusy() ||
                                 (group != -1 && !sound->RequestLoadGroup(group, false))))
            return false;
        if (group != -1)
            soundGroups |= kOwnGroupLoaded;
        phase = 6;
    }
        [[fallthrough]];
    case 6:
        if (sound != nullptr && sound->IsLoadBusy())
            return false;
        loadedBits |= 1;
        phase = kPhaseRunning;
        subPhase = kTitle;
        BindFont();
        // A training set leaves the job number and the pay record's job bit alone. Job 3 sets bit
        // 2.
        if (!training) {
            jobNumber = number;
            result.SetJobBit(number - 1);
        }
        return true;
    default:
        return IsLoaded();
    }
}

void* JobGame::FindTexture(const char* name) const
{
    RslTable* textures = resources != nullptr ? resources->FindTable("TEXTURE") : nullptr;
    return textures != nullptr ? textures->FindItem(name) : nullptr;
}

void JobGame::BindFont()
{
    RslTable* textures = resources != nullptr ? resources->FindTable("TEXTURE") : nullptr;
    const int32_t index = textures != nullptr ? textures->IndexOfItem("2x_SM_FONT.BIN") : -1;
    void* image = index >= 0 ? textures->GetItemData(index) : nullptr;
    GameDraw2D* draw = GameDraw();
    // A texture from an earlier bind is kept; overwriting the pointer would lose the only handle
    // for releasing it.
    if (image != nullptr && draw != nullptr && fontTexture == nullptr)
        fontTexture = draw->CreateTexture(image, textures->GetItemSize(index));
    if (image == nullptr)
        std::fprintf(stderr, "job %d: the resource list has no font image; its texts stay blank\n", int(jobNumber));
    JobFont::SetTexture(fontTexture);
}

// Each part is released only if it is held, and its pointer or bit is then cleared, so a second
// call or one after a partial load finds nothing to do twice. The font texture goes before the
// block that holds its image.
void JobGame::ReleaseResources()
{
    if (GameSoundSlots* sound = GetGameSoundSlots(); sound != nullptr && soundGroups != 0) {
        if ((soundGroups & kCommonGroupLoaded) != 0)
            sound->ReleaseGroup(kCommonSoundGroup);
        if (const int32_t group = GetSoundGroup(); group != -1 && (soundGroups & kOwnGroupLoaded) != 0)
            sound->ReleaseGroup(group);
        sound->CommitGroupRelease();
        soundGroups = 0;
    }
    if (fontTexture != nullptr) {
        // The font setting is process-wide, so it is cleared only while it still points to this
        // job's texture.
        if (JobFont::Texture() == fontTexture)
            JobFont::SetTexture(nullptr);
        if (GameDraw2D* draw = GameDraw())
            draw->ReleaseTexture(fontTexture);
        fontTexture = nullptr;
    }
    if (reader != nullptr) {
        reader->Close();
        delete reader;
        reader = nullptr;
    }
    if (listBlock != nullptr) {
        ReleaseAfterFrames(listBlock, kReleaseFrames, TextureBlockFreeDeleter);
        listBlock = nullptr;
        resources = nullptr;
    }
    loadedBits &= ~1;
}

void JobGame::ChangeSubPhase(int32_t n)
{
    subPhase = n;
    switch (n) {
    case kCard:
        cardTimer = kCardTime;
        break;
    case kGameOver:
    case kTimeOver:
        // The two losing screens clear the success bit and the result screen sets it. Leaving
        // through the pause menu does not touch it here.
        if (MainTask::current != nullptr)
            EventBits::Clear(kSuccessBit);
        break;
    case kResult:
        if (MainTask::current != nullptr)
            EventBits::Set(kSuccessBit);
        // The record is filled before Start, which begins the pay screen on those figures.
        SetupResult();
        result.Start();
        break;
    default:
        break;
    }
}

void JobGame::StepCursor()
{
    // The cursor stops at either end and does not wrap.
    if (menuCursor == 1 && PadRepeat(kUp, kCursorRepeat)) {
        menuCursor = 0;
        PlaySound(kSoundCursor);
    }
    if (menuCursor == 0 && PadRepeat(kDown, kCursorRepeat)) {
        menuCursor = 1;
        PlaySound(kSoundCursor);
    }
}

void JobGame::DecidePauseMenu()
{
    if (menuCursor == 0) {
        PlaySound(kSoundConfirm);
        paused = 0;
        Resume();
    } else {
        PlaySound(kSoundEnd);
        phase = kPhaseFinished;
    }
}

void JobGame::Update()
{
    if (phase != kPhaseRunning)
        return;
    switch (subPhase) {
    case kTitle:
        UpdateTitle();
        break;
    case kCard:
        UpdateCard();
        break;
    case kPlay:
        // The button is handled before the paused test, so the frame that opens the pause already
        // runs the menu, and the frame that closes it already runs the game.
        if (PadPressed(kPauseButton)) {
            if (paused == 0) {
                PlaySound(kSoundPauseOpen);
                Pause();
            } else {
                PlaySound(kSoundPauseClose);
                Resume();
            }
            paused = paused == 0 ? 1 : 0;
        }
        if (paused == 0) {
            UpdateGame();
            break;
        }
        StepCursor();
        if (PadPressed(kConfirm))
            DecidePauseMenu();
        break;
    case kGameOver:
    case kTimeOver:
    case kStageClear:
        StepCursor();
        if (PadPressed(kConfirm)) {
            if (menuCursor == 0) {
                PlaySound(kSoundConfirm);
                // The old level is freed before Prepare resets the job, and the level is set after
                // that. After a stage clear the level has already been raised, so this same path
                // starts the next stage instead of repeating the last.
                ReleaseLevel();
                Prepare();
                SetLevel(level);
                ChangeSubPhase(kCard);
            } else {
                PlaySound(kSoundEnd);
                phase = kPhaseFinished;
            }
        }
        break;
    case kResult:
        result.Update();
        if (result.state == JobResult::kPaid) {
            // Levels count from 0. With a levelCount of 1 the first payment raises level to 1 and
            // ends the job; with 3 it leads to the stage clear menu.
            ++level;
            if (level < levelCount)
                ChangeSubPhase(kStageClear);
            else
                phase = kPhaseFinished;
        }
        break;
    default:
        break;
    }
}

void JobGame::UpdateTitle()
{
    // The title slides up one unit a frame from 224. A press during the slide only finishes it, so
    // starting takes another press.
    if (titleOffset > 0) {
        --titleOffset;
        if (PadPressed(kConfirm))
            titleOffset = 0;
        return;
    }
    if (PadPressed(kConfirm)) {
        PlaySound(kSoundConfirm);
        ChangeSubPhase(kCard);
    }
}

void JobGame::DrawTitle()
{
    FillField();
    JobFont::DrawText(84.0f, float(90 + titleOffset), "TITLE NAME");
    JobFont::DrawText(84.0f, float(190 + titleOffset), "PUSH START");
}

void JobGame::UpdateCard()
{
    cardTimer -= 100;
    // 180 frames bring the timer from 18000 to exactly 0, which does not pass this test; the 181st
    // starts play.
    if (cardTimer < 0) {
        cardTimer = 0;
        ChangeSubPhase(kPlay);
    }
}

void JobGame::DrawCard()
{
    FillField();
    char text[64];
    std::snprintf(text, sizeof text, "%s %d", GetLocalizedText(kWordStage), int(level + 1));
    JobFont::DrawText(GameSystem.gameLanguage == 5 ? 96.0f : 104.0f, 81.0f, text);
}

void JobGame::SetupResult()
{
    result.SetStage(level);
    result.SetTime(120);
    result.SetTimeRate(50);
    result.SetClearPay(1000);
    result.SetPerfectPay(500);
    // Comes last, once the figures are in the record; a job that overrides this step keeps that
    // order.
    result.RecordClear();
}

void JobGame::DrawMenu(int32_t menu) const
{
    const Menu& m = kMenus[menu];
    const int32_t language = LanguageIndex();
    FillField();
    const float choiceX = float(m.choiceX + m.choiceOffset[language]);
    JobFont::DrawText(float(m.titleX + m.titleOffset[language]), 90.0f, GetLocalizedText(m.title));
    JobFont::DrawText(choiceX, 118.0f, GetLocalizedText(m.choices[0]));
    JobFont::DrawText(choiceX, 132.0f, GetLocalizedText(m.choices[1]));
    // The lines are 14 apart, so cursor 1 puts the mark at 132, beside the second choice.
    JobFont::DrawText(choiceX - 8.0f, float(118 + 14 * menuCursor), ">");
}

void JobGame::Draw()
{
    if (phase != kPhaseRunning)
        return;
    // The font colour outlives the frame, so one left by a job's own drawing would otherwise tint
    // the shared screens.
    JobFont::SetColour(JobFont::kWhite);
    switch (subPhase) {
    case kTitle:
        DrawTitle();
        break;
    case kCard:
        DrawCard();
        break;
    case kResult:
        result.Draw();
        break;
    case kPlay:
        if (paused == 0)
            DrawGame();
        else
            DrawMenu(0);
        break;
    case kGameOver:
    case kTimeOver:
    case kStageClear:
        // Time over, for example, is 5 - 3 = 2, the third menu.
        DrawMenu(subPhase - kPlay);
        break;
    default:
        break;
    }
}

// Unlike the shared screens, this paints no background before its text.
void BareJob::DrawGame()
{
    JobFont::DrawText(10.0f, 10.0f, "TEST");
}
