/*
 * Moves a broken prop's fragments as separate boxes until the model fades out. Setup matches
 * fragments to their records and sizes the plane list; StartBreak only stores the launch and arms
 * state 1. The next Step builds the planes, launches the pieces and moves them in that same call,
 * and later calls go on moving them until the fade ends. Within a step a piece is moved and spun,
 * pushed out of the planes, settled and then written to its node, with piece.box carrying the pose
 * between these stages.
 */
#include "game2/model/BreakApart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "console/mtx/Mtx34.h"
#include "game2/dynamics/DynDebugShapes.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/BoneEffectWorld.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/util/GameRandom.h"

Vec4 GroundPlane = {0.0f, 1.0f, 0.0f, 0.0f};

namespace {

constexpr int32_t kConcreteImpact = 2348;
constexpr int32_t kWallStage = 39;

Vec4 Scaled(const Vec4& v, float s)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}

// Keeps a's w, so a centre with w 1 is still a point after an offset is added.
Vec4 Sum3(const Vec4& a, const Vec4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w};
}

Vec4 Diff3(const Vec4& a, const Vec4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w};
}

float Component(const Vec4& v, int i)
{
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// |n . axisX| + |n . axisY| + |n . axisZ|: how far the box reaches along n from its centre.
float Reach(const Matrix44& box, const Vec4& n)
{
    return std::fabs(Vec3Dot(n, box.Row(0))) + std::fabs(Vec3Dot(n, box.Row(1))) + std::fabs(Vec3Dot(n, box.Row(2)));
}

// Turns the box's three half axes by r, leaving the centre.
void TurnAxes(Matrix44& box, const Matrix44& r)
{
    for (int row = 0; row < 3; ++row) {
        Vec4 turned;
        r.TransformVector(turned, box.Row(row));
        turned.w = box.m[row][3];
        box.SetRow(row, turned);
    }
}

void PlayAt(int32_t sound, const Vec4& at)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, -at.x, -at.y, -at.z);
}

int32_t StageNumber()
{
    BoneEffectWorld* world = GetBoneEffectWorld();
    return world != nullptr ? world->StageNumber() : -1;
}

} // namespace

void BreakApartController::Setup(ModelBase& model, const GameDataRef&)
{
    ModelNode* root = model.GetLevelRootNode();
    const int32_t n = root != nullptr ? model.CountChildren(root) : 0;
    // Replacing the list ends the life of pointers FindPiece gave out. A child without a record
    // still takes a slot.
    pieces.assign(size_t(std::max(n, 0)), BreakPiece{});
    size_t i = 0;
    for (ModelNode* child = root != nullptr ? model.GetFirstChild(root) : nullptr; child != nullptr && i < pieces.size();
         child = model.GetNextSibling(child))
        InitPiece(pieces[i++], model, child);

    // The count must cover what BuildPlanes adds, because its add drops planes once the list is
    // full. Parameters 0 and 1 set, 6 absent and no walls make 2 + 1 = 3 slots.
    size_t planeCount = 0;
    float value;
    for (int32_t param : {0, 1, 2, 4, 5})
        planeCount += model.GetParam(param, value) ? 1 : 0;
    if (!model.GetParam(6, value) || value < 1.9f)
        ++planeCount;
    if (StageNumber() == kWallStage)
        planeCount += 4;
    // A slot left at zero never collides: its distance and reach are both 0, and CollidePlane
    // needs the distance to be below the reach.
    planes.assign(planeCount, kVec4Zero);
    state = 0;
}

