#pragma once
// The short screen after a ranked boss fight, on black: the ranking list's title is revealed between
// moving sparkles, the defeated opponent's row drops in, the opponent's name is erased letter by letter
// and the player's name typed in its place (the text track); below, the player walks in, jumps on the
// opponent, who is knocked away, and rides off, or walks off for types 7 and 8 (the picture track). Once
// both tracks have ended a decide icon shows, and decide ends the screen and fades its music out. Holding
// decide runs both tracks four times faster.
//
// The type is the main mission (0 to 15, -1 none). Type 12 skips the screen: finished at once, nothing
// loaded, a black screen until the game flow goes on. The game flow makes the screen, sets it up at once,
// polls GetResult (the state: -1 loading, 0 running, 1 decided) and kills it. Main thread only.
#include <cstdint>

#include "game2/frontend/FrontEndList.h"
#include "game2/frontend/ScreenRecords.h"

class BwRankUp final : public FrontScreenTask {
public:
    static constexpr int32_t kClassIndex = 156;
    static constexpr char kListPath[] = "RankUp/RankUp.RSL";
    static constexpr int32_t kMusic = 78;
    static constexpr int32_t kSkippedType = 12;
    static constexpr int32_t kBufferSize = 30;
    static constexpr int32_t kSparkles = 4;
    static constexpr int32_t kMasks = 3;
    // Event bit of the progress record that the type-13 fight's screen clears (bit 1 of its byte 155).
    static constexpr int32_t kType13EventBit = (155 - 44) * 8 + 1;

    enum State : int32_t { kLoading = -1, kRunning = 0, kFinished = 1 };
    enum Sheet : int32_t { kPlayerSheet = 0, kSparkleSheet = 1, kOpponentSheet = 2, kAlternateSheet = 3, kSheets = 4 };
    // 1: the alternate player sheet and the walk-off ending; 2 and 3: the opponent has an extra part.
    enum Variant : int32_t { kPlain = 0, kWalkOff = 1, kFourParts = 2, kOnePart = 3 };
    enum Label : int32_t { kTitle = 0, kPrefix = 1, kName = 2, kUnderscore = 3, kIcon = 4, kLabels = 5 };
    static constexpr int32_t kTextSteps = 9;     // text step 9: no text track
    static constexpr int32_t kPictureSteps = 12; // picture step 12: no picture track

    struct CutOut {
        float u, v, width, height;
    };

    static BwRankUp* Create();
    BwRankUp();

    void Setup() override;
    int32_t GetResult() const override { return state; }
    int32_t GetState() const { return state; }
    void Update() override;
    void Draw() override;
    void OnKill() override;

    // The opponent's cut-out of the opponent sheet for a type (any other type: type 14's).
    static CutOut OpponentCutOut(int32_t type);
    // The built-in text of the defeated opponent's row for a type.
    static int32_t RowText(int32_t type);
    static int32_t VariantOf(int32_t type);
    // The text's line drop: 28, 32 when it begins with an image word "~2", 0 when empty.
    static float Ascent(const char* text);

    FrontEndList list;
    int32_t musicHandle = -1;
    float musicVolume = 1.0f;
    int32_t state = kLoading;
    int32_t type = -1;
    int32_t textStep = 0;
    int32_t pictureStep = 0;
    int32_t variant = kPlain;
    uint8_t textDone = 0;
    uint8_t pictureDone = 0;
    ScreenSprite player;
    ScreenSprite ride;
    ScreenSprite sparkles[kSparkles];
    ScreenSprite opponent;
    ScreenSprite opponentPart;
    ScreenSprite masks[kMasks];
    ScreenLabel labels[kLabels];
    int32_t textHandles[4] = {-1, -1, -1, -1}; // title, prefix, name, underscore
    // The row: the prefix from buffer[0], the name from buffer[nameAt] (after the prefix's terminator
    // until the typed name is joined to it). Both stay terminated inside the buffer.
    char buffer[kBufferSize] = {};
    int32_t nameAt = 0;
    uint8_t firstEraseDone = 0;
    int32_t timer = 0;
    int32_t walkCounter = 0;
    float jumpSpeed = 18.0f;
    int32_t sparkleCounter = 0;
    int32_t step = 1;

    const char* Name() const { return buffer + nameAt; }
    // The row cut at its "*" into prefix and name (Setup takes the type's row); a row without one is all
    // prefix, and a row too long for the buffer is cut.
    void SetRow(const char* row);

private:
    void StepLoad();
    void StepText();
    void StepPicture();
    void StepEnd();
    void StepWalk();
    void Blink();
    // The prefix centred with the name, the name after it and the underscore after the name.
    void PlaceRow();
    void EraseLast();
    // Appends the next character of the player's name; false when it is complete or the buffer is full.
    bool TypeNext();
    void JoinName();
    static void DrawMasks(void* screen);
    static void DrawSparkles(void* screen);
};
