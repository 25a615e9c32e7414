// The shooting mini-game's screens as drawn: title, attract ranking, ship select, play, name entry and the
// loading caption. Positions are on the 480-line virtual screen of width W.
#include <cstdio>

#include "game2/jobmission/berry/BerryGame.h"
#include "game2/jobmission/berry/BerrySound.h"
#include "game2/jobmission/berry/BerryTexts.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

// Paints the screens from the state the update functions leave: subState and cursor for the title,
// scroll for the ranking, the selected ship and the stage for play. The drawing goes through the
// shared BerryWorld from back to front, so the order of calls decides what covers what. DrawEntry
// lays out a ranking line for both the ranking and the name entry. DrawPlay also changes state: as
// the continue countdown starts it switches the music and hands the ship the handles and the
// volume that BerryShip::Continue needs.
constexpr int32_t kWhite = -1, kBlack = 255;
constexpr uint32_t kPanelBlue = 0x6877FFFFu;
constexpr uint32_t kSelectPink = 0xFE5E82FFu;
constexpr float kPlayfieldWidth = 420.0f;
constexpr float kBackgroundWidth = 854.0f;
constexpr float kSelectFieldOfView = 45.0f;
constexpr float kPlayFieldOfView = 5.0f;
constexpr int32_t kReadyFrames = 60;
constexpr int32_t kCountdownSeconds = 10;

// Ratings are pips out of five. The speeds rank the ships as kShipSpeeds in BerryShip.cpp does
// (1.0 shows 5, 0.65 shows 1) but are not computed from it, so a change there needs one here.
struct ShipCard {
    const char* name;
    int32_t shot;
    int32_t speed;
};
constexpr ShipCard kShipCards[BerryAssets::kShips] = {
    {"CRANBERRY", 4, 2}, {"NUTBERRY", 5, 1}, {"STRAWBERRY", 3, 3}, {"GOOSEBERRY", 2, 5}, {"BLUEBERRY", 3, 4}};

float Width()
{
    return GetBerryWorld().ScreenWidth();
}

float TextureWidth(GcTexture* texture)
{
    return texture != nullptr ? float(texture->width) : 0.0f;
}

float TextureHeight(GcTexture* texture)
{
    return texture != nullptr ? float(texture->height) : 0.0f;
}

// A texture at its own size.
void Sprite(GcTexture* texture, float x, float y)
{
    GetBerryWorld().DrawSprite(texture, x, y);
}

void SpriteCentred(GcTexture* texture, float y)
{
    Sprite(texture, (Width() - TextureWidth(texture)) / 2.0f, y);
}

} // namespace

float BerryDrawText(const char* text, int32_t font, float x, float y, int32_t colour, float scale, bool centred)
{
    BerryWorld& world = GetBerryWorld();
    if (text == nullptr)
        return 0.0f;
    if (centred)
        x -= world.MeasureText(text, font, scale) / 2.0f;
    // The cast keeps the bits: -1 becomes 0xFFFFFFFF, opaque white, and 255 becomes 0x000000FF,
    // opaque black.
    return world.DrawText(text, font, x, y, uint32_t(colour), scale);
}

// The black copy goes first, shifted right and down by shadow, so that the white one covers all
// but its edge.
void BerryGame::Caption(const char* text, float y, int32_t font, float shadow)
{
    const float centre = Width() / 2.0f;
    BerryDrawText(text, font, centre + shadow, y + shadow, kBlack, 1.0f, true);
    BerryDrawText(text, font, centre, y, kWhite, 1.0f, true);
}

void BerryGame::DrawLoading()
{
    const char* text = GetLocalizedText(BerryText::kLoading);
    const float width = GetBerryWorld().MeasureText(text, 1, 1.0f);
    BerryDrawText(text, 1, Width() - width - 60.0f, 420.0f, kWhite, 1.0f, false);
}

