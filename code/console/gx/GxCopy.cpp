/*
 * Copies the frame into textures, clears it afterwards on request, and ends a frame's drawing by
 * submitting the queued commands. The copy setters only store values in the shared context;
 * GxCopyTex reads them when it runs, so they must be called before it. The copy goes through an
 * installed function at once, while the clear is queued as a command that acts on the targets
 * bound when it executes.
 */
#include "console/gx/GxCopy.h"

#include <cmath>
#include <new>

#include "console/gx/GxContext.h"
#include "console/gx/GxPipelineBinding.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxTexObject.h"
#include "console/gx/GxVertexState.h"
#include "engine/app/RenderLoop.h"

namespace {

GxFrameCopier g_copier = nullptr;
GxDrawDoneHook g_drawDoneHook = nullptr;

constexpr uint32_t kSpherePoints = 16;
constexpr uint32_t kSphereQuads = (kSpherePoints - 1) * kSpherePoints;
float g_spherePositions[kSpherePoints * kSpherePoints][3];
uint16_t g_sphereQuads[kSphereQuads][4];
bool g_sphereBuilt = false;

// Rings i and i + 1 joined around the sphere; the point after 15 is 0 again, and the last ring has no
// ring below it.
void BuildSphere()
{
    const float pi = 3.14159265358979f;
    for (uint32_t i = 0; i < kSpherePoints; ++i) {
        // Theta runs from 0 to pi, so ring 0 collapses to the point y = -1 and ring 15 to y = 1.
        const float theta = float(i) * pi / 15.0f;
        for (uint32_t j = 0; j < kSpherePoints; ++j) {
            // Point 15 lands on 2 pi, the same place as point 0, so the quad joining 15 back to 0
            // has no width.
            const float phi = float(j) * 2.0f * pi / 15.0f;
            float* p = g_spherePositions[kSpherePoints * i + j];
            p[0] = std::cos(phi) * std::sin(theta);
            p[1] = -std::cos(theta);
            p[2] = std::sin(phi) * std::sin(theta);
        }
    }
    for (uint32_t i = 0; i + 1 < kSpherePoints; ++i) {
        for (uint32_t j = 0; j < kSpherePoints; ++j) {
            const uint32_t next = (j + 1) % kSpherePoints;
            uint16_t* q = g_sphereQuads[kSpherePoints * i + j];
            q[0] = uint16_t(kSpherePoints * i + j);
            q[1] = uint16_t(kSpherePoints * i + next);
            q[2] = uint16_t(kSpherePoints * (i + 1) + next);
            q[3] = uint16_t(kSpherePoints * (i + 1) + j);
        }
    }
    g_sphereBuilt = true;
}

} // namespace

uint32_t GxCopyClearCommand::Execute()
{
    ID3D11DeviceContext* d3d = context->immediateContext;
    ID3D11RenderTargetView* target = nullptr;
    ID3D11DepthStencilView* depthView = nullptr;
    // OMGetRenderTargets adds a reference to each view it returns, so both must be released here,
    // and either may be null.
    d3d->OMGetRenderTargets(1, &target, &depthView);
    if (target != nullptr) {
        d3d->ClearRenderTargetView(target, colour);
        target->Release();
    }
    if (depthView != nullptr) {
        d3d->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH, 1.0f - depth, 0);
        depthView->Release();
    }
    return sizeof(*this);
}

void GxSetFrameCopier(GxFrameCopier copier)
{
    g_copier = copier;
}

void GxSetPixelFmt(uint32_t pixelFormat, uint32_t zFormat)
{
    GxCtx().pixelFormat = pixelFormat;
    GxCtx().zFormat = zFormat;
}

void GxSetTexCopySrc(uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    uint32_t* source = GxCtx().textureCopySource;
    source[0] = left & 0xFFFF;
    source[1] = top & 0xFFFF;
    // The sums are not masked again: left 65535 and width 2 give a right edge of 65537.
    source[2] = source[0] + (width & 0xFFFF);
    source[3] = source[1] + (height & 0xFFFF);
}

void GxSetTexCopyDst(uint32_t width, uint32_t height, uint32_t format, bool)
{
    uint32_t* dest = GxCtx().textureCopyDest;
    dest[0] = width & 0xFFFF;
    dest[1] = height & 0xFFFF;
    dest[2] = format;
}

void GxSetCopyClear(uint32_t rgba, uint32_t)
{
    GxContext& c = GxCtx();
    // Red is the top byte: 0xFF804000 becomes 1, about 0.502, about 0.251 and 0.
    for (uint32_t i = 0; i < 4; ++i)
        c.copyClearColor[i] = float((rgba >> (24 - 8 * i)) & 0xFF) / 255.0f;
    c.copyClearDepth = 1.0f;
}

void GxSetCopyClearFloat(float r, float g, float b, float a)
{
    float* colour = GxCtx().copyClearColor;
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
}

void GxSetDispCopyDst(uint32_t value, uint32_t)
{
    GxCtx().displayCopyDest[0] = value;
    GxCtx().displayCopyDest[1] = 0;
}

void GxCopyTex(void* texture, bool clear, uint32_t source)
{
    if (!GxIsTexObject(texture))
        return;
    auto* object = static_cast<GxTexObject*>(texture);
    GxContext& c = GxCtx();
    // Without an installed copier nothing is copied, yet a requested clear is still posted. The
    // copy must come first, as it needs the picture that the clear wipes.
    if (g_copier != nullptr)
        g_copier(c.textureCopySource, object->renderTargetView, object, c.textureCopyDest[2], source);
    if (!clear)
        return;
    // The command takes colour and depth by value, so settings changed after this call do not
    // affect a clear already queued. When no space is given, the clear is dropped.
    if (void* payload = GxPlaceCommand(sizeof(GxCopyClearCommand)))
        new (payload) GxCopyClearCommand(&c, c.copyClearColor, c.copyClearDepth);
}

void GxDrawDone()
{
    // The hook runs before the submit so that commands it queues can leave in the same batch.
    GxCallDrawDoneHook();
    GxSubmitCommands();
}

void GxSubmitCommands()
{
    if (RenderLoop* loop = RenderLoop::Instance())
        loop->SubmitBatch();
}

void GxCallDrawDoneHook()
{
    if (g_drawDoneHook != nullptr)
        g_drawDoneHook();
}

GxDrawDoneHook GxSetDrawDoneHook(GxDrawDoneHook hook)
{
    const GxDrawDoneHook previous = g_drawDoneHook;
    g_drawDoneHook = hook;
    return previous;
}

void GxDrawDebugSphere()
{
    if (!g_sphereBuilt)
        BuildSphere();
    // Clearing first leaves position as the only attribute. The stride of 12 is three 4-byte
    // floats, and 240 quads of four corners give a count of 960.
    GxClearVertexDescriptor();
    GxSetVertexDescriptor(kGxAttributePosition, 3);
    GxSetVertexAttrFormat(0, kGxAttributePosition, 1, 4, 0);
    GxSetArray(kGxAttributePosition, g_spherePositions, 12);
    GxBeginPrimitive(kGxQuads, 0, kSphereQuads * 4, g_sphereQuads);
    GxEnd();
}