void BreakApartController::InitPiece(BreakPiece& piece, ModelBase& model, ModelNode* node)
{
    const char* name = model.GetNodeName(node);
    if (name == nullptr)
        return;
    // For a node named "CONC1B2" the scan stops at index 4, the prefix becomes the 5 characters
    // "CONC1", and name[5], the 'B', is the size letter. A name that ends at its digit gives the
    // terminator there and is turned away.
    size_t prefix = 0;
    while (name[prefix] != 0 && !isdigit(static_cast<unsigned char>(name[prefix])))
        ++prefix;
    if (name[prefix] == 0)
        return;
    ++prefix; // up to and including the first digit
    const char size = name[prefix];
    if ((size != 'B' && size != 'S') || prefix > sizeof(BreakPartRecord::name))
        return;

    const GameDataRef& table = BreakPartDataRef();
    const uint8_t* records = table.GetData();
    const int32_t count = table.GetRecordCount();
    // The loop below strides by sizeof(BreakPartRecord), so a table of another record size is
    // refused whole and the piece stays without data.
    if (records == nullptr || table.slot == nullptr || table.slot->recordSize != int32_t(sizeof(BreakPartRecord)))
        return;
    for (int32_t r = 0; r < count; ++r) {
        const uint8_t* record = records + size_t(r) * sizeof(BreakPartRecord);
        if (memcmp(record, name, prefix) != 0)
            continue;
        // Copied: the records sit unaligned inside the pack.
        memcpy(&piece.data, record, sizeof(BreakPartRecord));
        piece.hasData = true;
        break;
    }
    if (!piece.hasData)
        return;
    piece.big = size == 'B';
    piece.node = node;
    model.GetNodeExtents(piece.halfSize, node);
    // The 0.05 minimum keeps the box invertible in LaunchPiece and the divisions by a half size in
    // SettlePiece finite, even for a flat node.
    piece.halfSize.x = std::max(piece.halfSize.x, 0.05f);
    piece.halfSize.y = std::max(piece.halfSize.y, 0.05f);
    piece.halfSize.z = std::max(piece.halfSize.z, 0.05f);
    if (!piece.big)
        return;

    // An axis is thin when its half size is under 0.7 of the largest. The largest has ratio 1, so
    // at most two are thin. Half sizes 1, 0.1, 1 allow only Y, and the slab settles on its broad
    // side.
    const float largest = std::max({piece.halfSize.x, piece.halfSize.y, piece.halfSize.z});
    int32_t thin[3];
    int32_t thinCount = 0;
    for (int a = 0; a < 3; ++a) {
        piece.settleAxes[a] = Component(piece.halfSize, a) / largest < 0.7f;
        if (piece.settleAxes[a])
            thin[thinCount++] = a;
    }
    if (thinCount == 0) {
        piece.settleAxes[0] = piece.settleAxes[1] = piece.settleAxes[2] = true;
    } else if (thinCount == 2) {
        // Of two thin axes a clearly thinner one stays alone (1.4285714 is 1 / 0.7): 1, 0.1, 0.5
        // gives 0.2 and drops Z, while 1, 0.2, 0.25 gives 0.8 and keeps both.
        const float ratio = Component(piece.halfSize, thin[0]) / Component(piece.halfSize, thin[1]);
        if (ratio < 0.7f)
            piece.settleAxes[thin[1]] = false;
        else if (ratio > 1.4285714f)
            piece.settleAxes[thin[0]] = false;
    }
}

// A call during the flight sets the state back to 1, and the next Step launches the pieces anew
// from where their nodes then are.
void BreakApartController::StartBreak(float scale, const Vec4& direction, bool launchFromPoint, const Vec4& point)
{
    float lifetime = -1.0f;
    float fade = 0.0f;
    // The longest-lived piece times the whole model, and the fade time comes from that same piece,
    // the first one on a tie.
    for (const BreakPiece& piece : pieces)
        if (piece.hasData && piece.data.lifetime > lifetime) {
            lifetime = piece.data.lifetime;
            fade = piece.data.fadeTime;
        }
    if (lifetime < 0.0f)
        return;
    fadeStart = lifetime * (1.0f + 0.3f * RandFraction());
    fadeEnd = fadeStart + fade * (1.0f + 0.3f * RandFraction());
    speedScale = scale;
    defaultDirection = direction;
    fromPoint = launchFromPoint;
    launchPoint = point;
    elapsed = 0.0f;
    state = 1;
}

void BreakApartController::SetImpactSounds(float distance, int32_t soundId)
{
    // This overwrites the sound of concrete pieces too, so SetConcreteSounds must come after it to
    // have effect.
    for (BreakPiece& piece : pieces) {
        piece.impactSound = soundId;
        piece.impactsLeft = 1;
        piece.impactDistance = distance;
    }
}