void BerryGame::DrawTitle()
{
    BerryWorld& world = GetBerryWorld();
    const float w = Width();
    Sprite(background, 0.0f, 0.0f);
    SpriteCentred(Texture(9), 50.0f);
    const int32_t language = world.Language();
    // Sub-states 8 to 10 show the difficulty menu, the others start and exit. The marker's row
    // spacing must match that of the captions beside it.
    if (subState < 8 || subState > 10) {
        Caption(GetLocalizedText(BerryText::kStart), 330.0f, 0, 1.2f);
        Caption(GetLocalizedText(BerryText::kExit), 360.0f, 0, 1.2f);
        const float x = language == 3 ? w / 2.0f - 55.0f : language == 4 ? w / 2.0f - 50.0f : w / 2.0f - 40.0f;
        BerryDrawText("~100", 0, x, 330.0f + 30.0f * float(cursor), kWhite, 1.0f, false);
        return;
    }
    Caption(GetLocalizedText(BerryText::kEasy), 330.0f, 0, 1.2f);
    if (!ranking.SpecialUnlocked()) {
        Caption(GetLocalizedText(BerryText::kNormal), 360.0f, 0, 1.2f);
        Caption(GetLocalizedText(BerryText::kHard), 390.0f, 0, 1.2f);
        BerryDrawText("~100", 0, w / 2.0f - 40.0f, 330.0f + 30.0f * float(cursor), kWhite, 1.0f, false);
    } else {
        Caption(GetLocalizedText(BerryText::kNormal), 350.0f, 0, 1.2f);
        Caption(GetLocalizedText(BerryText::kHard), 370.0f, 0, 1.2f);
        Caption(GetLocalizedText(BerryText::kSpecial), 390.0f, 0, 1.2f);
        // Four rows fit the height of three by closing up from 30 to 20 units: cursor 2 puts the
        // marker at 370 here, at 390 in the three-row menu.
        BerryDrawText("~100", 0, w / 2.0f - 60.0f, 330.0f + 20.0f * float(cursor), kWhite, 1.0f, false);
    }
}

// entryRank counts from 0. The label texture is four strips, one above the other: ranks 0 to 2
// have their own, the rest share the last one behind a drawn number. Rank 3 prints "4", and its
// label, V 0.75 to 1, starts after the number's width.
void BerryGame::DrawEntry(float y, int32_t ship, int32_t entryScore, const char* entryName, int32_t entryRank)
{
    BerryWorld& world = GetBerryWorld();
    GcTexture* panel = Texture(20);
    const float x0 = (Width() - TextureWidth(panel)) / 2.0f;
    Sprite(panel, x0, y);
    const int32_t language = world.Language();
    GcTexture* labels = Texture(language == 2 ? 33 : language == 3 ? 22 : language == 4 ? 23 : language == 5 ? 34 : 21);
    const float quarter = TextureHeight(labels) / 4.0f;
    float shift = 0.0f;
    int32_t part = 3;
    if (entryRank >= 0 && entryRank < 3) {
        part = entryRank;
    } else {
        char number[12];
        std::snprintf(number, sizeof number, "%d", int(entryRank + 1));
        BerryDrawText(number, 0, x0 + 14.0f, y + 2.0f, kBlack, 1.0f, false);
        shift = BerryDrawText(number, 0, x0 + 12.0f, y, kWhite, 1.0f, false);
    }
    const float lx = x0 + 12.0f + shift, ly = y + 8.0f;
    world.DrawSpriteUV(labels, 0xFFFFFFFFu, lx, ly, lx + TextureWidth(labels), ly + quarter, 0.0f,
                       float(part) / 4.0f, 1.0f, float(part + 1) / 4.0f);
    if (ship >= 0 && ship < RankingTable::kShips)
        Sprite(Texture(4 + ship), x0 + 8.0f, y + 34.0f);
    // Copies at most three characters, so the fourth stays the terminator; a null name gives an
    // empty text.
    char shown[4] = {};
    for (int32_t i = 0; i < 3 && entryName != nullptr && entryName[i] != '\0'; ++i)
        shown[i] = entryName[i];
    BerryDrawText(shown, 0, x0 + 232.0f, y + 33.0f, kWhite, 2.0f, false);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%010d", int(entryScore));
    BerryDrawText(digits, 0, x0 + 164.0f, y + 97.0f, kWhite, 1.0f, false);
}

void BerryGame::DrawRanking()
{
    BerryWorld& world = GetBerryWorld();
    const float w = Width();
    Sprite(background, 0.0f, 0.0f);
    world.FillRect(kPanelBlue, w / 2.0f - 180.0f, 0.0f, w / 2.0f + 180.0f, kScreenHeight);
    const float s = float(scroll);
    if (s < 100.0f) {
        SpriteCentred(Texture(25), 40.0f - s);
        Caption(GetLocalizedText(BerryText::kRanking), 40.0f - s, 0, 1.0f);
    }
    for (int32_t i = 0; i < RankingTable::kEntries; ++i) {
        const float y = 150.0f * float(i) - s + 90.0f;
        const RankingEntry& entry = ranking.entries[i];
        if (y > -200.0f && y < w)
            DrawEntry(y, entry.ship, entry.score, entry.name, i);
    }
}

