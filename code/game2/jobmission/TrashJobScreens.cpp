// The space debris job's drawing: the title scene, the stage card, the field and its panel.
#include <cstdio>

#include "game2/jobmission/JobFont.h"
#include "game2/jobmission/TrashJob.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

constexpr uint32_t kTrashBlack = 0x000000FFu, kTrashWhite = 0xFFFFFFFFu;
// Lists just the languages that need a different x somewhere below; the others take the last value
// of each choice.
enum TrashLanguage : int32_t { kTrGerman = 2, kTrFrench = 3, kTrSpanish = 4, kTrItalian = 5 };

// A cell at job coordinates (the field sits at (32, 8) of the job screen).
void TrashCell(GameTexture* sheet, float x, float y, float w, float h, float u, float v)
{
    // Moves field coordinates to the job screen: a cell at (0, 32) is drawn at (32, 40). Calls
    // that use PestDraw directly skip this shift.
    PestDraw(sheet, x + 32.0f, y + 8.0f, w, h, u, v);
}

void TrashWord(float x, float y, int32_t word)
{
    JobFont::DrawText(x, y, GetLocalizedText(word));
}

void TrashFill(float x, float y, float w, float h, uint32_t colour)
{
    MiniGameScreen::Instance().FillRect(x, y, w, h, colour);
}

// Minutes, ":", the tens and the units of the seconds at x, x + 8, x + 16 and x + 24 (or the given xs).
void TrashTime(const float xs[4], float y, int32_t seconds)
{
    // The second byte stays 0 and ends the string, so only the first is replaced for each digit.
    char digit[2] = {0, 0};
    // 90 seconds gives 1, 3 and 0, shown as 1:30. There is one digit for the minutes, so the
    // display wraps at 10 minutes.
    const int32_t parts[3] = {seconds / 60 % 10, seconds % 60 / 10, seconds % 10};
    digit[0] = char('0' + parts[0]);
    JobFont::DrawText(xs[0], y, digit);
    JobFont::DrawText(xs[1], y, ":");
    digit[0] = char('0' + parts[1]);
    JobFont::DrawText(xs[2], y, digit);
    digit[0] = char('0' + parts[2]);
    JobFont::DrawText(xs[3], y, digit);
}

} // namespace

// Draws back to front: puffs, then the fire, then the player over both. The fire is 32 wide and
// starts 8 to the left, which centres it on the 16 wide sprite. StepPlayer clears shown once the
// burn animation is over, so nothing of him is left.
void TrashJob::DrawPlayer()
{
    GameTexture* bg = Background();
    for (const TrashPuff& puff : player.puffs)
        if (puff.shown != 0)
            TrashCell(bg, puff.x, puff.y, 16, 16, 0, puff.v);
    if (player.fireShown != 0)
        TrashCell(bg, player.x - 8.0f, player.y + 4.0f, 32, 16, 0, 288);
    if (player.shown != 0)
        TrashCell(Walker(), player.x, player.y, 16, 16, float(player.animFrame * 16), player.spriteV);
}

