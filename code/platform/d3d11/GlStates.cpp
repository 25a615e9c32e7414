/*
 * Checks D3D11 buffer and state descriptions, translates their enums into GL ones and supplies the
 * D3D11 default states. The functions keep no state, and only ConfigureGlSampler calls GL.
 * Validation is meant to come first: the translators report no error and turn a value they don't
 * know into a harmless-looking fallback, which would hide a bad description.
 */
#include "platform/d3d11/GlStates.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Both ends are included. The enum checks built on it rely on D3D11 numbering these values without
// gaps between lo and hi.
bool InRange(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }

bool IsComparison(uint32_t f) { return InRange(f, D3D11_COMPARISON_NEVER, D3D11_COMPARISON_ALWAYS); }

// Two ranges, because D3D11 leaves 12 and 13 unused between SRC_ALPHA_SAT (11) and BLEND_FACTOR
// (14).
bool IsBlendFactor(D3D11_BLEND f)
{
    return InRange(f, D3D11_BLEND_ZERO, D3D11_BLEND_SRC_ALPHA_SAT) ||
        InRange(f, D3D11_BLEND_BLEND_FACTOR, D3D11_BLEND_INV_SRC1_ALPHA);
}

// D3D11 doesn't accept colour factors in the alpha equation. BLEND_FACTOR isn't among them, as it
// serves both equations.
bool NamesColour(D3D11_BLEND f)
{
    return f == D3D11_BLEND_SRC_COLOR || f == D3D11_BLEND_INV_SRC_COLOR || f == D3D11_BLEND_DEST_COLOR ||
        f == D3D11_BLEND_INV_DEST_COLOR || f == D3D11_BLEND_SRC1_COLOR || f == D3D11_BLEND_INV_SRC1_COLOR;
}

bool TargetIsValid(const D3D11_RENDER_TARGET_BLEND_DESC& rt)
{
    if (rt.RenderTargetWriteMask > D3D11_COLOR_WRITE_ENABLE_ALL)
        return false;
    // With blending off the factors and operations have no effect, so even zeroed fields, which
    // are not valid enum values, pass. The write mask still counts and was checked above.
    if (!rt.BlendEnable)
        return true;
    return IsBlendFactor(rt.SrcBlend) && IsBlendFactor(rt.DestBlend) && IsBlendFactor(rt.SrcBlendAlpha) &&
        IsBlendFactor(rt.DestBlendAlpha) && !NamesColour(rt.SrcBlendAlpha) && !NamesColour(rt.DestBlendAlpha) &&
        InRange(rt.BlendOp, D3D11_BLEND_OP_ADD, D3D11_BLEND_OP_MAX) &&
        InRange(rt.BlendOpAlpha, D3D11_BLEND_OP_ADD, D3D11_BLEND_OP_MAX);
}

bool StencilOpsAreValid(const D3D11_DEPTH_STENCILOP_DESC& op)
{
    return InRange(op.StencilFailOp, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_DECR) &&
        InRange(op.StencilDepthFailOp, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_DECR) &&
        InRange(op.StencilPassOp, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_DECR) && IsComparison(op.StencilFunc);
}

bool IsAddressMode(uint32_t m) { return InRange(m, D3D11_TEXTURE_ADDRESS_WRAP, D3D11_TEXTURE_ADDRESS_MIRROR_ONCE); }

GLint GlAddressMode(D3D11_TEXTURE_ADDRESS_MODE mode)
{
    switch (mode) {
    case D3D11_TEXTURE_ADDRESS_WRAP:
        return GL_REPEAT;
    case D3D11_TEXTURE_ADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3D11_TEXTURE_ADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    case D3D11_TEXTURE_ADDRESS_MIRROR_ONCE:
        return GL_MIRROR_CLAMP_TO_EDGE;
    // Takes CLAMP, and also values outside the enum, which SamplerDescIsValid refuses beforehand.
    default:
        return GL_CLAMP_TO_EDGE;
    }
}

} // namespace

