// What the pest job draws: the instruction screen, the black card, the opening card with the level, lives
// and time, and the playing room (border, floor, figures, furniture, beam, traps) under its heads-up bar.
// Sprite positions are job-screen pixels; texts are job coordinates (the font adds (32, 8)).
#include <cmath>
#include <cstdio>
#include <tuple>

#include "game2/jobmission/JobFont.h"
#include "game2/jobmission/PestFigures.h"
#include "game2/jobmission/PestJob.h"
#include "game2/jobmission/PestJobHero.h"
#include "game2/jobmission/PestJobItem.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

// Colours are packed as red, green, blue, alpha from the high byte down, so the trailing FF makes
// each of these opaque.
constexpr uint32_t kScreensBlack = 0x000000FFu, kScreensWhite = 0xFFFFFFFFu;
constexpr uint32_t kTitleColour = 0xFF9B3BFFu, kPressColour = 0xDB2B00FFu, kRed = 0xFF0000FFu;
// Three quarters of a full turn in radians (1.5 pi), passed with the power marks of the heads-up
// bar.
constexpr float kQuarterShort = 4.712389f;
// Localized words.
constexpr int32_t kWordStage = 253, kWordPress = 254, kPestWordTime = 255, kWordTitle = 278, kWordBugs = 287;

int32_t Language()
{
    return GameSystem.gameLanguage;
}

void FillScreen()
{
    MiniGameScreen::Instance().FillRect(0.0f, 0.0f, 320.0f, 240.0f, kScreensBlack);
}

void Text(float x, float y, int32_t word)
{
    JobFont::DrawText(x, y, GetLocalizedText(word));
}

// The format must hold exactly one %d, because value is the only argument handed on; text around
// it, as in "* %d", is fine while the result fits 24 bytes.
void Number(float x, float y, const char* format, int32_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, format, int(value));
    JobFont::DrawText(x, y, text);
}

// The digits of value right-aligned with the last one at x, 8 units apart.
void DigitsRight(float x, float y, int32_t value)
{
    char text[16];
    const int32_t length = std::snprintf(text, sizeof text, "%d", int(value));
    // Walks from the last digit to the first, so a longer number grows to the left: 12 at x 72
    // puts the 2 at 72 and the 1 at 64. Zero still prints one digit.
    for (int32_t i = length - 1; i >= 0; --i, x -= 8.0f) {
        const char digit[2] = {text[i], 0};
        JobFont::DrawText(x, y, digit);
    }
}

} // namespace

void PestJob::DrawTitle()
{
    // Added to the y of everything below, so the whole page slides as one piece and rests in its
    // place at 0.
    const float s = float(titleScroll);
    FillScreen();
    // The division is done in integers before the cast, so u moves in whole 16-pixel cells and
    // each picture holds for 6 counts: a counter of 13 gives cell 2, u 32. The counter is not
    // wrapped here.
    PestDraw(titleAttack, 88.0f, 92.0f + s, 16.0f, 16.0f, float(poseCounter / 6 * 16), 32.0f);
    if (beamShown != 0) {
        PestDraw(background, 72.0f, 92.0f + s, 16.0f, 16.0f, float(beamCounter / 6 * 16), 128.0f);
        PestDraw(background, 56.0f, 92.0f + s, 16.0f, 16.0f, float(beamCounter / 6 * 16), 128.0f);
    }
    PestDraw(titleHolding, 88.0f, 68.0f + s, 16.0f, 16.0f, float(itemCounters[0] / 6 * 16), 0.0f);
    // One picture at a time stands left of the holding figure, each step with its own counter; a
    // step outside 1 to 3 leaves the place empty.
    switch (itemStep) {
    case 1: PestDraw(items, 56.0f, 68.0f + s, 16.0f, 16.0f, float(itemCounters[1] / 6 * 16), 0.0f); break;
    case 2: PestDraw(background, 56.0f, 68.0f + s, 16.0f, 16.0f, float(itemCounters[2] / 6 * 16), 80.0f); break;
    case 3: {
        // Alternates two cloud pictures every 12 counts: 0 to 11 give v 240, 12 to 23 give 224,
        // then it repeats.
        const float v = (itemCounters[3] / 2) % 12 < 6 ? 240.0f : 224.0f;
        // The 48 by 48 cloud is stored as three 48 by 16 strips side by side in the sheet and
        // stacked here. It is centred on the 16-pixel cell at (56, 68) that the earlier steps use.
        for (int32_t strip = 0; strip < 3; ++strip)
            PestDraw(background, 40.0f, 52.0f + 16.0f * float(strip) + s, 48.0f, 16.0f, 48.0f * float(strip), v);
        break;
    }
    default: break;
    }
    PestDraw(titleWalk, 88.0f, 116.0f + s, 16.0f, 16.0f, float(walkCounter / 10 * 16), float(walkRow * 16));
    PestDraw(items, 48.0f, 160.0f + s, 16.0f, 16.0f, 0.0f, 16.0f);
    PestDraw(items, 168.0f, 160.0f + s, 16.0f, 16.0f, 0.0f, 32.0f);
    PestDraw(items, 48.0f, 184.0f + s, 16.0f, 16.0f, 0.0f, 48.0f);
    PestDraw(items, 168.0f, 184.0f + s, 16.0f, 16.0f, 0.0f, 0.0f);

    const int32_t language = Language();
    // Scale and colour stay set in the font until changed, so the double size must be put back to
    // 1 before the smaller lines.
    JobFont::SetScale(2.0f);
    JobFont::SetColour(kTitleColour);
    Text(22.0f, 18.0f + s, kWordTitle);
    JobFont::SetScale(1.0f);
    JobFont::SetColour(kScreensWhite);
    struct Line {
        float x, y;
        int32_t word;
    };
    // Text positions lack the font's (32, 8) offset: y 89 lands on screen at 97, beside the sprite
    // drawn at 92.
    static constexpr Line kLines[] = {
        {98, 65, 269},  {110, 65, 280}, {98, 89, 270},   {110, 89, 279},  {98, 113, 272},
        {110, 113, 281}, {40, 157, 283}, {160, 157, 284}, {40, 181, 285}, {160, 181, 286},
    };
    for (const Line& line : kLines)
        Text(line.x, line.y + s, line.word);
    Text(language == 3 || language == 4 ? 94.0f : language == 5 ? 96.0f : 112.0f, 137.0f + s, 282);
    JobFont::SetColour(kPressColour);
    const float pressX = language == 2 || language == 4 ? 40.0f : language == 3 ? 72.0f : language == 5 ? 48.0f : 64.0f;
    Text(pressX, 201.0f + s, kWordPress);
    JobFont::SetColour(kScreensWhite);
}

