// The battle icon's draw: the prompt of the current state, the lock-on ring and the health gauge.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game2/actor/Actor.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/hud/BattleIconTask.h"
#include "game2/ui/hud/BattleIconTextures.h"
#include "game2/ui/hud/BattleIconWorld.h"
#include "game2/ui/widgets/SpriteCell.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kPromptY = 240.0f;
constexpr float kEdge = 100.0f, kTopEdge = 100.0f, kBottomEdge = 380.0f;
constexpr float kGaugeHeadLift = 20.0f, kRingPointLift = 18.0f;
constexpr float kDefaultRingRadius = 50.0f;
constexpr int32_t kMarkCount = 16;
constexpr uint32_t kArrowBlue = 0x0050FF00u; // red 0, green 80, blue 255; alpha added
constexpr int32_t kArrowSound = 464;
constexpr int32_t kButtonPromptType = 3;

// Both ends count. The answer sets the ring's radius and also whether a ring beyond the screen
// margins is held at the edge or dropped.
bool IsBossKind(int32_t kind)
{
    return kind >= 18 && kind <= 37;
}

// The lock-on ring's radius by actor kind: the bosses' bodies are larger; 0 takes the default.
float RingRadius(int32_t kind)
{
    const float radius = IsBossKind(kind) ? 80.0f : 0.0f;
    return radius > 0.0f ? radius : kDefaultRingRadius;
}

// White with an alpha kept within a byte.
uint32_t WhiteWithAlpha(float alpha)
{
    // The alpha sits in the lowest byte. Callers pass values above 255, so the clamp has to come
    // before the conversion or the excess would spill into the colour bytes.
    return 0xFFFFFF00u | uint32_t(std::clamp(alpha, 0.0f, 255.0f));
}

void DrawCentred(GameDraw2D& draw, GameTexture* texture, float x, float y)
{
    if (texture == nullptr)
        return;
    const float halfW = float(texture->width) / 2.0f, halfH = float(texture->height) / 2.0f;
    draw.DrawSprite2DRect(texture, 0xFFFFFFFFu, x - halfW, y - halfH, x + halfW, y + halfH);
}

} // namespace

void BattleIconTask::Draw()
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    if (marks.state == kPromptInputPair)
        DrawInputPair();
    draw->SetDrawState(1, 3, 1, 0, 1);
    const float centreX = ScreenWidth() / 2.0f;
    const int32_t timer = marks.counter;
    if (marks.state == kPromptArrowAppearing) {
        // The counter runs down from 12 against a span of 36, so the arrow shrinks as it gains
        // alpha: scale 3 at 12, and about 1.17 with alpha 247 at 1.
        const float progress = float(timer) / float(burstSpan);
        // (1 - t / span) x 255, in an order that keeps whole results whole (170 on the first frame).
        const float fadeIn = float(burstSpan - timer) * 255.0f / float(burstSpan);
        const uint32_t alpha = uint32_t(std::clamp(fadeIn, 0.0f, 255.0f));
        DrawDotArrow(centreX, kPromptY, direction, kArrowBlue | alpha, -1, 1.0f + 6.0f * progress);
        DrawSlidingArrow(centreX, kPromptY, direction, timer);
    } else if (marks.state == kPromptArrow) {
        DrawDotArrow(centreX, kPromptY, direction, kArrowBlue | 0xFFu, timer, 1.0f);
        DrawSlidingArrow(centreX, kPromptY, direction, timer);
        // 1 means armed, 2 played. Appear arms it while the arrow is still appearing, and the
        // sound waits for the first draw of the settled arrow.
        if (arrowSound == 1) {
            if (GameSoundSlots* sounds = GetGameSoundSlots())
                sounds->Play(kArrowSound, 0);
            arrowSound = 2;
        }
    } else if (marks.state == kPromptButton) {
        DrawCentred(*draw, BattleIconTextures::Prompt(kButtonPromptType), centreX, kPromptY);
        DrawButtonRings(centreX, kPromptY);
    }
    if (lockCounter > 0)
        DrawLockRing();
    if (gauge.Phase() == kGaugeOpening || gauge.Phase() == kGaugeShown || gauge.Phase() == kGaugeClosing)
        GaugeDraw();
}

