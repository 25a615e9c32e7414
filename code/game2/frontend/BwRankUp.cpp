/*
 * Plays a scene from two independent step machines: StepText reveals a title, erases a name and
 * types another, while StepPicture walks the player in, sends him over the opponent and clears the
 * stage. Update first loads the sheets, then advances both machines by a common step, which is
 * larger while the A button is held. Each machine raises its own done flag, and StepEnd offers the
 * button icon once both are set. The row's prefix and name share one buffer, split at nameAt, and
 * PlaceRow recentres them after each erased or typed character. Draw paints the picture and queues
 * the masks and sparkles for later.
 */
#include "game2/frontend/BwRankUp.h"

#include <algorithm>
#include <cstring>

#include "game2/frontend/FrontEndWorld.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/LocalizedText.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kRankCentreX = 427.0f;
constexpr float kRankScreenWidth = 854.0f;
constexpr float kRankTitleY = 40.0f;
// The centre, 427, less half of a 32 wide sparkle.
constexpr float kRankSparkleX = 411.0f;
constexpr float kRankGroundY = 336.0f;
constexpr float kRankPlayerStopX = 213.0f;
// StepPicture moves by half of this per frame but tests its stops with the whole, so the last
// stretch, at most one full step, is covered by a snap.
constexpr float kRankWalkStep = 4.655f;
constexpr float kRankSpreadStep = 2.5f;
constexpr uint32_t kRankBlue = 0x0073EFFFu;
constexpr uint32_t kRankRed = 0xAB0013FFu;
constexpr uint32_t kRankYellow = 0xFFFF00FFu;
constexpr uint32_t kRankBlack = 0x000000FFu;
constexpr int32_t kRankTextTitle = 176;
constexpr int32_t kRankTextPlayerName = 177;
constexpr int32_t kRankIcon = 38; // the decide button's image word
constexpr int32_t kRankSoundErase = 450;
constexpr int32_t kRankSoundType = 451;
constexpr int32_t kRankSoundTyped = 452;
constexpr int32_t kRankSoundDecide = 395;
constexpr int32_t kRankMusicCategory = 1;
// A multiple of both 12 and 4, so Blink meets the same seven toggle points at normal speed and at
// the fast step of 4.
constexpr int32_t kRankBlinkFrames = 84;
constexpr int32_t kRankMaskPriority = 213;
constexpr int32_t kRankSparklePriority = 214;

// The sheets are fetched by index later, so this order has to match the sheet numbers passed to
// list.Texture.
constexpr FrontEndImage kRankImages[BwRankUp::kSheets] = {
    {"KELIS_TEX", 0}, {"STAR_TEX", 0}, {"BOSS_TEX", 0}, {"RUZ_TEX", 0}};

// By type 1 to 15.
constexpr BwRankUp::CutOut kRankCutOuts[15] = {
    {0, 0, 0, 0},      {96, 320, 96, 64}, {0, 320, 96, 64}, {96, 256, 96, 64}, {0, 0, 0, 0},
    {0, 256, 96, 64},  {96, 192, 96, 64}, {0, 192, 96, 64}, {288, 320, 96, 64}, {96, 128, 96, 64},
    {0, 128, 96, 64},  {96, 64, 96, 64},  {0, 64, 96, 64},  {96, 0, 96, 64},   {0, 0, 96, 64}};

// The four parts of variant 2 and the one of variant 3, from the opponent's position.
constexpr float kRankFourParts[4][2] = {{-112, -136}, {-40, -112}, {56, -160}, {128, -120}};
constexpr float kRankOnePart[2] = {56, -176};

float RankWidth(const char* text)
{
    return MeasureSysText(text, 0, 1.0f, 0);
}

// Sprites start hidden and appear when a step of the animation shows them.
ScreenSprite RankSprite(float x, float y, float u, float v, float width, float height)
{
    ScreenSprite sprite;
    sprite.x = x;
    sprite.y = y;
    sprite.u = u;
    sprite.v = v;
    sprite.width = width;
    sprite.height = height;
    sprite.visible = 0;
    return sprite;
}