void BreakApartController::SetConcreteSounds(float distance)
{
    for (BreakPiece& piece : pieces)
        if (piece.hasData && strncmp(piece.data.name, "CONC1", sizeof(piece.data.name)) == 0) {
            piece.impactSound = kConcreteImpact;
            piece.impactsLeft = 1;
            piece.impactDistance = distance;
        }
}

BreakPiece* BreakApartController::FindPiece(const char* name, ModelBase& model)
{
    for (BreakPiece& piece : pieces)
        if (piece.node != nullptr) {
            const char* own = model.GetNodeName(piece.node);
            if (own != nullptr && strcmp(own, name) == 0)
                return &piece;
        }
    return nullptr;
}

void BreakApartController::Step(ModelBase& model)
{
    if (state == 1) {
        // The planes are fixed in the world from the root's pose at the launch; a model that moves
        // later does not take them along.
        BuildPlanes(model);
        Vec4 origin = launchPoint;
        if (fromPoint) {
            const Vec3 local = {launchPoint.x, launchPoint.y, launchPoint.z};
            Vec3 world;
            Mtx34MultVec(&model.GetRootMatrix(), &local, &world);
            origin = {world.x, world.y, world.z, 1.0f};
        }
        for (BreakPiece& piece : pieces) {
            if (!piece.hasData)
                continue;
            Vec4 direction = defaultDirection;
            if (fromPoint) {
                Vec4 at;
                model.GetNodePosition(at, piece.node);
                const Vec4 away = Diff3(at, origin);
                // A piece within 0.001 of the origin has no usable direction away from it and
                // keeps the default one.
                const float lengthSq = Vec3LengthSq(away);
                if (lengthSq == 1.0f)
                    direction = away;
                else if (!(lengthSq < 0.000001f))
                    Vec3NormalizeSafe(away, direction);
            }
            LaunchPiece(piece, model, direction);
        }
        state = 2;
    }
    if (state != 2)
        return;
    Matrix44 rootWorld;
    // Nodes are written relative to the level root while boxes live in the world, so StepPiece
    // multiplies by this inverse.
    Matrix44 inverseRoot = kMatrix44Identity;
    if (ModelNode* root = model.GetLevelRootNode()) {
        model.GetNodeMatrix44(rootWorld, root, true);
        rootWorld.GetInverse(inverseRoot);
    }
    const float dt = DynamicsSteps.dynamicsStep;
    for (BreakPiece& piece : pieces)
        StepPiece(piece, model, inverseRoot, dt);
    elapsed += dt;
    // The end is tested first, so a fade time of 0, where fadeStart equals fadeEnd, never reaches
    // the division below. In a fade from 4.6 to 5.75, an elapsed time of 5.175 gives the factor
    // 0.5.
    if (elapsed >= fadeEnd) {
        model.MultiplyScale(0.0f);
        state = 3;
    } else if (elapsed > fadeStart) {
        model.MultiplyScale(1.0f - (elapsed - fadeStart) / (fadeEnd - fadeStart));
    }
}

void BreakApartController::DrawDebug(ModelBase&)
{
    DrawDebug(DynDebugLines());
}

void BreakApartController::DrawDebug(DebugLines& lines) const
{
    for (const BreakPiece& piece : pieces) {
        if (!piece.hasData)
            continue;
        // The box's rows carry its half extents: divided out, they leave the piece's unit axes.
        Matrix44 frame = piece.box;
        const float half[3] = {piece.halfSize.x, piece.halfSize.y, piece.halfSize.z};
        for (int r = 0; r < 3; ++r)
            if (half[r] != 0.0f)
                for (int c = 0; c < 3; ++c)
                    frame.m[r][c] /= half[r];
        lines.DrawDebugAxes(frame, 5.0f);
        lines.DrawDebugBox(frame, {2.0f * half[0], 2.0f * half[1], 2.0f * half[2], 0.0f}, kDebugCyan);
    }
}

