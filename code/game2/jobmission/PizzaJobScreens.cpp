// The pizza delivery job's drawing: the title, the stage card, the race and its heads-up display.
#include <cstdio>

#include "game2/jobmission/JobFont.h"
#include "game2/jobmission/PestRoom.h"
#include "game2/jobmission/PizzaJob.h"
#include "game2/jobmission/TrainingJob.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

// Colours are written as red, green, blue, alpha, with alpha in the lowest byte, so FF at the end
// means opaque.
constexpr uint32_t kPizzaBlack = 0x000000FFu, kPizzaWhite = 0xFFFFFFFFu;
constexpr uint32_t kPizzaTitleColour = 0xFF9B3BFFu, kPizzaPromptColour = 0xDB2B00FFu;
constexpr uint32_t kPizzaGearColour = 0xC8C800FFu, kPizzaNitroColour = 0xFFFF00FFu;
// Codes without a name here, such as 1, take the default position in each layout choice below.
enum PizzaLanguageCode : int32_t { kPzJapanese = 0, kPzGerman = 2, kPzFrench = 3, kPzSpanish = 4, kPzItalian = 5 };

void PizzaFill(float x, float y, float w, float h)
{
    MiniGameScreen::Instance().FillRect(x, y, w, h, kPizzaBlack);
}

void PizzaText(float x, float y, int32_t word)
{
    JobFont::DrawText(x, y, GetLocalizedText(word));
}

} // namespace

// The braces in the calls below fill a sprite in the order x, y, width, height, u, v, sheet,
// shown. Only sprites get the (32, 8) shift here; fills and texts pass their coordinates on
// unshifted, so the two kinds of position can't be compared directly.
void PizzaJob::DrawSprite(const PizzaSprite& sprite, uint32_t colour) const
{
    if (sprite.shown == 0)
        return;
    // Job coordinates: the play field sits at (32, 8) of the job screen.
    PestDraw(TextureAt(sprite.sheet), sprite.x + 32.0f, sprite.y + 8.0f, sprite.w, sprite.h, sprite.u, sprite.v, colour);
}

// Splits the road objects at the rider's own distance so that DrawGame can draw one half before
// the rider and the other half over him. An object at exactly the rider's distance counts as
// ahead, so none is drawn twice or left out between the two calls.
void PizzaJob::DrawObjects(bool ahead) const
{
    if (ahead) {
        for (const PizzaRoadObject& object : objects)
            if (object.alive != 0 && object.inView != 0 && object.distance >= distance)
                DrawSprite(object.sprite);
        return;
    }
    // Behind the rider the skid hazards lie under everything else.
    for (int32_t pass = 0; pass < 2; ++pass)
        for (const PizzaRoadObject& object : objects)
            if (object.alive != 0 && object.inView != 0 && object.distance < distance && (object.type == 3) == (pass == 0))
                DrawSprite(object.sprite);
}

// Paints from back to front, so the order of calls decides what covers what: backdrop, road,
// objects ahead, rider, objects behind, then the display.
void PizzaJob::DrawGame()
{
    PizzaFill(0.0f, 0.0f, 320.0f, 240.0f);
    // Stages 0 and 1 use sheets 4 to 7, later stages sheets 8 to 11.
    const int32_t set = stage < 2 ? 0 : 4;
    // The arrival scene is one still picture with the rider on it; returning here leaves out the
    // road, the objects and the display.
    if (raceState == kArrival || raceState == kHandedOver) {
        DrawSprite({0, 0, 256, 224, 0, 0, 7 + set, 1});
        DrawSprite(rider);
        return;
    }
    // The backdrop is 256 wide and drawn twice so that scrolling leaves no gap. With bgX at -40
    // the second copy starts at 216, with bgX at 40 it starts at -216.
    DrawSprite({float(bgX), 0, 256, 224, 0, 0, 4 + set, 1});
    DrawSprite({float(bgX <= 0 ? bgX + 256 : bgX - 256), 0, 256, 224, 0, 0, 4 + set, 1});
    // The road is built from strips one pixel high, each with its own x, which lets it bend. Strip
    // k takes row k of the sheet and lands at y 112 + k; strip 0 is skipped.
    for (int32_t k = 1; k < kRoadLines; ++k) {
        DrawSprite({float(lineX[k]), float(112 + k), 384, 1, 0, float(k), 5 + set, 1});
        if (stripeShown[k] != 0)
            DrawSprite({float(lineX[k]), float(112 + k), 384, 1, 0, float(k), 6 + set, 1});
    }
    DrawObjects(true);
    // The banner follows the same rule as the objects: level with the rider it still counts as
    // ahead and is drawn under him.
    const bool bannerAhead = bannerDistance >= distance;
    if (bannerAhead)
        DrawSprite(banner);
    DrawSprite(rider);
    if (!bannerAhead)
        DrawSprite(banner);
    DrawObjects(false);
    // The display comes last because its black strip must cover whatever the race has drawn in the
    // top 45 pixels.
    DrawHud();
}