// The sprite's cut-out of the sheet at its position and size.
void DrawRankSprite(GameDraw2D& draw, GameTexture* sheet, const ScreenSprite& sprite, float x, float y)
{
    // Keeps the divisions below from a zero sheet size, and also drops the empty cut-outs that
    // types 1 and 5 have.
    if (sheet == nullptr || sheet->width <= 0 || sheet->height <= 0 || sprite.width <= 0 || sprite.height <= 0)
        return;
    // u and v are kept in sheet pixels and turned into fractions of the sheet here.
    const float w = float(sheet->width);
    const float h = float(sheet->height);
    draw.DrawSprite2DUV(sheet, sprite.colour, x, y, x + sprite.width, y + sprite.height, sprite.u / w, sprite.v / h,
                        (sprite.u + sprite.width) / w, (sprite.v + sprite.height) / h);
}

} // namespace

BwRankUp* BwRankUp::Create()
{
    return new BwRankUp();
}

BwRankUp::BwRankUp() : FrontScreenTask(kClassIndex) {}

BwRankUp::CutOut BwRankUp::OpponentCutOut(int32_t type)
{
    // An unknown type takes entry 13, the cut-out of type 14. RowText falls back to 179, which is
    // also type 14's text, so picture and name still agree.
    return type >= 1 && type <= 15 ? kRankCutOuts[type - 1] : kRankCutOuts[13];
}

int32_t BwRankUp::RowText(int32_t type)
{
    // The texts run against the types: type 1 gives 192 and type 15 gives 178.
    return type >= 1 && type <= 15 ? 193 - type : 179;
}

// Chooses the course of the picture. kWalkOff replaces the ride with an exit on foot, uses another
// player sheet and wider walk cells; the two part variants only add pieces to the opponent.
int32_t BwRankUp::VariantOf(int32_t type)
{
    switch (type) {
    case 7:
    case 8:
        return kWalkOff;
    case 13:
        return kFourParts;
    case 9:
        return kOnePart;
    default:
        return kPlain;
    }
}

// Line height used for placing rows and sizing masks: 32 for a text that starts with "~2", 28 for
// other text, 0 for null or empty.
float BwRankUp::Ascent(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return 0.0f;
    return text[0] == '~' && text[1] == '2' ? 32.0f : 28.0f;
}

// Splits the row at its first "*" into two strings that lie one behind the other. "AB*CD" becomes
// "AB", a terminator and "CD", with nameAt 3, so the buffer itself reads as the prefix and Name()
// as the rest.
void BwRankUp::SetRow(const char* row)
{
    std::memset(buffer, 0, sizeof buffer);
    // The row and the typed name share the buffer: texts too long for it are cut, never overrun.
    std::strncpy(buffer, row != nullptr ? row : "", kBufferSize - 1);
    if (char* star = std::strchr(buffer, '*')) {
        *star = '\0';
        nameAt = int32_t(star - buffer) + 1;
        return;
    }
    // Without a "*" the whole row is the prefix and the name starts empty behind its terminator.
    const int32_t length = std::min<int32_t>(int32_t(std::strlen(buffer)), kBufferSize - 2);
    // The cap at kBufferSize - 2 leaves room for two terminators, the prefix's and that of the
    // empty name.
    buffer[length] = '\0';
    nameAt = length + 1;
}

