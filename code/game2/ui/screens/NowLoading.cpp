/*
 * Hides a scene change: it captures the old scene, shows it as a tinted silhouette, lays stickers
 * over it, and uncovers the new scene when BeginFadeOut is called. Update moves timers and most
 * states, but the two capturing states are left only from Draw, where the finished screen can be
 * copied. Callers wait for IsReady before changing the scene, and BeginFadeOut is accepted only in
 * kUp. The capture targets and sticker block are shared between loading screens and live from
 * LoadRequest to Unload; the sticker textures belong to one screen and go with it.
 */
#include "game2/ui/screens/NowLoading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "console/gx/GxTexCache.h"
#include "console/os/OsReport.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/util/GameRandom.h"
#include "game2/ui/screens/LoadingWorld.h"
#include "game2/ui/screens/MissionResult.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

// The newest loading screen. Create overwrites it without a check, which is why OnKill clears it
// only when it still points to the dying task.
NowLoading* g_nowLoading = nullptr;

// The class resources (see the header).
uint8_t* g_stickerBlock = nullptr;
// A holds the scene being left, B the scene being entered.
GameTexture* g_captureA = nullptr;
GameTexture* g_captureB = nullptr;

// The sign of a fade length chooses the drawing: positive lengths count down to 0 while the old
// scene comes in, negative ones count up to 0 while a picture goes away.
constexpr int32_t kOpeningFade = 16;
constexpr int32_t kOpeningFadeLong = 60;
constexpr int32_t kNewSceneFade = -8;
constexpr int32_t kNewSceneFadeLong = -30;
constexpr int32_t kClosingFade = -60;
constexpr int32_t kClosingFadeLong = -48;
constexpr int32_t kCaptureWait = 4;
constexpr int32_t kSilhouetteWait = -3;
constexpr int32_t kFirstPlacementWait = 20;
constexpr int32_t kPlacementWait = 2;
// Marks a slot that the shuffle has not filled yet, so it must differ from every cell number.
constexpr int32_t kFullBagMark = 100;
// Stickers come in threes, so the count first exceeds this at 81.
constexpr int32_t kPlacementEnd = 78;
constexpr int32_t kSpecialStickerList = 15;
constexpr int32_t kUnblurredFilter = 100;
constexpr int32_t kMusicResumeFade = 400;
constexpr int32_t kStickerSound = 529;
constexpr int32_t kStickerOffSound = 530;
constexpr int32_t kOpenJingle = 544;
constexpr int32_t kOpenJingleLong = 546;
constexpr int32_t kCloseJingle = 545;
constexpr int32_t kCloseJingleLong = 547;
constexpr int16_t kMaxStickers = 32767;

// The colours keep a zero low byte, into which the fill and draw helpers put the alpha.
constexpr uint32_t kGrey = 0x7F7F7F00u;
constexpr uint32_t kGreyLong = 0x80808000u;
constexpr uint32_t kDarkRed = 0xA3071200u;
constexpr uint32_t kBlack = 0x00000000u;
constexpr uint32_t kWhite = 0xFFFFFF00u;

constexpr float kScreenWidth = 854.0f;
constexpr float kScreenHeight = 480.0f;
// Radians in one degree, a factor for the sticker angles.
constexpr float kStickerDegrees = 0.017453292f;
constexpr float kStickerScale = 0.75f;

// A value of the draw's arithmetic taken as a byte, wrapping as the 8-bit store does.
uint32_t AsByte(float value)
{
    return uint32_t(uint8_t(int32_t(value)));
}

void FillScreen(uint32_t rgb, uint32_t alpha)
{
    if (GameDraw2D* draw = GameDraw())
        draw->FillRect2D(rgb | (alpha & 0xFF), 0.0f, 0.0f, kScreenWidth, kScreenHeight);
}

void DrawCapture(GameTexture* capture, float x, float y, uint32_t tint, uint32_t alpha)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || capture == nullptr)
        return;
    draw->DrawSprite2DRect(capture, tint | (alpha & 0xFF), x, y, x + float(capture->width),
                           y + float(capture->height));
}