void BreakApartController::BuildPlanes(ModelBase& model)
{
    Matrix44 root = kMatrix44Identity;
    if (ModelNode* level = model.GetLevelRootNode())
        model.GetNodeMatrix44(root, level, true);
    const Vec4 t = root.Row(3);
    const Vec4 x = root.Row(0);
    const Vec4 y = root.Row(1);
    const Vec4 z = root.Row(2);
    size_t next = 0;
    auto add = [&](const Vec4& plane) {
        if (next < planes.size())
            planes[next++] = plane;
    };
    // A plane facing back along f through T + f v: the free side is toward the model.
    auto facing = [&](const Vec4& f, float v) {
        const Vec4 through = Sum3(t, Scaled(f, v));
        // With T = (10, 0, 0), f = +X and v = 5 the plane is (-1, 0, 0, 15): x = 12 gives 3 and is
        // free, x = 16 gives -1 and is behind it.
        add({-f.x, -f.y, -f.z, Vec3Dot(through, f)});
    };
    const struct {
        int32_t param;
        Vec4 f;
    } sides[] = {{0, x}, {1, Scaled(x, -1.0f)}, {4, Scaled(z, -1.0f)}, {5, z}, {2, Scaled(y, -1.0f)}};
    float value;
    for (const auto& side : sides)
        if (model.GetParam(side.param, value))
            facing(side.f, value);
    // From 1.9 up there is no floor, and the return skips the stage's walls as well. Otherwise the
    // stored floor comes first, then GroundPlane above 0.9, else a plane placed along the root's Y
    // by parameter 3, taken as 0 when absent.
    float floorMode = 0.0f;
    model.GetParam(6, floorMode);
    if (floorMode >= 1.9f)
        return;
    if (useStoredFloor) {
        add(storedFloor);
    } else if (floorMode > 0.9f) {
        add(GroundPlane);
    } else {
        float height = 0.0f;
        model.GetParam(3, height);
        facing(y, height);
    }
    if (StageNumber() == kWallStage)
        for (const Vec4& wall : {Vec4{-1, 0, 0, 200}, Vec4{1, 0, 0, 200}, Vec4{0, 0, -1, 300}, Vec4{0, 0, 1, 300}})
            add(wall);
}

void BreakApartController::LaunchPiece(BreakPiece& piece, ModelBase& model, const Vec4& direction)
{
    const BreakPartRecord& data = piece.data;
    float s = speedScale;
    float nodeScale;
    if (model.GetNodeParam(piece.node, 0, nodeScale))
        s *= nodeScale;

    Vec4 offset;
    model.GetNodeOffset(offset, piece.node);
    // b takes the unit box to node space: scaled by the half sizes, then offset. As nodeFromBox is
    // its inverse, nodeFromBox x box gives the node's world matrix back however the box has moved
    // since.
    Matrix44 b = kMatrix44Identity;
    b.m[0][0] = piece.halfSize.x;
    b.m[1][1] = piece.halfSize.y;
    b.m[2][2] = piece.halfSize.z;
    b.SetRow(3, {offset.x, offset.y, offset.z, 1.0f});
    b.GetInverse(piece.nodeFromBox);
    Matrix44 nodeWorld;
    model.GetNodeMatrix44(nodeWorld, piece.node, true);
    b.MultiplyTo(piece.box, nodeWorld);

    // Half sizes 0.5, 0.5, 0.1 make a volume of 0.2; if the limits admit it, density 100 gives
    // mass 20, and launch and spin speed are both divided by 20.
    const float volume = 8.0f * piece.halfSize.x * piece.halfSize.y * piece.halfSize.z;
    const float effective = volume > data.maxVolume ? data.maxVolume : std::max(data.minVolume, volume);
    const float mass = data.density * effective;
    // A massless record would throw the piece with an infinite speed; it stays where it is.
    s = mass > 0.0f ? s / mass : 0.0f;

    Vec4 launch;
    Vec4 angles;
    if (DirectionToEuler(angles, direction)) {
        const float yaw = FoldAngle(angles.x + data.yawSpread * (RandFraction() - 0.5f));
        const float pitch = FoldAngle(angles.y + data.pitchSpread * (RandFraction() - 0.5f));
        AnglesToDirection(launch, yaw, pitch);
    } else {
        RandomDirectionInCone(launch, direction, data.yawSpread);
    }
    piece.velocity = Scaled(launch, data.launchSpeed * (0.85f + 0.3f * RandFraction()) * s);
    piece.angularSpeed = data.spinSpeed * (0.85f + 0.3f * RandFraction()) * s;

    // Level and at right angles to the launch: (0, 0, 1) gives (-1, 0, 0), so the piece tumbles
    // along its path. A vertical launch leaves this near zero, and Y with a random sign replaces
    // it. The spin axis is then drawn within 70 degrees of it.
    Vec4 across = {-launch.z, 0.0f, launch.x, 0.0f};
    if (Vec3LengthSq(across) < 0.000001f)
        across = RandFraction() < 0.5f ? Vec4{0.0f, 1.0f, 0.0f, 0.0f} : Vec4{0.0f, -1.0f, 0.0f, 0.0f};
    else
        Vec3NormalizeSafe(across, across);
    RandomDirectionInCone(piece.spinAxis, across, 1.2217305f);
    piece.settleAmount = 0.0f;
    piece.lastImpactPosition = piece.box.Row(3);
}