void BwRankUp::Setup()
{
    FrontEndWorld& world = GetFrontEndWorld();
    list.Release();
    state = kLoading;
    musicHandle = -1;
    musicVolume = 1.0f;
    textStep = pictureStep = 0;
    textDone = pictureDone = 0;
    firstEraseDone = 0;
    type = world.MainMission();
    variant = VariantOf(type);

    // Feet stand at 336 + 64 = 400. The opponent's y below is 400 less its height, so cut-outs of
    // different heights share that ground line.
    player = RankSprite(-50.0f, kRankGroundY, 0, 0, variant == kWalkOff ? 64.0f : 48.0f, 64.0f);
    // Waits off screen: 998 is the screen width of 854 plus the ride's own 144.
    ride = RankSprite(998.0f, kRankGroundY, 192, 0, 144, 64);
    for (int32_t i = 0; i < kSparkles; ++i) {
        sparkles[i] = RankSprite(i == 0 ? kRankSparkleX : 0.0f, 0.0f, 0, 0, 32, 32);
        sparkles[i].colour = kRankBlue;
    }
    const CutOut cut = OpponentCutOut(type);
    opponent = RankSprite(cut.width + kRankScreenWidth, 400.0f - cut.height, cut.u, cut.v, cut.width, cut.height);
    opponentPart = RankSprite(opponent.x, opponent.y, 0, 0, 0, 0);
    // Types 13 and 9 are the ones VariantOf maps to the part variants; the others keep a part of
    // zero size.
    if (type == 13) {
        opponentPart.u = 192;
        opponentPart.v = 320;
        opponentPart.width = 96;
        opponentPart.height = 64;
    } else if (type == 9) {
        opponentPart.u = 192;
        opponentPart.width = 192;
        opponentPart.height = 128;
    }
    // Black on the black background, the masks are invisible themselves and serve to cover text
    // that is to be uncovered gradually.
    for (ScreenSprite& mask : masks) {
        mask = RankSprite(0, 0, 0, 0, 0, 0);
        mask.colour = kRankBlack;
    }

    // Has to come before PlaceRow and the two Ascent calls, which measure the buffer.
    SetRow(GetLocalizedText(RowText(type)));
    for (ScreenLabel& label : labels) {
        label = ScreenLabel{};
        label.colour = kRankBlue;
        label.visible = 0;
    }
    const char* title = GetLocalizedText(kRankTextTitle);
    labels[kTitle].x = kRankCentreX - RankWidth(title) / 2.0f;
    labels[kTitle].y = kRankTitleY;
    PlaceRow();
    labels[kPrefix].y = kRankTitleY + Ascent(buffer);
    labels[kName].y = kRankTitleY + Ascent(Name());
    labels[kName].colour = kRankRed;
    labels[kIcon].x = 640.0f;
    labels[kIcon].y = 350.0f;
    labels[kIcon].colour = 0xFFFFFFFFu;
    for (int32_t& handle : textHandles)
        handle = -1;

    timer = walkCounter = sparkleCounter = 0;
    step = 0;
    jumpSpeed = 18.0f;
    // Leaves kLoading at once, so Update never calls StepLoad and neither sheets nor music are
    // started. Both done flags stay 0, which makes StepEnd return early.
    if (type == kSkippedType) {
        pictureStep = kPictureSteps;
        textStep = kTextSteps;
        state = kFinished;
    }
    if (type == 13)
        world.ClearEventBit(kType13EventBit);
}

// Centres prefix and name as one line. With widths 100 and 60 the prefix starts at 427 - 80 = 347,
// the name at 447, and the underscore stands at 507.
void BwRankUp::PlaceRow()
{
    const float prefixWidth = RankWidth(buffer);
    const float nameWidth = RankWidth(Name());
    labels[kPrefix].x = kRankCentreX - (nameWidth + prefixWidth) / 2.0f;
    labels[kName].x = labels[kPrefix].x + prefixWidth;
    labels[kUnderscore].x = labels[kName].x + nameWidth;
}

void BwRankUp::Update()
{
    if (state == kLoading) {
        StepLoad();
        return;
    }
    // Holding A runs the whole scene at four times the speed. Counters therefore advance by step
    // and may jump over a value, which is why their ends are tested with inequalities.
    step = GcPad::State().buttons[kGcPadA].hold != 0 ? 4 : 1;
    StepText();
    sparkleCounter += step;
    if (sparkleCounter >= 16)
        sparkleCounter = 0;
    // Four cells of 32 pixels, four counts each: counter 9 gives 9 / 4 = 2 and u 64.
    for (ScreenSprite& sparkle : sparkles)
        sparkle.u = float(sparkleCounter / 4 * 32);
    // Both machines run before StepEnd, so it sees a done flag in the update that raised it.
    StepPicture();
    StepEnd();
}