// The silhouette of a capture, read back from the renderer and written back.
void SilhouetteOf(GameTexture* capture)
{
    GameDraw2D* draw = GameDraw();
    GameTexels texels;
    if (draw == nullptr || capture == nullptr || !draw->LockTexels(capture, &texels))
        return;
    // Done in place, so it must run once per capture: a second pass would take the silhouette
    // itself as its input.
    MakeSilhouette(texels.data, texels.pitch, texels.width, texels.height);
    draw->UnlockTexels(capture, true);
}

// Also cleans up after a LoadRequest that got only part of the way, so each pointer may be null.
// The pointers are cleared even without a renderer.
void ReleaseShared()
{
    GameDraw2D* draw = GameDraw();
    for (GameTexture** capture : {&g_captureA, &g_captureB}) {
        if (*capture != nullptr && draw != nullptr)
            draw->ReleaseTexture(*capture);
        *capture = nullptr;
    }
    if (g_stickerBlock != nullptr) {
        GxUnregisterTextureMemory(g_stickerBlock);
        std::free(g_stickerBlock);
        g_stickerBlock = nullptr;
    }
}

} // namespace

// Compares each texel's fourth byte with the mean of them all and writes the result to all four
// bytes. With a mean of 100, byte 101 gives 0, 100 gives 204, 98 gives 238, and 97 or less gives
// 255. The pitch is in bytes and may be larger than four times the width.
void MakeSilhouette(uint8_t* texels, uint32_t pitch, int32_t width, int32_t height)
{
    if (texels == nullptr || width <= 0 || height <= 0)
        return;
    uint64_t sum = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = texels + size_t(y) * pitch;
        for (int32_t x = 0; x < width; ++x)
            sum += row[size_t(x) * 4 + 3];
    }
    const int32_t mean = int32_t(sum / (uint64_t(uint32_t(width)) * uint64_t(uint32_t(height))));
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = texels + size_t(y) * pitch;
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* texel = row + size_t(x) * 4;
            const int32_t d = mean - texel[3];
            // The factor 17 spreads 12 to 15 over the byte range: 17 * 12 = 204 and 17 * 15 = 255.
            const uint8_t value = d < 0 ? 0 : uint8_t(17 * (12 + std::min(d, 3)));
            std::memset(texel, value, 4);
        }
    }
}

NowLoading::NowLoading() : Task(kRegistryEntry) {}

NowLoading* NowLoading::Create(bool screen, bool curtain, bool stickers, bool noWait, int32_t fadeTime,
                               bool fadeMusic, bool hold, bool longVariant)
{
    NowLoading* loading = new NowLoading();
    loading->flags = (screen ? kScreen : 0) | (curtain ? kCurtain : 0) | (noWait ? kNoWait : 0) |
                     (fadeMusic ? kFadeMusic : 0);
    // kScreen is set in both cases; kPlain is what tells the two apart, and it turns off the
    // silhouettes, the ramp and the jingles.
    if (!screen)
        loading->flags |= kScreen | kPlain;
    if (stickers)
        loading->flags |= kStickers;
    loading->musicFadeTime = fadeTime;
    loading->longer = longVariant ? 1 : 0;
    // -1 means that no new music was asked for; CloseStep then resumes what was paused.
    loading->musicId = -1;
    loading->playCloseJingle = 1;
    loading->ready = 0;
    if (curtain) {
        loading->state = kCurtainStart;
        loading->delay = kCurtainDelay;
        LoadingWorld& world = CurrentLoadingWorld();
        if (world.MainTaskExists())
            world.ResetPlayTime();
    } else {
        loading->delay = 0;
        // A held screen is sent on by Release, which puts it in the same state 4 that a screen
        // without hold starts in.
        loading->state = hold ? kHeld : 4;
    }
    g_nowLoading = loading;
    return loading;
}

Task* NowLoading::CreateFromRegistry()
{
    // Unlike Create, the registry's way in refuses while a loading screen lives, so it cannot
    // displace a running one.
    if (g_nowLoading != nullptr)
        return nullptr;
    return Create(true, false, true, false, 0, false, false, false);
}

NowLoading* NowLoading::Instance()
{
    return g_nowLoading;
}

