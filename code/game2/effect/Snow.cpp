/*
 * Keeps a fixed set of snowflakes falling through a box and draws the live ones in one primitive.
 * Init fills the box with live flakes; each Update that is not held back first revives dead flakes
 * at the top, then turns and moves the live ones and marks those that fell too low as dead.
 * vertexCount ties the steps together: it changes by four with every death and rebirth, tells the
 * rebirth loop whether there is a dead flake to find, and gives Draw the size of its primitive.
 */
#include "game2/effect/Snow.h"

#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/util/GameRandom.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// 2000 flakes make 8000 vertices, which fits the 16-bit count that Draw passes on.
constexpr int32_t kFullVertices = Snow::kFlakes * 4;
constexpr int32_t kTumbles = 30;
constexpr float kFallSpeed = -0.26f;
// Velocities are negative, so this is the upper limit of velocity.y.
constexpr float kSlowestFall = -0.2f;
constexpr float kSpinStep = 0.02f;
constexpr float kFloorDrop = 10.0f;
constexpr int32_t kSnowCutscenePaused = 11;
constexpr int32_t kCutsceneIdle = 13;
constexpr uint32_t kQuadPrimitive = 0x80;
constexpr uint32_t kFormat3D = 2;
// Position and one texture coordinate, no colour.
constexpr int32_t kPositionUvPreset = 7;

// The box's sizes come from scene records: a NaN or infinite one would put every flake it places at a
// non-finite point. Such a size is taken as none.
float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

Snow::Snow() : Task(kClassIndex) {}

Snow* Snow::Spawn(const Vec3& origin, RslTable* resources, float width, float depth, float height, int32_t respawn)
{
    Snow* snow = new Snow();
    snow->Init(origin, resources, width, depth, height, respawn);
    return snow;
}

// Used for rebirth, with the height given by the caller. Offsets are whole units about the origin,
// and the size comes out between 1.0 and 1.5 in tenths.
void Snow::Place(Flake& flake, float y)
{
    flake.alive = 1;
    flake.position.x = origin.x + float(GameRandom::Range(TruncToInt32(-halfWidth), TruncToInt32(halfWidth)));
    flake.position.y = y;
    flake.position.z = origin.z + float(GameRandom::Range(TruncToInt32(-halfDepth), TruncToInt32(halfDepth)));
    flake.velocity = {0.0f, kFallSpeed, 0.0f};
    flake.size = float(GameRandom::Below(6) + 10) * 0.1f;
}

void Snow::Init(const Vec3& at, RslTable* resources, float width, float depth, float boxHeight, int32_t respawn)
{
    origin = at;
    height = FiniteOrZero(boxHeight);
    if (resources == nullptr)
        resources = GetEffectResourceList();
    halfWidth = FiniteOrZero(width * 0.5f);
    halfDepth = FiniteOrZero(depth * 0.5f);
    // Halving as unsigned keeps the result within the int range: 9 gives 4, 1 gives no rebirth at
    // all, and -1 gives 2147483647, where only the number of dead flakes sets the limit.
    respawnCount = int32_t(uint32_t(respawn) / 2u);
    // A missing list or image leaves the texture uninitialised, and Draw then skips the binding.
    const int32_t index = resources != nullptr ? resources->IndexOfItem("snow01.BIN") : -1;
    void* image = index >= 0 ? resources->GetItemData(index) : nullptr;
    if (image != nullptr)
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &texture, 0, 1, 0, false,
                                 resources->GetItemSize(index));
    clock.flags |= EffectClock::kRunning;
    // Has to agree with the loop below, which makes all flakes live.
    vertexCount = kFullVertices;
    cursor = 0;
    spin = 0.0f;
    // Four draws a flake, in the order x, y, z, size.
    for (Flake& flake : flakes) {
        flake.alive = 1;
        flake.position.x = origin.x + float(GameRandom::Range(TruncToInt32(-halfWidth), TruncToInt32(halfWidth)));
        // Start heights are spread over the whole box, so the snow is already falling everywhere
        // instead of arriving as one sheet from the top.
        flake.position.y = origin.y + float(GameRandom::Range(0, TruncToInt32(height)));
        flake.position.z = origin.z + float(GameRandom::Range(TruncToInt32(-halfDepth), TruncToInt32(halfDepth)));
        flake.velocity = {0.0f, kFallSpeed, 0.0f};
        flake.size = float(GameRandom::Below(6) + 10) * 0.1f;
    }
}