void BwRankUp::StepLoad()
{
    // Asked again each update until the list reports that it is loaded; nothing moves or is drawn
    // before that.
    if (!list.Load(kListPath, kRankImages, kSheets, false))
        return;
    if (musicHandle == -1)
        musicHandle = GetFrontEndWorld().PlaySound(kMusic, kRankMusicCategory);
    state = kRunning;
}

// From 84 in steps of 1 the toggles fall on 72, 60 and so on down to 0, seven in all. The odd
// number leaves a hidden underscore visible. A timer that ends below zero also toggles, since its
// remainder is then not positive.
void BwRankUp::Blink()
{
    timer -= step;
    if (timer % 12 <= 0)
        labels[kUnderscore].visible ^= 1;
}

void BwRankUp::EraseLast()
{
    const int32_t length = int32_t(std::strlen(Name()));
    // An empty name is left alone; otherwise the write would hit the prefix's terminator.
    if (length > 0)
        buffer[nameAt + length - 1] = '\0';
}

// Uses the current name length as index into the full name: with one character typed, full[1]
// comes next. This relies on the old name having been erased completely. Returns false when the
// name is complete or when the buffer has no room for another character and its terminator.
bool BwRankUp::TypeNext()
{
    const char* full = GetLocalizedText(kRankTextPlayerName);
    const int32_t length = int32_t(std::strlen(Name()));
    if (length >= int32_t(std::strlen(full)) || nameAt + length + 1 >= kBufferSize)
        return false;
    buffer[nameAt + length] = full[length];
    buffer[nameAt + length + 1] = '\0';
    return true;
}

// Closes the gap between the two strings so that one text item, and so one wave, covers the whole
// row. "AB" and "CD" become "ABCD", and nameAt moves to 4, the terminator, which makes Name()
// empty. The ranges overlap, hence memmove.
void BwRankUp::JoinName()
{
    const int32_t prefixLength = int32_t(std::strlen(buffer));
    const int32_t nameLength = int32_t(std::strlen(Name()));
    std::memmove(buffer + prefixLength, buffer + nameAt, size_t(nameLength) + 1);
    nameAt = prefixLength + nameLength;
}

