// The grunt's drawing beyond the actor's: the flying head, the blood node slots its death lights and the
// debug display of its decision values.
#include <cmath>
#include <cstdio>

#include "engine/core/Format.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/Zako.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcProjection.h"

// DrawOverlay compares this with exactly 1, so other non-zero values leave the display off.
uint8_t Zako::debugSwitch = 0;
// Read only in DrawDebugInfo, so setting it shows no range circles while debugSwitch keeps
// DrawOverlay from calling that method.
uint8_t Zako::debugRangeSwitch = 0;

namespace {

constexpr int32_t kTextX = 100;
constexpr int32_t kCircleSegments = 24;

// Indexed by weaponKind, so the order must follow the kind numbers. A kind added to kZakoKinds
// without a name here would leave a null pointer in the table.
constexpr const char* kKindNames[kZakoKinds] = {
    "PIPE",    "BAT",      "HANDGUN",  "SUBMACHINEGUN", "KNIFE",       "KAKUTO",        "NIHONTO",
    "BEAMKATANA", "WARPICK", "CHAINSAW", "FiveNata",   "FiveHandGun", "FiveMachineGun",
};

// Fills an array owned by the caller and counts the lines used. Lines past the capacity are
// dropped without a sign.
class TextList {
public:
    TextList(Zako::DebugText* out, int32_t capacity) : out(out), capacity(capacity) {}

    template <typename... Args>
    void Add(int32_t x, int32_t y, const char* format, Args... values)
    {
        if (count >= capacity)
            return;
        Zako::DebugText& text = out[count++];
        text.x = x;
        text.y = y;
        // Text without values goes through "%s", so a percent sign in it is printed and not read
        // as a format. In both branches snprintf cuts long text to the buffer and ends it with a
        // zero.
        if constexpr (sizeof...(Args) == 0)
            std::snprintf(text.text, sizeof text.text, "%s", format);
        else
            std::snprintf(text.text, sizeof text.text, format, values...);
    }

    int32_t count = 0;

private:
    Zako::DebugText* out;
    int32_t capacity;
};

void Circle(uint32_t colour, const Vec3& centre, float radius)
{
    // A flat ring at the height of the centre. With 24 segments each spans 15 degrees, and the
    // last one ends at 2 pi, where the first began.
    for (int32_t i = 0; i < kCircleSegments; ++i) {
        const float a = 2.0f * kPi * float(i) / float(kCircleSegments);
        const float b = 2.0f * kPi * float(i + 1) / float(kCircleSegments);
        GcDrawLine3D(colour, centre.x + std::sin(a) * radius, centre.y, centre.z + std::cos(a) * radius,
                     centre.x + std::sin(b) * radius, centre.y, centre.z + std::cos(b) * radius);
    }
}

} // namespace

bool Zako::Draw()
{
    Actor::Draw();
    if (headModel != nullptr)
        headModel->Draw(false, false, nullptr);
    return true;
}

bool Zako::DrawOverlay()
{
    if (debugSwitch == 1)
        DrawDebugInfo();
    return true;
}

// Looks for a free slot first and for the node second. False means either that no slot is free or
// that neither model has the node.
bool Zako::AttachNodeEffect(const char* nodeName, int32_t value)
{
    for (ActorBloodNode& entry : bloodNodes) {
        // A slot is free only when node, effect and timer are all clear, so one still holding any
        // of them is never reused.
        if (entry.node != nullptr || entry.effect != nullptr || entry.timer != 0)
            continue;
        ModelNode* node = subModel != nullptr ? subModel->FindNode(nodeName, 0) : nullptr;
        // The flying head is searched second, so a node name found in both models resolves to the
        // one in subModel.
        if (node == nullptr && headModel != nullptr)
            node = headModel->FindNode(nodeName, 0);
        if (node == nullptr) {
            // The range test keeps a kind outside the table from being used as an index.
            DebugLog("There is no blood node %s %s",
                     weaponKind >= 0 && weaponKind < kZakoKinds ? kKindNames[weaponKind] : "", nodeName);
            // Gives up at once, because trying another slot would search the same two models
            // again.
            return false;
        }
        entry.node = node;
        entry.timer = value;
        return true;
    }
    return false;
}