void BreakApartController::StepPiece(BreakPiece& piece, ModelBase& model, const Matrix44& inverseRoot, float dt)
{
    if (!piece.hasData)
        return;
    const BreakPartRecord& data = piece.data;
    piece.velocity.y += data.gravity * dt;
    if (data.drag > 0.0f) {
        const float k = data.drag * dt;
        piece.velocity = {piece.velocity.x - k * piece.velocity.x, piece.velocity.y - k * piece.velocity.y,
                          piece.velocity.z - k * piece.velocity.z, piece.velocity.w - k * piece.velocity.w};
    }
    Vec4 centre = piece.box.Row(3);
    centre = Sum3(centre, Scaled(piece.velocity, dt));
    piece.box.SetRow(3, centre);
    if (data.spinDrag > 0.0f)
        piece.angularSpeed -= data.spinDrag * dt * piece.angularSpeed;
    Matrix44 spin;
    Matrix44::MakeRotationAxis(spin, piece.spinAxis, piece.angularSpeed * dt);
    TurnAxes(piece.box, spin);

    // Each plane works on the box as the earlier ones left it, and the last one touched becomes
    // the contact plane.
    const Vec4* touched = nullptr;
    for (const Vec4& plane : planes)
        if (CollidePlane(piece, plane))
            touched = &plane;
    if (piece.big) {
        if (touched != nullptr) {
            // settleAmount is a turning speed: a settleRate of 2 and a dt of 0.05 build up 1
            // radian per second in 10 touching steps. It drains at the same rate in the air, so a
            // piece that has just bounced keeps turning toward its last contact plane for a while.
            piece.settleAmount += data.settleRate * dt;
            piece.contactPlane = *touched;
        } else {
            piece.settleAmount = std::max(piece.settleAmount - data.settleRate * dt, 0.0f);
        }
        if (piece.settleAmount > 0.0f)
            SettlePiece(piece, dt, piece.contactPlane);
    }

    Matrix44 local;
    Matrix44 placed;
    piece.nodeFromBox.MultiplyTo(local, piece.box);
    local.MultiplyTo(placed, inverseRoot);
    model.SetNodeMatrix44(piece.node, placed);
    // While a sound is pending, the reference follows the smallest y reached. Against a normal of
    // (0, -1, 0), a reference y of 2 and an impact at y 5 then measure 3.
    if (piece.impactsLeft >= 1 && piece.lastImpactPosition.y > piece.box.m[3][1])
        piece.lastImpactPosition.y = piece.box.m[3][1];
}