bool NowLoading::BeginFadeOut(int32_t music, bool closeJingle)
{
    if (state != kUp)
        return false;
    state = kCapturingNew;
    // The counter is already negative while the new scene is captured, so the drawing treats the
    // picture as fully present until the fade starts to count.
    fadeCounter = fadeLength = int16_t(longer != 0 ? kNewSceneFadeLong : kNewSceneFade);
    phaseTimer = kCaptureWait;
    musicId = music;
    playCloseJingle = closeJingle ? 1 : 0;
    // Cleared so that IsReady does not report this screen as ready while it is on its way out.
    ready = 0;
    return true;
}

bool NowLoading::IsReady()
{
    return g_nowLoading != nullptr && g_nowLoading->ready != 0;
}

bool NowLoading::IsHeld()
{
    return g_nowLoading != nullptr && g_nowLoading->state == kHeld;
}

void NowLoading::Release()
{
    if (g_nowLoading != nullptr && g_nowLoading->state == kHeld)
        g_nowLoading->state = 4;
}

// Calling it again costs nothing once the set is complete. An incomplete set is dropped and made
// anew, and any failure releases the rest, so the three resources exist together or not at all.
bool NowLoading::LoadRequest()
{
    if (g_stickerBlock != nullptr && g_captureA != nullptr && g_captureB != nullptr)
        return true;
    ReleaseShared();
    // GX texture data has to start on a 32-byte boundary, which malloc does not promise.
    g_stickerBlock = static_cast<uint8_t*>(std::aligned_alloc(32, kBlockSize));
    GameDraw2D* draw = GameDraw();
    if (g_stickerBlock == nullptr || draw == nullptr) {
        ReleaseShared();
        return false;
    }
    std::memset(g_stickerBlock, 0, kBlockSize);
    GxRegisterTextureMemory(g_stickerBlock, kBlockSize);
    g_captureA = draw->CreateScreenTarget(kCaptureWidth, kCaptureHeight, kCaptureCopyFormat);
    g_captureB = draw->CreateScreenTarget(kCaptureWidth, kCaptureHeight, kCaptureCopyFormat);
    if (g_captureA == nullptr || g_captureB == nullptr) {
        ReleaseShared();
        return false;
    }
    return true;
}

bool NowLoading::LoadPoll()
{
    // LoadRequest does its whole work before it returns, so there is nothing to wait for.
    return true;
}

void NowLoading::Unload()
{
    ReleaseShared();
}

GameTexture* NowLoading::CaptureA()
{
    return g_captureA;
}

GameTexture* NowLoading::CaptureB()
{
    return g_captureB;
}

uint8_t* NowLoading::StickerBlock()
{
    return g_stickerBlock;
}

// --- update ---

void NowLoading::Update()
{
    // Climbs to 4 in four updates after StartScreen resets it; the drawing uses it as quarters of
    // the black backing's opacity.
    if (!Has(kPlain) && ramp < 4)
        ++ramp;
    switch (state) {
    case 2:
    case 3:
    case 4:
    case 5:
        if (delay > 0)
            --delay;
        state = Has(kCurtain) ? kCurtainFalling : kStart;
        break;
    case kCurtainFalling:
        if (delay > 0)
            --delay;
        if (delay <= 0)
            state = kStart;
        break;
    case kStart:
        StartScreen();
        break;
    case kCapturingOld:
    case kCapturingNew:
        // Only the wait is counted here. The state changes in Draw, once the wait is 0 and the
        // copy has succeeded.
        if (phaseTimer > 0)
            --phaseTimer;
        break;
    case kShowingOld:
        StepShowingOld();
        break;
    case kMusicPaused:
        state = kLoading;
        break;
    case kLoading:
        if (fadeCounter > 0)
            --fadeCounter;
        if (fadeCounter == 0) {
            // The old scene is fully covered from here on, so the caller may start to change it
            // even though the sticker list is still to be loaded.
            ready = 1;
            if (Has(kNoWait)) {
                ramp = 4;
                state = kPlacing;
            } else {
                StepLoad();
            }
        }
        break;
    // PlaceStickers still runs in kUp, but an empty bag makes it return at once.
    case kPlacing:
    case kUp:
        if (Has(kStickers))
            PlaceStickers();
        else
            state = kUp;
        break;
    case kShowingNew:
        if (phaseTimer > 0)
            --phaseTimer;
        if (phaseTimer == 0) {
            if (Has(kScreen) && !Has(kPlain))
                SilhouetteOf(g_captureB);
            state = kFadingIn;
        }
        break;
    case kFadingIn:
        if (fadeCounter < 0)
            ++fadeCounter;
        if (fadeCounter == 0) {
            state = kClosing;
            CloseStep();
        }
        break;
    // Without stickers the counter arrives at 2 or 1, runs to 0, then restarts at the negative
    // closing length and climbs back to 0, where the task ends: 2 + 60 updates in the usual case.
    // After sticker removal it arrives at -1 and ends on the next update.
    case kClosingPicture:
        if (fadeCounter < 0) {
            if (++fadeCounter == 0) {
                state = kEnded;
                Kill();
            }
        } else if (fadeCounter > 0) {
            if (--fadeCounter == 0)
                fadeCounter = fadeLength = int16_t(longer != 0 ? kClosingFadeLong : kClosingFade);
        }
        break;
    case kRemovingStickers:
        RemoveStickers();
        break;
    default:
        break;
    }
}