void PestJob::DrawCard()
{
    FillScreen();
}

void PestJob::DrawTime(float x, float y, bool card) const
{
    // For 125 seconds at x 206 without the gap this draws 2 at 206, the colon at 214, 0 at 222 and
    // 5 at 230. The layout leaves room for one minute digit.
    const int32_t seconds = PestSeconds(timeLeft);
    const float gap = card ? 1.0f : 0.0f;
    Number(x, y, "%d", seconds / 60);
    JobFont::DrawText(x + 8.0f + gap, y, ":");
    Number(x + 16.0f + gap, y, "%d", seconds % 60 / 10);
    Number(x + 24.0f + gap, y, "%d", seconds % 10);
}

void PestJob::DrawOpeningCard()
{
    const int32_t language = Language();
    // Relies on DrawGame having blacked the screen and set the font to white. Languages without a
    // case of their own take the default positions.
    Text(language == 5 ? 96.0f : 104.0f, 81.0f, kWordStage);
    Number(language == 3 || language == 5 ? 162.0f : 154.0f, 81.0f, "%d", level + 1);
    PestDraw(background, 138.0f, 110.0f, 16.0f, 16.0f, 0.0f, 208.0f);
    Number(127.0f, 113.0f, "* %d", lives);
    float wordX = 96.0f, timeX = 136.0f;
    if (language == 3)
        wordX = 91.0f, timeX = 144.0f;
    else if (language == 4)
        wordX = 88.0f, timeX = 146.0f;
    else if (language == 5)
        wordX = 90.0f, timeX = 138.0f;
    Text(wordX, 137.0f, kPestWordTime);
    DrawTime(timeX, 137.0f, true);
}

void PestJob::DrawGame()
{
    FillScreen();
    // Comes after the fill, so a frame without play is plain black. The hero test also covers
    // DrawRoom and DrawHud, which use the hero without checking.
    if (playState != kPlaying || hero == nullptr)
        return;
    JobFont::SetColour(kScreensWhite);
    if (playStage == kOpening) {
        DrawOpeningCard();
        return;
    }
    DrawRoom();
    DrawTraps();
    // DrawRoom has already drawn the hero, but the traps then went over him; he is drawn again on
    // top while in the gas. From size stage 2 the trap is a cloud and he gets his separate gas
    // picture.
    if (heroInGas != 0) {
        if (traps[0].sizeStage >= 2)
            hero->DrawInGas();
        else
            hero->Draw();
    }
    // Last, because its black strip must cover anything that reached into the top of the screen.
    DrawHud();
}

