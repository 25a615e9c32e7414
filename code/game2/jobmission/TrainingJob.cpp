/*
 * Supplies the shared parts of a training: the frame dispatch, the start countdown, texture
 * binding, the header and small sound helpers. The title passes straight on to the play, where a
 * derived training is expected to step the countdown and draw the header. The countdown, the
 * bubble fields, the music handle and the time text are shared state that these helpers write and
 * the accessors or the derived class read. Sound and texture helpers accept a missing sound or
 * drawing service and then do nothing or return an empty result.
 */
#include "game2/jobmission/TrainingJob.h"


#include "game2/jobmission/JobFont.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kTrainingWordTime = 333, kWordLevel = 334;
constexpr int32_t kMusicCategory = 1;
constexpr float kGaugeX = 74.0f, kGaugeStep = 13.0f, kGaugeY = 18.0f;
// The gauge square's cells: filled up to the level, empty after it.
constexpr float kGaugeFilledU = 0.0f, kGaugeEmptyU = 8.0f;

float TimeWordX()
{
    switch (GameSystem.gameLanguage) {
    case 3:
    case 5:
        return 209.0f;
    case 4:
        return 205.0f;
    default:
        return 213.0f;
    }
}

} // namespace

TrainingJob::TrainingJob() = default;

TrainingJob::~TrainingJob()
{
    ReleaseTextures();
}

int32_t TrainingJob::ClampLevel(int32_t value)
{
    // For example, -2 becomes 0 and 9 becomes 6.
    return value < 0 ? 0 : value >= kLevelCount ? kLevelCount - 1 : value;
}

const char* TrainingJob::BubbleText(int32_t word)
{
    switch (word) {
    case kWordGo:
        return "GO";
    case 1:
        return "1";
    case 2:
        return "2";
    case 3:
        return "3";
    default:
        return "FINISH";
    }
}

// Rounds down to whole seconds: 1800 frames give "0:30" and 59 give "0:00". Negative counts show
// as zero, and the minutes wrap after nine.
void TrainingJob::FormatTime(int64_t frames, char* text)
{
    const int64_t seconds = frames > 0 ? frames / kFrameRate : 0;
    const int minutes = int((seconds / 60) % 10), rest = int(seconds % 60);
    // One digit for the minutes: "00:30" from its second character.
    text[0] = char('0' + minutes);
    text[1] = ':';
    text[2] = char('0' + rest / 10);
    text[3] = char('0' + rest % 10);
    text[4] = 0;
}

void TrainingJob::Update()
{
    if (phase != kPhaseRunning)
        return;
    // While locked, the play is stepped directly and the base dispatcher with its pause menu is
    // bypassed. A play that is already paused still goes to the base.
    if (subPhase == kPlay && pauseLocked != 0 && paused == 0) {
        UpdateGame();
        return;
    }
    if (subPhase == kTitle || subPhase == kPlay)
        JobGame::Update();
}

void TrainingJob::UpdateTitle()
{
    ChangeSubPhase(kPlay);
}

void TrainingJob::DrawTitle()
{
    MiniGameScreen::Instance().FillRect(0.0f, 0.0f, 320.0f, 240.0f, kBlack);
}

// Call once a frame. The counter serves both stages and starts at the 80 wait frames, so waiting
// must be true at first to get the full count. The call that ends the wait loads 240 and returns
// false; the count begins with the next one.
bool TrainingJob::StepCountdown(bool& waiting, int32_t musicSound)
{
    if (waiting) {
        if (--countdown <= 0) {
            countdown = kCountdownFrames;
            waiting = false;
        }
        return false;
    }
    if (countdown == 240 || countdown == 180 || countdown == 120)
        PlayEffect(kSoundCount);
    if (countdown == 60) {
        PlayEffect(kSoundGo);
        PlayEffect(kSoundGoVoice);
        // Music that is still playing is kept, as starting another would overwrite its handle and
        // leave it beyond StopSound.
        if (!SoundLives(music)) {
            GameSoundSlots* sound = GetGameSoundSlots();
            music = sound != nullptr ? sound->Play(musicSound, kMusicCategory) : 0;
        }
    }
    bubbleShown = 1;
    // Counts 240 to 181 give word 3, 180 to 121 give 2, 120 to 61 give 1, and 60 to 1 give 0, the
    // "GO" word. The sounds above therefore fall on the frames where the word changes.
    bubbleWord = (countdown - 1) / kFrameRate;
    if (--countdown > 0)
        return false;
    bubbleShown = 0;
    return true;
}