void PizzaJob::DrawHud()
{
    const int32_t language = GameSystem.gameLanguage;
    PizzaFill(0.0f, 0.0f, 320.0f, 45.0f);
    // Gear lamps: the upper row is HIGH, the lower LOW; the current one is tinted.
    for (int32_t row = 0; row < 2; ++row) {
        const float y = row == 0 ? 5.0f : 20.0f;
        // Exactly one row is tinted: in high gear the test holds for row 0, in any other gear for
        // row 1.
        const uint32_t colour = (row == 0) == (gear == kHigh) ? kPizzaGearColour : kPizzaWhite;
        // A lamp is a left cap at 8, eight 3-pixel pieces from 11 to 35 and a right cap at 35, 30
        // pixels in all.
        DrawSprite({8, y, 3, 16, 16, 0, 13, 1}, colour);
        for (int32_t i = 0; i < 8; ++i)
            DrawSprite({float(11 + 3 * i), y, 3, 16, 22, 0, 13, 1}, colour);
        DrawSprite({35, y, 3, 16, 19, 0, 13, 1}, colour);
    }
    // The labels start further left or right by language, so a changed text needs its position
    // checked here too.
    const bool narrow = language == kPzGerman || language == kPzFrench;
    const bool wide = language == kPzSpanish || language == kPzItalian;
    PizzaText(narrow ? 11.0f : wide ? 20.0f : 16.0f, 7.0f, 310);
    PizzaText(wide ? 20.0f : 11.0f, 22.0f, 311);
    PizzaText(43.0f, 7.0f, 312);
    // The remainder keeps the number to three digits, padded with zeros: 87 is shown as 087.
    const int32_t shownSpeed = int32_t(speed) % 1000;
    char digits[4] = {char('0' + shownSpeed / 100), char('0' + shownSpeed / 10 % 10), char('0' + shownSpeed % 10), 0};
    if (riderState == kNitro)
        JobFont::SetColour(kPizzaNitroColour);
    JobFont::DrawText(43.0f, 22.0f, digits);
    // The font colour stays set between calls, so it goes back to white before the next label.
    JobFont::SetColour(kPizzaWhite);
    PizzaText(66.0f, 22.0f, 313);
    // The course bar runs from 110 to 185: a left cap, thirteen 5-pixel pieces and a right cap.
    DrawSprite({110, 13, 5, 8, 0, 0, 13, 1});
    for (int32_t x = 115; x <= 175; x += 5)
        DrawSprite({float(x), 13, 5, 8, 5, 0, 13, 1});
    DrawSprite({180, 13, 5, 8, 10, 0, 13, 1});
    // The marker moves 75 pixels over the course: x is 108 at the start, 145.5 half way and 183 at
    // the end. The course length must not be zero.
    DrawSprite({108.0f + 75.0f * distance / Course().length, 5, 8, 8, 0, 8, 13, 1});
    PizzaText(90.0f, 22.0f, 314);
    PizzaText(170.0f, 22.0f, 315);
    PizzaText(language == kPzFrench || language == kPzItalian ? 209.0f : language == kPzSpanish ? 205.0f : 213.0f, 8.0f, 255);
    char time[8];
    TrainingJob::FormatTime(timeLeft, time);
    JobFont::DrawText(213.0f, 21.0f, time);
    DrawCount();
}