// Returns S_OK only for buffers this layer can make. The checks on size, flags and data hold for
// all usages; the switch then settles which CPU access goes with each usage.
HRESULT ValidateBufferDesc(const D3D11_BUFFER_DESC& desc, const D3D11_SUBRESOURCE_DATA* initialData)
{
    // Structured and raw buffers (the misc flags) have no use here.
    if (desc.ByteWidth == 0 || desc.MiscFlags != 0)
        return E_INVALIDARG;
    if (initialData && !initialData->pSysMem)
        return E_INVALIDARG;
    constexpr UINT kKnownBinds = D3D11_BIND_VERTEX_BUFFER | D3D11_BIND_INDEX_BUFFER | D3D11_BIND_CONSTANT_BUFFER;
    if (desc.BindFlags & ~kKnownBinds)
        return E_INVALIDARG;
    // Constant buffers may exceed the 4096 constants a shader reads: with 11.1 range binding a stage
    // sees only the bound range, and the engine's constant ring streams through 2 MB buffers that way.
    if (desc.BindFlags & D3D11_BIND_CONSTANT_BUFFER) {
        // A constant buffer can't share its memory with another binding in D3D11, and its size
        // must be whole constants of 16 bytes: 256 passes, 100 does not.
        if (desc.BindFlags != D3D11_BIND_CONSTANT_BUFFER || desc.ByteWidth % 16 != 0)
            return E_INVALIDARG;
    }
    switch (desc.Usage) {
    case D3D11_USAGE_DEFAULT:
        return desc.CPUAccessFlags == 0 ? S_OK : E_INVALIDARG;
    case D3D11_USAGE_IMMUTABLE:
        // Immutable buffers can't be filled later, so the data has to be there now.
        return desc.CPUAccessFlags == 0 && initialData ? S_OK : E_INVALIDARG;
    case D3D11_USAGE_STAGING:
        // Staging buffers need read, write or both, and no other access flag or binding.
        return desc.BindFlags == 0 && desc.CPUAccessFlags != 0 &&
                (desc.CPUAccessFlags & ~(D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE)) == 0
            ? S_OK
            : E_INVALIDARG;
    default:
        // Dynamic resources are not part of this layer: every caller streams through default buffers.
        return E_INVALIDARG;
    }
}

bool BlendDescIsValid(const D3D11_BLEND_DESC& desc)
{
    // Without independent blending D3D11 uses entry 0 for all targets, so the other seven may hold
    // anything.
    const int targets = desc.IndependentBlendEnable ? 8 : 1;
    for (int i = 0; i < targets; ++i) {
        if (!TargetIsValid(desc.RenderTarget[i]))
            return false;
    }
    return true;
}

bool DepthStencilDescIsValid(const D3D11_DEPTH_STENCIL_DESC& desc)
{
    // Checked even when depth testing is off, unlike the comparison, which matters only with
    // DepthEnable set. Stencil operations are likewise looked at only when stencil is on.
    if (desc.DepthWriteMask > D3D11_DEPTH_WRITE_MASK_ALL)
        return false;
    if (desc.DepthEnable && !IsComparison(desc.DepthFunc))
        return false;
    if (desc.StencilEnable && (!StencilOpsAreValid(desc.FrontFace) || !StencilOpsAreValid(desc.BackFace)))
        return false;
    return true;
}

// DepthBias is an integer and needs no check; the two float fields could hold a NaN, which no
// later comparison would catch.
bool RasterizerDescIsValid(const D3D11_RASTERIZER_DESC& desc)
{
    return InRange(desc.FillMode, D3D11_FILL_WIREFRAME, D3D11_FILL_SOLID) &&
        InRange(desc.CullMode, D3D11_CULL_NONE, D3D11_CULL_BACK) && !std::isnan(desc.DepthBiasClamp) &&
        !std::isnan(desc.SlopeScaledDepthBias);
}