void NowLoading::StartScreen()
{
    state = kCapturingOld;
    phaseTimer = kCaptureWait;
    fadeCounter = fadeLength = int16_t(longer != 0 ? kOpeningFadeLong : kOpeningFade);
    ramp = 0;
    ready = 0;
    for (Sticker& sticker : placed)
        sticker = Sticker();
    placedCount = 0;
    std::fill(std::begin(cellBag), std::end(cellBag), uint8_t(kFullBagMark));
    for (int32_t i = 0; i < kCells; ++i) {
        // Starts at a random slot and walks forward, wrapping at the end, to the first unfilled
        // one. Fewer numbers than slots are placed at any time, so the walk ends, and each cell
        // number lands in the bag once.
        int32_t c = CrtRand() % kCells;
        while (cellBag[c] != kFullBagMark)
            c = c == kCells - 1 ? 0 : c + 1;
        cellBag[c] = uint8_t(i);
    }
    bagCount = kCells;
    placementTimer = kFirstPlacementWait;
    uint32_t colour = kDarkRed;
    // The order of the tests matters: plain wins over everything, and a curtain counts only when
    // kNoWait is not set.
    if (Has(kPlain) || (!Has(kNoWait) && Has(kCurtain)))
        colour = kGrey;
    else if (Has(kNoWait))
        colour = kBlack;
    else if (longer != 0)
        colour = kGreyLong;
    colourA = colourB = colour;
}

// Waits 4 updates after the copy, makes the silhouette, sets the timer to -3 and waits 3 more, so
// ScreenUp runs on the seventh update.
void NowLoading::StepShowingOld()
{
    if (phaseTimer > 0) {
        if (--phaseTimer == 0) {
            if (Has(kScreen) && !Has(kPlain))
                SilhouetteOf(g_captureA);
            phaseTimer = kSilhouetteWait;
        }
        return;
    }
    if (phaseTimer < 0 && ++phaseTimer < 0)
        return;
    ScreenUp();
}

// Decides what happens to the sound once the screen covers the scene. A running cutscene keeps its
// music, a music fade pauses the stage music, and otherwise sounds and music stop, except under a
// curtain. With transitions disabled it goes on silently.
void NowLoading::ScreenUp()
{
    LoadingWorld& world = CurrentLoadingWorld();
    if (!world.TransitionsEnabled()) {
        state = kLoading;
        return;
    }
    const bool silhouette = Has(kScreen) && !Has(kPlain);
    bool jingle = silhouette && !Has(kCurtain);
    if (world.CutsceneRunning()) {
        state = kLoading;
    } else if (Has(kFadeMusic)) {
        world.PauseStageMusic(true, musicFadeTime);
        state = kMusicPaused;
        jingle = silhouette && (!Has(kCurtain) || world.PlayerSpecialMode());
    } else {
        if (!Has(kCurtain)) {
            world.StopAllSounds();
            world.StopStageMusic();
        }
        state = kLoading;
    }
    if (jingle)
        world.PlaySound(longer != 0 ? kOpenJingleLong : kOpenJingle);
}

