/*
 * Runs a mission's opening countdown or ending picture as a phase machine that Update steps once
 * per call. Phase 3 opens the type's list, 4 starts its read, 5 turns its images into textures, 6
 * presents and 8 finishes; phase 7 then waits for End. A step that fails to open, allocate or
 * start a read keeps its phase and is tried again on the next update. Draw shows something from
 * phase 6 on and depends on the state, timer and counters that Present moves.
 */
#include "game2/ui/screens/MissionResult.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "console/gx/GxTexCache.h"
#include "game2/model/GameUtility.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/hud/HudWorld.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kCountdownType = 4;
constexpr int32_t kCountdownSetUp = 2;
constexpr int32_t kCountdownRunning = 3;
constexpr int32_t kCountdownDone = 4;
constexpr int32_t kCountdownSounds[4] = {2533, 2532, 2531, 2530}; // by the count 0..3
constexpr int32_t kFieldPlayPhaseForCamera = 47;
constexpr int32_t kBikeDropPhase = 4;
constexpr int32_t kFullVolume = 128;

class GcResultListFile final : public ResultListFile {
public:
    bool Open(const char* path) override { return file.Open(path); }
    uint32_t AlignedLength() override { return file.GetAlignedLength(); }
    // The size argument is not used here; a null result of ReadAsync is reported as a read that
    // did not start.
    bool StartRead(void* buffer, uint32_t) override { return file.ReadAsync(buffer, 0, -1, -1) != nullptr; }
    bool ReadDone() override { return file.State() == kGcFileOpen; }
    bool ReadFailed() override { return file.ReadFailed(); }
    void Close() override { file.Close(); }

private:
    GcFile file;
};

ResultListFile* MakeGcResultListFile()
{
    return new (std::nothrow) GcResultListFile();
}

// Never null: SetResultListFileMaker turns null into the default maker, so the callers need no
// check of the pointer, only of the object it returns.
ResultListFileMaker g_fileMaker = MakeGcResultListFile;

const char* LanguageSuffix(int32_t language)
{
    switch (language) {
    case 2:
        return "EG";
    case 3:
        return "EF";
    case 4:
        return "ES";
    case 5:
        return "EI";
    case 6:
        return "EC";
    case 7:
        return "ET";
    default:
        return "EE";
    }
}

// Asked twice, and both must agree: phase 8 starts the screen cover for these types, and End later
// hands the covered screen over.
bool CoversAtEnd(int32_t type)
{
    return type == 2 || type == 7 || type == 8;
}

} // namespace

void SetResultListFileMaker(ResultListFileMaker maker)
{
    g_fileMaker = maker != nullptr ? maker : MakeGcResultListFile;
}

ResultListFile* MakeResultListFile()
{
    return g_fileMaker();
}

MissionResult::MissionResult() : Task(kClassIndex)
{
    file = g_fileMaker();
}

// The name lies in one static buffer, so the next call overwrites it; use it before calling again.
// Type 2 in language 4 gives "OSKA/RANKINGUP/RESULTES.RSL", while type 5 ignores the language.
const char* MissionResult::ListName(int32_t listType, int32_t language)
{
    static char name[64];
    const char* suffix = LanguageSuffix(language);
    switch (listType) {
    case 0:
    case 7:
    case 8:
        std::snprintf(name, sizeof name, "OSKA/RANKINGUP/FAILD%s.RSL", suffix);
        return name;
    case 2:
    case 6:
        std::snprintf(name, sizeof name, "OSKA/RANKINGUP/RESULT%s.RSL", suffix);
        return name;
    case 4:
        std::snprintf(name, sizeof name, "OSKA/RANKINGUP/SM_START%s.rsl", suffix);
        return name;
    case 5:
        return "OSKA/RANKINGUP/SM_END.RSL";
    default:
        return nullptr;
    }
}

// Only the presentation argument is read. The phase check makes a second Start fail, since the
// first one moves to phase 3.
bool MissionResult::Start(int32_t, int16_t, int16_t, int32_t, uint8_t, int32_t presentation, int16_t, int16_t)
{
    if (phase != 2)
        return false;
    HudWorld& world = CurrentHudWorld();
    // A zero here means "use the default time" to the countdown, so values set after Start and
    // before the countdown's first step take effect.
    std::fill(std::begin(parameters), std::end(parameters), int16_t(0));
    type = presentation;
    switch (type) {
    case 0:
    case 6:
    case 7:
    case 8:
        state = 0;
        world.SetGaugeLocked(false);
        world.ResetMissionState();
        if (type == 7 || type == 8)
            world.SetMenuVolumes(0);
        break;
    case 1:
    case 2:
    case 5:
        world.SetMenuVolumes(0);
        state = 0;
        world.SetGaugeLocked(false);
        world.ResetMissionState();
        break;
    case kCountdownType:
        // The countdown leaves the gauge, mission state and volumes alone at this point; its first
        // step does the setting up.
        state = kCountdownSetUp;
        break;
    default:
        break;
    }
    timer = 0;
    phase = 3;
    return true;
}

