#pragma once
// The mission fax: a sheet of paper slides onto the screen, its pages (the messages of one group of the
// stage list's "LETTER" item) are read one by one with the confirm button, and the sheet flies away after
// the last page; the fax then ends itself. The paper comes from the language's fax list file, the letter
// from the stage's resource list. The script commands make it; one fax is reached through Instance() from
// creation to its on-kill step, and it holds the player's message lock all that time. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

struct GameTexture;
class ResultListFile;

class MainMissionFax final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 54;
    static constexpr int32_t kMaxGlyphs = 255;

    enum State : int32_t { kKilled = 0, kOpening = 2, kReading = 3, kEnding = 5, kShowing = 6 };
    enum Kind : uint8_t { kPlain = 1, kMasked = 3 };

    // A fax of the letter kind showing the letter of the label. Null, with nothing held, when its file
    // object cannot be made or the label names no letter with a page: such a letter could never be turned
    // or closed.
    static MainMissionFax* Create(uint8_t kind, const char* label);
    static MainMissionFax* Instance();
    // The fax list file of a language (0 and 1 and any unknown value read the English one).
    static const char* ListName(int32_t language);
    // The UTF-16 units of a line that the fax draws: up to the end of the text, at most 255.
    static int32_t LineLength(const char16_t* text);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // One line of a page drawn glyph by glyph at 0.7 of its size, turned by angle (radians) about (x, y), in
    // colour (0xRRGGBBAA); nothing for a line without text.
    void DrawLine(int32_t line, float x, float y, float angle, int32_t onPage, uint32_t colour) const;

    int32_t state = kOpening;
    uint8_t kind = kPlain;
    ResultListFile* file = nullptr;
    uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    GameTexture** paper = nullptr;
    int16_t paperCount = 0;
    int16_t arrival = 30;
    int16_t sheet = 30;
    int16_t turnWait = 0;
    int16_t inputDelay = 10;
    int16_t markFade = 0;
    int16_t flip = 0;
    int32_t messageSet = 0;
    int32_t group = -1;
    int32_t page = 0;
    int32_t previousPage = 0;

private:
    MainMissionFax();

    void OpenList();
    void ReadList();
    void StepShowing();
    void DrawSheet(float x, float y, float angle, uint32_t alpha, int32_t onPage) const;
    void FreeBuffer();
};