void Snow::Update()
{
    if (EffectKillIfRequested(*this) || (clock.flags & EffectClock::kRunning) == 0 || !EffectCanUpdate())
        return;
    // Advanced before the cutscene test and before clock.step is read further down.
    clock.Advance();
    float cutscene = 1.0f;
    int32_t state = 0;
    bool holds = false;
    if (DemoLink* demo = DaRidiziVude::demo; demo != nullptr && demo->CurrentPart(&state, &holds)) {
        // The pause freezes the flakes where they are; Draw does not depend on it.
        if (state == kSnowCutscenePaused)
            return;
        if (state != kCutsceneIdle)
            cutscene = demo->SlowRate();
    }
    // A count below full means at least one flake is dead. The search starts at the cursor and
    // wraps round, so it covers all records before giving up.
    for (int32_t reborn = 0; reborn < respawnCount && vertexCount < kFullVertices; ++reborn) {
        int32_t found = -1;
        for (int32_t look = 0; look < kFlakes; ++look) {
            const int32_t i = (cursor + look) % kFlakes;
            if (flakes[i].alive == 0) {
                found = i;
                break;
            }
        }
        if (found < 0)
            break;
        Place(flakes[found], origin.y + height);
        vertexCount += 4;
        // The search start moves on by one whatever was found; kept within the records.
        cursor = (cursor + 1) % kFlakes;
    }
    spin += kSpinStep;
    // Thirty random turns are made per update and shared among the flakes, which saves building
    // two rotations for each of 2000.
    Mtx34 tumbles[kTumbles];
    for (Mtx34& tumble : tumbles) {
        // Below(21) - 10 runs from -10 to 10, so each angle stays within 0.05 radians.
        const float a = float(GameRandom::Below(21) - 10) * 0.005f;
        const float b = float(GameRandom::Below(21) - 10) * 0.005f;
        Mtx34 rx, ry;
        Mtx34MakeAxisRotation(&rx, 'X', a);
        Mtx34MakeAxisRotation(&ry, 'Y', b);
        Mtx34Concat(&rx, &ry, &tumble);
    }
    // Flakes die 10 units under the origin, not at its level.
    const float floor = origin.y - kFloorDrop;
    const float factor = clock.step * cutscene;
    for (int32_t i = 0; i < kFlakes; ++i) {
        Flake& flake = flakes[i];
        if (flake.alive == 0)
            continue;
        const Mtx34& tumble = tumbles[GameRandom::Below(kTumbles)];
        Vec3 turned;
        Mtx34MultVecSR(&tumble, &flake.velocity, &turned);
        // The turned velocity is kept, so small tumbles add up to a drift over many updates.
        flake.velocity = turned;
        // A velocity.y of -0.15 becomes -0.2. Without this limit the tumbles could turn a flake
        // level or upwards, and it might never reach the floor to be reborn.
        if (flake.velocity.y > kSlowestFall)
            flake.velocity.y = kSlowestFall;
        flake.position = {flake.position.x + flake.velocity.x * factor, flake.position.y + flake.velocity.y * factor,
                          flake.position.z + flake.velocity.z * factor};
        if (flake.position.y < floor) {
            flake.alive = 0;
            vertexCount -= 4;
            // The next search begins at the flake that died last in this pass, so it usually
            // succeeds at once.
            cursor = i;
        }
    }
}

void Snow::Draw()
{
    GcEnableFog(false);
    GcSetDrawState(0, 3, 1, 0, 1);
    Mtx34 spinTurn, turn;
    Mtx34MakeAxisRotation(&spinTurn, 'Z', spin);
    // The spin is applied in the square's own plane and the camera's rotation after it.
    Mtx34Concat(&GcRender.billboard, &spinTurn, &turn);
    static constexpr Vec3 kCorners[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    static constexpr float kUv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // All flakes share one orientation, so four corners are rotated once and each flake merely
    // scales and shifts them.
    Vec3 offsets[4];
    for (int k = 0; k < 4; ++k)
        Mtx34MultVecSR(&turn, &kCorners[k], &offsets[k]);
    if (texture.textureObject != nullptr)
        GcBindTextureSlot(0, &texture);
    GcSetVertexPreset(kPositionUvPreset);
    GcSetZMode(1u | 3u << 8);
    if (vertexCount > 0) {
        // The vertex count is announced up front, so the loop has to write exactly that many: four
        // for each live flake.
        GxBeginPrimitive(kQuadPrimitive, kFormat3D, uint16_t(vertexCount));
        int32_t remaining = vertexCount;
        for (int32_t i = 0; i < kFlakes && remaining > 0; ++i) {
            const Flake& flake = flakes[i];
            if (flake.alive == 0)
                continue;
            for (int k = 0; k < 4; ++k) {
                // Position first, then texture coordinate, as the vertex preset lays them out.
                GxWrite3f32(flake.position.x + flake.size * offsets[k].x, flake.position.y + flake.size * offsets[k].y,
                            flake.position.z + flake.size * offsets[k].z);
                GxWrite2f32(kUv[k][0], kUv[k][1]);
            }
            remaining -= 4;
        }
        GxEnd();
    }
    GcEnableFog(true);
}

void Snow::OnKill()
{
    GcTexture::Release(&texture);
}