void BerryGame::DrawShipSelect()
{
    BerryWorld& world = GetBerryWorld();
    world.SetPerspective({kSelectFieldOfView, savedPerspective.aspect, savedPerspective.nearZ, savedPerspective.farZ});
    if (backdrops[0] != nullptr)
        backdrops[0]->UseLights();
    for (std::unique_ptr<BerryModel>& backdrop : backdrops)
        if (backdrop != nullptr)
            backdrop->Draw();
    for (std::unique_ptr<BerryShip>& ship : ships)
        if (ship->model != nullptr)
            ship->model->Draw();
    world.FlushModelLists();
    // Guards the index into kShipCards and the texture number; without a valid choice just the
    // models are shown.
    if (selected < 0 || selected >= BerryAssets::kShips)
        return;
    Sprite(Texture(11 + selected), 49.0f, 95.0f);
    Sprite(Texture(16), 0.0f, 30.0f);
    const int32_t language = world.Language();
    if (language >= 2 && language <= 5)
        Sprite(Texture(16), 90.0f, 30.0f);
    BerryDrawText(GetLocalizedText(BerryText::kShipSelect), 0, 57.0f, 34.0f, int32_t(kSelectPink), 1.0f, false);
    Sprite(Texture(17), 383.0f, 313.0f);
    const ShipCard& card = kShipCards[selected];
    BerryDrawText(card.name, 0, 399.0f, 321.0f, kWhite, 1.0f, false);
    BerryDrawText(GetLocalizedText(BerryText::kShot), 0, 399.0f, 361.0f, kWhite, 1.0f, false);
    BerryDrawText(GetLocalizedText(BerryText::kSpeed), 0, 399.0f, 404.0f, kWhite, 1.0f, false);
    GcTexture* pips = Texture(18);
    const float pipWidth = TextureWidth(pips) / 2.0f, pipHeight = TextureHeight(pips);
    // The texture holds two pips side by side. With a rating of 3, pips 0 to 2 take the left half
    // (U 0 to 0.5), pips 3 and 4 the right half.
    for (int32_t row = 0; row < 2; ++row) {
        const int32_t rating = row == 0 ? card.shot : card.speed;
        const float y = row == 0 ? 364.0f : 407.0f;
        for (int32_t k = 0; k < 5; ++k) {
            const float x = 536.0f + 37.0f * float(k);
            const float u0 = k < rating ? 0.0f : 0.5f;
            world.DrawSpriteUV(pips, 0xFFFFFFFFu, x, y, x + pipWidth, y + pipHeight, u0, 0.0f, u0 + 0.5f, 1.0f);
        }
    }
}