// Besides drawing, this steps the fade counter by the frame delta, so it must run once per frame.
// The step comes before the tests for texture, projection and margins, so the fade goes on while
// the gauge is off screen.
void BattleIconTask::GaugeDraw()
{
    GameDraw2D* draw = GameDraw();
    if (actor == nullptr || position == nullptr || draw == nullptr)
        return;
    BattleIconWorld& world = CurrentBattleIconWorld();
    const int32_t frames = world.FrameDelta();
    gauge.fadeCounter = int16_t(std::clamp(gauge.fadeCounter + (world.PromptsHidden() ? -frames : frames), 0, 12));
    const float shown = float(gauge.fadeCounter) / 12.0f;

    const Vec3 head = {position->x, position->y + kGaugeHeadLift, position->z};
    // Up to distance 30 the gauge keeps its full size. The width then falls to half, but the
    // height never goes below 0.9: distance 50 gives a = 0.8 and d = 1, distance 90 gives a = 0.5
    // and d = 0.9.
    const float v = 1.0f - Geometry::Distance(world.ViewPosition(), head) / 100.0f + 0.3f;
    const float a = v <= 0.5f ? 0.5f : std::min(v, 1.0f);
    const float d = a >= 0.7f ? 1.0f : std::clamp(a + 0.3f, 0.9f, 1.0f);
    const float scaleX = gauge.openX * a, scaleY = gauge.openY * d;
    const uint32_t colour = WhiteWithAlpha(178.5f * gauge.openAlpha * shown);

    GameTexture* bar = BattleIconTextures::Gauge(BattleIconTextures::kBarTexture);
    // The size is divided by below, so an empty texture has to stop here.
    if (bar == nullptr || bar->width <= 0 || bar->height <= 0)
        return;
    float x = 0.0f, y = 0.0f;
    if (!world.Project(head, &x, &y) || world.MiniDemoHidesGauges())
        return;
    // The gauge vanishes outside the margins; it is not clamped to them as a boss's ring is.
    if (x < kEdge || x > ScreenWidth() - kEdge || y < kTopEdge || y > kBottomEdge)
        return;
    const float w = float(bar->width), h = float(bar->height);
    const float left = x - (w - 2.0f) * scaleX / 2.0f;
    const float top = y - float(gauge.barLift);
    const float bottom = top + float(gauge.barHeight) * scaleY;
    const float span = (w - 5.0f) * scaleX;
    const float u = (w - 5.0f) / w;
    // The texture holds three rows of 12 texels, drawn over each other in a fixed order: the
    // second row as backing, the third as the health fill, the first on top. The fill keeps its
    // full u range, so lower health squeezes its picture instead of cropping it.
    draw->DrawSprite2DUV(bar, colour, left, top, left + span, bottom, 0.0f, 12.0f / h, u, 24.0f / h);
    draw->DrawSprite2DUV(bar, colour, left, top, left + span * gauge.healthFraction, bottom, 0.0f, 24.0f / h, u,
                         36.0f / h);
    draw->DrawSprite2DUV(bar, colour, left, top, left + span, bottom, 0.0f, 0.0f, (w - 2.0f) / w, 12.0f / h);
}

