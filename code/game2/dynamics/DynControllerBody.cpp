/*
 * Runs a body made of one or more strands of links that follow the model's nodes. Set-up goes
 * through Allocate, then BindStrand for each row, then SetupExtras for wind and operators. Each
 * frame PrepareStep recaptures the pose if asked, fades the weight, takes the parent's scale out
 * of the nodes and refreshes normals and operators; SetJoint feeds the solver one joint at a time,
 * PostStep lets the operators react, and Finish puts the scale back. Links are stored row by row,
 * with column 0 at the tip and the last column at the root.
 */
#include "game2/dynamics/DynControllerBody.h"

#include <cmath>
#include <cstring>
#include <new>

#include "console/os/OsReport.h"
#include "game2/camera/GameCameraScene.h"
#include "game2/dynamics/DynColliderBuilder.h"
#include "game2/dynamics/DynWindOscillator.h"
#include "game2/model/AxisFrame.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"

// Allocate compares a table's record size with the one given here and refuses the table when they
// differ.
const GameDataKind kDynControllerData = {
    nullptr,
    int32_t(sizeof(ChainLinkParam)),
    27,
    {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84, 88, 92, 96, 100, 104},
    true,
    28};

namespace {

// A body of more controllers than this is refused: no model has strands anywhere near it, and the limit
// keeps the products of data-given counts far from overflow.
constexpr int64_t kMaxControllers = 4096;
constexpr float kTipBlendRest = 0.7f;
constexpr float kTipBlendRoot = 0.3f;
// Compared with squared lengths, so vectors shorter than about 0.001 count as having no direction.
constexpr float kControllerTinyLengthSq = 0.0000009999999f;

ChainLinkParam ReadDescription(const uint8_t* record)
{
    ChainLinkParam param;
    // Copying the bytes out avoids relying on the record's alignment in the table.
    memcpy(&param, record, sizeof param);
    return param;
}

Vec4 Position(const Matrix44& m)
{
    return {m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
}

Vec4 Unit(const Vec4& v)
{
    Vec4 out;
    Vec3NormalizeSafe(v, out);
    out.w = 0.0f;
    return out;
}

bool BeginsWith(const char* name, const char* prefix)
{
    return name != nullptr && strncmp(name, prefix, strlen(prefix)) == 0;
}

} // namespace

DynControllerBody::DynControllerBody()
{
    direction = {0.0f, 1.0f, 0.0f, 0.0f};
}

DynControllerBody::~DynControllerBody()
{
    // The operators need no such line, as their list deletes them itself.
    delete wind;
}

void DynControllerBody::MakeEmpty()
{
    // With no rows and no controllers the loops of the other methods run zero times and
    // PrepareStep returns false, so an emptied body can still be called. The links pointer refers
    // to the controllers' storage and has to be dropped along with it.
    rows = columns = 0;
    controllers.Resize(0);
    descriptions.Resize(0);
    weightA.Resize(0);
    weightB.Resize(0);
    normals.Resize(0);
    snapshot.Resize(0);
    savedTranslations.Resize(0);
    links = nullptr;
    linkCount = 0;
}

bool DynControllerBody::Allocate(int32_t rowCount, int32_t columnCount, const GameDataRef& table)
{
    MakeEmpty();
    controllerTable = table;
    const uint8_t* first = controllerTable.GetRecord();
    if (first == nullptr || controllerTable.slot->recordSize != kDynControllerData.recordSize) {
        OsLogFormat("controller body: its description table \"%s\" is missing or not a description table; the "
                    "body stays still\n",
                    controllerTable.GetName());
        return false;
    }
    // The product is formed in 64 bits because it is computed before the limit is tested: 70000 by
    // 70000 is 4.9 billion, more than 32 bits hold.
    const int64_t n = int64_t(rowCount) * int64_t(columnCount);
    if (rowCount < 1 || columnCount < 1 || n > kMaxControllers) {
        OsLogFormat("controller body: %d strands of %d nodes cannot be built; the body stays still\n", int(rowCount),
                    int(columnCount));
        return false;
    }
    const int32_t count = int32_t(n);
    const int32_t available = controllerTable.GetRemainingCount();
    const int32_t used = available < count ? available : count;
    // A strand of n links touches n + 1 nodes, its n ends and the pivot of its root link, so
    // savedTranslations has one more entry per row than there are columns.
    if (!controllers.Resize(count) || !descriptions.Resize(used) || !weightA.Resize(count) ||
        !weightB.Resize(count) || !normals.Resize(count) ||
        !savedTranslations.Resize(int32_t(int64_t(rowCount) * (columnCount + 1)))) {
        MakeEmpty();
        return false;
    }
    const int32_t recordSize = controllerTable.slot->recordSize;
    bool wantsSnapshot = false;
    for (int32_t k = 0; k < available; ++k) {
        const ChainLinkParam param = ReadDescription(first + int64_t(k) * recordSize);
        if (k < used)
            descriptions[k] = param;
        // Target modes 1 and 2 are what make the body keep a frame per controller; without them
        // snapshot stays empty and SetJoint hands out the identity.
        wantsSnapshot = wantsSnapshot || param.targetMode == 1 || param.targetMode == 2;
    }
    // Each record serves as many consecutive controllers as its first word says; the last one available
    // serves all that remain.
    int32_t record = 0;
    int32_t served = 0;
    for (int32_t i = 0; i < count; ++i) {
        // With link counts 2, 1 and 3 and 8 controllers, record 0 serves controllers 0 and 1,
        // record 1 serves 2, and record 2 serves 3 to 7. The loop also steps over records whose
        // count is 0 or less, except the last.
        while (record < used - 1 && served >= descriptions[record].linkCount) {
            ++record;
            served = 0;
        }
        controllers[i].Init();
        // This points into descriptions, so that array must not be resized while the controllers
        // are in use.
        controllers[i].param = &descriptions[record];
        ++served;
        weightA[i] = 1.0f;
        weightB[i] = 1.0f;
        normals[i] = kVec4UnitY;
    }
    if (wantsSnapshot && !snapshot.Resize(count)) {
        MakeEmpty();
        return false;
    }
    rows = rowCount;
    columns = columnCount;
    links = controllers.Items();
    linkCount = count;
    if (StartsActive()) {
        enabled = 1;
        weight = 1.0f;
        fadeTimer = fadeTime;
    } else {
        enabled = 0;
        weight = 0.0f;
        fadeTimer = 0.0f;
    }
    // Makes the next PrepareStep capture the pose before anything is solved.
    started = 1;
    return true;
}

bool DynControllerBody::BindStrand(ModelBase& model, int32_t r, ModelNode* node)
{
    // Climbs from the given tip node toward the root, each link's parent becoming the next link's
    // end. A strand of 3 columns therefore needs 4 nodes in line. One strand that runs out empties
    // the whole body, not just its own row. Allocate must have run, since it sets the param that
    // Bind is given.
    for (int32_t c = 0; c < columns; ++c) {
        ModelNode* parent = node != nullptr ? model.GetParentNode(node) : nullptr;
        if (parent == nullptr) {
            OsLogFormat("controller body: strand %d of \"%s\" runs out of model nodes at node %d; the body stays "
                        "still\n",
                        int(r), GetName(), int(c));
            MakeEmpty();
            return false;
        }
        ChainLink& link = controllers[r * columns + c];
        link.Bind(model, link.param, node, parent);
        node = parent;
    }
    return true;
}

void DynControllerBody::SetupExtras(ModelBase& model, GdPack* pack, const uint8_t* windField,
                                    const DynOperatorDesc& desc)
{
    // Dropping the old wind first makes a repeated call replace it. Operators are different: Build
    // appends to those already listed.
    delete wind;
    wind = nullptr;
    if (controllers.Count() == 0)
        return;
    if (windField != nullptr && windField[0] != 0) {
        GameDataRef windRef;
        windRef.Open(pack, kDynWindData, reinterpret_cast<const char*>(windField));
        if (windRef.GetRecord() != nullptr) {
            wind = new (std::nothrow) DynWindOscillator();
            // Wind that cannot be set up is discarded and the body goes on without it.
            if (wind != nullptr && !wind->Setup(rows, columns, windRef)) {
                delete wind;
                wind = nullptr;
            }
        }
    }
    // Works on a copy, so the caller's description need not name the model or body and is left
    // unchanged.
    DynOperatorDesc built = desc;
    built.model = &model;
    built.body = this;
    DynColliderBuilder::Build(operators, built);
}

void DynControllerBody::Activate()
{
    // From zero weight the body jumps straight to full strength and recaptures its pose. During a
    // fade-out only enabled changes, and Fade climbs again from the current timer, so there is no
    // jump in weight.
    if (!(weight > 0.0f)) {
        weight = 1.0f;
        effectiveStrength = strength;
        fadeTimer = fadeTime;
        started = 1;
    }
    enabled = 1;
}

ChainMember* DynControllerBody::FindMember(int32_t kind)
{
    DynCollider* op = operators.FindByKind(kind);
    return op != nullptr ? op->AsChainMember() : nullptr;
}

bool DynControllerBody::MatchesName(const char* name)
{
    switch (GetNameMode()) {
    case 1:
        return true;
    case 2:
        if (name == nullptr)
            return false;
        for (int32_t i = 0; i < controllers.Count(); ++i)
            if (strcmp(controllers[i].endName, name) == 0)
                return true;
        // The loop above covers the end nodes. Of the pivots only the root one of each strand is
        // new, as the others are the end of the next link.
        for (int32_t r = 0; r < rows; ++r)
            if (strcmp(controllers[r * columns + columns - 1].pivotName, name) == 0)
                return true;
        return false;
    default:
        return false;
    }
}

void DynControllerBody::PushFirst(float strengthValue, const Vec4& along)
{
    if (!(weight > 0.0f) || controllers.Count() == 0 || !MatchesName(""))
        return;
    Vec4& impulse = controllers[0].externalVelocity;
    // The push is added to the velocity already there, so several pushes add up instead of
    // replacing one another.
    impulse = {impulse.x + along.x * strengthValue, impulse.y + along.y * strengthValue,
               impulse.z + along.z * strengthValue, impulse.w + along.w * strengthValue};
}

uint32_t DynControllerBody::AxisCode(int32_t i)
{
    const ChainLinkParam* param = controllers[i].param;
    return param != nullptr ? uint32_t(param->axisCode) : 0u;
}

ModelNode* DynControllerBody::RootNode()
{
    const int32_t n = controllers.Count();
    // The last controller is the root link of the last strand, so with several rows this is that
    // strand's pivot.
    return n > 0 ? controllers[n - 1].pivotNode : nullptr;
}

ModelNode* DynControllerBody::StrandParent(ModelBase& model)
{
    ModelNode* root = RootNode();
    return root != nullptr ? model.GetParentNode(root) : nullptr;
}

// Blends the set direction with the root node's first axis laid flat. With direction (0, 1, 0) and
// a flat axis of (1, 0, 0) the sum is (0.3, 0.7, 0), which normalizes to about (0.39, 0.92, 0).
Vec4 DynControllerBody::TipDirection(ModelBase& model)
{
    if (!UsesTipBlend() || controllers.Count() == 0)
        return direction;
    const int32_t last = controllers.Count() - 1;
    const Matrix44 frame = RemappedNodeWorld(model, controllers[last].pivotNode, AxisCode(last));
    Vec4 h = frame.Row(0);
    h.y = 0.0f;
    h.w = 0.0f;
    // An axis that points almost straight up or down has no usable horizontal part, so the plain
    // direction is returned.
    if (Vec3LengthSq(h) < kControllerTinyLengthSq)
        return direction;
    h = Unit(h);
    return Unit({kTipBlendRest * direction.x + kTipBlendRoot * h.x, kTipBlendRest * direction.y + kTipBlendRoot * h.y,
                 kTipBlendRest * direction.z + kTipBlendRoot * h.z, 0.0f});
}

void DynControllerBody::Capture(ModelBase& model)
{
    for (int32_t i = 0; i < controllers.Count(); ++i)
        controllers[i].ResetFromPose(model);
    rowSpacing = rows > 1 ? Vec3Dist(controllers[0].tip, controllers[columns].tip) : 0.0f;
    // Reset first, so that a scale found by an earlier capture does not outlive its cause.
    scale = ScaleRecord();
    if (ModelNode* parent = StrandParent(model)) {
        Matrix44 world;
        // Only the first axis is measured, so the scale is taken as uniform. An axis of length 2
        // gives a squared length of 4 and a stored scale of 2.
        model.GetNodeMatrix44(world, parent, true);
        const float lengthSq = Vec3LengthSq(world.Row(0));
        if (std::fabs(lengthSq - 1.0f) > kScaleTolerance) {
            scale.flag = 1;
            scale.scale = std::sqrt(lengthSq);
        }
    }
    started = 0;
}

// The timer stays between 0 and fadeTime, and the weight is their ratio: with fadeTime 0.5, timer
// 0.2 and dt 0.1, fading in gives 0.3 / 0.5 = 0.6. Testing the ends first also means that a
// fadeTime of 0 is not divided by, as long as dt is not negative.
void DynControllerBody::Fade(float dt)
{
    if (enabled != 0) {
        fadeTimer += dt;
        if (fadeTimer >= fadeTime) {
            fadeTimer = fadeTime;
            weight = 1.0f;
        } else {
            weight = fadeTimer / fadeTime;
        }
    } else {
        fadeTimer -= dt;
        if (fadeTimer <= 0.0f) {
            fadeTimer = 0.0f;
            weight = 0.0f;
        } else {
            weight = fadeTimer / fadeTime;
        }
    }
    effectiveStrength = strength * weight;
}

void DynControllerBody::Unscale(ModelBase& model)
{
    unscaled = false;
    ModelNode* parent = scale.flag != 0 ? StrandParent(model) : nullptr;
    if (parent == nullptr || !(scale.scale > 0.0f))
        return;
    // Kept untouched for Finish. Finish has to run before the next Unscale, which would otherwise
    // save matrices that are already unscaled.
    model.GetNodeMatrix44(savedParent, parent, false);
    Matrix44 local = savedParent;
    const float inverse = 1.0f / scale.scale;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            local.m[r][k] *= inverse;
    for (int k = 0; k < 3; ++k)
        local.m[3][k] *= scale.scale;
    model.SetNodeMatrix44Relative(parent, local, parent);
    // Root-ward first, so that each node is measured against its parent's frame as just rewritten.
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t j = 0; j <= columns; ++j) {
            // With 3 columns, j 0 is the pivot of column 2, and j 1, 2 and 3 are the ends of
            // columns 2, 1 and 0.
            const ChainLink& link = controllers[r * columns + columns - (j > 0 ? j : 1)];
            ModelNode* node = j == 0 ? link.pivotNode : link.endNode;
            ModelNode* above = model.GetParentNode(node);
            Matrix44 nodeLocal;
            model.GetNodeMatrix44(nodeLocal, node, false);
            savedTranslations[r * (columns + 1) + j] = nodeLocal.Row(3);
            if (above == nullptr)
                continue;
            Matrix44 nodeWorld;
            Matrix44 aboveWorld;
            model.GetNodeMatrix44(nodeWorld, node, true);
            model.GetNodeMatrix44(aboveWorld, above, true);
            const Vec4 p = Position(nodeWorld);
            const Vec4 q = Position(aboveWorld);
            const Vec4 d = {p.x - q.x, p.y - q.y, p.z - q.z, 0.0f};
            // The new translation is the world offset from the parent projected on the parent's
            // unit axes, so segment lengths come out in world units whatever scale those axes
            // carried.
            nodeLocal.SetRow(3, {Vec3Dot(d, Unit(aboveWorld.Row(0))), Vec3Dot(d, Unit(aboveWorld.Row(1))),
                                 Vec3Dot(d, Unit(aboveWorld.Row(2))), 1.0f});
            model.SetNodeMatrix44Relative(node, nodeLocal, node);
        }
    }
    unscaled = true;
}