// Slots already bound are skipped, so a repeated call fills just the gaps left by an earlier one.
void TrainingJob::BindTextures()
{
    RslTable* table = resources != nullptr ? resources->FindTable("TEXTURE") : nullptr;
    GameDraw2D* draw = GameDraw();
    for (int32_t i = 0; i < kTextureCount; ++i) {
        if (textures[i] != nullptr)
            continue;
        // The entry count is checked first, so a table shorter than seven leaves the remaining
        // slots null.
        void* image = table != nullptr && uint32_t(i) < table->entryCount ? table->GetItemData(i) : nullptr;
        if (image != nullptr && draw != nullptr)
            textures[i] = draw->CreateTexture(image, table->GetItemSize(i));
    }
}

void TrainingJob::ReleaseTextures()
{
    GameDraw2D* draw = GameDraw();
    for (GameTexture*& texture : textures) {
        if (texture != nullptr && draw != nullptr)
            draw->ReleaseTexture(texture);
        // Cleared in either case, so a later call, such as the destructor's, does not release a
        // texture twice.
        texture = nullptr;
    }
}

// Also refreshes timeText, so TimeText returns the time last drawn. One sprite is moved along and
// drawn seven times, and keeps the last square's position afterwards.
void TrainingJob::DrawHeader(int32_t titleWord, int64_t framesLeft, SpriteAnim& gaugeSquare)
{
    JobFont::SetColour(JobFont::kWhite);
    JobFont::DrawText(10.0f, 5.0f, GetLocalizedText(titleWord));
    JobFont::DrawText(TimeWordX(), 5.0f, GetLocalizedText(kTrainingWordTime));
    JobFont::DrawText(10.0f, 18.0f, GetLocalizedText(kWordLevel));
    FormatTime(framesLeft, timeText);
    JobFont::DrawText(213.0f, 18.0f, timeText);
    for (int32_t i = 0; i < kLevelCount; ++i) {
        gaugeSquare.x = kGaugeX + kGaugeStep * float(i);
        gaugeSquare.y = kGaugeY;
        // The current level's own square is filled too: level 0 fills one square and level 6 all
        // seven.
        gaugeSquare.u = i <= level ? kGaugeFilledU : kGaugeEmptyU;
        gaugeSquare.Draw();
    }
}

void TrainingJob::DrawBubbleText(float x, float y, const char* text)
{
    JobFont::SetColour(kBlack);
    JobFont::DrawText(x, y, text);
    // White is put back so that text drawn next does not inherit the black.
    JobFont::SetColour(JobFont::kWhite);
}

void TrainingJob::PlayEffect(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}

// Unlike PlayEffect it hands back the handle, which the caller must keep to stop the sound later;
// 0 means nothing was started.
uint32_t TrainingJob::PlayLoop(int32_t sound)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr ? slots->Play(sound, 0) : 0;
}

void TrainingJob::StopSound(uint32_t& handle)
{
    if (handle == 0)
        return;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Stop(handle, 0);
    // Cleared through the reference even without a sound service, so stopping again does nothing.
    handle = 0;
}

// Handle 0 counts as ended, so a sound that never started does not hold up a wait.
bool TrainingJob::SoundLives(uint32_t handle)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return handle != 0 && slots != nullptr && slots->IsValid(handle);
}