// Only formats the lines and returns how many were written; DrawDebugInfo does the printing. Nine
// lines are always added and six depend on the grunt's condition, so 15 is the most one call
// needs.
int32_t Zako::DebugTexts(DebugText* out, int32_t capacity, float screenX, float screenY)
{
    TextList texts(out, capacity);
    EnemyPlayer& player = GetEnemyPlayer();
    if (model != nullptr && model->IsMotionPlaying(0))
        texts.Add(kTextX, 300, "MtionRunState TRUE");
    if ((flags & kActorNoGroundSnap) != 0)
        texts.Add(kTextX, 300, "StageHitDisenable");
    // The grunt keeps no upper-body sway of its own, and the tiger count is the player's: both show zero.
    texts.Add(kTextX, 360, "UpperPow: %f", 0.0);
    texts.Add(kTextX, 380, "upper: %d", 0);
    texts.Add(kTextX, 400, "upperPosY: %f", 0.0);
    // GetMotionFrame counts in hundredths of a frame: 4250 becomes 42.5 and is shown as 42.
    texts.Add(kTextX, 160, "MotFrm: %d", int(TruncToInt32(model != nullptr ? model->GetMotionFrame(0) / 100.0f : 0.0f)));
    texts.Add(kTextX, 180, "TigerTick: %d", 0);
    texts.Add(kTextX, 120, "NpcMotSpd: %f", double(DaRidiziVude::gameTimeScale));
    if (IsEvadeInvincible())
        texts.Add(kTextX, 120, "キンキュウカイヒムテキフレーム");
    if (player.IsFinishAttackMotion())
        texts.Add(kTextX, 140, "フィニッシュアタック");
    if (guardedHit != 0)
        texts.Add(kTextX, 100, "ガード！");
    texts.Add(40, 150, "m_EnmSubAngle(Deg):%f", double(facingAngle * (180.0f / kPi)));
    const int32_t x = int32_t(screenX), y = int32_t(screenY);
    if (counterArmed != 0)
        texts.Add(x, y, "ダゲキハンゲキフラグオン");
    texts.Add(x, y, "ダゲキハンゲキカウンタ:%d", int(answerCount));
    texts.Add(x, y + 16, "ｼｺｳｶｳﾝﾀ:%d", int(patience));
    return texts.count;
}

void Zako::DrawDebugInfo()
{
    float screenX = 0.0f, screenY = 0.0f, depth = 0.0f;
    GcWorldToScreen({position.x, position.y + 20.0f, position.z}, &screenX, &screenY, &depth);
    DebugText texts[24];
    const int32_t count = DebugTexts(texts, 24, screenX, screenY);
    // The text is already formatted, so it is passed as a value; used as the format itself, a
    // percent sign in it would be interpreted again.
    for (int32_t i = 0; i < count; ++i)
        GcDebugPrint(texts[i].x, texts[i].y, "%s", texts[i].text);

    constexpr uint32_t kRed = 0xFF0000FFu, kBlue = 0x0000FFFFu;
    // Yaw 0 points along +z and a quarter turn along +x, hence sine for x and cosine for z, the
    // same convention as in Circle.
    const Vec3 ahead{position.x + std::sin(rotation.y) * 30.0f, position.y, position.z + std::cos(rotation.y) * 30.0f};
    GcDrawLine3D(kRed, position.x, position.y, position.z, ahead.x, ahead.y, ahead.z);
    GcDrawLine3D(kRed, position.x, position.y, position.z, playerPosition.x, playerPosition.y, playerPosition.z);
    // Draws the rest of the route. With index 2 of 4 points, a red line runs from the grunt to
    // point 2 and a blue one from point 2 to point 3. A negative index draws nothing, and i - 1 is
    // read only past the first leg, so it stays at 0 or above.
    for (int32_t i = wayPointIndex; i >= 0 && i < wayPoints.count; ++i) {
        const Vec3& from = i == wayPointIndex ? position : wayPoints[i - 1];
        const Vec3& to = wayPoints[i];
        GcDrawLine3D(i == wayPointIndex ? kRed : kBlue, from.x, from.y, from.z, to.x, to.y, to.z);
        GcDrawSphere3D(4, kBlue, to.x, to.y, to.z, 2.0f);
    }
    if (debugRangeSwitch == 1) {
        Circle(0xFF000080u, position, GetCombatRange(1));
        Circle(0xFF800080u, position, GetCombatRange(2));
        Circle(0xFFFF0080u, position, GetCombatRange(3));
    }
    // The state markers sit at different heights (22, 20 and 26), so several can be told apart at
    // once.
    GcDrawSphere3D(6, temperament == 1 ? kRed : kBlue, position.x, position.y + 22.0f, position.z, 1.5f);
    if (IsPlayerFocusedOnMe())
        GcDrawSphere3D(6, 0xFF8000FFu, position.x, position.y + 20.0f, position.z, 1.5f);
    if (GetEnemyPlayer().LockOnTarget() == this)
        GcDrawSphere3D(6, 0xFF00FFFFu, position.x, position.y + 26.0f, position.z, 1.5f);
    if (IsInWeaponAttackMotion()) {
        const int32_t slot = GetAttackSlotOfMotion(motionId);
        // The first parameter is used as a length and the second as the angle to each side of the
        // yaw, in radians. A yaw of 1.0 with a half angle of 0.25 draws the edges at 0.75 and
        // 1.25.
        const float reach = GetAttackParam(slot, 0), half = GetAttackParam(slot, 1);
        for (float side : {-half, half}) {
            const float yaw = rotation.y + side;
            GcDrawLine3D(0xFFFF00FFu, position.x, position.y, position.z, position.x + std::sin(yaw) * reach,
                         position.y, position.z + std::cos(yaw) * reach);
        }
    }
}