void DynControllerBody::Finish(ModelBase& model)
{
    // Without a preceding Unscale there is nothing to restore and only the flags are cleared.
    ModelNode* parent = unscaled ? StrandParent(model) : nullptr;
    if (parent != nullptr) {
        model.SetNodeMatrix44Relative(parent, savedParent, parent);
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t j = 0; j <= columns; ++j) {
                const ChainLink& link = controllers[r * columns + columns - (j > 0 ? j : 1)];
                ModelNode* node = j == 0 ? link.pivotNode : link.endNode;
                Matrix44 local;
                model.GetNodeMatrix44(local, node, false);
                // Only the translation row goes back; the rotation the node has now is kept. The
                // walk must use the same order and index as Unscale, or nodes would get each
                // other's translations.
                local.SetRow(3, savedTranslations[r * (columns + 1) + j]);
                // The strand's tip carries everything below it along.
                if (j == columns)
                    model.SetNodeMatrix44(node, local);
                else
                    model.SetNodeMatrix44Relative(node, local, node);
            }
        }
    }
    unscaled = false;
    written = 0;
}

void DynControllerBody::UpdateNormals()
{
    // The patch at a node spans its segment (toward its pivot) and the direction across the rows.
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t i = r * columns + c;
            // An edge row stands in for its missing neighbour, giving a one-sided difference. With
            // a single row the direction across is zero, so the normal falls back to the Y axis
            // below.
            const int32_t before = r > 0 ? i - columns : i;
            const int32_t after = r < rows - 1 ? i + columns : i;
            const Vec4 across = {controllers[after].tip.x - controllers[before].tip.x,
                                 controllers[after].tip.y - controllers[before].tip.y,
                                 controllers[after].tip.z - controllers[before].tip.z, 0.0f};
            const Vec4 along = {controllers[i].tip.x - controllers[i].lastPivotFrame.m[3][0],
                                controllers[i].tip.y - controllers[i].lastPivotFrame.m[3][1],
                                controllers[i].tip.z - controllers[i].lastPivotFrame.m[3][2], 0.0f};
            const Vec4 n = Vec3Cross(along, across);
            normals[i] = Vec3LengthSq(n) > kControllerTinyLengthSq ? Unit(n) : kVec4UnitY;
        }
    }
}