bool MissionResult::End()
{
    if (phase != 7)
        return false;
    if (CoversAtEnd(type)) {
        HudWorld& world = CurrentHudWorld();
        if (world.PlayerExists())
            world.StopBladeHum();
        world.LeaveScreenCovered();
    }
    // Every type ends here, the ones without a presentation too: a result nobody holds any more would keep
    // the menu volumes muted for the rest of the stage.
    Kill();
    return true;
}

// At most one phase is handled per update. Phases 1, 2 and 7 do nothing here: they wait for the
// holder, for Start and for End.
void MissionResult::Update()
{
    switch (phase) {
    case 3:
        OpenList();
        break;
    case 4:
        ReadList();
        break;
    case 5:
        BuildPictures();
        break;
    case 6:
        Present();
        break;
    case 8:
        if (CoversAtEnd(type))
            CurrentHudWorld().StartScreenCover(1000, 255);
        phase = 7;
        break;
    default:
        break;
    }
}

void MissionResult::OpenList()
{
    // This step can run many times while the list does not open, so the null check keeps it from
    // making a new capture target each time.
    if (type == 2 && capture == nullptr) {
        if (GameDraw2D* draw = GameDraw())
            capture = draw->CreateScreenTarget(640, 480, 3);
    }
    const char* name = ListName(type, GameSystem.gameLanguage);
    if (name == nullptr) {
        // Nothing to show: the presentation is empty, and it finishes at once.
        phase = 6;
        return;
    }
    if (file == nullptr || !file->Open(name))
        return;
    // A block left from a failed read goes away here, because the reopened file may have another
    // length.
    FreeBlock();
    phase = 4;
}

void MissionResult::ReadList()
{
    const uint32_t length = file->AlignedLength();
    // An empty file still gets 4 bytes, so the allocation is never of size zero.
    const uint32_t size = length != 0 ? length : 4;
    // The block outlives a read that could not start: the next update finds it and only tries the
    // read again.
    if (block == nullptr) {
        block = static_cast<uint8_t*>(std::calloc(1, size));
        if (block == nullptr)
            return;
        blockSize = size;
        GxRegisterTextureMemory(block, blockSize);
    }
    if (file->StartRead(block, blockSize))
        phase = 5;
}

void MissionResult::BuildPictures()
{
    if (!file->ReadDone())
        return;
    if (file->ReadFailed()) {
        // Opened again on the next update, as a list that is not there yet is.
        file->Close();
        phase = 3;
        return;
    }
    file->Close();
    RslTable* list = RslTable::Open(block, blockSize);
    RslTable* objects = list != nullptr ? list->FindTable("OBJECT") : nullptr;
    GameDraw2D* draw = GameDraw();
    if (objects != nullptr && objects->entryCount > 0) {
        // The picture count stops at 256, however many entries the list claims.
        pictureCount = int32_t(std::min<uint32_t>(objects->entryCount, 256));
        // The trailing parentheses set each pointer to null, so an entry without an image stays
        // null and Picture reports it as missing.
        pictures = new (std::nothrow) GameTexture*[size_t(pictureCount)]();
        if (pictures == nullptr)
            pictureCount = 0;
        for (int32_t n = 0; n < pictureCount && draw != nullptr; ++n) {
            void* image = objects->GetItemData(n);
            if (image != nullptr)
                pictures[n] = draw->CreateTexture(image, objects->GetItemSize(n));
        }
    }
    // Reached without an "OBJECT" table too; the presentation then runs its normal time with no
    // pictures, so whoever waits for phase 7 is not left hanging.
    phase = 6;
}

GameTexture* MissionResult::Picture(int32_t n) const
{
    // Gives null for an index outside the list, which the callers test before they use the
    // picture.
    return n >= 0 && n < pictureCount ? pictures[n] : nullptr;
}

void MissionResult::ArmSparks()
{
    for (Spark& spark : sparks)
        spark = {10.0f, 1.0f, 1};
}

// Holds the picture for 200 calls, then adds 4 to the darkness per call: 63 calls reach 252, the
// 64th is capped at 255, and the one after that moves to phase 8.
void MissionResult::StepDarkening()
{
    if (holdCounter < kHoldFrames) {
        if (holdCounter == 0 && type == 2)
            CurrentHudWorld().PlaySound(2526, 6);
        ++holdCounter;
        return;
    }
    if (darkness == 255) {
        phase = 8;
        return;
    }
    darkness = std::min(darkness + 4, 255);
}