void BwRankUp::StepText()
{
    FrontEndWorld& world = GetFrontEndWorld();
    const float d = float(step);
    const char* title = GetLocalizedText(kRankTextTitle);
    // Languages 4 and 5 send the sparkles 50 further out on either side.
    const float spread = world.GameLanguage() == 4 || world.GameLanguage() == 5 ? 50.0f : 0.0f;
    switch (textStep) {
    case 0: {
        ScreenSprite& first = sparkles[0];
        first.visible = 1;
        if (first.y < kRankTitleY) {
            // The clamp makes the sparkle stop exactly at the title's height; from 0 at 1.5 a
            // frame that takes 27 single steps, followed by a pause of 17.
            first.y = std::min(first.y + 1.5f * d, kRankTitleY);
            break;
        }
        timer += step;
        if (timer < 17)
            break;
        textStep = 1;
        timer = 0;
        sparkles[1].x = first.x;
        sparkles[1].y = first.y;
        const float half = RankWidth(title) / 2.0f;
        const float height = Ascent(title);
        // Two masks cover the title's halves and meet at the screen centre. They are placed before
        // the title is shown in the next step.
        masks[0].x = labels[kTitle].x - 1.0f;
        masks[1].x = kRankCentreX;
        for (int32_t i = 0; i < 2; ++i) {
            masks[i].y = labels[kTitle].y;
            masks[i].width = half;
            masks[i].height = height;
        }
        break;
    }
    case 1: {
        sparkles[1].visible = masks[0].visible = masks[1].visible = labels[kTitle].visible = 1;
        const float reach = 150.0f + spread;
        // Clamping to the same expressions that are compared below makes the equality test
        // dependable. A reach of 150 takes 60 single steps, one of 200 takes 80.
        sparkles[0].x = std::max(sparkles[0].x - kRankSpreadStep * d, kRankSparkleX - reach);
        sparkles[1].x = std::min(sparkles[1].x + kRankSpreadStep * d, kRankSparkleX + reach);
        // The left mask loses its right edge and the right mask its left edge, so the title opens
        // from the centre outwards along with the sparkles. The test beforehand keeps the widths
        // from going negative.
        if (masks[0].width - kRankSpreadStep * d > 0.0f) {
            masks[0].width -= kRankSpreadStep * d;
            masks[1].x += kRankSpreadStep * d;
            masks[1].width -= kRankSpreadStep * d;
        } else {
            masks[0].width = masks[1].width = masks[1].x = 0.0f;
        }
        if (sparkles[0].x == kRankSparkleX - reach && sparkles[1].x == kRankSparkleX + reach) {
            textStep = 2;
            for (int32_t i = 0; i < 2; ++i) {
                sparkles[2 + i].x = sparkles[i].x;
                sparkles[2 + i].y = sparkles[i].y;
            }
            masks[0].visible = masks[1].visible = 0;
        }
        break;
    }
    case 2: {
        sparkles[2].visible = sparkles[3].visible = 1;
        const float reach = 180.0f + spread;
        sparkles[2].x = std::max(sparkles[2].x - kRankSpreadStep * d, kRankSparkleX - reach);
        sparkles[3].x = std::min(sparkles[3].x + kRankSpreadStep * d, kRankSparkleX + reach);
        if (sparkles[2].x == kRankSparkleX - reach && sparkles[3].x == kRankSparkleX + reach) {
            textStep = 3;
            // This mask covers the row's starting place, from 5 left of the prefix to the end of
            // the name, and stays there while the row slides down from behind it.
            masks[2].x = labels[kPrefix].x - 5.0f;
            masks[2].y = labels[kPrefix].y;
            masks[2].width = labels[kName].x + RankWidth(Name()) - masks[2].x;
            masks[2].height = Ascent(buffer);
        }
        break;
    }
    case 3: {
        labels[kPrefix].visible = labels[kName].visible = masks[2].visible = 1;
        const float rest = 2.0f * Ascent(title) + kRankTitleY;
        // With a 28 high title and row, the row goes from 68 to 96; it makes 37 single steps to
        // 95.75, and the next update sets it to 96.
        if (labels[kPrefix].y + 0.75f * d < rest) {
            labels[kPrefix].y += 0.75f * d;
            labels[kName].y += 0.75f * d;
            break;
        }
        labels[kPrefix].y = labels[kName].y = rest;
        masks[2].visible = 0;
        float endX = labels[kName].x + RankWidth(Name());
        float endY = labels[kName].y;
        // The message system's own end position of the name replaces the measured one if it is
        // available.
        if (GSysMes* sysMes = DaRidiziVude::sysMes)
            sysMes->GetItemEnd(textHandles[kName], &endX, &endY);
        labels[kUnderscore].x = endX;
        labels[kUnderscore].y = labels[kName].y;
        timer = kRankBlinkFrames;
        textStep = 4;
        break;
    }
    case 4:
    case 6:
        Blink();
        if (timer > 0)
            break;
        if (textStep == 4) {
            textStep = 5;
        } else {
            // The second round of blinking begins with the underscore visible and can end with it
            // hidden, so it is switched on again for the typing.
            labels[kUnderscore].visible = 1;
            labels[kName].colour = kRankYellow;
            textStep = 7;
        }
        break;
    case 5: {
        const int32_t length = int32_t(std::strlen(Name()));
        if (length == 0) {
            timer = kRankBlinkFrames;
            textStep = 6;
            break;
        }
        // The blink leaves the timer at or below zero, so the first character goes at once. A
        // pause of 32 follows, then 4 between characters, and 16 once fewer than five were left
        // before the erase.
        timer -= step;
        if (timer > 0)
            break;
        if (firstEraseDone == 0) {
            firstEraseDone = 1;
            timer = 32;
        } else {
            timer = length < 5 ? 16 : 4;
        }
        EraseLast();
        world.PlaySound(kRankSoundErase, 0);
        PlaceRow();
        break;
    }
    case 7:
        timer -= step;
        if (timer > 0)
            break;
        if (TypeNext()) {
            world.PlaySound(kRankSoundType, 0);
            PlaceRow();
            // Uneven typing: even pauses from 4 (remainder 0) to 24 (remainder 10).
            timer = CrtRand() % 11 * 2 + 4;
            break;
        }
        labels[kUnderscore].visible = 0;
        world.PlaySound(kRankSoundTyped, 0);
        // From here the prefix label draws the complete row, and the name label is switched off.
        JoinName();
        labels[kName].visible = 0;
        timer = 60;
        textStep = 8;
        break;
    case 8:
        // The text counts as done at once; the timer only delays the wave, which is requested on
        // each update after it has dropped below zero.
        textDone = 1;
        if (timer >= 0) {
            timer -= step;
        } else if (GSysMes* sysMes = DaRidiziVude::sysMes) {
            sysMes->StartTextWave(textHandles[kPrefix], 5.0f, 1.0f);
        }
        break;
    default:
        break;
    }
}