bool DynControllerBody::PrepareStep(ModelBase& model, float dt)
{
    if (controllers.Count() == 0)
        return false;
    GameCameraScene* scene = GetGameCameraScene();
    if (scene != nullptr && scene->WarpCounter() < 0) {
        const char* type = model.GetTypeName();
        // A negative warp counter forces a new capture, except for models whose type name begins
        // with one of these prefixes. A null name matches neither and so recaptures.
        if (!BeginsWith(type, "SLV") && !BeginsWith(type, "GYN"))
            started = 1;
        written = 1;
    }
    // Capture measures the parent's scale, so it has to come before Unscale removes it.
    if (started != 0)
        Capture(model);
    Fade(dt);
    // Leaving before Unscale keeps a fully faded body from changing the model.
    if (!(weight > 0.0f)) {
        written = 0;
        return false;
    }
    Unscale(model);
    if (wind != nullptr)
        wind->Update(dt);
    // The operators can read these normals through the body, so they are refreshed before the
    // operators' update.
    UpdateNormals();
    operators.Update(model, *this);
    for (int32_t k = 0; k < snapshot.Count(); ++k)
        snapshot[k] = RemappedNodeWorld(model, controllers[k].pivotNode, AxisCode(k));
    return true;
}

void DynControllerBody::TrackNodes(ModelBase& model)
{
    for (int32_t i = 0; i < controllers.Count(); ++i) {
        ChainLink& link = controllers[i];
        if (!link.trackNode)
            continue;
        Vec4 p;
        model.GetNodePosition(p, link.endNode);
        // This is the displacement since the last call, not divided by the time step.
        link.nodeVelocity = {p.x - link.lastNodePosition.x, p.y - link.lastNodePosition.y,
                             p.z - link.lastNodePosition.z, p.w - link.lastNodePosition.w};
        link.lastNodePosition = p;
    }
}

void DynControllerBody::SetJoint(ChainStepContext& context, ModelNode* tipwardEnd, const ChainLink* rootward, int32_t c)
{
    context.ForLink(tipwardEnd, rootward);
    // The index c is not checked against the weights, so it must be below the controller count.
    context.weightA = weightA[c];
    context.weightB = weightB[c];
    context.parentFrame = c < snapshot.Count() ? snapshot[c] : kMatrix44Identity;
    if (wind != nullptr)
        wind->Value(context.drive, c);
    else
        context.drive = kVec4Zero;
}

void DynControllerBody::PostStep(ModelBase& model)
{
    // The same conditions under which PrepareStep goes ahead, so a faded-out or empty body skips
    // its operators here too.
    if (weight > 0.0f && controllers.Count() > 0)
        operators.PostUpdate(model, *this);
}

void DynControllerBody::DrawDebug(ModelBase&)
{
    operators.DebugDraw();
}