bool SamplerDescIsValid(const D3D11_SAMPLER_DESC& desc)
{
    // Bit 0x80 marks a comparison filter and is taken off to look at the rest. What remains is
    // either anisotropic or a mix of the linear bits 0x1 (mip), 0x4 (mag) and 0x10 (min).
    // Anisotropic is 0x55 and has 0x40 set, so it needs its own test.
    const uint32_t filter = desc.Filter & ~0x80u;
    const bool known = filter == D3D11_FILTER_ANISOTROPIC || (filter & ~0x15u) == 0;
    // Values above 0xFF are the minimum and maximum reduction filters, which are refused.
    if (!known || desc.Filter > 0xFF)
        return false;
    if (!IsAddressMode(desc.AddressU) || !IsAddressMode(desc.AddressV) || !IsAddressMode(desc.AddressW))
        return false;
    // A MaxAnisotropy of 0 is fine as long as the filter doesn't use it.
    if (desc.MaxAnisotropy > 16 || (filter == D3D11_FILTER_ANISOTROPIC && desc.MaxAnisotropy == 0))
        return false;
    if ((desc.Filter & 0x80) && !IsComparison(desc.ComparisonFunc))
        return false;
    // Also false for a NaN bound.
    return desc.MinLOD <= desc.MaxLOD && !std::isnan(desc.MipLODBias);
}

GLenum GlCompareFunc(D3D11_COMPARISON_FUNC func)
{
    // Indexed by the D3D11 value, which starts at 1, so entry 0 is only a filler. LESS is 2 and
    // picks GL_LESS. The order must follow the D3D11 enum.
    static const GLenum map[] = {GL_NEVER, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL,
        GL_GEQUAL, GL_ALWAYS};
    return func <= D3D11_COMPARISON_ALWAYS ? map[func] : GL_ALWAYS;
}

GLenum GlStencilOp(D3D11_STENCIL_OP op)
{
    // Entry 0 is a filler here too. The names cross over: D3D11's INCR_SAT (4) is GL_INCR, which
    // stops at the maximum, while D3D11's INCR (7) wraps and is GL_INCR_WRAP.
    static const GLenum map[] = {GL_KEEP, GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP,
        GL_DECR_WRAP};
    return op <= D3D11_STENCIL_OP_DECR ? map[op] : GL_KEEP;
}

// The switch has no default, which lets a compiler warn about a missing enumerator; values outside
// the enum end at GL_ONE. The blend factor maps to the constant colour for alpha too, where GL
// takes the constant's alpha.
GLenum GlBlendFactor(D3D11_BLEND factor)
{
    switch (factor) {
    case D3D11_BLEND_ZERO:
        return GL_ZERO;
    case D3D11_BLEND_ONE:
        return GL_ONE;
    case D3D11_BLEND_SRC_COLOR:
        return GL_SRC_COLOR;
    case D3D11_BLEND_INV_SRC_COLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3D11_BLEND_SRC_ALPHA:
        return GL_SRC_ALPHA;
    case D3D11_BLEND_INV_SRC_ALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3D11_BLEND_DEST_ALPHA:
        return GL_DST_ALPHA;
    case D3D11_BLEND_INV_DEST_ALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3D11_BLEND_DEST_COLOR:
        return GL_DST_COLOR;
    case D3D11_BLEND_INV_DEST_COLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3D11_BLEND_SRC_ALPHA_SAT:
        return GL_SRC_ALPHA_SATURATE;
    case D3D11_BLEND_BLEND_FACTOR:
        return GL_CONSTANT_COLOR;
    case D3D11_BLEND_INV_BLEND_FACTOR:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    case D3D11_BLEND_SRC1_COLOR:
        return GL_SRC1_COLOR;
    case D3D11_BLEND_INV_SRC1_COLOR:
        return GL_ONE_MINUS_SRC1_COLOR;
    case D3D11_BLEND_SRC1_ALPHA:
        return GL_SRC1_ALPHA;
    case D3D11_BLEND_INV_SRC1_ALPHA:
        return GL_ONE_MINUS_SRC1_ALPHA;
    }
    return GL_ONE;
}

GLenum GlBlendEquation(D3D11_BLEND_OP op)
{
    switch (op) {
    case D3D11_BLEND_OP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case D3D11_BLEND_OP_REV_SUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case D3D11_BLEND_OP_MIN:
        return GL_MIN;
    case D3D11_BLEND_OP_MAX:
        return GL_MAX;
    // ADD arrives here together with values outside the enum.
    default:
        return GL_FUNC_ADD;
    }
}

