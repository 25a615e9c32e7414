// The steak job's drawing: the title, the kitchen with the customer, the steak and the cook, and the gauge.
#include "game2/jobmission/JobFont.h"
#include "game2/jobmission/JobSprite.h"
#include "game2/jobmission/SteakJob.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

constexpr uint32_t kSteakBlack = 0x000000FFu, kSteakWhite = 0xFFFFFFFFu, kSteakRed = 0xFF0000FFu;
constexpr uint32_t kSteakTitleColour = 0xFF9B3BFFu, kSteakPromptColour = 0xDB2B00FFu;
// The doneness pictures of the steak sheet: raw, rare, medium, well done, burnt (40 x 16 each).
constexpr float kSteakPictures[5][2] = {{0, 80}, {48, 80}, {96, 80}, {144, 80}, {0, 96}};
// Cells chosen for the raw steak, the speech bubble, the thrown plate and the icon of a steak left.
constexpr float kSteakRawU = 0.0f, kSteakRawV = 112.0f;
constexpr float kSteakBubbleU = 160.0f, kSteakBubbleV = 0.0f, kSteakPlateU = 160.0f, kSteakPlateV = 64.0f;
constexpr float kSteakIconU = 240.0f, kSteakIconV = 80.0f;

void SteakWord(float x, float y, int32_t word)
{
    JobFont::DrawText(x, y, GetLocalizedText(word));
}

void SteakPicture(GameTexture* sheet, float x, float y, int32_t picture, uint32_t colour)
{
    JobSprite::DrawClipped(x, y, 40.0f, 16.0f, kSteakPictures[picture][0], kSteakPictures[picture][1], sheet, colour, 0.0f);
}

// Colours here are RGBA with alpha in the lowest byte, so a white tint is built by filling only
// that byte. The clamp comes first because a fraction outside 0 to 1 would spill into the colour
// bytes or wrap; 0.5 gives 127, hence 0xFFFFFF7F.
uint32_t SteakAlpha(float fraction)
{
    const float a = fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
    return 0xFFFFFF00u | uint32_t(a * 255.0f);
}

} // namespace

// Everything but the black backdrop is placed relative to titleOffset, so the whole title slides
// as one piece and rests when the offset reaches 0. A new element has to add the offset too, or it
// stands still while the others move.
void SteakJob::DrawTitle()
{
    const int32_t language = GameSystem.gameLanguage;
    const float offset = float(titleOffset);
    MiniGameScreen::Instance().FillRect(0.0f, 0.0f, 320.0f, 240.0f, kSteakBlack);
    JobFont::SetScale(2.0f);
    JobFont::SetColour(kSteakTitleColour);
    SteakWord(24.0f, offset + 18.0f, 363);
    JobFont::SetScale(1.0f);
    JobFont::SetColour(kSteakPromptColour);
    const float promptX = language == 2 || language == 4 ? 40.0f : language == 3 ? 72.0f : language == 5 ? 48.0f : 64.0f;
    SteakWord(promptX, offset + 201.0f, 254);
    JobFont::SetColour(kSteakWhite);
    // The legend skips the raw picture 0 and the burnt picture 4: rows at 56, 80 and 104 show
    // pictures 1 to 3 beside words 367 to 369.
    for (int32_t i = 0; i < 3; ++i) {
        SteakPicture(Texture(4), 22.0f, offset + float(56 + 24 * i), i + 1, kSteakWhite);
        SteakWord(72.0f, offset + float(65 + 24 * i), 367 + i);
    }
    // The cook alternates between two cells every 60 frames: frames 0 to 59 use u 96, frames 60 to
    // 119 use u 0.
    const float cookU = (titleFrames / 60) % 2 == 0 ? 96.0f : 0.0f;
    JobSprite::DrawClipped(168.0f, offset + 56.0f, 96.0f, 128.0f, cookU, 0.0f, Texture(5), kSteakWhite, 0.0f);
    SteakWord(72.0f, offset + 157.0f, 364);
    SteakWord(32.0f, offset + 169.0f, 365);
}

