// The pipe-laying job's title, stage card and board pictures.
#include <cstdio>

#include "game2/jobmission/JobFont.h"
#include "game2/jobmission/PipeJob.h"
#include "game2/jobmission/PipePiece.h"
#include "game2/jobmission/PipePlayer.h"
#include "game2/jobmission/TrainingJob.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/system/minigame/PadQueries.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

// PipePlayer reads the same pad index to turn a held piece, so one input confirms on the title and
// turns on the board.
constexpr int32_t kLayConfirm = 4;
// Language 1 has no name here and takes the fallback positions chosen below, as does a language
// that a particular choice doesn't single out.
constexpr int32_t kLayJapanese = 0, kLayGerman = 2, kLayFrench = 3, kLaySpanish = 4, kLayItalian = 5;
constexpr uint32_t kLayTitleColour = 0xFF9B3BFFu, kLayPromptColour = 0xDB2B00FFu;

// Draws in whatever scale and colour JobFont was last given. DrawCard and DrawHud set neither, so
// code that changes them has to put scale 1 and white back, as DrawTitle does.
void LayText(float x, float y, int32_t word)
{
    JobFont::DrawText(x, y, GetLocalizedText(word));
}

// Has to come first in a picture, since it covers the whole 320 x 240 area and would hide what was
// drawn before it.
void LayBlack()
{
    MiniGameScreen::Instance().FillRect(0.0f, 0.0f, 320.0f, 240.0f, 0x000000FFu);
}

} // namespace

// Steps three independent loops counted in calls: a bounce up to 15 and back to 0 with a 40-call
// rest at either end, a 60-call toggle, and a walk in rounds of 40. DrawTitle turns the counters
// into pictures.
void PipeJob::StepTitleScene()
{
    if (bounceDelay > 0) {
        --bounceDelay;
    } else if (bounceDirection == 0) {
        if (++bouncePosition >= 15) {
            bounceDirection = 1;
            bounceDelay = 40;
        }
    } else if (--bouncePosition <= 0) {
        bounceDirection = 0;
        bounceDelay = 40;
    }
    // raise is cleared on each call, so the 3-pixel shift lasts for just the one call in which
    // toggle flips between texture columns 0 and 16.
    raise = 0;
    if (++toggleCounter >= 60) {
        toggleCounter = 0;
        toggle = toggle == 0 ? 16 : 0;
        raise = 3;
    }
    if (++walkCounter >= 40) {
        walkCounter = 0;
        walkFrame = (walkFrame + 1) % 8;
    }
}

void PipeJob::UpdateTitle()
{
    if (titleMusicStarted == 0) {
        titleMusicStarted = 1;
        titleMusic = PestSound::Play(kMusicTitle, 1);
    }
    StepTitleScene();
    if (titleDrop > 0) {
        --titleDrop;
        if (PadPressed(kLayConfirm))
            titleDrop = 0;
        if (titleDrop == 0)
            PestSound::Play(kSoundTitleShown);
        // Leaving here keeps the press that cuts the slide short from being read again as the
        // start in the same call.
        return;
    }
    if (startPressed == 0) {
        if (PadPressed(kLayConfirm)) {
            startPressed = 1;
            titleWait = 0;
            PestSound::Play(kSoundTitleStart);
            PestSound::Stop(titleMusic);
        }
        return;
    }
    // titleWait is 0 after the press, so the card follows on the 97th call after it.
    if (++titleWait > 96)
        ChangeSubPhase(kCard);
}

void PipeJob::DrawTitle()
{
    const int32_t language = GameSystem.gameLanguage;
    const float drop = float(titleDrop);
    LayBlack();
    GameTexture* lifting = LiftSheet();
    GameTexture* walking = WalkSheet();
    GameTexture* piece = PieceSheet();
    // Whole-number division picks one of four 16-pixel columns: positions 0 to 3 give 0, 7 gives
    // 16 and 15 gives 48.
    PestDraw(lifting, 86.0f, 122.0f + drop, 16.0f, 16.0f, float(bouncePosition / 4 * 16), 32.0f);
    if (bounceDirection == 0)
        PestDraw(piece, 70.0f, 122.0f + drop, 16.0f, 16.0f, 0.0f, 0.0f);
    else
        PestDraw(piece, 86.0f, 106.0f + drop, 16.0f, 16.0f, 0.0f, 32.0f);
    PestDraw(lifting, 86.0f, 82.0f + drop, 16.0f, 16.0f, 48.0f, 32.0f);
    PestDraw(piece, 86.0f, float(66 + raise) + drop, 16.0f, 16.0f, float(toggle), 32.0f);
    // A column lasts 10 calls. walkFrame / 2 keeps the same row for two rounds of 40, so the row
    // changes every 80 calls.
    PestDraw(walking, 86.0f, 122.0f + drop, 16.0f, 16.0f, float(walkCounter / 10 * 16), float(walkFrame / 2 * 16));
    JobFont::SetScale(2.0f);
    JobFont::SetColour(kLayTitleColour);
    LayText(24.0f, 18.0f + drop, 288);
    LayText(24.0f, 40.0f + drop, 289);
    JobFont::SetScale(1.0f);
    JobFont::SetColour(JobFont::kWhite);
    static constexpr int32_t kKeys[3][3] = {{269, 291, 81}, {270, 290, 121}, {272, 292, 161}};
    for (const auto& key : kKeys) {
        LayText(98.0f, float(key[2]) + drop, key[0]);
        LayText(110.0f, float(key[2]) + drop, key[1]);
    }
    JobFont::SetColour(kLayPromptColour);
    const float promptX = language == kLayGerman || language == kLaySpanish ? 40.0f
                          : language == kLayFrench                          ? 72.0f
                          : language == kLayItalian                         ? 48.0f
                                                                            : 64.0f;
    LayText(promptX, 201.0f + drop, 254);
    JobFont::SetColour(JobFont::kWhite);
}