// walkCounter rises by 2 per frame. The walk-off sheet has three 64 wide cells of 4 counts, the
// other four 48 wide cells of 10 counts. Steps 7 to 9 of the picture use the same counter for the
// ride, so this must not run during them.
void BwRankUp::StepWalk()
{
    walkCounter += 2 * step;
    if (variant == kWalkOff) {
        if (walkCounter > 11)
            walkCounter = 0;
        player.u = float(walkCounter / 4 * 64);
    } else {
        if (walkCounter >= 40)
            walkCounter = 0;
        player.u = float(walkCounter / 10 * 48);
    }
}

void BwRankUp::StepPicture()
{
    const float d = float(step);
    const float g = kRankWalkStep * d;
    // The player's legs move in these steps even where his x stands still, as in 1, 5 and 10,
    // while the others move past him.
    switch (pictureStep) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 10:
    case 11:
        StepWalk();
        break;
    default:
        break;
    }
    switch (pictureStep) {
    case 0: {
        player.visible = 1;
        const float stop = kRankPlayerStopX - player.width / 2.0f;
        // Looks a whole step ahead but moves half of one. For a 48 wide player the stop is 213 -
        // 24 = 189.
        if (stop > player.x + g) {
            player.x += g / 2.0f;
        } else {
            player.x = stop;
            pictureStep = 1;
        }
        break;
    }
    case 1: {
        opponent.visible = 1;
        if (variant == kFourParts || variant == kOnePart)
            opponentPart.visible = 1;
        const float stop = kRankCentreX - opponent.width / 2.0f;
        if (stop < opponent.x - g) {
            opponent.x -= g / 2.0f;
        } else {
            opponent.x = stop;
            pictureStep = 2;
        }
        break;
    }
    case 2: {
        // Takes off half of both widths before the opponent: with 96 and 48 that is 379 - 72 =
        // 307.
        const float stop = opponent.x - (opponent.width + player.width) / 2.0f;
        if (stop > player.x + g) {
            player.x += g / 2.0f;
        } else {
            player.x = stop;
            pictureStep = 3;
        }
        break;
    }
    case 3:
        // The jump over the opponent. Speed falls from 18 by 0.625 a frame, and at single steps
        // the 57th update lands. Against a 96 wide opponent the player gains 3 each update, 171 in
        // all, and goes from 307 to 478, just past the opponent's right edge at 475.
        if (d * jumpSpeed - 1.25f * d > -18.0f * d) {
            player.y -= d * jumpSpeed / 2.0f;
            jumpSpeed -= 0.625f * d;
        } else {
            // The summed steps don't end exactly on the ground, so the height is set.
            player.y = kRankGroundY;
            pictureStep = variant == kWalkOff ? 10 : 5;
        }
        player.x += opponent.width * 0.0625f * d / 2.0f;
        player.u = variant == kWalkOff ? 0.0f : 48.0f;
        break;
    case 5:
        ride.visible = 1;
        opponent.x -= g / 2.0f;
        // The ride sets off only when the opponent has nearly reached the left edge; the opponent
        // keeps sliding out meanwhile and is hidden when the ride arrives.
        if (opponent.x - g >= 0.0f)
            break;
        if (ride.x - g > player.x + player.width) {
            ride.x -= g / 2.0f;
        } else {
            ride.x = player.x + player.width;
            opponent.visible = opponentPart.visible = 0;
            // The first jump has used the speed up; the hop onto the ride needs it fresh.
            jumpSpeed = 18.0f;
            pictureStep = 6;
        }
        break;
    case 6:
        // A shorter hop: twelve single steps with speeds from 18 down to -4. Each adds 144 / 12 /
        // 2 = 6 to x, so the player ends up 72 further, half the ride's width.
        if (d * jumpSpeed - 4.0f * d > -9.0f * d) {
            player.y -= d * jumpSpeed / 2.0f;
            jumpSpeed -= 2.0f * d;
            player.x += ride.width / 12.0f * d / 2.0f;
            player.u = 48.0f;
        } else {
            player.visible = 0;
            // The new cells are 96 high instead of 64; y 304 keeps the lower edge at 400.
            ride.y = 304.0f;
            ride.u = 0;
            ride.v = 64;
            ride.width = 144;
            ride.height = 96;
            walkCounter = 72;
            pictureStep = 7;
        }
        break;
    case 7:
        // Counts 72 down by 2 at normal speed, 36 updates. The cell alternates by tens of half
        // counts: 70 gives 35 % 10 = 5 and the second cell, 64 gives 32 % 10 = 2 and the first.
        walkCounter -= step + 1;
        ride.u = walkCounter / 2 % 10 >= 3 ? 144.0f : 0.0f;
        if (walkCounter <= 0) {
            ride.v = 160;
            ride.width = 144;
            ride.height = 96;
            walkCounter = 0;
            pictureStep = 8;
        }
        break;
    case 8:
        // Runs through three cells of 6 counts each, then changes to the row used for driving off.
        walkCounter += step + 1;
        if (walkCounter < 18) {
            ride.u = float(walkCounter / 6 * 144);
        } else {
            ride.v = 256;
            ride.width = 144;
            ride.height = 96;
            ride.u = 0;
            walkCounter = 0;
            pictureStep = 9;
        }
        break;
    case 9:
        walkCounter += step;
        if (walkCounter >= 20)
            walkCounter = 0;
        // The ride is gone when its left edge reaches 854 + 144 = 998; that ends the picture.
        if (ride.x < ride.width + kRankScreenWidth) {
            ride.x += 8.75f * d;
            ride.u = float(walkCounter / 10 * 144);
        } else {
            ride.visible = 0;
            pictureDone = 1;
        }
        break;
    case 10:
        opponent.x -= g / 2.0f;
        // The walk-off variant skips the ride: the opponent leaves on the left first, then step 11
        // takes the player out on the right.
        if (opponent.x - g < -60.0f) {
            opponent.visible = opponentPart.visible = 0;
            pictureStep = 11;
        }
        break;
    case 11:
        if (player.width + kRankScreenWidth > player.x + g) {
            player.x += g / 2.0f;
        } else {
            player.visible = 0;
            pictureDone = 1;
        }
        break;
    default:
        break;
    }
}