void NowLoading::StepLoad()
{
    // Step 0 opens the list and starts the read, step 1 waits for its end, and 2 means finished. A
    // read that cannot start leaves step 0 in place, so the next update opens the file again.
    if (loadStep == 0) {
        if (stickerFile == nullptr)
            stickerFile = MakeResultListFile();
        LoadingWorld& world = CurrentLoadingWorld();
        char name[48];
        // Mission 5 reads "QeLoading/LoadSticker_5.RSL"; special stickers always use number 15.
        std::snprintf(name, sizeof name, "QeLoading/LoadSticker_%d.RSL",
                      world.SpecialStickers() ? kSpecialStickerList : world.MainMissionIndex());
        // A list that cannot be opened (none is made for every mission number), cannot be had or does not
        // fit the block would never load: the screen says so once and goes on without stickers rather than
        // wait for it, so the scene change ends.
        const bool opened = stickerFile != nullptr && stickerFile->Open(name);
        const uint32_t length = opened ? stickerFile->AlignedLength() : 0;
        if (!opened || g_stickerBlock == nullptr || length > kBlockSize) {
            OsLogFormat("NowLoading: sticker list '%s' %s; the loading screen goes on without stickers", name,
                        !opened ? "cannot be opened" : g_stickerBlock == nullptr ? "has no block" : "is too large");
            if (opened)
                stickerFile->Close();
            loadStep = 2;
            state = kPlacing;
            return;
        }
        if (!stickerFile->StartRead(g_stickerBlock, length)) {
            stickerFile->Close();
            return;
        }
        // Kept in the object because the list is bound in a later update, after the file has been
        // closed.
        stickerListSize = length;
        loadStep = 1;
        return;
    }
    if (loadStep == 1) {
        if (!stickerFile->ReadDone())
            return;
        // A list that could not be read goes the way of one that cannot be opened: no stickers.
        const bool failed = stickerFile->ReadFailed();
        stickerFile->Close();
        if (!failed)
            BindStickers(stickerListSize);
        loadStep = 2;
        state = kPlacing;
    }
}

void NowLoading::BindStickers(uint32_t size)
{
    RslTable* list = RslTable::Open(g_stickerBlock, size);
    if (!Has(kStickers) || list == nullptr)
        return;
    RslTable* stickers = list->FindTable("STICKER");
    GameDraw2D* draw = GameDraw();
    if (stickers == nullptr || stickers->entryCount == 0 || draw == nullptr)
        return;
    // Capped before the cast, since a larger count would not fit the 16-bit fields.
    const int16_t count = int16_t(std::min<uint32_t>(stickers->entryCount, kMaxStickers));
    stickerTextures = new (std::nothrow) GameTexture*[size_t(count)]();
    if (stickerTextures == nullptr)
        return;
    stickerCount = count;
    for (int32_t n = 0; n < count; ++n)
        stickerTextures[n] = draw->CreateTexture(stickers->GetItemData(n), stickers->GetItemSize(n));
}

void NowLoading::PlaceStickers()
{
    if (placementTimer > 0)
        --placementTimer;
    // Besides the wait, this ends the placing: an empty bag makes each later call return here.
    if (placementTimer != 0 || bagCount < 1 || bagCount > kCells)
        return;
    LoadingWorld& world = CurrentLoadingWorld();
    // Checked before a group of three is placed, so the highest index written is 80 and placed
    // needs room for 81. The emptied bag stops further groups.
    if (placedCount > kPlacementEnd) {
        world.PlaySound(kStickerSound);
        state = kUp;
        bagCount = 0;
        placementTimer = kPlacementWait;
        return;
    }
    int32_t r = 0;
    // The three stickers draw their cells separately from the same bag, so two of them can land in
    // one cell.
    for (int32_t n = 0; n < 3; ++n) {
        r = CrtRand() % bagCount;
        Sticker& sticker = placed[placedCount];
        sticker.texture = int16_t(RandBelow(uint32_t(stickerCount)));
        sticker.cell = cellBag[r];
        sticker.angle = int16_t((CrtRand() >> 4) % 360);
        ++placedCount;
    }
    world.PlaySound(kStickerSound);
    if (--bagCount == 0)
        state = kUp;
    // Removes the cell of the last pick by moving the bag's final entry into its slot. The count
    // has to be lowered first, so that it is the index of that entry.
    cellBag[r] = cellBag[bagCount];
    placementTimer = kPlacementWait;
}