void SteakJob::DrawGame()
{
    MiniGameScreen& screen = MiniGameScreen::Instance();
    if (jobState != 2) {
        screen.FillRect(0.0f, 0.0f, 320.0f, 240.0f, kSteakBlack);
        return;
    }
    // Later calls paint over earlier ones, so the order below is the depth order: kitchen, flames
    // and burners at the back, then customer, steak and cook, with the gauge on top.
    kitchen.DrawKitchen();
    for (SpriteAnim& flame : flames)
        if (flame.texture != nullptr)
            flame.Draw();
    const int32_t n = CurrentStage() + 1;
    // The burner animation quickens with the stage. On the second stage, burnerFrames 40 gives 40
    // / 14 = 2, so k is 2 and the cell starts at u 100.
    const int32_t period = CurrentStage() == 0 ? 30 : CurrentStage() == 1 ? 14 : 6;
    const int32_t k = (burnerFrames / period) % 3;
    if (GameTexture* sheet = Texture(4)) {
        screen.spriteTexture = sheet;
        // One burner per stage number, 15 apart and centred in the room of three. The halving is
        // integer division: one burner stands at 186, two at 178 and 193, three at 171, 186 and
        // 201.
        for (int32_t i = 0; i < n; ++i)
            screen.DrawSprite(float(171 + 15 * (3 - n) / 2 + 15 * i), 164.0f, 10.0f, 14.0f, float(48 * k + 4), 0.0f,
                              kSteakWhite, 0.0f, 0.5f, 0.5f, false);
    }
    DrawCustomer();
    DrawSteak();
    if (cook.texture != nullptr)
        cook.Draw();
    DrawGauge();
}

void SteakJob::DrawCustomer() const
{
    if (customerHidden != 0)
        return;
    customer.DrawLayers(Texture(7), Texture(8));
    GameTexture* sheet = Texture(6);
    const bool ordering = customer.state == SteakCustomer::kOrdered || customer.state == SteakCustomer::kWaiting;
    if (ordering && customer.bubbleTime > 0) {
        JobSprite::DrawClipped(80.0f, 72.0f, 96.0f, 64.0f, kSteakBubbleU, kSteakBubbleV, sheet, kSteakWhite, 0.0f);
        // Orders count from rare at 0 while the pictures begin with raw, hence the + 1: a medium
        // order, 1, shows picture 2.
        SteakPicture(Texture(4), 108.0f, 92.0f, customer.order + 1, kSteakWhite);
    }
    // A rating of kBad shows no bubble here; only the two good ratings have words.
    if (customer.state == SteakCustomer::kRated && (customer.rating == kDelicious || customer.rating == kNice)) {
        JobSprite::DrawClipped(80.0f, 72.0f, 96.0f, 64.0f, kSteakBubbleU, kSteakBubbleV, sheet, kSteakWhite, 0.0f);
        JobFont::SetColour(kSteakBlack);
        JobFont::DrawTextCentered(93.0f, 80.0f, GetLocalizedText(customer.rating == kDelicious ? 370 : 371));
        // The font colour outlives this call, so it goes back to white for whatever text is drawn
        // next.
        JobFont::SetColour(kSteakWhite);
    }
    if (customer.plateShown != 0)
        JobSprite::DrawClipped(customer.plateX, SteakCustomer::kPlateY, 48.0f, 16.0f, kSteakPlateU, kSteakPlateV, sheet,
                               kSteakWhite, 0.0f);
}