void PestJob::DrawRoom()
{
    const float scroll = room.scrollX;
    const float u0 = float(level * 16);
    // The first two levels end at 280; later ones reach 520, wider than the 320-pixel screen, and
    // depend on the scroll.
    const float endX = level < 2 ? 280.0f : 520.0f;
    // Border: the corner, the pieces up to the end piece, then the side walls.
    for (const auto& [y, cornerV, pieceV] : {std::tuple{40.0f, 64.0f, 40.0f}, std::tuple{224.0f, 72.0f, 32.0f}}) {
        PestDraw(background, 32.0f + scroll, y, 16.0f, 8.0f, u0, cornerV);
        // The last piece starts 16 before endX and so meets the end piece exactly: c stops at 15
        // (x 264) for 280 and at 30 (x 504) for 520.
        for (int32_t c = 1; 24.0f + 16.0f * float(c) < endX; ++c)
            PestDraw(background, 24.0f + 16.0f * float(c) + scroll, y, 16.0f, 8.0f, u0, pieceV);
        PestDraw(background, endX + scroll, y, 8.0f, 8.0f, u0 + 8.0f, cornerV);
    }
    for (int32_t row = 0; row < PestRoom::kRows; ++row) {
        const float y = 48.0f + 16.0f * float(row);
        PestDraw(background, 32.0f + scroll, y, 8.0f, 16.0f, u0 + 8.0f, 48.0f);
        PestDraw(background, endX + scroll, y, 8.0f, 16.0f, u0, 48.0f);
    }
    const int32_t columns = room.Columns();
    for (int32_t row = 0; row < PestRoom::kRows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const float x = PestRoom::CellX(column) + 32.0f + scroll;
            if (x >= 1.0f && x <= 319.0f)
                PestDraw(background, x, PestRoom::CellY(row) + 8.0f, 16.0f, 16.0f, u0, row == 0 ? 0.0f : 16.0f);
        }
    }
    // First pass, under the furniture: hero, pests and items only. Other figure types in the list
    // are skipped.
    ForEachPestFigure<JobSprite>([&](JobSprite& figure) {
        auto* pest = dynamic_cast<PestJobPest*>(&figure);
        if (&figure != hero && pest == nullptr && dynamic_cast<PestJobItem*>(&figure) == nullptr)
            return;
        figure.Draw();
        // A stuck pest gets an overlay right after its body. The stuck flag counts as well as the
        // state, so the overlay stays if the pest changes state while still flagged.
        if (pest == nullptr || pest->Gone() || (pest->state != PestJobPest::kStuck && pest->stuck == 0))
            return;
        const bool giant = pest->species == PestJobPest::kGiantScorpion;
        PestDraw(background, scroll + 32.0f + pest->x, pest->y + 8.0f, giant ? 24.0f : 16.0f, 16.0f,
                 float(int32_t(pest->frame)) * pest->width, giant ? 192.0f : 160.0f);
    });
    for (int32_t row = 0; row < PestRoom::kRows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t code = room.grid[row][column];
            const float x = PestRoom::CellX(column) + 32.0f + scroll;
            // Drawn after the figures so that furniture covers them. Codes map from 20 upwards to
            // a sheet ten cells wide: 37 becomes cell 17, u 112 and v 16.
            if (code >= PestRoom::kPassableFurniture && x >= 1.0f && x <= 319.0f)
                PestDraw(map, x, PestRoom::CellY(row) + 8.0f, 16.0f, 16.0f, float((code - 20) % 10 * 16),
                         float((code - 20) / 10 * 16));
        }
    }
    // Second pass, for what must lie over the furniture: the beam, flying spit and the item in
    // hand, which the first pass has already drawn once. A return here only ends the visit of that
    // one figure.
    ForEachPestFigure<JobSprite>([&](JobSprite& figure) {
        if (&figure == hero) {
            if (hero->state != PestJobHero::kVacuuming || hero->subState != 1 || hero->gulp != 0)
                return;
            // Truncated, so each full 20 of power gives one cell of beam: 59 gives two, and below
            // 20 the loop draws nothing.
            const int32_t cells = int32_t(hero->power / 20.0f);
            const float beamU = float(int32_t(hero->beamFrame) * 16);
            for (int32_t k = 1; k <= cells; ++k) {
                float x = hero->x, y = hero->y, v = 96.0f;
                bool tip = false;
                // The row v depends on the direction. The tip cell is the farthest one for up and
                // right, the nearest for left and down; it uses beamU, while the others sit 64
                // pixels further along the same row.
                switch (hero->direction) {
                case kPestUp: y -= 16.0f * float(k), v = 112.0f, tip = k == cells; break;
                case kPestRight: x += 16.0f * float(k), v = 144.0f, tip = k == cells; break;
                case kPestLeft: x -= 16.0f * float(k), v = 128.0f, tip = k == 1; break;
                default: y += 16.0f * float(k), tip = k == 1; break;
                }
                PestDraw(background, scroll + 32.0f + x, y + 8.0f, 16.0f, 16.0f, tip ? beamU : beamU + 64.0f, v);
            }
        } else if (auto* pest = dynamic_cast<PestJobPest*>(&figure)) {
            pest->DrawSpit();
        } else if (auto* item = dynamic_cast<PestJobItem*>(&figure); item != nullptr && item->state == PestJobItem::kInHand) {
            item->Draw();
        }
    });
}

