// The shadow pass: the projected-shadow texture render, the receivers, the shadow-mesh queue and the final
// blend of the shadow colour by destination alpha.
#include "game2/model/ModelShadowPass.h"

#include <algorithm>
#include <cmath>

#include "console/gx/GxPixelState.h"
#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelDrawState.h"
#include "game2/model/ShadowProjection.h"
#include "game2/system/data/ParamText.h"
#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcStateCache.h"
#include "libsrc2/ravav/render/GcTevPreset.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0x000000FFu;
constexpr float kScratchRight = 853.0f, kScreenBottom = 480.0f;
constexpr double kScreenWidth = 640.0;
// The depth-bias setter's value for -0.0001: the shadow lies just in front of what receives it.
constexpr float kShadowDepthOffset = -1.0e-4f;
constexpr float kLightDistance = 1000.0f;
constexpr uint32_t kDepthOff = 0x700;       // test off (always), no writes
constexpr uint32_t kDepthLessEqual = 0x301; // test on, less or equal, no writes
constexpr uint32_t kCompareLessEqual = 3;
constexpr uint32_t kCopyFormatShadow = 3;
constexpr int32_t kCopyFilter = 100;
constexpr int32_t kShadowMeshPreset = 22;
constexpr uint32_t kOrthographic = 1;
// The receiver's one combiner stage: texture coordinate 0 from the position through matrix 24 and post
// matrix 0; colour zero, alpha the texture's.
constexpr uint32_t kGen3x4 = 0, kSourcePosition = 0, kReceiverTexMatrix = 24, kPostMatrix0 = 64;
constexpr uint32_t kColourZero = 15, kAlphaZero = 7, kAlphaTexture = 4, kOpAdd = 0, kOutPrev = 0, kNoChannel = 255;
// Blend by destination alpha: source factor destination alpha, destination factor its inverse.
constexpr uint32_t kBlendTypeBlend = 1, kFactorDstAlpha = 6, kFactorInvDstAlpha = 7;

Model* g_receivers = nullptr;

bool LightOn(int32_t index)
{
    return Lighting::GetState().entries[index].enabled != 0;
}

void DefaultDrawState()
{
    GcSetDrawState(1, 3, 1, 0, 1);
}

// Light-space position of each visible model's shadow centre, with its radius.
struct Caster {
    Model* model;
    Vec3 world;
    Vec3 light;
};

Vec3 Transform(const Mtx34& m, const Vec3& p)
{
    return {m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z + m.m[0][3],
            m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z + m.m[1][3],
            m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] * p.z + m.m[2][3]};
}

// World to light space: the inverse of the basis that looks along the shadow light.
Mtx34 LightSpace()
{
    const Vec3 direction = ShadowProjection::CutSceneLighting() ? Lighting::GetCutSceneShadowDirection()
                                                                : Lighting::GetStageShadowDirection();
    Basis33 basis;
    MakeBasisFromDirection(basis, direction, nullptr);
    // The basis as an orientation (light space to world: its rows are the matrix's axes), inverted.
    Mtx34 orientation = {};
    for (int axis = 0; axis < 3; ++axis) {
        orientation.m[0][axis] = basis.row[axis].x;
        orientation.m[1][axis] = basis.row[axis].y;
        orientation.m[2][axis] = basis.row[axis].z;
    }
    Mtx34 inverse = {};
    Mtx34Inverse(&orientation, &inverse);
    return inverse;
}

// The camera direction of the texture render: light 3 (steepened) in a cut-scene, else light 0.
Vec3 CameraDirection()
{
    const LightEntry* table = Lighting::GetLightTable();
    return ShadowProjection::CutSceneLighting() ? ShadowProjection::Steepen(table[3].direction) : table[0].direction;
}