void TrashJob::DrawGame()
{
    GameTexture* bg = Background();
    TrashFill(32.0f, 8.0f, 256.0f, 224.0f, kTrashBlack);
    for (const Star& star : stars) {
        const float size = star.big != 0 ? 2.0f : 1.0f;
        TrashFill(star.x + 32.0f, star.y + 8.0f, size, size, star.colour);
    }
    // Each row is x, y, width, height, u, v. The strips fill 256 pixels in two rows, 160 + 96 and
    // 64 + 160 + 32, from y 192, the height at which StepPlayer starts to slow the player.
    static constexpr float kBand[5][6] = {{0, 192, 160, 16, 0, 224},  {160, 192, 96, 16, 0, 240}, {0, 208, 64, 16, 96, 240},
                                          {64, 208, 160, 16, 0, 256}, {224, 208, 32, 16, 0, 272}};
    for (const auto& b : kBand)
        TrashCell(bg, b[0], b[1], b[2], b[3], b[4], b[5]);
    auto ship = [&] {
        TrashCell(bg, 78, 32, 112, 16, 0, 192);
        TrashCell(bg, 78, 48, 16, 16, 112, 192);
        // The flaps lie side by side at x 110, 120, 130 and 140; CloseHatch and OpenHatch treat 0
        // and 3 as the outer pair.
        for (int32_t i = 0; i < 4; ++i)
            if (doorsShown[i] != 0)
                TrashCell(bg, float(110 + 10 * i), 36, 10, 8, 0, 208);
    };
    auto freePieces = [&] {
        for (const TrashPiece& piece : pieces)
            if (piece.alive != 0 && piece.held == 0)
                TrashCell(bg, piece.x, piece.y, 16, 16, 0, 0);
    };
    auto flyingDebris = [&] {
        for (const TrashDebris& d : debris)
            if (d.alive != 0)
                TrashCell(bg, d.x, d.y, 16, 16, d.u + float(d.frame * 16), 16);
    };
    // Held pieces are left out of freePieces, so the carried one is drawn on its own, next to the
    // player in the drawing order.
    const TrashPiece* carried = player.carried >= 0 ? &pieces[size_t(player.carried)] : nullptr;
    // Floating or lining up, he is drawn over the ship. In the other states he comes first and the
    // ship covers him, which makes him vanish into the hatch as he rises and come out of it as he
    // launches.
    if (player.state == TrashPlayer::kFloating || player.state == TrashPlayer::kEntering) {
        ship();
        freePieces();
        if (carried != nullptr)
            TrashCell(bg, carried->x, carried->y, 16, 16, 0, 0);
        flyingDebris();
        DrawPlayer();
    } else {
        DrawPlayer();
        if (carried != nullptr)
            TrashCell(bg, carried->x, carried->y, 16, 16, 0, 0);
        ship();
        freePieces();
        flyingDebris();
    }
    DrawPanel();
}

void TrashJob::DrawPanel()
{
    GameTexture* info = Info();
    // Drawn after the field, so it hides whatever sticks out above y 32, such as debris, which
    // StepDebris removes only at y 16.
    TrashFill(32.0f, 8.0f, 256.0f, 32.0f, 0x0A0A0AFFu);
    TrashCell(info, 139, 16, 50, 13, 0, 0);
    // One bar stands for 10 units of air, rounded down: 149 shows 14 bars, and 9 shows none though
    // he still has air. At 29, where the low-air warning applies, only the two bars of the first
    // kind are left.
    const int32_t gauge = int32_t(float(player.air) / 150.0f * 15.0f);
    for (int32_t i = 0; i < gauge && i < 15; ++i)
        TrashCell(info, float(142 + 3 * i), 19, 2, 7, i < 2 ? 0.0f : i < 7 ? 2.0f : 4.0f, 55);
    char text[16];
    TrashWord(16.0f, 6.0f, 253);
    std::snprintf(text, sizeof text, " %d", int(stage + 1));
    // Placed by the measured width of the label, so the number follows it in each language.
    JobFont::DrawText(16.0f + float(JobFont::MeasureText(GetLocalizedText(253))), 6.0f, text);
    PestDraw(info, 120.0f, 13.0f, 7, 7, 0, 62);
    JobFont::DrawText(104.0f, 6.0f, "*");
    std::snprintf(text, sizeof text, "%02d", int(lives));
    JobFont::DrawText(112.0f, 6.0f, text);
    TrashWord(16.0f, 19.0f, 300);
    std::snprintf(text, sizeof text, "%02d", int(player.delivered));
    JobFont::DrawText(88.0f, 19.0f, text);
    JobFont::DrawText(104.0f, 19.0f, "/");
    std::snprintf(text, sizeof text, "%02d", int(Total()));
    JobFont::DrawText(112.0f, 19.0f, text);
    TrashWord(152.0f, 6.0f, 301);
    TrashWord(206.0f, 6.0f, 255);
    const int32_t seconds = timeLeft / 6000;
    static constexpr float kXs[4] = {206, 214, 222, 230};
    TrashTime(kXs, 19.0f, seconds);
    // The last ten seconds beep as they change.
    if (seconds != shownSeconds && seconds <= 10 && shownSeconds >= 0 && subPhase == kPlay && paused == 0)
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play(kSoundBeep, 0);
    // Stored on each draw, so a second beeps once however many frames it lasts.
    shownSeconds = seconds;
}