void SteakJob::DrawSteak() const
{
    GameTexture* sheet = Texture(4);
    if (steakState == kSteakWaiting || steakState == kSteakEaten || sheet == nullptr)
        return;
    if (steakState == kSteakRaw) {
        JobSprite::DrawClipped(180.0f, 118.0f, 48.0f, 32.0f, kSteakRawU, kSteakRawV, sheet, kSteakWhite, 0.0f);
        return;
    }
    // The grill and the plate are fixed places; steakX and steakY count only while the steak is in
    // flight.
    const float x = steakState == kSteakGrilling ? kGrillX : steakState == kSteakLanded ? kPlateX : steakX;
    const float y = steakState == kSteakGrilling ? kGrillY : steakState == kSteakLanded ? kPlateY : steakY;
    // The picture of the interval the grilling time is in, fading into the next one: the next is laid over it
    // as the interval passes, so that nothing behind the steak shows through halfway.
    const float* marks = DonenessOf(CurrentStage()).marks;
    // The marks are in seconds and grillFrames in frames, at 60 to the second. The search below
    // stops at picture 4, which has no later mark to compare with.
    const float t = float(grillFrames) / 60.0f;
    int32_t picture = 0;
    while (picture < 4 && t >= marks[picture + 1])
        ++picture;
    MiniGameScreen& screen = MiniGameScreen::Instance();
    // The steak shrinks as customer.eaten grows from 0 towards 1. The factor belongs to the shared
    // screen, so each way out after this point must restore it to 1, or later sprites shrink as
    // well.
    screen.sizeFactor = 1.0f - customer.eaten;
    if (picture == 4) {
        SteakPicture(sheet, x, y, 4, kSteakWhite);
    } else {
        // With marks of 4 and 6 seconds, a time of 5 gives 0.5, and the next picture is laid over
        // at alpha 127. A time before the first mark gives a negative fraction, which SteakAlpha
        // turns into 0.
        const float fraction = (t - marks[picture]) / (marks[picture + 1] - marks[picture]);
        SteakPicture(sheet, x, y, picture, kSteakWhite);
        SteakPicture(sheet, x, y, picture + 1, SteakAlpha(fraction));
    }
    screen.sizeFactor = 1.0f;
}

void SteakJob::DrawGauge() const
{
    MiniGameScreen& screen = MiniGameScreen::Instance();
    JobSprite::DrawClipped(89.0f, 31.0f, 145.0f, 12.0f, 0.0f, 0.0f, Texture(3), kSteakWhite, 0.0f);
    const float width = 140.0f * Gauge();
    // FillRect works in whole-screen coordinates, unlike DrawClipped, so the band offsets are
    // added by hand to keep the bar inside its frame. A gauge of 0.5 fills 70 of the 140 pixels.
    if (width > 0.0f)
        screen.FillRect(91.0f + float(MiniGameScreen::kBandX), 33.0f + float(MiniGameScreen::kBandY), width, 7.0f, kSteakRed);
    if (Texture(6) == nullptr)
        return;
    // Each icon a quarter of its cell's size with its top left at (8 + 12 i, 212), on the counter: the sprite
    // drawer shrinks a cell about its middle, which at that place would leave the icons under the screen's
    // bottom band.
    constexpr float kIconScale = 0.25f, kIconWidth = 34.0f, kIconHeight = 36.0f;
    // Shrinking about the middle moves the top left inwards by half the lost size, 12.75 across
    // and 13.5 down. Subtracting that first puts the first cell at (-4.75, 198.5), and its
    // shrunken icon at (8, 212).
    constexpr float kShrinkX = kIconWidth * (1.0f - kIconScale) / 2.0f;
    constexpr float kShrinkY = kIconHeight * (1.0f - kIconScale) / 2.0f;
    screen.sizeFactor = kIconScale;
    for (int32_t i = 0; i < steaksLeft; ++i)
        JobSprite::DrawClipped(float(8 + 12 * i) - kShrinkX, 212.0f - kShrinkY, kIconWidth, kIconHeight, kSteakIconU,
                               kSteakIconV, Texture(6), kSteakWhite, 0.0f);
    screen.sizeFactor = 1.0f;
}