void PipeJob::UpdateCard()
{
    // The sound depends on the timer being exactly kCardTime, so it must be set to that before the
    // card opens.
    if (cardTimer == kCardTime)
        PestSound::Play(kSoundCard);
    cardTimer -= 300;
    // The card ends below 0, not at 0: a timer of 600 would go to 300, then 0, and change the
    // subphase on the third call.
    if (cardTimer < 0) {
        cardTimer = 0;
        ChangeSubPhase(kPlay);
    }
}

void PipeJob::DrawCard()
{
    const int32_t language = GameSystem.gameLanguage;
    LayBlack();
    const float y = language == kLayJapanese ? 96.0f : 82.0f;
    LayText(language == kLayGerman ? 104.0f : 96.0f, y, 253);
    const float x = language == kLayGerman    ? 153.0f
                    : language == kLayFrench  ? 154.0f
                    : language == kLayItalian ? 160.0f
                                              : 145.0f;
    // stage counts from 0, so the first stage is shown as 1.
    JobFont::DrawNumber(x, y, stage + 1);
}

void PipeJob::DrawBoard()
{
    GameTexture* bg = Background();
    const int32_t odd = Odd(boardCols), half = boardCols / 2;
    for (int32_t column = 0; column < boardCols; ++column) {
        const float x = CellX(boardCols, column);
        PestDraw(bg, x, 48.0f, 16.0f, 16.0f, 0.0f, 0.0f);
        for (int32_t row = 0; row < boardRows; ++row)
            PestDraw(bg, x, CellY(row), 16.0f, 16.0f, 0.0f, 16.0f);
        PestDraw(bg, x, 40.0f, 16.0f, 8.0f, 0.0f, 40.0f);
        PestDraw(bg, x, float((boardRows + 4) * 16), 16.0f, 8.0f, 0.0f, 32.0f);
    }
    // With 6 columns half is 3, so leaving odd aside the strips start at 152 - 48 = 104 and 13 *
    // 16 = 208. Being 8 pixels wide, they enclose 112 to 208, which is six cells of 16.
    const float leftX = float(152 - half * 16 - odd), rightX = float((half + 10) * 16 + odd);
    // Starting at -1 carries the side strips up beside the band above the first row.
    for (int32_t row = -1; row < boardRows; ++row) {
        PestDraw(bg, leftX, CellY(row), 8.0f, 16.0f, 8.0f, 48.0f);
        PestDraw(bg, rightX, CellY(row), 8.0f, 16.0f, 0.0f, 48.0f);
    }
    const float bottomY = float((boardRows + 4) * 16);
    PestDraw(bg, leftX, 40.0f, 8.0f, 8.0f, 0.0f, 64.0f);
    PestDraw(bg, rightX, 40.0f, 8.0f, 8.0f, 8.0f, 64.0f);
    PestDraw(bg, leftX, bottomY, 8.0f, 8.0f, 0.0f, 72.0f);
    PestDraw(bg, rightX, bottomY, 8.0f, 8.0f, 8.0f, 72.0f);
}

// Shows the splash only while the end jingle is still sounding, one cell beyond the side by which
// water leaves leakPiece.
void PipeJob::DrawSplash()
{
    if (leaked == 0 || leakPiece == nullptr || endJinglePlayed == 0 || !PestSound::Alive(endJingle))
        return;
    const int32_t exit = PipePiece::ExitSide(leakPiece->flowType);
    float x = leakPiece->x, y = leakPiece->y, v = 0.0f;
    switch (exit) {
    case PipePiece::kBottom: y += 16.0f; v = 96.0f; break;
    case PipePiece::kTop: y -= 16.0f; v = 80.0f; break;
    case PipePiece::kRight: x += 16.0f; v = 112.0f; break;
    // Takes kLeft, and also the -1 that ExitSide gives for a flow type outside 0 to 11.
    default: x -= 16.0f; v = 128.0f; break;
    }
    PestDraw(Water(), x, y, 16.0f, 16.0f, float(splashFrame / 4 * 16), v);
}

void PipeJob::DrawHud()
{
    const int32_t language = GameSystem.gameLanguage;
    LayText(16.0f, 8.0f, 253);
    JobFont::DrawNumber(language == kLayFrench ? 72.0f : language == kLayItalian ? 80.0f : 64.0f, 8.0f, stage + 1);
    const float timeX = language == kLayFrench || language == kLayItalian ? 209.0f : language == kLaySpanish ? 205.0f : 213.0f;
    LayText(timeX, 8.0f, 255);
    char time[8];
    TrainingJob::FormatTime(elapsed, time);
    JobFont::DrawText(213.0f, 21.0f, time);
}

void PipeJob::DrawGame()
{
    LayBlack();
    DrawBoard();
    GameTexture* water = Water();
    GameTexture* bg = Background();
    // The held piece is left out of the first pass and drawn after the player, so it shows over
    // both the player and the other pieces. Without a player nothing is held and the first pass
    // draws them all.
    PipePiece* held = player != nullptr ? player->heldPiece : nullptr;
    for (PipePiece* piece : pieces)
        if (piece != held)
            piece->DrawWithWater(water, bg, fillStep, fillLimit, blinkStep);
    if (player != nullptr)
        player->Draw();
    if (held != nullptr)
        held->DrawWithWater(water, bg, fillStep, fillLimit, blinkStep);
    DrawSplash();
    DrawHud();
}