// Runs once, when the new scene's fade-in ends: picks the way out and settles the music. A music
// number replaces the stage music; -1 resumes it only if this screen paused it, and clearing the
// flag records that this is done.
void NowLoading::CloseStep()
{
    LoadingWorld& world = CurrentLoadingWorld();
    int16_t value = 2;
    if (Has(kStickers)) {
        state = kRemovingStickers;
        placementTimer = kPlacementWait;
    } else {
        state = kClosingPicture;
        value = Has(kScreen) ? 2 : 1;
        if (Has(kScreen) && playCloseJingle != 0 && !Has(kPlain))
            world.PlaySound(longer != 0 ? kCloseJingleLong : kCloseJingle);
    }
    fadeCounter = fadeLength = value;
    if (musicId == -1) {
        if (Has(kFadeMusic)) {
            flags &= ~kFadeMusic;
            world.PauseStageMusic(false, kMusicResumeFade);
        }
    } else {
        flags &= ~kFadeMusic;
        world.StopStageMusic();
        world.PlayStageMusic(musicId);
    }
}

void NowLoading::RemoveStickers()
{
    if (placementTimer > 0)
        --placementTimer;
    if (placementTimer != 0)
        return;
    CurrentLoadingWorld().PlaySound(kStickerOffSound);
    // Taken from the end, because DrawStickers stops at the first slot without a valid texture
    // number and would miss stickers behind a gap. At three every second update, 81 stickers take
    // 54 updates.
    for (int32_t n = 0; n < 3 && placedCount > 0; ++n)
        placed[--placedCount] = Sticker();
    placementTimer = kPlacementWait;
    if (placedCount == 0) {
        state = kClosingPicture;
        fadeCounter = -1;
    }
}

// --- draw ---

void NowLoading::DrawCurtain(float f) const
{
    if (!Has(kCurtain))
        return;
    // -1 asks for the opacity that the remaining delay implies: 0 at the full delay, 1 when it has
    // run out. Other values are used as they are.
    if (f == -1.0f)
        f = 1.0f - float(delay) / float(kCurtainDelay);
    FillScreen(kBlack, AsByte(f * 255.0f));
}

void NowLoading::DrawStickers(uint32_t alpha) const
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || !Has(kScreen) || !Has(kStickers) || stickerTextures == nullptr)
        return;
    const uint32_t colour = kWhite | (alpha & 0xFF);
    // Once the screen is up, a 10 by 6 grid of unrotated stickers goes under the placed ones,
    // about 85 apart across and 80 down.
    if (state == kUp && stickerCount > 0) {
        for (int32_t i = 0; i < 10; ++i) {
            for (int32_t j = 0; j < 6; ++j) {
                GameTexture* texture = stickerTextures[(i + j) % stickerCount];
                if (texture == nullptr)
                    continue;
                const float x = float(i) * kScreenWidth / 10.0f - float(texture->width) / 2.0f;
                const float y = float(j) * kScreenHeight / 6.0f - float(texture->height) / 2.0f;
                draw->DrawSprite2DRect(texture, colour, x, y, x + float(texture->width), y + float(texture->height));
            }
        }
    }
    for (const Sticker& sticker : placed) {
        if (sticker.texture < 0 || sticker.texture >= stickerCount)
            break;
        GameTexture* texture = stickerTextures[sticker.texture];
        if (texture == nullptr)
            continue;
        // Cells run six to a row, and odd rows sit two columns further left. Cell 8 is row 1,
        // column 2: x = (3 - 2) * 142 = 142 and y = 96.
        const int32_t row = sticker.cell / 6;
        const int32_t column = sticker.cell % 6;
        const float x = float((column + 1 - 2 * (row % 2)) * 142);
        const float y = float(row * 96);
        draw->DrawSprite2DUVRotated(texture, colour, x, y, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f,
                                    float(sticker.angle) * kStickerDegrees, kStickerScale, kStickerScale);
    }
}