// Needs a nonzero lock mode, whereas SetActive opens the gauge for mode 0. The ring grows and
// turns with lockCounter, and its marks show the eased health in sixteenths.
void BattleIconTask::DrawLockRing()
{
    GameDraw2D* draw = GameDraw();
    if ((marks.flags & BattleIconMarks::kLockModeMask) == 0 || lockCounter <= 0 || actor == nullptr ||
        draw == nullptr)
        return;
    BattleIconWorld& world = CurrentBattleIconWorld();
    const Vec3* lockPoint = actor->GetHeadPositionRef();
    const Vec3 point = lockPoint != nullptr
                           ? *lockPoint
                           : Vec3{actor->position.x, actor->position.y + kRingPointLift, actor->position.z};
    float x = 0.0f, y = 0.0f;
    // A point that cannot be projected is put beyond the margins on purpose: an ordinary actor's
    // ring is then dropped below, and a boss's ring lands at the corner 100, 100.
    if (!world.Project(point, &x, &y))
        x = y = -100.0f;
    const float right = ScreenWidth() - kEdge;
    const float cx = std::clamp(x, kEdge, right), cy = std::clamp(y, kTopEdge, kBottomEdge);
    if ((cx != x || cy != y) && !IsBossKind(actor->kind))
        return;
    draw->SetDrawState(1, 3, 1, 0, 1);

    const float lock = float(lockCounter) / 18.0f;
    const float radius = RingRadius(actor->kind);
    const float t = std::clamp(Geometry::Distance(world.ViewPosition(), point) / 100.0f, 0.0f, 1.0f);
    // Blends from the actor's radius to 30 at distance 100 and beyond: a radius of 50 at distance
    // 50 gives 40, and half of that while lockCounter is 9.
    const float r1 = (radius + (30.0f - radius) * t) * lock;
    const float r2 = r1 + (30.0f - healthFlash);
    const float kept = actorMaxLife > 0.0f ? shownHealth / actorMaxLife * 16.0f : 0.0f;
    int32_t n = int32_t(std::clamp(kept, 0.0f, float(kMarkCount)));
    // Any health left keeps one mark: 5 of 200 gives 0.4, which would otherwise round down to
    // none.
    if (shownHealth > 0.0f)
        n = std::max(n, 1);
    const int32_t a0 = int32_t(4096.0f * float(lockCounter) / 18.0f);
    const float angle = 3.0f * std::numbers::pi_v<float> / 2.0f * lock;
    // Reaches 2 when both counters are full, and WhiteWithAlpha cuts the excess. With prompts
    // ready, the resting ring is at full alpha from lockCounter 12 on.
    const float fade = float(lockCounter) / 9.0f * (float(readyCounter) / 12.0f);
    GameTexture* lost = BattleIconTextures::Gauge(BattleIconTextures::kLostMarkTexture);
    GameTexture* keptMark = BattleIconTextures::Gauge(BattleIconTextures::kKeptMarkTexture);
    const float half = lost != nullptr ? float(lost->width) / 2.0f : 0.0f;

    for (int32_t i = 0; i < kMarkCount; ++i) {
        // Lost marks come first: with n = 4, marks 0 to 11 are lost and 12 to 15 kept.
        GameTexture* texture = i <= kMarkCount - 1 - n ? lost : keptMark;
        if (texture == nullptr)
            continue;
        // Sixteen marks 256 steps apart make 4096, the ring's full turn. With a0 added, the step
        // passed to the tables climbs as high as 7936.
        const int32_t step = a0 + 256 * i;
        const float s = SinTableAtStep(step), c = SinTableCosAtStep(step);
        auto mark = [&](float r, float alpha) {
            // Sine for x and minus cosine for y puts step 0 at the top. Both mark textures are
            // centred by half the lost mark's width, in x and y alike.
            draw->DrawSprite2DUVRotated(texture, WhiteWithAlpha(alpha), cx + r * s - half, cy - r * c - half, 0.5f,
                                        0.5f, 0.0f, 0.0f, 1.0f, 1.0f, angle, 1.0f, 1.0f);
        };
        if (healthFlash <= 0.0f) {
            mark(r1, 204.0f * fade);
            continue;
        }
        // After a health change a ring spreads outward and fades while the resting one returns in
        // the second half. With fade at 1, a flash of 30 draws only the spreading ring at alpha
        // 255; a flash of 6 draws it 24 further out at 51 and the resting ring at 153.
        if (healthFlash < 15.0f)
            mark(r1, 255.0f * (1.0f - healthFlash / 15.0f) * fade);
        mark(r2, 255.0f * (healthFlash / 30.0f) * fade);
    }
}
