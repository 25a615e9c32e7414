/*
 * Keeps the job figures in one shared list, which the constructor joins, and gives them common
 * steps for hits, walking and frame counting. Damage, Move and StepFrameCounter each advance the
 * figure's own counters by one step per call, so their pace follows how often a job calls them.
 * The draw helpers all end in DrawAt, which moves job coordinates onto the mini-game screen.
 */
#include "game2/jobmission/JobSprite.h"

#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/minigame/MiniGameScreen.h"

namespace {

constexpr float kOffsetX = float(MiniGameScreen::kBandX);
constexpr float kOffsetY = float(MiniGameScreen::kBandY);

void DrawAt(float x, float y, float w, float h, float u, float v, GameTexture* texture, uint32_t colour, float angle)
{
    MiniGameScreen& screen = MiniGameScreen::Instance();
    // The sprite texture is a setting of the shared screen that other drawing code also writes, so
    // it is set before each sprite.
    screen.spriteTexture = texture;
    screen.DrawSprite(x + kOffsetX, y + kOffsetY, w, h, u, v, colour, angle, 0.5f, 0.5f, false);
}

} // namespace

GcNode* JobSprite::List()
{
    // Never freed: a head's destructor deletes the nodes after it, which must not happen at exit.
    static GcNode* head = new GcNode();
    return head;
}

JobSprite::JobSprite()
{
    // List() builds its head on the first call, so the first figure needs no setup beforehand.
    LinkSorted(List(), kPriority);
}

bool JobSprite::Finalize()
{
    if (texture != nullptr) {
        if (GameDraw2D* draw = GameDraw())
            draw->ReleaseTexture(texture);
        // Cleared so that a second call does not release the same texture again.
        texture = nullptr;
    }
    textureState = kTextureReleased;
    return true;
}

bool JobSprite::Update()
{
    if (textureState == kTextureNew)
        textureState = kTextureReady;
    return true;
}

void JobSprite::Damage()
{
    // A hit spreads over three calls and costs its point on the first: from 10 the calls leave 9,
    // 9 and 9, and the fourth begins the next hit. Other step values are left alone, since jobs
    // use the field for sub-states too.
    switch (damageStep) {
    case 0:
        hitPoints -= 1.0f;
        damageStep = 1;
        if (hitPoints <= 0.0f)
            state = kStateDead;
        break;
    case 1:
        damageStep = 2;
        break;
    case 2:
        state = kStateNormal;
        damageStep = 0;
        break;
    default:
        break;
    }
}

void JobSprite::Move()
{
    const float step = speed * 0.5f;
    switch (direction) {
    case kUp: y -= step; break;
    case kDown: y += step; break;
    case kRight: x += step; break;
    case kLeft: x -= step; break;
    default: break;
    }
    stepCounter += 1.0f;
    // The doubled speed is cut to a whole number: 3.3 gives 6, so the frame changes on every
    // seventh call. This runs even when no direction matches.
    if (stepCounter > float(int32_t(animationSpeed * 2.0f))) {
        stepCounter = 0.0f;
        frame += 1.0f;
        // The last frame is itself shown: a value of 3 cycles through 0, 1, 2, 3.
        if (frame > float(lastFrame))
            frame = 0.0f;
    }
}

bool JobSprite::StepFrameCounter(int32_t limitA, int32_t limitB, bool loop)
{
    stepCounter += 1.0f;
    if (stepCounter > float(limitA)) {
        stepCounter = 0.0f;
        frame += 1.0f;
    }
    if (frame > float(limitB)) {
        // The frame stays past the limit, so later calls keep answering false until the frame is
        // reset.
        if (!loop)
            return false;
        frame = 0.0f;
    }
    return true;
}

bool JobSprite::Overlaps(const JobSprite& a, const JobSprite& b)
{
    const float aRight = a.x + a.width, bRight = b.x + b.width;
    const float aBottom = a.y + a.height, bBottom = b.y + b.height;
    // With both boxes 16 wide and the first at x = 0, a second at 15 does not touch, as 15 < 15
    // fails, but one at 14 does.
    return a.x < bRight - 1.0f && b.x < aRight - 1.0f && aRight > b.x + 1.0f && bRight > a.x + 1.0f &&
           a.y < bBottom - 1.0f && b.y < aBottom - 1.0f && aBottom > b.y + 1.0f && bBottom > a.y + 1.0f;
}

bool JobSprite::OverlapsLive(const JobSprite& a, const JobSprite& b)
{
    // The two state lists differ, so the order of the arguments matters: state 5 counts only for
    // the second figure, 0 and 13 only for the first.
    const bool firstLive = a.state == 0 || a.state == 1 || a.state == 2 || a.state == 13;
    const bool secondLive = b.state == 1 || b.state == 2 || b.state == 5;
    return firstLive && secondLive && Overlaps(a, b);
}

void JobSprite::DrawCell(float x, float y, int32_t column, int32_t row, GameTexture* texture, float cellW,
                         float cellH, uint32_t colour, float angle)
{
    DrawAt(x, y, cellW, cellH, float(column) * cellW, float(row) * cellH, texture, colour, angle);
}

void JobSprite::DrawFrame(float x, float y, int32_t frame, GameTexture* texture, float cellW, float cellH,
                          uint32_t colour, float angle)
{
    if (texture == nullptr || !(cellW > 0.0f))
        return;
    const int32_t perRow = int32_t(float(texture->width) / cellW);
    // A zero here would be a division by zero in the frame split below.
    if (perRow <= 0)
        return;
    // On a sheet 256 wide with cells of 32, frame 10 is column 2 of row 1.
    DrawCell(x, y, frame % perRow, frame / perRow, texture, cellW, cellH, colour, angle);
}

void JobSprite::DrawClipped(float x, float y, float width, float height, float u, float v, GameTexture* texture,
                            uint32_t colour, float angle)
{
    if (y + 8.0f >= 0.0f && x + 64.0f <= 320.0f && y + 16.0f <= 240.0f)
        DrawAt(x, y, width, height, u, v, texture, colour, angle);
}