void MissionResult::Present()
{
    switch (type) {
    case 0:
    case 6: {
        // Updates spent in states 0, 1 and 2. Draw shows the picture in the first two only, so it
        // stands for 128 updates and 16 empty ones follow.
        static constexpr int16_t kStateFrames[3] = {64, 64, 16};
        ++timer;
        if (state < 3 && timer >= kStateFrames[state]) {
            timer = 0;
            ++state;
            if (state == 3)
                phase = 8;
        }
        break;
    }
    case 2:
        StepDarkening();
        break;
    case 7:
    case 8: {
        const GameTexture* picture = Picture(type == 7 ? 0 : 2);
        // Centres the picture on a screen 854 wide. A width of 400 gives 227: the slide goes from
        // -200 to 210 in 41 steps of 10, then jumps to 227 and the darkening begins.
        const float target = float(427 - (picture != nullptr ? picture->width : 0) / 2);
        if (target > slideX + 20.0f) {
            // True only before the first step, so the two sounds start once.
            if (slideX <= -200.0f) {
                CurrentHudWorld().PlaySound(2527, 6);
                CurrentHudWorld().PlaySound(624, 6);
            }
            slideX += 10.0f;
            break;
        }
        slideX = target;
        StepDarkening();
        break;
    }
    case kCountdownType:
        StepCountdown();
        // The countdown skips phase 8 and goes straight to 7.
        if (state == kCountdownDone)
            phase = 7;
        break;
    default:
        // Types 1, 3 and 5 present nothing and finish.
        phase = 8;
        break;
    }
}

// Counts 3, 2, 1, 0, each for twice its parameter in updates. With the default 25 that is 50
// updates per number and 200 after the set-up step.
void MissionResult::StepCountdown()
{
    HudWorld& world = CurrentHudWorld();
    if (state == kCountdownSetUp) {
        count = 3;
        for (int32_t i = 0; i < 4; ++i) {
            if (parameters[i] == 0)
                parameters[i] = kCountDefault;
        }
        timer = int16_t(parameters[3] * 2);
        state = kCountdownRunning;
        if (world.FieldPlayPhase()) {
            if (owner != nullptr)
                owner->SetElementShown(0, 1);
        }
        // The mode has to be read before the fixed camera takes over, because it is given back
        // when the count passes 0.
        savedCameraMode = world.CameraMode();
        world.EnterFixedCamera();
        world.SetFixedCamera(cameraPoints[3], cameraTargets[3]);
        ArmSparks();
        world.PlaySound(kCountdownSounds[3], 0);
        return;
    }
    if (state != kCountdownRunning)
        return;

    // Sparks with an index from limit up are let go. Timer 25 gives 60, so none go; timer 24 gives
    // 57, so 57 to 59 go; by timer 8 the limit is below zero and the whole ring is free.
    const int32_t limit = 60 - int32_t((1.0f - float(timer) / 25.0f) * 90.0f);
    for (int32_t i = 0; i < kSparks; ++i) {
        Spark& spark = sparks[i];
        // The held flag makes the growth happen once. Size 10 becomes 15, and the block below
        // takes it to 14 in the same update; the spark then fades over about ten updates.
        if (i >= limit && spark.held != 0) {
            spark.size *= 1.5f;
            spark.held = 0;
        }
        if (spark.held == 0) {
            spark.level = std::max(spark.level - 0.1f, 0.0f);
            spark.size = std::max(spark.size - 1.0f, 0.0f);
        }
    }

    if (--timer != 0)
        return;
    --count;
    // The number just reached, not the one that ended. Below 0 the countdown is over, and the
    // return keeps -1 from being used as an index into the sounds and parameters.
    switch (count) {
    case -1:
        world.RestoreCameraMode(savedCameraMode);
        state = kCountdownDone;
        return;
    case 2:
        world.SetFixedCamera(cameraPoints[2], cameraTargets[2]);
        break;
    case 1:
        if (world.PlayerExists() && world.GamePhase() != kFieldPlayPhaseForCamera)
            world.InitPlayerCamera();
        if (world.HasBike() && world.GamePhase() != kBikeDropPhase)
            world.ReleaseBikeDropObject();
        break;
    case 0:
        world.SetGaugeLocked(true);
        break;
    default:
        break;
    }
    world.PlaySound(kCountdownSounds[count], 0);
    timer = int16_t(parameters[count] * 2);
    // Zero gets no new sparks, matching DrawCountdown, which draws the ring for the other numbers
    // only.
    if (count != 0)
        ArmSparks();
}

