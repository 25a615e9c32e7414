/*
 * Turns a table of integers into a burst of chunks and puffs and runs it until the last one dies.
 * The record becomes float parameters, Spawn scales its own copy and carves both arrays out of one
 * zeroed block, and Scatter fills them with random tries, dropping those that miss. Update moves
 * and ages the entries and lowers the live counts, which in turn end the task and size the quad
 * streams in Draw. Chunks are kept relative to the centre, puffs in world space.
 */
#include "game2/effect/DeadBom.h"

#include <cstdlib>

#include "engine/core/MathWrappers.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectQuadStream.h"
#include "game2/effect/EffectWorldHold.h"
#include "game2/effect/Monokuro.h"
#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "platform/crt/CrtRand.h"

namespace {

// Stands in for the view direction when the camera's eye and target coincide, since a zero vector
// gives no basis.
const Vec3 kNoDirection = {0.0f, 0.0f, 1.0f};

float Unit()
{
    return float(CrtRand()) / 32767.0f;
}

// a + (b - a) x r / 32767.
float Between(float a, float b)
{
    return a + (b - a) * Unit();
}

// An integer in [least, most): least for an empty range.
int32_t IntBelow(int32_t least, int32_t most)
{
    // 64 bits keep the span and its product with r from overflowing. For 0 to 4096, r = 16384
    // gives 2048, and r = 32767 gives 4095, so most itself is not reached.
    const int64_t span = int64_t(most) - int64_t(least);
    const int32_t r = CrtRand();
    if (span <= 0)
        return least;
    return int32_t(int64_t(least) + span * r / 32768);
}

// A spin in [least, most) with a random sign; 0 when least is not below most.
int16_t Spin(int32_t most, int32_t least)
{
    // The larger bound comes first here, the reverse of IntBelow. An empty range leaves before any
    // random number is drawn, whereas IntBelow draws one even then.
    if (least >= most)
        return 0;
    const int32_t magnitude = IntBelow(least, most);
    const int32_t s = (CrtRand() & 1) != 0 ? -magnitude : magnitude;
    return int16_t(s < -32768 ? -32768 : s > 32767 ? 32767 : s);
}

// Takes 64 bits so that callers can add 1 to any int32_t without overflow.
uint8_t ClampByte(int64_t v)
{
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Each value is masked, not clamped, so 256 would become 0. The smoke's 35, 5, 5, 255 packs to
// 0x230505FF.
uint32_t Packed(const int32_t* rgba)
{
    return uint32_t(rgba[0] & 0xFF) << 24 | uint32_t(rgba[1] & 0xFF) << 16 | uint32_t(rgba[2] & 0xFF) << 8 |
           uint32_t(rgba[3] & 0xFF);
}

// Tenths of degrees a frame to 4096ths of a turn, rounded down.
int32_t SpinSteps(int32_t tenths)
{
    const int64_t scaled = int64_t(tenths) * 4096;
    // Division truncates toward zero, so a negative value with a remainder needs one more step
    // down: -1 gives -4096 / 3600 = -1, then -2. A positive 15 gives 17 and 6 gives 6.
    int64_t q = scaled / 3600;
    if (scaled % 3600 != 0 && scaled < 0)
        --q;
    return int32_t(q);
}

// An offset in the cube of side d around the origin; false when it lies outside the sphere of diameter d.
bool SphereOffset(float d, Vec3& out)
{
    out.x = d * Unit() - d * 0.5f;
    out.y = d * Unit() - d * 0.5f;
    out.z = d * Unit() - d * 0.5f;
    return geom::LengthSq(out) <= d * d * 0.25f;
}

// x and z in (-most, most), y in (0, most); false unless least <= |v| <= most (compared squared).
bool SpreadVelocity(float most, float least, Vec3& out, float& speedSq)
{
    out.x = Between(-most, most);
    out.y = Between(0.0f, most);
    out.z = Between(-most, most);
    speedSq = geom::LengthSq(out);
    // The box is sampled and its corners rejected, which keeps directions even over the upper half
    // sphere. With a least speed of 0 about 52% of the tries pass.
    return least * least <= speedSq && speedSq <= most * most;
}

// Corner c of the square of half-size s turned by angle (4096 a turn) in the plane of right and up.
Vec3 Corner(const Vec3& at, const Vec3& right, const Vec3& up, float s, uint16_t angle, int c)
{
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float sine = SinTableAtStep(angle), cosine = SinTableCosAtStep(angle);
    const float x = kCorners[c][0] * s, y = kCorners[c][1] * s;
    const float rx = x * cosine - y * sine, ry = x * sine + y * cosine;
    return geom::AddScaled(geom::AddScaled(at, right, rx), up, ry);
}

} // namespace

// ParamsFromRecord reads this by position, so entries must not shift. The leading 700 is a top
// speed of 7.0, the 30 and 600 in the first row are a terminal speed of 0.03 and a drag of 0.6,
// and the chunk colours start at index 34.
const int32_t DeadBom::kCommonEnemyRecord[kDeadBomRecordValues] = {
    700, 0, 100, 300, 300, 40, 0, 20, 65, 0, 0, 0, 30, 600, 2, 1, 7, 2000, 15, 6, 400, 200, 50, 2000,
    100, 50, 80, 40, 100, 100, 35, 5, 5, 255,
    0, 0, 0, 255, 0, 0, 0, 255, 20, 0, 0, 254, 40, 0, 0, 155, 80, 0, 0, 145, 60, 20, 0, 125, 146, 20, 0, 155,
    93, 0, 30, 145,
    15, 4, 600, 5};

DeadBom::DeadBom() : Task(kClassIndex) {}

// Reads up to index 69 without a length check, so r must point to a full record; SpawnFromRecord
// filters out null.
DeadBomParams DeadBom::ParamsFromRecord(const int32_t* r)
{
    DeadBomParams p = {};
    p.chunkSpeedMax = float(r[0]) / 100.0f;
    p.chunkSpeedMin = float(r[1]) / 100.0f;
    p.unused = float(r[2]) / 100.0f;
    p.chunkSizeMax = float(r[3]) / 100.0f;
    p.chunkSizeMin = float(r[4]) / 100.0f;
    p.terminalSpeed = float(r[12]) / 1000.0f;
    p.drag = float(r[13]) / 1000.0f;
    p.holdMax = r[14];
    p.holdMin = r[15];
    p.innerAlphaFall = r[16];
    p.chunkCount = r[17];
    p.spinMax = SpinSteps(r[18]);
    p.spinMin = SpinSteps(r[19]);
    p.smokeSpeedMax = float(r[20]) / 100.0f;
    p.smokeSpeedMin = float(r[21]) / 100.0f;
    p.smokeGravity = float(r[22]) / 1000.0f;
    p.smokeCount = r[23];
    p.smokeSizeMax = float(r[24]) / 100.0f;
    p.smokeSizeMin = float(r[25]) / 100.0f;
    p.diameter = float(r[28]) / 100.0f;
    p.smokeLife = r[29];
    p.smokeColour = Packed(&r[30]);
    for (int32_t i = 0; i < 8; ++i)
        p.chunkColours[i] = Packed(&r[34 + 4 * i]);
    p.startDelay = r[66];
    p.spreadAcceleration = float(r[67]) / 1000.0f;
    p.innerSpeed = float(r[68]) / 100.0f;
    p.otherAlphaFall = r[69];
    return p;
}

DeadBom* DeadBom::SpawnFromRecord(const Vec3& position, const int32_t* record, float speedScale, float sizeScale)
{
    if (record == nullptr)
        return nullptr;
    return Spawn(position, ParamsFromRecord(record), speedScale, sizeScale);
}

DeadBom* DeadBom::Spawn(const Vec3& position, const DeadBomParams& params, float speedScale, float sizeScale)
{
    DeadBom* bom = new DeadBom();
    bom->params = params;
    bom->speedScale = speedScale;
    bom->sizeScale = sizeScale;
    // Counts from data: none below 0, and the block's size must be addressable.
    const size_t puffs = params.smokeCount > 0 ? size_t(params.smokeCount) : 0;
    const size_t chunks = params.chunkCount > 0 ? size_t(params.chunkCount) : 0;
    const size_t most = SIZE_MAX / 2;
    // Each part is at most half of SIZE_MAX, so the sum plus one cannot wrap. The extra byte keeps
    // the request above zero when both counts are 0, as calloc may answer a zero size with null.
    // Zeroed memory also means every entry starts with live = 0.
    if (puffs > most / sizeof(DeadBomPuff) || chunks > most / sizeof(DeadBomChunk) ||
        (bom->block = std::calloc(1, puffs * sizeof(DeadBomPuff) + chunks * sizeof(DeadBomChunk) + 1)) == nullptr) {
        bom->Kill();
        return nullptr;
    }
    bom->puffs = static_cast<DeadBomPuff*>(bom->block);
    bom->puffCount = int32_t(puffs);
    bom->chunks = reinterpret_cast<DeadBomChunk*>(static_cast<char*>(bom->block) + puffs * sizeof(DeadBomPuff));
    bom->chunkCount = int32_t(chunks);

    // Only speeds and sizes of the burst's own copy are scaled; innerSpeed, terminalSpeed and
    // diameter are not. With the common record and a speed scale of 0.5 the fastest chunk does
    // 3.5, below the inner speed of 6, so every chunk counts as inner.
    DeadBomParams& p = bom->params;
    p.chunkSpeedMax *= speedScale;
    p.chunkSpeedMin *= speedScale;
    p.smokeSpeedMax *= speedScale;
    p.smokeSpeedMin *= speedScale;
    p.chunkSizeMax *= sizeScale;
    p.chunkSizeMin *= sizeScale;
    p.smokeSizeMax *= sizeScale;
    p.smokeSizeMin *= sizeScale;
    bom->centre = position;
    bom->startDelay = p.startDelay;
    bom->fall = 0.0f;
    bom->spread = 1.0f;
    // Needs the arrays, the scaled parameters and the centre set above, because puffs are placed
    // in world space at once.
    bom->Scatter();
    if (Monokuro::IsFilterActive())
        Monokuro::QueueEffect(bom);
    return bom;
}

void DeadBom::Scatter()
{
    const DeadBomParams& p = params;
    Vec3 eye, target;
    GcGetCamera(&eye, &target, nullptr);
    Vec3 look = geom::Sub(target, eye);
    if (geom::LengthSq(look) == 0.0f)
        look = kNoDirection;
    Basis33 screen;
    MakeBasisFromDirection(screen, look, nullptr);
    // The colour bands split the scaled top speed into eighths. At 7.0 a band is 0.875, so a chunk
    // moving at 3.0 across the screen gets colour 3. The camera is read just once, so the colour
    // stays when the view turns.
    const float band = p.chunkSpeedMax / 8.0f;

    for (int32_t i = 0; i < chunkCount; ++i) {
        Vec3 offset, velocity;
        float speedSq = 0.0f;
        // A miss takes no slot, so the entries in use lie packed at the front and the tail keeps
        // live = 0. A chunk must pass both tests, so about 27% of the common record's 2000 tries
        // become chunks.
        if (!SphereOffset(p.diameter, offset) || !SpreadVelocity(p.chunkSpeedMax, p.chunkSpeedMin, velocity, speedSq))
            continue;
        DeadBomChunk& c = chunks[liveChunks++];
        c.live = 1;
        c.speed = SqrtF(speedSq);
        c.inner = c.speed < p.innerSpeed ? 1 : 0;
        c.position = offset;
        c.velocity = velocity;
        c.size = Between(p.chunkSizeMin, p.chunkSizeMax);
        c.angle = uint16_t(IntBelow(0, 4096));
        c.spin = Spin(p.spinMax, p.spinMin);
        // The added 1 makes a draw of 1 hold full alpha for two updates; an empty range holds for
        // one.
        c.hold = p.holdMin < p.holdMax ? ClampByte(int64_t(IntBelow(p.holdMin, p.holdMax)) + 1) : 1;
        c.alpha = 255;
        const float onScreenX = geom::Dot(velocity, screen.row[0]);
        const float onScreenY = geom::Dot(velocity, screen.row[1]);
        const float onScreen = SqrtF(onScreenX * onScreenX + onScreenY * onScreenY);
        int32_t k = 0;
        if (band > 0.0f) {
            // Capped as a float before the conversion, because a chunk flying at top speed across
            // the screen gives 8, one past the last colour.
            const float bands = onScreen / band;
            k = bands >= 7.0f ? 7 : int32_t(bands);
        }
        c.colour = p.chunkColours[k];
    }
    for (int32_t i = 0; i < puffCount; ++i) {
        Vec3 offset, velocity;
        float speedSq = 0.0f;
        if (!SphereOffset(p.diameter, offset) || !SpreadVelocity(p.smokeSpeedMax, p.smokeSpeedMin, velocity, speedSq))
            continue;
        DeadBomPuff& s = puffs[livePuffs++];
        s.live = 1;
        s.position = geom::Add(centre, offset);
        s.velocity = velocity;
        s.size = Between(p.smokeSizeMin, p.smokeSizeMax);
        s.angle = uint16_t(IntBelow(0, 4096));
        s.spin = Spin(p.spinMax, p.spinMin);
        // Bit 0 picks the half in u and bit 1 the half in v: cell 2 starts at (0, 0.5).
        const int32_t cell = CrtRand() & 3;
        s.u = (cell & 1) != 0 ? 0.5f : 0.0f;
        s.v = (cell & 2) != 0 ? 0.5f : 0.0f;
        s.life = ClampByte(int64_t(p.smokeLife) + 1);
    }
}

void DeadBom::Update()
{
    // Tested before the freeze below, so a kill request works even while the world stands still.
    if ((liveChunks == 0 && livePuffs == 0) || killRequest != 0) {
        Kill();
        return;
    }
    if (EffectWorldFrozen())
        return;
    if (startDelay > 0) {
        --startDelay;
    } else {
        // The fall grows each frame, so the pull speeds up. With 0.004 the spread is 1 - 0.002 n(n
        // + 1) after n frames and reaches 0 on the 22nd frame after the delay.
        fall += params.spreadAcceleration;
        spread -= fall;
        if (spread < 0.0f)
            spread = 0.0f;
    }
    for (int32_t i = 0; i < chunkCount; ++i) {
        DeadBomChunk& c = chunks[i];
        if (c.live == 0)
            continue;
        c.position = geom::Add(c.position, c.velocity);
        // A chunk at terminal speed enters here every frame: drag slows it and the rescaling below
        // restores it. One that started slower never enters and keeps its speed. At a drag of 0.6,
        // 7.0 is down to 0.03 on the 11th frame.
        if (c.speed >= params.terminalSpeed) {
            c.velocity = geom::Scale(c.velocity, params.drag);
            c.speed *= params.drag;
            if (c.speed <= params.terminalSpeed) {
                const float length = SqrtF(geom::LengthSq(c.velocity));
                // A drag of 0 leaves no direction to rescale, and dividing by the length would
                // fail.
                if (length > 0.0f)
                    c.velocity = geom::Scale(c.velocity, params.terminalSpeed / length);
                c.speed = params.terminalSpeed;
            }
        }
        // The mask also wraps negative sums: 5 - 16 = -11 becomes 4085.
        c.angle = uint16_t((int32_t(c.angle) + c.spin) & 4095);
        if (c.hold > 0) {
            --c.hold;
            continue;
        }
        const int32_t step = c.inner != 0 ? params.innerAlphaFall : params.otherAlphaFall;
        // Dies when the alpha cannot pay a full step. From 255 a step of 7 leaves 3 after 36
        // updates and the 37th ends the chunk.
        if (int32_t(c.alpha) < step) {
            c.live = 0;
            --liveChunks;
        } else {
            c.alpha = ClampByte(int64_t(c.alpha) - step);
        }
    }
    for (int32_t i = 0; i < puffCount; ++i) {
        DeadBomPuff& s = puffs[i];
        if (s.live == 0)
            continue;
        s.position = geom::Add(s.position, s.velocity);
        s.velocity.y -= params.smokeGravity;
        s.angle = uint16_t((int32_t(s.angle) + s.spin) & 4095);
        if (--s.life == 0) {
            s.live = 0;
            --livePuffs;
        }
    }
    if (Monokuro::IsFilterActive())
        Monokuro::QueueEffect(this);
}

void DeadBom::Draw()
{
    GcSetDrawState(1, 3, 1, 0, 1);
    Vec3 eye, target, up;
    GcGetCamera(&eye, &target, &up);
    Vec3 look = geom::Sub(target, eye);
    if (geom::LengthSq(look) == 0.0f)
        look = kNoDirection;
    Basis33 view;
    MakeBasisFromDirection(view, look, &up);
    const Vec3 right = view.row[0], upAxis = view.row[1];
    // The live count matches the number of set live flags, so the stream is sized for exactly the
    // quads written, though the loop must cross the dead slots too.
    if (liveChunks > 0) {
        EffectQuadStream quads(EffectClassTexture(kClassIndex, kChunkImage), liveChunks);
        static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int32_t i = 0; i < chunkCount; ++i) {
            const DeadBomChunk& c = chunks[i];
            if (c.live == 0)
                continue;
            const Vec3 at = geom::AddScaled(centre, c.position, c.inner != 0 ? spread : 1.0f);
            // The colour's own alpha is scaled by the fade: 145 at a fade of 128 gives 72.
            const uint32_t alpha = (c.colour & 0xFFu) * c.alpha / 256u;
            const uint32_t colour = (c.colour & 0xFFFFFF00u) | alpha;
            for (int k = 0; k < 4; ++k)
                quads.Vertex(Corner(at, right, upAxis, c.size, c.angle, k), colour, kUv[k][0], kUv[k][1]);
        }
    }
    if (livePuffs > 0) {
        EffectQuadStream quads(EffectClassTexture(kClassIndex, kSmokeImage), livePuffs);
        static constexpr float kCell[4][2] = {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
        for (int32_t i = 0; i < puffCount; ++i) {
            const DeadBomPuff& s = puffs[i];
            if (s.live == 0)
                continue;
            for (int k = 0; k < 4; ++k)
                quads.Vertex(Corner(s.position, right, upAxis, s.size, s.angle, k), params.smokeColour,
                             s.u + kCell[k][0], s.v + kCell[k][1]);
        }
    }
}

void DeadBom::OnKill()
{
    std::free(block);
    block = nullptr;
    puffs = nullptr;
    chunks = nullptr;
    // Spawn and Update hand out this pointer while a filter is active, so it has to be withdrawn
    // when the task ends.
    Monokuro::UnqueueEffect(this);
}