void BwRankUp::StepEnd()
{
    // Waits for the slower of the two machines, so A can end the scene only after both; before
    // that it just speeds them up.
    if (textDone == 0 || pictureDone == 0)
        return;
    ScreenLabel& icon = labels[kIcon];
    FrontEndWorld& world = GetFrontEndWorld();
    if (state == kFinished) {
        // Fades by 0.01 per update, about 100 updates from full volume, whatever the step size.
        if (musicVolume > 0.0f) {
            musicVolume = std::max(musicVolume - 0.01f, 0.0f);
            world.SetSoundVolume(musicHandle, musicVolume);
        }
        // Undoes the smaller, shifted icon of the press, which therefore lasts a single update.
        icon.x = 640.0f;
        icon.y = 350.0f;
        icon.scale = 1.0f;
        return;
    }
    icon.visible = 1;
    if (GcPad::State().buttons[kGcPadA].trigger == 0)
        return;
    icon.scale = 0.75f;
    icon.x = 643.0f;
    icon.y = 352.0f;
    world.PlaySound(kRankSoundDecide, 0);
    state = kFinished;
}

void BwRankUp::Draw()
{
    if (state == kLoading)
        return;
    if (GSysMes* sysMes = DaRidiziVude::sysMes) {
        const auto show = [&](int32_t label, const char* text) {
            const ScreenLabel& l = labels[label];
            if (l.visible != 0)
                sysMes->SetText(textHandles[label], text, 0, l.x, l.y, 1.0f, 0, l.colour, 0.0f, 0, 255);
        };
        show(kTitle, GetLocalizedText(kRankTextTitle));
        show(kPrefix, buffer);
        // An erased or joined name is empty and isn't submitted.
        if (Name()[0] != '\0')
            show(kName, Name());
        show(kUnderscore, "_");
        const ScreenLabel& icon = labels[kIcon];
        if (icon.visible != 0)
            sysMes->ShowIcon(icon.x, kRankIcon, icon.y, icon.scale, 0xFFFFFFFFu);
    }
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    draw->SetDrawState(1, 3, 1, 0, 1);
    draw->FillRect2D(kRankBlack, 0.0f, 0.0f, kRankScreenWidth, 480.0f);
    // Painted back to front: opponent with its parts, then the ride, then the player.
    if (opponent.visible != 0) {
        GameTexture* sheet = list.Texture(kOpponentSheet);
        DrawRankSprite(*draw, sheet, opponent, opponent.x, opponent.y);
        if (opponentPart.visible != 0) {
            if (variant == kFourParts) {
                // One cut-out drawn four times. The offsets start at the opponent's current
                // position, so the parts travel with it.
                for (const auto& offset : kRankFourParts)
                    DrawRankSprite(*draw, sheet, opponentPart, opponent.x + offset[0], opponent.y + offset[1]);
            } else if (variant == kOnePart) {
                DrawRankSprite(*draw, sheet, opponentPart, opponent.x + kRankOnePart[0], opponent.y + kRankOnePart[1]);
            }
        }
    }
    if (ride.visible != 0)
        DrawRankSprite(*draw, list.Texture(kPlayerSheet), ride, ride.x, ride.y);
    if (player.visible != 0)
        DrawRankSprite(*draw, list.Texture(variant == kWalkOff ? kAlternateSheet : kPlayerSheet), player, player.x,
                       player.y);
    // The masks go over the system text (drawn at 212) and the sparkles over the masks.
    TaskManager::QueueDrawCallback(kRankMaskPriority, DrawMasks, this);
    // Queued anew in each Draw. The callback gets the object as a bare pointer, so the object must
    // still exist when the queue is run.
    TaskManager::QueueDrawCallback(kRankSparklePriority, DrawSparkles, this);
}

void BwRankUp::DrawMasks(void* screen)
{
    // The pointer has to be the BwRankUp that Draw queued; nothing here can check it.
    const auto* self = static_cast<const BwRankUp*>(screen);
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    for (const ScreenSprite& mask : self->masks)
        if (mask.visible != 0)
            draw->FillRect2D(mask.colour, mask.x, mask.y, mask.x + mask.width, mask.y + mask.height);
}

void BwRankUp::DrawSparkles(void* screen)
{
    const auto* self = static_cast<const BwRankUp*>(screen);
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    GameTexture* sheet = self->list.Texture(kSparkleSheet);
    for (const ScreenSprite& sparkle : self->sparkles)
        if (sparkle.visible != 0)
            DrawRankSprite(*draw, sheet, sparkle, sparkle.x, sparkle.y);
}

// Stops the music even if its fade hasn't finished, and gives the sheets back.
void BwRankUp::OnKill()
{
    if (musicHandle != -1)
        GetFrontEndWorld().StopSound(musicHandle);
    musicHandle = -1;
    list.Release();
}
