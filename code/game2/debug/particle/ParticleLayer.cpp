/*
 * Runs one emitter layer from key data to vertices. Update dispatches on the layer's state: Emit
 * appends new particles to a doubly linked list, and StepParticles moves them, has Particle::Step
 * shade and age them, and unlinks the dead into a spare list that NewParticle draws from.
 * ParticleLayer::Draw sets the render state and the billboard matrix, then opens one primitive
 * into which Particle::Draw writes the vertices of one particle at a time. Particle::Draw
 * therefore relies on that matrix and on the texture choice made there. AnimPattern decodes a cell
 * image in place and gives Particle::Step the texture rectangle.
 */
#include "game2/debug/particle/ParticleLayer.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/debug/particle/ParticleMath.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcTevPreset.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "platform/crt/CrtRand.h"

namespace {

// A host-order cell count above this is a byte-swapped image's (its cells would fill a quarter megabyte).
constexpr int32_t kMaxHostCells = 0xFFFF;

constexpr uint32_t kParticleQuads = 0x80;
constexpr uint32_t kParticleTriangles = 0x90;
// The immediate-mode vertex format: 3D positions once the projection is 3D.
constexpr uint32_t kParticleFormat = 0;
// Depth test with compare code 3 and no write; off.
constexpr uint32_t kParticleDepthTest = 0x301;
constexpr uint32_t kParticleDepthOff = 0x300;
// Blend presets of the render layer for the layer blend modes 1 to 3.
constexpr int32_t kParticleBlendPresets[3] = {0, 1, 2};
// Colour-combiner presets: vertex colour; texture times vertex colour.
constexpr int32_t kParticleTevUntextured = 0;
constexpr int32_t kParticleTevTextured = 1;
// Vertex presets: position and colour; position, colour and texture coordinates.
constexpr int32_t kParticleVertexUntextured = 0;
constexpr int32_t kParticleVertexTextured = 1;

// Corners in draw order; a triangle takes the first, second and fourth.
constexpr float kCornerX[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
constexpr float kCornerY[4] = {1.0f, 1.0f, -1.0f, -1.0f};
constexpr int kTriangleCorners[3] = {0, 1, 3};
constexpr int kSquareCorners[4] = {0, 1, 2, 3};

// Interpolates one byte of two packed colours; shift 24 picks red and shift 0 alpha. The result
// stays a float, so the caller truncates it: 0 to 255 at t 0.5 gives 127.5, stored as 127.
float LerpColorByte(uint32_t from, uint32_t to, int shift, float t)
{
    const float a = float((from >> shift) & 0xFF);
    const float b = float((to >> shift) & 0xFF);
    return a + (b - a) * t;
}

} // namespace

bool AnimPattern::Read(const void* image, uint32_t size)
{
    // The size test comes first because the header reads below and the subtraction size -
    // kHeaderSize both depend on it.
    if (image == nullptr || size < kHeaderSize)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(image);
    uint32_t magic;
    int32_t count, hold;
    float width, height;
    std::memcpy(&magic, bytes, 4);
    std::memcpy(&count, bytes + 8, 4);
    std::memcpy(&hold, bytes + 12, 4);
    std::memcpy(&width, bytes + 16, 4);
    std::memcpy(&height, bytes + 20, 4);
    // A small count reads as a huge or negative number in the wrong order: 3 cells read as
    // 0x03000000, far above 0xFFFF, which marks the image as swapped.
    const bool otherOrder = count < 0 || count > kMaxHostCells;
    if (otherOrder) {
        count = int32_t(GcByteSwap32(uint32_t(count)));
        hold = int32_t(GcByteSwap32(uint32_t(hold)));
        width = std::bit_cast<float>(GcByteSwap32(std::bit_cast<uint32_t>(width)));
        height = std::bit_cast<float>(GcByteSwap32(std::bit_cast<uint32_t>(height)));
    }
    // The magic is compared as it lies in memory, even for a swapped image. Dividing the remaining
    // size by 4 bytes per cell, rather than multiplying the count, keeps a huge count from
    // overflowing the test.
    if (magic != kMagic || count < 0 || uint32_t(count) > (size - kHeaderSize) / 4 || !std::isfinite(width) ||
        !std::isfinite(height))
        return false;
    swapped = otherOrder ? 1 : 0;
    cellCount = count;
    holdTicks = SaturatingDouble(hold);
    cellWidth = width;
    cellHeight = height;
    // The pattern keeps a pointer into the image and copies no cells, so the image must outlive
    // the pattern.
    cells = bytes + kHeaderSize;
    return true;
}

// Does no range check on n; Particle::Step brings patternCell into range before calling. The copy
// through memcpy lets the cells sit at any alignment.
void AnimPattern::Cell(int32_t n, int32_t* column, int32_t* row) const
{
    uint16_t pair[2];
    std::memcpy(pair, cells + 4 * n, 4);
    if (swapped != 0) {
        pair[0] = GcByteSwap16(pair[0]);
        pair[1] = GcByteSwap16(pair[1]);
    }
    *column = int16_t(pair[0]);
    *row = int16_t(pair[1]);
}

void Particle::Step(const ParticleLayer& layer)
{
    // A dead particle stays linked, with its last shading, until the next StepParticles removes
    // it.
    if (dead != 0)
        return;
    const int32_t n = layer.colorKeyCount;
    if (n > 0) {
        // Moves on by at most one key per step, and only once the half age is past the next key's
        // frame. At exactly that frame t is 1, which already gives the next key's values, so the
        // change of key shows no jump.
        int32_t i = colorKeyIndex < n ? colorKeyIndex : n - 1;
        const int32_t halfAge = age / 2;
        if (i + 1 < n && layer.colorKeys[i + 1].frame < halfAge)
            ++i;
        colorKeyIndex = uint16_t(i);
        const ColorKey& key = layer.colorKeys[i];
        if (i + 1 < n) {
            const ColorKey& next = layer.colorKeys[i + 1];
            const float span = float(next.frame) - float(key.frame);
            // With keys at frames 0 and 30, a particle of age 20 has half age 10 and t = 10 / 30.
            // Two keys on the same frame would divide by zero, so they use t 0.
            const float t = span == 0.0f ? 0.0f : (float(halfAge) - float(key.frame)) / span;
            uint32_t c = 0;
            for (int shift = 24; shift >= 0; shift -= 8)
                c |= (uint32_t(TruncateToInt(LerpColorByte(key.colour, next.colour, shift, t))) & 0xFF) << shift;
            colour = c;
            width = (key.width + (next.width - key.width) * t) * scale;
            height = (key.height + (next.height - key.height) * t) * scale;
        } else {
            width = key.width * scale;
            height = key.height * scale;
            colour = key.colour;
        }
    }
    const AnimPattern* pattern = layer.pattern;
    if (pattern != nullptr && pattern->cellCount > 0) {
        // Also covers a layer whose pattern was exchanged for one with fewer cells while the
        // particle lived.
        if (patternCell < 0 || patternCell >= pattern->cellCount)
            patternCell = 0;
        int32_t column, row;
        pattern->Cell(patternCell, &column, &row);
        // Column 2 with a cell width of 0.25 spans u 0.5 to 0.75. The rectangle is taken before
        // the cell advances, so the new cell first shows on the next step.
        uLeft = float(column) * pattern->cellWidth;
        uRight = float(column + 1) * pattern->cellWidth;
        vTop = float(row) * pattern->cellHeight;
        vBottom = float(row + 1) * pattern->cellHeight;
        // The count starts at 0 and the test precedes the increment, so a cell lasts holdTicks + 1
        // steps: a stored hold of 4 shows it for 5. The last cell wraps to the first.
        if (patternTicks >= pattern->holdTicks) {
            patternTicks = 0;
            patternCell = patternCell + 1 < pattern->cellCount ? patternCell + 1 : 0;
        } else {
            ++patternTicks;
        }
    }
    // Testing before the increment keeps the 16-bit age from wrapping even at life 65535. A life
    // of 120 is shaded at ages 0 to 120, which is 121 steps.
    if (age == life)
        dead = 1;
    else
        ++age;
}

void Particle::Draw(const ParticleLayer& layer) const
{
    // Corner c lands at birthPosition + B P c + E position. Corners lie in the local x-y plane, so only the
    // first two columns of B P are needed: the corner's x and y axes in the world.
    Vec3 axisX, axisY;
    // A billboard particle turns only about its local z axis, so the two columns of B Rz are
    // written out directly and rotation.x and rotation.y are ignored.
    if ((layer.flags & kLayerBillboard) != 0) {
        const float c = std::cos(rotation.z), s = std::sin(rotation.z);
        const Mtx34& b = layer.billboard;
        axisX = {b.m[0][0] * c + b.m[0][1] * s, b.m[1][0] * c + b.m[1][1] * s, b.m[2][0] * c + b.m[2][1] * s};
        axisY = {b.m[0][1] * c - b.m[0][0] * s, b.m[1][1] * c - b.m[1][0] * s, b.m[2][1] * c - b.m[2][0] * s};
    } else {
        Mtx34 turn, local;
        RotationXYZ(rotation, &turn);
        Mtx34Concat(&layer.billboard, &turn, &local);
        axisX = {local.m[0][0], local.m[1][0], local.m[2][0]};
        axisY = {local.m[0][1], local.m[1][1], local.m[2][1]};
    }
    Vec3 moved = position;
    // Position is an offset in the emitter's frame at birth, so the whole path, its fall included,
    // is turned by the birth rotation. A later turn of the emitter does not affect particles
    // already made.
    if (birthRotation.x != 0.0f || birthRotation.y != 0.0f || birthRotation.z != 0.0f) {
        Mtx34 emitter;
        RotationZYX(birthRotation, &emitter);
        Mtx34MultVecSR(&emitter, &position, &moved);
    }
    const Vec3 centre = {birthPosition.x + moved.x, birthPosition.y + moved.y, birthPosition.z + moved.z};
    const bool textured = layer.texture != nullptr;
    const float u[4] = {uLeft, uRight, uRight, uLeft};
    const float v[4] = {vTop, vTop, vBottom, vBottom};
    const bool triangle = (layer.flags & kLayerShapeMask) == 0;
    const int* corners = triangle ? kTriangleCorners : kSquareCorners;
    const int cornerCount = triangle ? 3 : 4;
    for (int k = 0; k < cornerCount; ++k) {
        const int c = corners[k];
        // Corners lie at -1 and +1, so width and height are half extents: a width of 3 draws a
        // square 6 wide.
        const float cx = kCornerX[c] * width, cy = kCornerY[c] * height;
        GxWrite3f32(centre.x + axisX.x * cx + axisY.x * cy, centre.y + axisX.y * cx + axisY.y * cy,
                    centre.z + axisX.z * cx + axisY.z * cy);
        GxWriteColor(colour);
        if (textured)
            GxWrite2f32(u[c], v[c]);
    }
}

ParticleLayer::ParticleLayer() : random(&CrtRand)
{
    Mtx34SetIdentity(&billboard);
}

ParticleLayer::~ParticleLayer()
{
    // Moves the live particles to the spare list first, so the loop below deletes both kinds.
    ClearParticles();
    while (spare_ != nullptr) {
        Particle* next = spare_->next;
        delete spare_;
        spare_ = next;
    }
}

Particle* ParticleLayer::NewParticle()
{
    Particle* particle = spare_;
    if (particle != nullptr)
        spare_ = particle->next;
    else
        particle = new Particle;
    // Reused particles carry old values and new ones are uninitialised; zeroing gives both age 0,
    // not dead, and the first colour key and cell.
    std::memset(particle, 0, sizeof *particle);
    return particle;
}

void ParticleLayer::FreeParticle(Particle* particle)
{
    // The spare list is linked through next alone. This overwrites the particle's link, so callers
    // must read next beforehand.
    particle->next = spare_;
    spare_ = particle;
}

void ParticleLayer::ClearParticles()
{
    Particle* particle = first;
    while (particle != nullptr) {
        Particle* next = particle->next;
        FreeParticle(particle);
        particle = next;
    }
    first = nullptr;
    last = nullptr;
    count_ = 0;
}

// Changes the keys in place, so repeated calls multiply: 2 and then 2 again gives 4. Speed,
// gravity and the offsets of living particles stay as they are, while living particles take the
// new size at their next step.
void ParticleLayer::Scale(float factor)
{
    for (int32_t i = 0; i < keyCount; ++i) {
        keys[i].range.x *= factor;
        keys[i].range.y *= factor;
        keys[i].range.z *= factor;
    }
    for (int32_t i = 0; i < colorKeyCount; ++i) {
        colorKeys[i].width *= factor;
        colorKeys[i].height *= factor;
    }
}

void ParticleLayer::Update()
{
    switch (state) {
    case kLayerIdle:
        frame = 0;
        break;
    case kLayerEnding:
        ClearParticles();
        liveCount = 0;
        state = kLayerIdle;
        frame = 0;
        break;
    case kLayerEmitting:
        // Emitting first means a new particle is moved and shaded in its birth tick, before it can
        // be drawn. When Emit turns the state to finishing, StepParticles sees that in the same
        // tick.
        Emit();
        StepParticles();
        break;
    case kLayerFinishing:
        StepParticles();
        break;
    default:
        break;
    }
}

void ParticleLayer::Emit()
{
    if (keyIndex >= keyCount)
        return;
    const EmitKey& key = keys[keyIndex];
    Mtx34 dir;
    RotationXYZ({key.direction.x * kRadiansPerDegree, key.direction.y * kRadiansPerDegree,
                 key.direction.z * kRadiansPerDegree},
                &dir);
    // The zero test also guards the modulo. Frame 0 emits at once; interval 20 emits at frames 0,
    // 20, 40 and so on. A burst is cut short when the list is full.
    if (key.interval != 0 && frame % key.interval == 0) {
        for (int32_t i = 0; i < key.count && count_ < kMaxParticles; ++i)
            EmitOne(key, dir);
    }
    // Checked after the emission, so the closing frame can still emit: duration 30 ends at frame
    // 60, and interval 20 then gives four bursts, at 0, 20, 40 and 60.
    if (duration != 0 && frame / 2 >= duration)
        state = kLayerFinishing;
    else
        ++frame;
}

void ParticleLayer::EmitOne(const EmitKey& key, const Mtx34& dir)
{
    Particle* particle = NewParticle();
    // A randomSize of 50 gives scales from 1.00 to 1.49. The scale multiplies both the drawn size
    // and the speed, so larger particles also move faster.
    particle->scale = key.randomSize != 0 ? 1.0f + float(random() % key.randomSize) * 0.01f : 1.0f;
    // The order of the random draws (size, spread, offset, rotation) decides which number goes
    // where; reordering them changes the effect produced by a given sequence.
    const int32_t spreadX = SpreadAngle(key.spreadX, random);
    const int32_t spreadY = SpreadAngle(key.spreadY, random);
    Mtx34 spreadTurn, turn, aim;
    Mtx34MakeAxisRotation(&spreadTurn, 'X', float(spreadX) * kRadiansPerDegree);
    Mtx34Concat(&dir, &spreadTurn, &turn);
    Mtx34MakeAxisRotation(&spreadTurn, 'Y', float(spreadY) * kRadiansPerDegree);
    Mtx34Concat(&turn, &spreadTurn, &aim);
    const Vec3 forward = {0.0f, 0.0f, 1.0f};
    Mtx34MultVecSR(&aim, &forward, &particle->direction);
    particle->direction = Normalised(particle->direction);
    particle->life = life;
    particle->colour = 0xFFFFFFFFu;
    particle->uRight = 1.0f;
    particle->vBottom = 1.0f;
    if (emitterPos != nullptr)
        particle->birthPosition = *emitterPos;
    if (emitterRot != nullptr)
        particle->birthRotation = *emitterRot;
    // Braced initialisers are evaluated left to right, so x, y and z draw their numbers in that
    // order.
    const Vec3 offset = {RangeOffset(key.range.x, random), RangeOffset(key.range.y, random),
                         RangeOffset(key.range.z, random)};
    // The offset is turned by the key's direction without the spread, so the emission volume tilts
    // with the key and not with each particle.
    Mtx34MultVecSR(&dir, &offset, &particle->position);
    if ((flags & kLayerRandomRotation) != 0) {
        particle->rotation.x = float(random() % 360 - 180) * kRadiansPerDegree;
        particle->rotation.y = float(random() % 360 - 180) * kRadiansPerDegree;
        particle->rotation.z = float(random() % 360) * kRadiansPerDegree;
    } else if ((flags & kLayerBillboard) == 0) {
        particle->rotation = {key.direction.x * kRadiansPerDegree, key.direction.y * kRadiansPerDegree,
                              key.direction.z * kRadiansPerDegree};
    }
    // Appending at the tail keeps the list, and so the drawing, in order of birth, oldest first.
    particle->prev = last;
    particle->next = nullptr;
    if (last != nullptr)
        last->next = particle;
    else
        first = particle;
    last = particle;
    ++count_;
}

void ParticleLayer::StepParticles()
{
    // The key in use moves the particles; a layer without keys only ages them.
    const EmitKey* key = keyIndex < keyCount ? &keys[keyIndex] : nullptr;
    int32_t stepped = 0;
    Particle* particle = first;
    while (particle != nullptr) {
        // Taken before the particle can be freed, since FreeParticle reuses its next link.
        Particle* next = particle->next;
        if (particle->dead != 0) {
            (particle->prev != nullptr ? particle->prev->next : first) = next;
            (next != nullptr ? next->prev : last) = particle->prev;
            --count_;
            FreeParticle(particle);
            particle = next;
            continue;
        }
        if (key != nullptr) {
            const float move = key->speed * particle->scale;
            particle->position.x += move * particle->direction.x;
            particle->position.y += move * particle->direction.y;
            particle->position.z += move * particle->direction.z;
            // Subtracting age times gravity makes the fall accelerate: gravity 0.1 drops a
            // particle by 0, 0.1, 0.2 and 0.3 over its first four steps, 0.6 in all. This must
            // precede Step, which raises the age.
            particle->position.y -= float(particle->age) * key->gravity;
        }
        particle->rotation.z = WrapAngle(particle->rotation.z);
        particle->Step(*this);
        ++stepped;
        particle = next;
    }
    liveCount = stepped;
    // Ending is reached in the tick that unlinks the last dead particle; the next Update then
    // clears the layer to idle.
    if (state == kLayerFinishing && first == nullptr)
        state = kLayerEnding;
}

void ParticleLayer::Draw()
{
    if ((state != kLayerEmitting && state != kLayerFinishing) || (flags & kLayerHidden) != 0)
        return;
    GcSetProjectionMode(0);
    if ((flags & kLayerBillboard) != 0) {
        // Refreshed on each draw so that the particles face the current view. The translation is
        // dropped because each particle adds its own centre.
        billboard = GcRender.billboard;
        billboard.m[0][3] = billboard.m[1][3] = billboard.m[2][3] = 0.0f;
    } else {
        Mtx34SetIdentity(&billboard);
    }
    // Flags 0x4000 give mode 2, which takes the second preset. Mode 0 and modes above 3 set no
    // preset, so the blending already in force stays.
    const uint32_t blend = (flags & kLayerBlendMask) >> kLayerBlendShift;
    if (blend >= 1 && blend <= 3)
        GcSetBlendPreset(kParticleBlendPresets[blend - 1]);
    GcSetZMode((flags & kLayerNoDepthTest) != 0 ? kParticleDepthOff : kParticleDepthTest);
    const bool textured = texture != nullptr;
    if (textured)
        GcBindTextureSlot(0, texture);
    GcSetAlphaFlag(textured && blend == 2 ? 1 : 0);
    GcRender.tevPreset = textured ? kParticleTevTextured : kParticleTevUntextured;
    GcApplyTevPreset();
    GcSetVertexPreset(textured ? kParticleVertexTextured : kParticleVertexUntextured);
    // The announced vertex count must match what is written: never more particles than the list holds.
    const int32_t drawCount = liveCount < count_ ? liveCount : count_;
    if (drawCount <= 0)
        return;
    const bool triangle = (flags & kLayerShapeMask) == 0;
    const uint32_t perParticle = triangle ? 3 : 4;
    // At most 16383 particles of 4 vertices make 65532, which fits the 16-bit count.
    GxBeginPrimitive(triangle ? kParticleTriangles : kParticleQuads, kParticleFormat,
                     uint16_t(uint32_t(drawCount) * perParticle));
    int32_t drawn = 0;
    for (const Particle* particle = first; drawn < drawCount; particle = particle->next) {
        particle->Draw(*this);
        ++drawn;
    }
    GxEnd();
}
