#pragma once
// What the gym's two trainings share over the job base: seven textures taken by position from the job's
// "TEXTURE" table, the 80-frame wait and the 240-frame countdown with its bubble words and sounds, the
// pause menu that only opens while the play is unlocked, the black title (the trainings have none), the
// time text, and the header with the title word, "TIME", "LEVEL", the time left and the seven-square level
// gauge. The trainings have no pay screen: the gym reads their outcome and kills the job task.
//
// Positions are job coordinates (the 256 x 224 field at (32, 8) of the 320 x 240 job screen). Main thread
// only.
#include <cstdint>

#include "game2/jobmission/JobGame.h"
#include "game2/system/minigame/SpriteAnim.h"

struct GameTexture;

class TrainingJob : public JobGame {
public:
    static constexpr int32_t kTextureCount = 7;
    // The levels a training knows; every level number given is held to these.
    static constexpr int32_t kLevelCount = 7;
    enum Outcome : int32_t { kNotPrepared = -1, kRunning = 0, kSuccess = 1, kFailure = 2 };
    enum BubbleWord : int32_t { kWordGo = 0, kWordFinish = 4 };
    static constexpr int32_t kWaitFrames = 80;
    static constexpr int32_t kCountdownFrames = 240;
    static constexpr int32_t kFrameRate = 60;
    static constexpr int32_t kTimeLimit = 30 * kFrameRate;
    static constexpr int32_t kSoundCount = 2470;
    static constexpr int32_t kSoundGo = 2471;
    static constexpr int32_t kSoundGoVoice = 2474;
    static constexpr int32_t kSoundLastSeconds = 2473;
    static constexpr int32_t kSoundTimeUp = 2472;
    static constexpr int32_t kSoundTimeUpVoice = 2475;
    static constexpr uint32_t kBlack = 0x000000FFu;

    TrainingJob();
    ~TrainingJob() override;

    // The base dispatcher for the title and the play only, without the pause menu while locked.
    void Update() override;
    // There is no title: the play starts at once.
    void UpdateTitle() override;
    void DrawTitle() override;

    int32_t Outcome() const { return outcome; }
    // The bubble word shown (kWordGo, 1 to 3 the count, kWordFinish), or -1 while none shows.
    int32_t BubbleShown() const { return bubbleShown != 0 ? bubbleWord : -1; }
    bool PauseLocked() const { return pauseLocked != 0; }
    const char* TimeText() const { return timeText; }
    GameTexture* TextureAt(int32_t n) const { return n >= 0 && n < kTextureCount ? textures[n] : nullptr; }

    // A level number held to the levels a training knows.
    static int32_t ClampLevel(int32_t value);
    // The bubble's text of a word: the count digit, "GO" or "FINISH".
    static const char* BubbleText(int32_t word);
    // Minutes (one digit) and two-digit seconds of a frame count: "0:30".
    static void FormatTime(int64_t frames, char* text /* at least 7 bytes */);

protected:
    // Steps the wait and the countdown, starting the music (category 1) when "GO" shows; true on the frame
    // the countdown runs out. waiting selects the wait before the count.
    bool StepCountdown(bool& waiting, int32_t musicSound);
    // Textures 0 to 6 of the "TEXTURE" table by position; a missing one stays null (its pictures draw as
    // plain rectangles).
    void BindTextures();
    void ReleaseTextures();
    // The title word, "TIME", "LEVEL", the time left and the level gauge.
    void DrawHeader(int32_t titleWord, int64_t framesLeft, SpriteAnim& gaugeSquare);
    // Black text of the bubble at (x, y).
    static void DrawBubbleText(float x, float y, const char* text);

    static void PlayEffect(int32_t sound);
    static uint32_t PlayLoop(int32_t sound);
    static void StopSound(uint32_t& handle);
    static bool SoundLives(uint32_t handle);

    GameTexture* textures[kTextureCount] = {};
    int32_t outcome = kNotPrepared;
    int32_t countdown = kWaitFrames;
    uint8_t bubbleShown = 0;
    int32_t bubbleWord = 0;
    uint8_t pauseLocked = 1;
    uint32_t music = 0;
    char timeText[8] = "000000";
};