void TrashJob::DrawTitle()
{
    const int32_t language = GameSystem.gameLanguage;
    // Added to each y below, so the whole scene slides up into place as UpdateTitle counts
    // titleOffset down to 0.
    const float drop = float(titleOffset);
    TrashFill(0.0f, 0.0f, 288.0f, 232.0f, kTrashBlack);
    JobFont::SetScale(2.0f);
    JobFont::SetColour(0xFF9B3BFFu);
    TrashWord(24.0f, 18.0f + drop, 293);
    TrashWord(24.0f, 42.0f + drop, 294);
    JobFont::SetScale(1.0f);
    JobFont::SetColour(0xDB2B00FFu);
    const float promptX = language == kTrGerman || language == kTrItalian ? 48.0f
                          : language == kTrFrench                         ? 72.0f
                          : language == kTrSpanish                        ? 40.0f
                                                                          : 64.0f;
    TrashWord(promptX, 201.0f + drop, 254);
    JobFont::SetColour(kTrashWhite);
    TrashWord(99.0f, 79.0f + drop, 295);
    TrashWord(119.0f, 90.0f + drop, 296);
    TrashWord(99.0f, 119.0f + drop, 297);
    TrashWord(99.0f, 159.0f + drop, 298);
    TrashWord(119.0f, 170.0f + drop, 299);
    GameTexture* walker = Walker();
    GameTexture* bg = Background();
    // blinkCount stays 0 through the first half and runs from 0 to 31 in the second, so both
    // values are needed to tell the halves and their steps apart.
    const bool secondHalf = blinkCountdown == 0;
    PestDraw(walker, 88.0f, 76.0f + drop, 16, 16, 48, 16);
    // Sinks one pixel every two frames, from y 92 to 107, and is gone in the first half.
    if (secondHalf)
        PestDraw(bg, 88.0f, float(92 + blinkCount / 2) + drop, 16, 16, 0, 80);
    PestDraw(bg, blinkCount == 0 ? 81.0f : 80.0f, 124.0f + drop, 16, 16, 0, 0);
    PestDraw(walker, 96.0f, 124.0f + drop, 16, 16, 0, 48);
    PestDraw(walker, 88.0f, 164.0f + drop, 16, 16, 0, blinkCount == 0 ? 0.0f : 16.0f);
}

void TrashJob::DrawCard()
{
    const int32_t language = GameSystem.gameLanguage;
    const float italian = language == kTrItalian ? 8.0f : 0.0f;
    TrashFill(0.0f, 0.0f, 288.0f, 232.0f, kTrashBlack);
    char text[16];
    // The buffer holds 15 characters and snprintf cuts what goes beyond, the number first, so the
    // label has to stay short.
    std::snprintf(text, sizeof text, "%s %d", GetLocalizedText(253), int(stage + 1));
    JobFont::DrawText(language == kTrItalian ? 96.0f : 104.0f, 81.0f, text);
    PestDraw(Walker(), 136.0f - italian, 112.0f, 16, 16, 48, 16);
    JobFont::DrawText(128.0f - italian, 113.0f, "*");
    std::snprintf(text, sizeof text, "%d", int(lives));
    JobFont::DrawText(144.0f - italian, 113.0f, text);
    const float timeX = language == kTrFrench || language == kTrSpanish ? 89.0f : language == kTrItalian ? 88.0f : 96.0f;
    TrashWord(timeX, 137.0f, 255);
    static constexpr float kCardXs[4] = {136, 144, 152, 160};
    static constexpr float kSpanishXs[4] = {143, 151, 159, 167};
    // SetLevel has already refilled timeLeft when a retry shows this card, so the full time of the
    // stage appears next to the reduced lives.
    TrashTime(language == kTrSpanish ? kSpanishXs : kCardXs, 137.0f, timeLeft / 6000);
}