void SetShadowViewBounds(ModelProjectedShadow& shadow, const Caster* casters, int32_t count, const Vec3& lightCentre)
{
    float halfWidth = 0.0f, halfHeight = 0.0f;
    if (!(shadow.fixedHalfWidth > 0.0f && shadow.fixedHalfHeight > 0.0f))
        for (int32_t i = 0; i < count; ++i) {
            const float r = casters[i].model->shadowRadius;
            const float dx = casters[i].light.x - lightCentre.x, dy = casters[i].light.y - lightCentre.y;
            halfWidth = std::fmax(halfWidth, std::fmax(std::fabs(dx - r), std::fabs(dx + r)));
            halfHeight = std::fmax(halfHeight, std::fmax(std::fabs(dy - r), std::fabs(dy + r)));
        }
    if (shadow.fixedHalfWidth > 0.0f)
        halfWidth = shadow.fixedHalfWidth;
    if (shadow.fixedHalfHeight > 0.0f)
        halfHeight = shadow.fixedHalfHeight;
    shadow.viewTop = halfHeight;
    shadow.viewBottom = -halfHeight;
    shadow.viewLeft = -halfWidth;
    shadow.viewRight = halfWidth;
}

// Orthographic over the stored bounds, depth from near 1 to far 65536.
void SetShadowProjection(const ModelProjectedShadow& s)
{
    const float l = s.viewLeft, r = s.viewRight, t = s.viewTop, b = s.viewBottom;
    const Mtx44 p = {{{2.0f / (r - l), 0.0f, 0.0f, -(r + l) / (r - l)},
                      {0.0f, 2.0f / (t - b), 0.0f, -(t + b) / (t - b)},
                      {0.0f, 0.0f, -1.5259022e-05f, -1.0000153f},
                      {0.0f, 0.0f, 0.0f, 1.0f}}};
    GxSetProjection(p, kOrthographic);
}

void SetDestinationAlphaOnly(uint8_t alpha)
{
    GxSetColorWriteEnable(false);
    GxSetAlphaWriteEnable(true);
    GxSetDstAlpha(true, alpha);
}

void BeginReceivers()
{
    ModelDraw.receiverPass = 1;
    Lighting::ApplyLightSet();
    GcSetTexGenCount(1);
    GcSetTexCoordGen(0, kGen3x4, kSourcePosition, kReceiverTexMatrix, kPostMatrix0);
    GcSetTevStageCount(1);
    GxSetTevStageOrder(0, 0, 0, kNoChannel);
    GcSetTevColorIn(0, kColourZero, kColourZero, kColourZero, kColourZero);
    GcSetTevAlphaIn(0, kAlphaZero, kAlphaZero, kAlphaZero, kAlphaTexture);
    GcSetTevColorOp(0, kOpAdd, 0, 0, true, kOutPrev);
    GcSetTevAlphaOp(0, kOpAdd, 0, 0, true, kOutPrev);
    // Stages were programmed behind the presets' back: the next preset asked for is applied in full.
    GcRender.tevPreset = kGcNoTevPreset;
    SetDestinationAlphaOnly(ModelDraw.shadowColour[3]);
    GxSetDepthOffset(kShadowDepthOffset);
    GxSetZMode(true, kCompareLessEqual, false);
}

void DrawShadowMeshes()
{
    Lighting::ApplyPointLightOnly();
    Lighting::ApplyLightSet();
    SetDestinationAlphaOnly(ModelDraw.shadowColour[3]);
    GxSetDepthOffset(kShadowDepthOffset);
    GxSetZMode(true, kCompareLessEqual, false);
    if (GcZModeLock == 0)
        GcCache.depthKey = kDepthLessEqual;
    if (GcRender.tevPreset != kShadowMeshPreset) {
        GcRender.tevPreset = kShadowMeshPreset;
        GcApplyTevPreset();
    }
    ModelDrawList::DrawAndEmpty(ModelDrawList::ShadowQueue());
    GxSetDepthOffset(0.0f);
}

} // namespace