void BerryGame::DrawPlay()
{
    BerryWorld& world = GetBerryWorld();
    const float w = Width();
    if (stage == nullptr)
        return;
    world.SetPerspective({kPlayFieldOfView, savedPerspective.aspect, savedPerspective.nearZ, savedPerspective.farZ});
    world.SetFog(true);
    stage->Draw();
    if (stage->frame < kReadyFrames) {
        BerryDrawText(GetLocalizedText(BerryText::kReadyGo), 1, w / 2.0f, 241.0f, kBlack, 1.0f, true);
        BerryDrawText(GetLocalizedText(BerryText::kReadyGo), 1, w / 2.0f, 240.0f, kWhite, 1.0f, true);
    }
    // Drawn after the stage, the two background strips cover whatever reaches outside the 420-unit
    // field in the middle. With W 854 the left strip ends at x 217, U 0.254, and the right one
    // starts at x 637, U 0.746.
    const float left = (w - kPlayfieldWidth) / 2.0f, right = (w + kPlayfieldWidth) / 2.0f;
    world.DrawSpriteUV(background, 0xFFFFFFFFu, 0.0f, 0.0f, left, kScreenHeight, 0.0f, 0.0f, left / kBackgroundWidth,
                       1.0f);
    world.DrawSpriteUV(background, 0xFFFFFFFFu, right, 0.0f, w, kScreenHeight, right / kBackgroundWidth, 0.0f, 1.0f,
                       1.0f);
    char line[64];
    std::snprintf(line, sizeof line, "%s:%08d  %s:%08d", GetLocalizedText(BerryText::kHiscore), int(highScore),
                  GetLocalizedText(BerryText::kScore), int(score));
    BerryDrawText(line, 0, w / 2.0f + 1.2f, 21.2f, kBlack, 1.0f, true);
    BerryDrawText(line, 0, w / 2.0f, 20.0f, kWhite, 1.0f, true);
    // selected must index an existing ship for as long as there is a stage.
    BerryShip& ship = *ships[size_t(selected)];
    GcTexture* life = Texture(10);
    // lives counts the ships in reserve: at 0 no icon is drawn though a ship still flies, and it
    // is -1 while the last one falls.
    for (int32_t i = 0; i < ship.lives; ++i)
        Sprite(life, left + 10.0f + float(i) * TextureWidth(life), 430.0f);
    switch (ship.state) {
    case BerryShip::kCountdown: {
        Caption(GetLocalizedText(BerryText::kContinue), 225.0f, 0, 1.0f);
        // The countdown's counter is 0 on its first frame and counts its updates.
        if (ship.counter == 0) {
            // The volume is kept as a whole number: the music plays at full volume here.
            savedVolume = BerrySound::Alive(music) ? int32_t(BerrySound::Volume(music)) : -1;
            // Muted, not stopped, so Continue can bring the music back. The volume has to be read
            // before this, or 0 would be saved.
            BerrySound::SetVolume(music, 0.0f);
            continueMusic = BerrySound::Play(kMusicContinue, 1);
            ship.musicHandle = music;
            ship.continueMusicHandle = continueMusic;
            // A value of -1 tells Continue to leave the volume alone.
            ship.savedVolume = savedVolume;
        } else if (ship.counter % 60 == 0) {
            BerrySound::Play(kSoundCountdown);
        }
        // One step lasts 60 counts: 0 to 59 shows 10, 60 shows 9, 125 shows 8.
        const int32_t left10 = kCountdownSeconds - ship.counter / 60;
        char number[12];
        std::snprintf(number, sizeof number, "%d", int(left10 > 0 ? left10 : 0));
        Caption(number, 255.0f, 0, 1.0f);
        break;
    }
    case BerryShip::kGameOver:
        // The counter leaves 0 at the ship's next update, so the stop is not repeated all through
        // the game over.
        if (ship.counter == 0)
            BerrySound::Stop(ship.continueMusicHandle);
        Caption(GetLocalizedText(BerryText::kGameOver), 240.0f, 0, 1.0f);
        break;
    case BerryShip::kLeaving:
        Caption(GetLocalizedText(BerryText::kStageClear), 240.0f, 0, 1.0f);
        break;
    default:
        break;
    }
}

void BerryGame::DrawNameEntry()
{
    BerryWorld& world = GetBerryWorld();
    const float w = Width();
    Sprite(background, 0.0f, 0.0f);
    world.FillRect(kPanelBlue, w / 2.0f - 180.0f, 0.0f, w / 2.0f + 180.0f, kScreenHeight);
    SpriteCentred(Texture(25), 30.0f);
    Caption(GetLocalizedText(BerryText::kEnterName), 30.0f, 0, 1.0f);
    DrawEntry(80.0f, selected, score, name, rank);
    // The 40 characters of kKeyboard fill four rows of ten: row 2, column 6 is index 26, the
    // space, and row 3 holds the digits.
    for (int32_t r = 0; r < kEndRow; ++r) {
        for (int32_t c = 0; c < kKeyColumns; ++c) {
            const char key[2] = {kKeyboard[r * kKeyColumns + c], '\0'};
            BerryDrawText(key, 0, w / 2.0f - 150.0f + 30.0f * float(c), 240.0f + 40.0f * float(r), kWhite, 1.0f, false);
        }
    }
    Sprite(Texture(24), w / 2.0f - 152.0f, 405.0f);
    // The frame starts 7 units left of the key's text and 2 below its y. Row kEndRow has no
    // characters: it gives y 402, around the sprite drawn at 405.
    const float x = w / 2.0f + 30.0f * float(keyColumn) - 157.0f, y = 40.0f * float(keyRow) + 242.0f;
    world.DrawFrame(0xFFFFFFFFu, x, y, x + 30.0f, y + 30.0f);
}