// Writes a complete sampler state, except that anisotropy is left alone when maxAnisotropy is
// below 1. Expects a description that SamplerDescIsValid has accepted.
void ConfigureGlSampler(GlApi& gl, GLuint sampler, const D3D11_SAMPLER_DESC& desc, GLfloat maxAnisotropy)
{
    // For example 0x94 becomes 0x14 without the comparison bit: min and mag are linear and mip is
    // nearest, so the min filter is GL_LINEAR_MIPMAP_NEAREST.
    const uint32_t filter = desc.Filter & ~0x80u;
    const bool anisotropic = filter == D3D11_FILTER_ANISOTROPIC;
    const bool mipLinear = anisotropic || (filter & 0x1);
    const bool magLinear = anisotropic || (filter & 0x4);
    const bool minLinear = anisotropic || (filter & 0x10);
    // GL packs the min and mip filters into one value. The mipmapped forms are used throughout
    // because D3D11 filters don't switch mipmaps off.
    GLint minFilter = minLinear ? (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                : (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
    gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
    // Capped at what the device offers: 16 asked for with a limit of 8 gives 8. Other filters get
    // 1, which turns anisotropic filtering off.
    if (maxAnisotropy >= 1.0f)
        gl.SamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY,
            anisotropic ? std::min(float(desc.MaxAnisotropy), maxAnisotropy) : 1.0f);
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GlAddressMode(desc.AddressU));
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GlAddressMode(desc.AddressV));
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GlAddressMode(desc.AddressW));
    gl.SamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, desc.MipLODBias);
    gl.SamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, desc.MinLOD);
    gl.SamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, desc.MaxLOD);
    gl.SamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, desc.BorderColor);
    if (desc.Filter & 0x80) {
        gl.SamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl.SamplerParameteri(sampler, GL_TEXTURE_COMPARE_FUNC, GLint(GlCompareFunc(desc.ComparisonFunc)));
    } else {
        // Set explicitly, so that a sampler configured before with a comparison doesn't keep it.
        gl.SamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }
}

// Opaque writes with blending off. All eight targets are filled because zero is not a valid factor
// or operation, so the description stays valid if a caller turns blending on.
D3D11_BLEND_DESC DefaultBlendDesc()
{
    D3D11_BLEND_DESC desc{};
    for (D3D11_RENDER_TARGET_BLEND_DESC& rt : desc.RenderTarget) {
        rt.SrcBlend = rt.SrcBlendAlpha = D3D11_BLEND_ONE;
        rt.DestBlend = rt.DestBlendAlpha = D3D11_BLEND_ZERO;
        rt.BlendOp = rt.BlendOpAlpha = D3D11_BLEND_OP_ADD;
        rt.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    }
    return desc;
}

// Stencil stays off through the zero initialisation, but its operations and masks hold usable
// values, so setting StencilEnable alone gives a valid state that passes every pixel.
D3D11_DEPTH_STENCIL_DESC DefaultDepthStencilDesc()
{
    D3D11_DEPTH_STENCIL_DESC desc{};
    desc.DepthEnable = TRUE;
    desc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
    desc.DepthFunc = D3D11_COMPARISON_LESS;
    desc.StencilReadMask = 0xFF;
    desc.StencilWriteMask = 0xFF;
    desc.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
    desc.BackFace = desc.FrontFace;
    return desc;
}

// Only the fields whose default isn't zero are set. FillMode and CullMode have no valid zero
// value; depth bias, scissor and multisampling stay off.
D3D11_RASTERIZER_DESC DefaultRasterizerDesc()
{
    D3D11_RASTERIZER_DESC desc{};
    desc.FillMode = D3D11_FILL_SOLID;
    desc.CullMode = D3D11_CULL_BACK;
    desc.DepthClipEnable = TRUE;
    return desc;
}

D3D11_SAMPLER_DESC DefaultSamplerDesc()
{
    D3D11_SAMPLER_DESC desc{};
    desc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    desc.MaxAnisotropy = 1;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    desc.BorderColor[0] = desc.BorderColor[1] = desc.BorderColor[2] = desc.BorderColor[3] = 1.0f;
    // The widest finite range, so the level of detail isn't clamped by the sampler. It also
    // satisfies the MinLOD <= MaxLOD check.
    desc.MinLOD = -FLT_MAX;
    desc.MaxLOD = FLT_MAX;
    return desc;
}