// Draws from back to front: the new scene, a backing fill, the old scene, the stickers and the
// curtain. The sign of the fade counter chooses the opening (above 0), the steady picture (0) or
// the fade to the new scene (below 0).
void NowLoading::DrawMainPicture() const
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || !CurrentLoadingWorld().TransitionsEnabled())
        return;
    // With stickers the new scene is never copied into B, so the stickers alone cover it here.
    if (state == kFadingIn && Has(kStickers)) {
        DrawStickers(255);
        return;
    }
    const bool curtain = Has(kCurtain);
    const bool plain = Has(kPlain);
    const int32_t c = fadeCounter;
    // Counter and length share their sign, so t runs from 1 to 0 in both directions.
    const float t = fadeLength != 0 ? float(c) / float(fadeLength) : 0.0f;
    int32_t s = 0;
    uint32_t a = 255;
    if (c > 0) {
        // Halfway through the opening, t = 0.5 gives a shift of 2 and an alpha of 127. Under a
        // curtain the picture is opaque from the start and only the shift changes.
        s = int32_t(10.0f * t * t);
        a = curtain ? 255 : AsByte((1.0f - t) * 255.0f);
    } else if (c < 0) {
        a = AsByte(t * 255.0f);
    }

    if (c < 0) {
        if (!plain)
            FillScreen(kBlack, 255);
        DrawStickers(255 - a);
        if (!plain) {
            draw->SetTextureAlphaOnly(true);
            DrawCapture(g_captureB, 0.0f, 0.0f, colourB, 255);
            draw->SetTextureAlphaOnly(false);
        }
    }

    if (c < 0) {
        if (!curtain && !plain)
            FillScreen(kBlack, a);
        else if (curtain)
            FillScreen(kWhite, a);
    } else if (c > 0) {
        if (!curtain && !plain)
            FillScreen(kBlack, a);
        else
            FillScreen(a << 24 | a << 16 | a << 8, a);
    } else {
        if (!curtain && !plain)
            FillScreen(kBlack, AsByte(float(ramp) * 0.25f * 255.0f));
        else
            FillScreen(kWhite, 255);
    }

    // A silhouette is drawn through its alpha with the tint as colour; a plain capture has no
    // silhouette and is drawn through its colours. Both switches are put back before the stickers
    // are drawn.
    draw->SetTextureAlphaOnly(!plain);
    draw->SetTextureColourOnly(plain);
    DrawCapture(g_captureA, float(s), float(s), colourA, a);
    const uint32_t dim = std::min<uint32_t>(a, 63);
    // Three faint copies join the main one at the corners of a square and close in on it. With a
    // length of 16 the shift reaches 0 at counter 5, and the copies stop.
    if (s != 0) {
        DrawCapture(g_captureA, float(-s), float(-s), colourA, dim);
        DrawCapture(g_captureA, float(s), float(-s), colourA, dim);
        DrawCapture(g_captureA, float(-s), float(s), colourA, dim);
    }
    draw->SetTextureAlphaOnly(false);
    draw->SetTextureColourOnly(false);

    DrawStickers(s != 0 ? dim : a);
    DrawCurtain(float(a) / 255.0f);
}

void NowLoading::DrawClosingPicture() const
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || !CurrentLoadingWorld().TransitionsEnabled() || !Has(kScreen) || Has(kPlain))
        return;
    uint32_t a = 255;
    uint32_t b = 255;
    if (fadeCounter < 0) {
        const float t = fadeLength != 0 ? float(fadeCounter) / float(fadeLength) : 0.0f;
        a = AsByte(t * 255.0f);
        // The backing fades later than the picture at first: at t = 0.5 the picture's alpha is 127
        // and the backing's 95.
        b = uint32_t(int32_t((1.0f - (1.0f - t) * (1.0f - t)) * float(a)));
    }
    if (!Has(kStickers))
        FillScreen(kBlack, b);
    DrawStickers(a);
    draw->SetTextureAlphaOnly(true);
    DrawCapture(g_captureB, 0.0f, 0.0f, colourB, a);
    draw->SetTextureAlphaOnly(false);
}