// --- draw ---

void MissionResult::DrawPicture(GameTexture* picture, float x, float y, uint32_t colour) const
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || picture == nullptr)
        return;
    draw->DrawSprite2DRect(picture, colour, x, y, x + float(picture->width), y + float(picture->height));
}

// The 60 sparks sit 6 degrees apart on a circle of radius 160. Spark 0 is at the top and spark 15
// at the left, so letting them go from the highest index down runs clockwise.
void MissionResult::DrawCountdown(float width) const
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || state != kCountdownRunning)
        return;
    if (count != 0) {
        for (int32_t i = 0; i < kSparks; ++i) {
            const Spark& spark = sparks[i];
            const float a = -kPi / 2.0f - float(i) * kPi / 30.0f;
            const float cx = std::trunc(std::cos(a) * 160.0f + width / 2.0f);
            const float cy = std::trunc(std::sin(a) * 160.0f + 240.0f);
            // Green falls with the cube of the level, so a spark turns from yellow to red as it
            // fades: level 0.5 gives green 31 and alpha 127.
            const uint32_t green = uint32_t(255.0f * spark.level * spark.level * spark.level);
            const uint32_t alpha = uint32_t(255.0f * spark.level);
            const float half = spark.size / 2.0f;
            draw->FillRect2D(0xFF000000u | (green << 16) | alpha, cx - half, cy - half, cx + half, cy + half);
        }
    }
    GameTexture* picture = Picture(count);
    if (picture == nullptr)
        return;
    // The fade fits the second half of each number's time; before that the number shows fully.
    const uint32_t alpha = uint32_t(std::clamp(float(timer) / 25.0f, 0.0f, 1.0f) * 255.0f);
    DrawPicture(picture, float(int32_t(width) / 2 - picture->width / 2), float(240 - picture->height / 2),
                0xFFFFFF00u | alpha);
}

void MissionResult::Draw()
{
    if (phase < 6 || phase > 9)
        return;
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    draw->SetDrawState(1, 3, 1, 0, 1);
    const float width = float(GcCurrentAspect().screenWidth2D);
    switch (type) {
    case 0:
    case 6:
        if (state == 0 || state == 1) {
            if (GameTexture* picture = Picture(0))
                DrawPicture(picture, float(int32_t(width) / 2 - picture->width / 2),
                            float(240 - picture->height / 2), 0xFFFFFFFFu);
        }
        break;
    case 2:
        if (capture != nullptr) {
            // The screen is copied and drawn back on each draw, before the picture and the
            // darkening go over it.
            draw->CopyScreen(capture);
            DrawPicture(capture, 0.0f, 0.0f, 0xFFFFFFFFu);
        }
        if (GameTexture* picture = Picture(0))
            DrawPicture(picture, float(427 - picture->width / 2), float(240 - picture->height / 2), 0xFFFFFFFFu);
        // The colour's low byte is its alpha, so the plain darkness value is black at that
        // opacity.
        draw->FillRect2D(uint32_t(darkness), 0.0f, 0.0f, 854.0f, 480.0f);
        break;
    case 7:
    case 8:
        if (GameTexture* picture = Picture(type == 7 ? 0 : 2))
            DrawPicture(picture, slideX, float(240 - picture->height / 2), 0xFFFFFFFFu);
        draw->FillRect2D(uint32_t(darkness), 0.0f, 0.0f, 854.0f, 480.0f);
        break;
    case 4:
    case 5:
        // Type 5 draws nothing here, since Start left its state at 0 and the countdown draws only
        // while running.
        DrawCountdown(width);
        break;
    default:
        break;
    }
}

void MissionResult::FreeBlock()
{
    if (block == nullptr)
        return;
    // Unregistered before the free, so the texture cache does not keep an address that the heap
    // may hand out again.
    GxUnregisterTextureMemory(block);
    std::free(block);
    block = nullptr;
    blockSize = 0;
}

// The textures are released before the block their images came from is freed. The menu volumes go
// back to full for every type, including those that never muted them.
void MissionResult::OnKill()
{
    GameDraw2D* draw = GameDraw();
    for (int32_t n = 0; n < pictureCount; ++n) {
        if (pictures[n] != nullptr && draw != nullptr)
            draw->ReleaseTexture(pictures[n]);
    }
    delete[] pictures;
    pictures = nullptr;
    pictureCount = 0;
    if (capture != nullptr && draw != nullptr)
        draw->ReleaseTexture(capture);
    capture = nullptr;
    FreeBlock();
    delete file;
    file = nullptr;
    CurrentHudWorld().SetMenuVolumes(kFullVolume);
    phase = 0;
}