namespace ModelShadowPass {

bool ShadowsEnabled()
{
    return LightOn(ShadowProjection::CutSceneLighting() ? 3 : 0);
}

Model*& Receivers()
{
    return g_receivers;
}

void ForgetReceiver(Model* model)
{
    for (Model** link = &g_receivers; *link != nullptr; link = &(*link)->projectedShadow.nextReceiver)
        if (*link == model) {
            *link = model->projectedShadow.nextReceiver;
            break;
        }
    model->projectedShadow.nextReceiver = nullptr;
}

void DrawStage(Model* model)
{
    if (!ShadowsEnabled())
        return;
    Caster casters[1 + kModelMaxShadowSharers];
    int32_t count = 0;
    if (model->Draw(false, true, nullptr))
        casters[count++].model = model;
    for (int32_t i = 0; i < model->shadowSharerCount; ++i)
        if (model->shadowSharers[i]->Draw(false, true, nullptr))
            casters[count++].model = model->shadowSharers[i];
    if (count == 0)
        return;

    DefaultDrawState();
    GxSetAlphaWriteEnable(true);
    GxSetDstAlpha(true, 0);
    GcFillRect2D(kOpaqueBlack, 0.0f, 0.0f, kScratchRight, kScreenBottom);

    Vec3 savedEye, savedTarget, savedUp;
    GcGetCamera(&savedEye, &savedTarget, &savedUp);
    const float fieldOfView = GcRender.fieldOfView, aspect = GcRender.aspect, nearZ = GcRender.nearZ,
                farZ = GcRender.farZ;

    Lighting::EnableHeld();
    GxSetAlphaWriteEnable(true);
    GxSetDstAlpha(true, 255);
    GcSetZMode(kDepthOff);

    const Mtx34 toLight = LightSpace();
    Vec3 sum = {};
    for (int32_t i = 0; i < count; ++i) {
        Caster& c = casters[i];
        c.world = c.model->GetShadowCentre();
        sum = {sum.x + c.world.x, sum.y + c.world.y, sum.z + c.world.z};
        c.light = Transform(toLight, c.world);
    }
    const float n = float(count);
    const Vec3 centre = {sum.x / n, sum.y / n, sum.z / n};
    ModelProjectedShadow& shadow = model->projectedShadow;
    SetShadowViewBounds(shadow, casters, count, Transform(toLight, centre));

    const Vec3 d = CameraDirection();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const Vec3 eye = {centre.x - kLightDistance * d.x / length, centre.y - kLightDistance * d.y / length,
                      centre.z - kLightDistance * d.z / length};
    GcSetCamera(&eye, &centre, nullptr);
    shadow.lightEye = eye;
    shadow.lightTarget = centre;
    SetShadowProjection(shadow);
    // The scratch area is the texture's rectangle of the 640 x 480 screen, which the copy below takes. The
    // viewport and scissor are in the emulation's frame units, of which the game's frame (kGcFrameWidth
    // wide, 480 high) spans that screen: the rectangle's width is widened to them. A texture's size is at most
    // 65535 either way, so the widened width always fits.
    const int32_t textureWidth = std::clamp(shadow.textureWidth, 0, 0xFFFF);
    const int32_t w = int32_t(std::lround(double(textureWidth) * kGcFrameWidth / kScreenWidth));
    const int32_t h = shadow.textureHeight;
    GxSetViewport(0.0f, 0.0f, float(w), float(h), 0.0f, 1.0f);
    // A texture narrower than the 1-pixel border (a set-up without a texture) gets an empty scissor.
    GxSetScissorRect(1, 1, uint32_t(w > 2 ? w - 2 : 0), uint32_t(h > 2 ? h - 2 : 0));

    for (int32_t i = 0; i < count; ++i)
        casters[i].model->Draw(false, false, nullptr);
    ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);