// Picks one of four words from the countdown's value, 60 steps to a word: 239 to 180 gives 316,
// 179 to 120 gives 317, 119 to 60 gives 318, and lower values give 319. At 240 or more nothing is
// drawn yet.
void PizzaJob::DrawCount() const
{
    if (countdownShown == 0 || countdown >= 240)
        return;
    const int32_t word = countdown >= 180 ? 316 : countdown >= 120 ? 317 : countdown >= 60 ? 318 : 319;
    float x = word == 318 ? 115.0f : 113.0f;
    if (word == 319)
        x = GameSystem.gameLanguage == kPzFrench ? 76.0f : 98.0f;
    const float y = 77.0f;
    // Eight white copies, each 2 pixels off in x, y or both, form an outline; the black word must
    // be drawn after them to lie on top.
    JobFont::SetScale(4.0f);
    JobFont::SetColour(kPizzaWhite);
    for (int32_t dy = -2; dy <= 2; dy += 2)
        for (int32_t dx = -2; dx <= 2; dx += 2)
            if (dx != 0 || dy != 0)
                PizzaText(x + float(dx), y + float(dy), word);
    JobFont::SetColour(kPizzaBlack);
    PizzaText(x, y, word);
    // Scale and colour are put back, since the font keeps them for whatever text is drawn next.
    JobFont::SetColour(kPizzaWhite);
    JobFont::SetScale(1.0f);
}

// Draws the title page shifted down by titleDrop, which is added to each picture and text but not
// to the black background, so the page moves as one piece.
void PizzaJob::DrawTitle()
{
    const int32_t language = GameSystem.gameLanguage;
    const float drop = float(titleDrop);
    PizzaFill(0.0f, 0.0f, 320.0f, 240.0f);
    // The shift is applied to a copy; adding it to the member would pile it up with each frame
    // drawn.
    PizzaSprite scenery = titleScenery;
    scenery.y += drop;
    DrawSprite(scenery);
    PizzaSprite leaning = titleRider;
    leaning.y += drop;
    DrawSprite(leaning);
    JobFont::SetScale(2.0f);
    JobFont::SetColour(kPizzaTitleColour);
    PizzaText(24.0f, 18.0f + drop, 302);
    PizzaText(24.0f, 42.0f + drop, 303);
    JobFont::SetScale(1.0f);
    JobFont::SetColour(kPizzaWhite);
    // Each pair holds the text numbers of the left and right columns of one row; the rows lie at
    // 81, 97, 113 and 129.
    static constexpr int32_t kKeys[4][2] = {{269, 305}, {270, 304}, {271, 306}, {272, 307}};
    for (int32_t i = 0; i < 4; ++i) {
        PizzaText(98.0f, float(81 + 16 * i) + drop, kKeys[i][0]);
        PizzaText(110.0f, float(81 + 16 * i) + drop, kKeys[i][1]);
    }
    PizzaText(language == kPzFrench ? 104.0f : language == kPzSpanish || language == kPzItalian ? 96.0f : 112.0f, 153.0f + drop, 308);
    PizzaText(120.0f, 173.0f + drop, 309);
    JobFont::SetColour(kPizzaPromptColour);
    const float promptX = language == kPzGerman || language == kPzSpanish ? 40.0f
                          : language == kPzFrench                       ? 72.0f
                          : language == kPzItalian                      ? 48.0f
                                                                      : 64.0f;
    PizzaText(promptX, 201.0f + drop, 254);
    JobFont::SetColour(kPizzaWhite);
}

void PizzaJob::DrawCard()
{
    const int32_t language = GameSystem.gameLanguage;
    PizzaFill(0.0f, 0.0f, 320.0f, 240.0f);
    // Label and number share this y, so both move together when the language changes it.
    const float y = language == kPzJapanese ? 96.0f : 82.0f;
    PizzaText(language == kPzGerman ? 104.0f : 96.0f, y, 253);
    char number[16];
    // Stages count from 0, so stage 0 is shown as 1.
    std::snprintf(number, sizeof number, " %d", int(stage + 1));
    // The number's start depends on the language because it has to clear the label printed before
    // it.
    const float x = language == kPzGerman || language == kPzFrench ? 148.0f : language == kPzItalian ? 150.0f : 140.0f;
    JobFont::DrawText(x, y, number);
}