void PestJob::DrawTraps()
{
    // The nine cloud pieces lie in one sheet row; the first index is the piece's row in the cloud,
    // the second its column.
    static constexpr float kCloudU[3][3] = {{0, 16, 32}, {48, 64, 80}, {96, 112, 128}};
    for (const PestTrap& trap : traps) {
        if (trap.active == 0)
            continue;
        const float x = room.scrollX + 32.0f + float(trap.x), y = float(trap.y) + 8.0f;
        if (trap.sizeStage == 0) {
            PestDraw(items, x, y, 16.0f, 16.0f, 0.0f, 0.0f);
        } else if (trap.sizeStage == 1) {
            // The frame is moved on by one because cell 0 of this row is the picture used at stage
            // 0.
            if (trap.retracting != 0)
                PestDraw(background, x, y, 16.0f, 16.0f, float(trapBlinkPhase * 16), 80.0f);
            else
                PestDraw(items, x, y, 16.0f, 16.0f, float((trap.animationFrame + 1) * 16), 0.0f);
        } else {
            const int32_t n = trap.sizeStage;
            const float v = 224.0f + 16.0f * float(trapBlinkPhase);
            for (int32_t row = 0; row < n; ++row) {
                for (int32_t column = 0; column < n; ++column) {
                    // Edges take the outer pieces and everything between repeats the middle one: a
                    // size of 4 gives 0, 1, 1, 2, while a size of 2 gives just 0 and 2.
                    const int32_t r = row == 0 ? 0 : row == n - 1 ? 2 : 1;
                    const int32_t c = column == 0 ? 0 : column == n - 1 ? 2 : 1;
                    PestDraw(background, x + 16.0f * float(column), y + 16.0f * float(row), 16.0f, 16.0f, kCloudU[r][c], v);
                }
            }
        }
    }
}

void PestJob::DrawHud()
{
    const int32_t language = Language();
    MiniGameScreen::Instance().FillRect(32.0f, 8.0f, 256.0f, 32.0f, kScreensBlack);
    JobFont::SetColour(kScreensWhite);
    Text(16.0f, 6.0f, kWordStage);
    Number(language == 2 || language == 3 ? 72.0f : language == 5 ? 86.0f : 64.0f, 6.0f, "%d", level + 1);
    PestDraw(info, 156.0f, 14.0f, 7.0f, 7.0f, 18.0f, 0.0f);
    Number(139.0f, 6.0f, "*%d", lives);
    // Rounded up, unlike the beam length in DrawRoom, so any remainder still lights a mark: power
    // 59 lights three, power 5 lights one although the beam has no cells.
    const int32_t lit = int32_t(std::ceil(hero->power / 20.0f));
    for (int32_t n = 0; n < 3; ++n)
        PestDraw(info, 194.0f + 10.0f * float(n), 25.0f, 9.0f, 7.0f, n < lit ? 0.0f : 9.0f, 0.0f, kScreensWhite, kQuarterShort);
    PestDraw(info, 156.0f, 27.0f, 7.0f, 7.0f, 25.0f, 0.0f);
    Number(139.0f, 19.0f, "*%d", insecticide);
    Text(language == 3 || language == 5 ? 202.0f : language == 4 ? 198.0f : 206.0f, 6.0f, kPestWordTime);
    const int32_t seconds = PestSeconds(timeLeft);
    // Red starts at 0:10; 0:11 is still white. The colour has to be set before DrawTime and put
    // back after it for the count below.
    if (seconds / 60 == 0 && seconds < 11)
        JobFont::SetColour(kRed);
    DrawTime(206.0f, 19.0f, false);
    JobFont::SetColour(kScreensWhite);
    Text(16.0f, 19.0f, kWordBugs);
    // The x of the last digit of the kills. With 64, 7 of 12 puts the 7 at 64, the slash at 72 and
    // 12 at 80 and 88, so the total has room for two digits.
    const float j = language == 2 || language == 4 ? 72.0f : language == 3 ? 90.0f : language == 5 ? 86.0f : 64.0f;
    DigitsRight(j, 19.0f, hero->Kills());
    JobFont::DrawText(j + 8.0f, 19.0f, "/");
    DigitsRight(j + 24.0f, 19.0f, pestCount);
}