    Lighting::DisableHeld();
    GcSetCamera(&savedEye, &savedTarget, &savedUp);
    GcSetPerspective(fieldOfView, aspect, nearZ, farZ);
    DefaultDrawState();
    GcTexture::CopyFromScreen(&shadow.texture, 0, 0, false, -1, -1, kCopyFilter);
    shadow.textureReady = 1;
}

void Draw()
{
    ModelDrawList::Queue& meshes = ModelDrawList::ShadowQueue();
    if (meshes.count <= 0 && g_receivers == nullptr) {
        meshes.count = 0;
        return;
    }
    const float screenRight = float(GcCurrentAspect().screenWidth2D);
    DefaultDrawState();
    SetDestinationAlphaOnly(0);
    GcFillRect2D(kOpaqueBlack, 0.0f, 0.0f, screenRight, kScreenBottom);

    if (g_receivers != nullptr) {
        BeginReceivers();
        for (Model* model = g_receivers; model != nullptr;) {
            Model* next = model->projectedShadow.nextReceiver;
            model->projectedShadow.nextReceiver = nullptr;
            model->DrawShadowReceiver();
            model = next;
        }
        GxSetDepthOffset(0.0f);
        g_receivers = nullptr;
        ModelDraw.receiverPass = 0;
    }
    if (meshes.count >= 1)
        DrawShadowMeshes();

    Lighting::Disable();
    GxSetBlendEquation(kBlendTypeBlend, kFactorDstAlpha, kFactorInvDstAlpha, 0);
    const uint8_t* c = ModelDraw.shadowColour;
    GcFillRect2D(uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | 0xFFu, 0.0f, 0.0f, screenRight,
                 kScreenBottom);
    DefaultDrawState();
    meshes.count = 0;
}

} // namespace ModelShadowPass

void Model::DrawShadowReceiver()
{
    ModelProjectedShadow& s = projectedShadow;
    if (s.receiver == nullptr || s.textureReady == 0)
        return;
    s.textureReady = 0;
    if (!ModelShadowPass::ShadowsEnabled())
        return;
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    Mtx34MakeLookAt(&ModelDraw.lightView, &s.lightEye, &up, &s.lightTarget);
    const float l = s.viewLeft, r = s.viewRight, t = s.viewTop, b = s.viewBottom;
    const Mtx34 post = {{{1.0f / (r - l), 0.0f, 0.0f, 0.5f - (r + l) / (r - l) * 0.5f},
                         {0.0f, -1.0f / (t - b), 0.0f, (t + b) / (t - b) * 0.5f + 0.5f},
                         {0.0f, 0.0f, 0.0f, 1.0f}}};
    GxLoadTexMatrix(post, kPostMatrix0);
    GxMarkTexMatrixState();
    GcBindTextureSlot(0, &s.texture);
    s.receiver->Draw(false, false, nullptr);
}

void Model::QueueShadowReceiver()
{
    if (projectedShadow.receiver == nullptr)
        return;
    // Queued twice, the model would link to itself and the pass would never end.
    for (Model* queued = ModelShadowPass::Receivers(); queued != nullptr; queued = queued->projectedShadow.nextReceiver)
        if (queued == this)
            return;
    projectedShadow.nextReceiver = ModelShadowPass::Receivers();
    ModelShadowPass::Receivers() = this;
}

void ReadShadowColorParams(const char* text, int32_t length)
{
    ParamText reader;
    if (!reader.Open(text, length, "#EOF") || !reader.FindKey("#SHADOW_COLOR"))
        return;
    int32_t values[4];
    for (int32_t& value : values)
        if (!reader.ReadInt(&value))
            return;
    for (int i = 0; i < 4; ++i)
        ModelDraw.shadowColour[i] = uint8_t(uint32_t(values[i]) & 0xFFu);
}

void SetShadowColorRgba(uint32_t rgba)
{
    for (int i = 0; i < 4; ++i)
        ModelDraw.shadowColour[i] = uint8_t(rgba >> (24 - 8 * i));
}