bool BreakApartController::CollidePlane(BreakPiece& piece, const Vec4& plane)
{
    const Vec4 n = {plane.x, plane.y, plane.z, 0.0f};
    Vec4 centre = piece.box.Row(3);
    // s is the centre's distance from the plane, r the box's reach toward it. With s = 0.3 and r =
    // 0.5 the box is 0.2 too deep and is pushed out by that much.
    const float s = Vec3Dot(n, centre) + plane.w;
    const float r = Reach(piece.box, n);
    if (s >= r)
        return false;
    centre = Sum3(centre, Scaled(n, r - s));
    centre.w = 1.0f;
    piece.box.SetRow(3, centre);

    const float d = Vec3Dot(piece.velocity, n);
    // A box already leaving the plane is only moved out, with no bounce, spin loss or sound, yet
    // it counts as touching and so can settle.
    if (d >= 0.0f)
        return true;
    const BreakPartRecord& data = piece.data;
    // Velocity (4, -10, 0) on n = (0, 1, 0) with friction 0.5 and restitution 0.3 becomes (2, -3,
    // 0), and the reflection below turns it into (2, 3, 0).
    Vec4 v = Sum3(Scaled(Diff3(piece.velocity, Scaled(n, d)), data.friction), Scaled(n, d * data.restitution));
    v.w = piece.velocity.w;
    v = Sum3(v, Scaled(n, -2.0f * Vec3Dot(v, n)));
    piece.velocity = v;
    piece.angularSpeed *= data.spinLoss;

    if (piece.impactsLeft > 0) {
        // m is how far the reference lies out along n from the centre. When it is too short, the
        // reference is moved level with this contact, so the next distance counts from here.
        const float m = Vec3Dot(n, Diff3(piece.lastImpactPosition, centre));
        if (m >= piece.impactDistance) {
            PlayAt(piece.impactSound, centre);
            piece.lastImpactPosition = centre;
            --piece.impactsLeft;
        } else {
            piece.lastImpactPosition = Diff3(piece.lastImpactPosition, Scaled(n, m));
        }
    }
    return true;
}

void BreakApartController::SettlePiece(BreakPiece& piece, float dt, const Vec4& plane)
{
    const Vec4 n = {plane.x, plane.y, plane.z, 0.0f};
    Vec4 axis{};
    float best = -1.0f;
    // The allowed axis nearest the normal, in either sense, is laid along it; flipping its sign
    // keeps the turn to 90 degrees or less.
    for (int a = 0; a < 3; ++a) {
        if (!piece.settleAxes[a])
            continue;
        const Vec4 unit = Scaled(piece.box.Row(a), 1.0f / Component(piece.halfSize, a));
        const float c = Vec3Dot(unit, n);
        if (std::fabs(c) > best) {
            best = std::fabs(c);
            axis = c < 0.0f ? Scaled(unit, -1.0f) : unit;
        }
    }
    if (best < 0.0f)
        return;
    auto settled = [&] {
        if (piece.settleSound != -1) {
            PlayAt(piece.settleSound, piece.box.Row(3));
            piece.settleSound = -1;
        }
    };
    // This cosine is about 0.84 degrees: the piece counts as flat and its turning speed starts
    // over from 0.
    if (best >= 0.999893f) {
        piece.settleAmount = 0.0f;
        settled();
        return;
    }
    Vec4 turnAxis;
    const float angle = AngleAndAxisBetween(&turnAxis, axis, n);
    float turn = piece.settleAmount * dt;
    // A turn that would overshoot is cut to the angle left, and the speed with it: 3 x 0.05 = 0.15
    // against an angle of 0.1 turns 0.1 and leaves 2. The box ends up flat, so the sound plays
    // now.
    if (!(turn < angle)) {
        turn = angle;
        piece.settleAmount = dt > 0.0f ? angle / dt : 0.0f;
        settled();
    }
    // The turn pivots on the point one reach from the centre against n, so the box tips over its
    // contact instead of spinning about its middle.
    const Vec4 centre = piece.box.Row(3);
    const float reachBefore = Reach(piece.box, n);
    const float clearance = Vec3Dot(n, centre) + plane.w - reachBefore;
    const Vec4 toCentre = Scaled(n, reachBefore);
    const Vec4 contact = Diff3(centre, toCentre);
    Matrix44 r;
    Matrix44::MakeRotationAxis(r, turnAxis, turn);
    TurnAxes(piece.box, r);
    Vec4 turned;
    r.TransformVector(turned, toCentre);
    Vec4 moved = Sum3(contact, turned);
    // Turning changes the reach, so the centre is shifted along n until the clearance is what it
    // was; otherwise the box would sink into the plane or lift off it.
    const float reachAfter = Reach(piece.box, n);
    const float off = clearance - (Vec3Dot(n, moved) + plane.w - reachAfter);
    moved = Sum3(moved, Scaled(n, off));
    moved.w = 1.0f;
    piece.box.SetRow(3, moved);
}