void NowLoading::CaptureOld()
{
    if (phaseTimer != 0)
        return;
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    // The renderer must have finished the scene before it is copied, and the second wait below
    // finishes the copy before its texels are locked.
    draw->FlushAndWait();
    // Leaves the state as it is, so the next draw tries again, as it does when the copy fails.
    if (CurrentLoadingWorld().HudBusy())
        return;
    // Without a capture target (no graphics) there is nothing to wait for: the screen goes on unpictured.
    if (g_captureA == nullptr || draw->CopyScreenFiltered(g_captureA, kUnblurredFilter)) {
        draw->FlushAndWait();
        state = kShowingOld;
        phaseTimer = kCaptureWait;
    }
}

void NowLoading::CaptureNew()
{
    if (phaseTimer != 0)
        return;
    GameDraw2D* draw = GameDraw();
    if (draw != nullptr)
        draw->FlushAndWait();
    if (Has(kStickers)) {
        state = kFadingIn;
        // One step short of zero, so the next update ends the fade-in and starts the removal of
        // the stickers.
        fadeCounter = -1;
        return;
    }
    if (!Has(kScreen) || draw == nullptr)
        return;
    if (g_captureB == nullptr || draw->CopyScreenFiltered(g_captureB, kUnblurredFilter)) {
        draw->FlushAndWait();
        state = kShowingNew;
        phaseTimer = kCaptureWait;
    }
}

void NowLoading::Draw()
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    // Kept in a local because the capture steps change the state during the draw; the picture for
    // this frame is still chosen by the state it began with.
    const int32_t drawn = state;
    if (drawn >= 4 && drawn <= 17)
        draw->SetDrawState(1, 3, 1, 0, 1);
    switch (drawn) {
    case 4:
    case 5:
    case kCurtainFalling:
    case kStart:
    case 9:
        DrawCurtain(-1.0f);
        break;
    case kCapturingOld:
        // The copy comes before the curtain, or the captured scene would include this frame's
        // black.
        CaptureOld();
        DrawCurtain(1.0f);
        break;
    case kShowingOld:
    case kMusicPaused:
    case kLoading:
    case kPlacing:
    case kUp:
    case kShowingNew:
    case kFadingIn:
        DrawMainPicture();
        break;
    case kCapturingNew:
        // Copied before the loading picture is drawn over the new scene. DrawMainPicture then
        // reads the changed state, so a sticker screen shows only its stickers in this very frame.
        CaptureNew();
        DrawMainPicture();
        break;
    case kClosing:
    case kClosingPicture:
        draw->SetDrawState(1, 3, 1, 0, 1);
        DrawClosingPicture();
        break;
    case kRemovingStickers:
        draw->SetDrawState(1, 3, 1, 0, 1);
        DrawStickers(255);
        break;
    default:
        break;
    }
}

void NowLoading::ReleaseStickers()
{
    GameDraw2D* draw = GameDraw();
    for (int32_t n = 0; n < stickerCount; ++n) {
        if (stickerTextures[n] != nullptr && draw != nullptr)
            draw->ReleaseTexture(stickerTextures[n]);
    }
    delete[] stickerTextures;
    stickerTextures = nullptr;
    stickerCount = 0;
}

// The task can end in the middle of a load, so an open list is closed here too. The textures go
// before the memory they were made from is invalidated. The block itself stays allocated, because
// the next loading screen reads its own list into it.
void NowLoading::OnKill()
{
    if (stickerFile != nullptr) {
        stickerFile->Close();
        delete stickerFile;
        stickerFile = nullptr;
    }
    ReleaseStickers();
    if (g_stickerBlock != nullptr)
        GxInvalidateTextureMemory(g_stickerBlock);
    if (g_nowLoading == this)
        g_nowLoading = nullptr;
}
