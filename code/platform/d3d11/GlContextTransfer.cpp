// The immediate context's data movement: mapping staging resources, updates, copies, resolves, clears
// and mip generation.
#include "platform/d3d11/GlDeviceContext.h"

#include "platform/d3d11/GlObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Checks the requested direction against the CPU access given at creation. A resource made with
// only the read flag accepts D3D11_MAP_READ and refuses the other two, since read-write needs both
// flags.
bool MapTypeAllowed(D3D11_MAP type, UINT cpuAccess)
{
    switch (type) {
    case D3D11_MAP_READ:
        return cpuAccess & D3D11_CPU_ACCESS_READ;
    case D3D11_MAP_WRITE:
        return cpuAccess & D3D11_CPU_ACCESS_WRITE;
    case D3D11_MAP_READ_WRITE:
        return (cpuAccess & D3D11_CPU_ACCESS_READ) && (cpuAccess & D3D11_CPU_ACCESS_WRITE);
    default:
        return false; // discard and no-overwrite are for dynamic resources
    }
}

// Reduces a format to its family so that formats can be matched without being identical; one that
// FindGlFormat does not know gives DXGI_FORMAT_UNKNOWN.
DXGI_FORMAT FamilyOf(DXGI_FORMAT format)
{
    const GlFormatInfo* info = FindGlFormat(format);
    return info ? info->family : DXGI_FORMAT_UNKNOWN;
}

// CopyTexture relies on this match: with equal mip and array counts, one subresource index names
// the same level and layer in both textures, and sizes taken from one hold for the other.
bool SameShape(const GlTexture& a, const GlTexture& b)
{
    return a.dimension == b.dimension && a.width == b.width && a.height == b.height && a.depth == b.depth &&
        a.mipLevels == b.mipLevels && a.arraySize == b.arraySize && a.samples == b.samples &&
        FamilyOf(a.format) == FamilyOf(b.format);
}

// True for targets where an attachment has to name one layer. GL_TEXTURE_3D counts because its
// slices are attached like layers, so a caller that wants the array size must test for 3D first.
bool IsLayered(GLenum target)
{
    return target == GL_TEXTURE_1D_ARRAY || target == GL_TEXTURE_2D_ARRAY || target == GL_TEXTURE_CUBE_MAP ||
        target == GL_TEXTURE_CUBE_MAP_ARRAY || target == GL_TEXTURE_2D_MULTISAMPLE_ARRAY || target == GL_TEXTURE_3D;
}

} // namespace

// Hands out a pointer straight into the staging resource's own memory. No GL call and no wait
// happen here, because the copies into staging memory have already finished when they return; the
// map flags are therefore ignored.
HRESULT GlDeviceContext::Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP mapType, UINT,
    D3D11_MAPPED_SUBRESOURCE* mapped)
{
    GlResource* res = resource ? GlResourceOf(resource) : nullptr;
    if (!res || !mapped || !res->IsStaging() || !MapTypeAllowed(mapType, res->cpuAccess))
        return E_INVALIDARG;
    // A resource is either a buffer or a texture, so a failed cast here makes the static_cast
    // below valid.
    if (auto* buffer = dynamic_cast<GlBuffer*>(res)) {
        if (subresource != 0 || buffer->mapped)
            return E_INVALIDARG;
        buffer->mapped = true;
        *mapped = {buffer->memory.data(), buffer->desc.ByteWidth, buffer->desc.ByteWidth};
        return S_OK;
    }
    auto* texture = static_cast<GlTexture*>(res);
    // Mapping is tracked per subresource: several may be mapped at once, but a second Map of the
    // same one fails until Unmap. The range test comes first because it guards the index.
    if (subresource >= texture->SubresourceCount() || texture->mapped[subresource])
        return E_INVALIDARG;
    texture->mapped[subresource] = true;
    const GlSubresourceSpan& span = texture->spans[subresource];
    *mapped = {texture->memory.data() + span.offset, span.layout.rowPitch, span.layout.depthPitch};
    return S_OK;
}

// Only clears the mapped mark. Nothing is uploaded: bytes written through the pointer reach a GL
// object when the staging resource is next the source of a copy.
void GlDeviceContext::Unmap(ID3D11Resource* resource, UINT subresource)
{
    GlResource* res = resource ? GlResourceOf(resource) : nullptr;
    if (!res)
        return;
    if (auto* buffer = dynamic_cast<GlBuffer*>(res)) {
        buffer->mapped = false;
        return;
    }
    auto* texture = static_cast<GlTexture*>(res);
    if (subresource < texture->mapped.size())
        texture->mapped[subresource] = false;
}

void GlDeviceContext::UpdateSubresource(ID3D11Resource* dst, UINT subresource, const D3D11_BOX* box,
    const void* data, UINT rowPitch, UINT depthPitch)
{
    UpdateSubresource1(dst, subresource, box, data, rowPitch, depthPitch, 0);
}

// The copy flags are promises about bytes outside the box and about work in flight; every update here
// completes in order with the draws around it, so the written bytes are the same with or without them.
void GlDeviceContext::UpdateSubresource1(ID3D11Resource* dst, UINT subresource, const D3D11_BOX* box,
    const void* data, UINT rowPitch, UINT depthPitch, UINT)
{
    GlResource* res = dst ? GlResourceOf(dst) : nullptr;
    if (!res || !data || res->usage == D3D11_USAGE_IMMUTABLE)
        return;
    if (auto* buffer = dynamic_cast<GlBuffer*>(res)) {
        if (subresource == 0)
            UpdateBuffer(*buffer, box, data);
        return;
    }
    auto* texture = static_cast<GlTexture*>(res);
    // Multisampled and depth-stencil textures take no updates from memory, and the call has no
    // result to report it with, so it returns without effect.
    if (texture->samples > 1 || (texture->bindFlags & D3D11_BIND_DEPTH_STENCIL) ||
        subresource >= texture->SubresourceCount())
        return;
    // A null box means the whole subresource; a given one must pass before Write uses it.
    if (box && !texture->BoxIsValid(subresource, *box))
        return;
    texture->Write(subresource, box, data, rowPitch, depthPitch);
}

// A buffer is one row of bytes, so only the box's left and right count. Left 16 and right 48 write
// 32 bytes at offset 16, and data points at the first of those 32 bytes, not at the buffer's
// start.
void GlDeviceContext::UpdateBuffer(GlBuffer& buffer, const D3D11_BOX* box, const void* data)
{
    size_t offset = 0, size = buffer.desc.ByteWidth;
    if (box) {
        // Refusing empty and reversed boxes also keeps the unsigned right - left below from
        // wrapping to a huge size.
        if (box->left >= box->right || box->right > buffer.desc.ByteWidth)
            return;
        offset = box->left;
        size = box->right - box->left;
    }
    if (buffer.IsStaging())
        std::memcpy(buffer.memory.data() + offset, data, size);
    else
        gl.NamedBufferSubData(buffer.name, GLintptr(offset), GLsizeiptr(size), data);
}

void GlDeviceContext::CopyResource(ID3D11Resource* dstResource, ID3D11Resource* srcResource)
{
    GlResource* dst = dstResource ? GlResourceOf(dstResource) : nullptr;
    GlResource* src = srcResource ? GlResourceOf(srcResource) : nullptr;
    // Equal dimensions are what make the paired static_casts below valid, as both resources are
    // then of the same class.
    if (!dst || !src || dst == src || dst->dimension != src->dimension || dst->usage == D3D11_USAGE_IMMUTABLE)
        return;
    if (dst->dimension == D3D11_RESOURCE_DIMENSION_BUFFER) {
        auto& d = static_cast<GlBuffer&>(*dst);
        auto& s = static_cast<GlBuffer&>(*src);
        if (d.desc.ByteWidth == s.desc.ByteWidth)
            CopyBuffer(d, s);
        return;
    }
    auto& d = static_cast<GlTexture&>(*dst);
    auto& s = static_cast<GlTexture&>(*src);
    if (SameShape(d, s))
        CopyTexture(d, s);
}

// The caller has checked that both sizes are equal, so the destination's size bounds both sides.
// Reading into staging memory makes the CPU wait for earlier GPU writes to the source, which is
// why a later Map needs no wait.
void GlDeviceContext::CopyBuffer(GlBuffer& dst, GlBuffer& src)
{
    const GLsizeiptr size = GLsizeiptr(dst.desc.ByteWidth);
    if (dst.IsStaging() && src.IsStaging())
        std::memcpy(dst.memory.data(), src.memory.data(), size_t(size));
    else if (dst.IsStaging())
        gl.GetNamedBufferSubData(src.name, 0, size, dst.memory.data());
    else if (src.IsStaging())
        gl.NamedBufferSubData(dst.name, 0, size, src.memory.data());
    else
        gl.CopyNamedBufferSubData(src.name, dst.name, 0, 0, size);
}

void GlDeviceContext::CopyTexture(GlTexture& dst, GlTexture& src)
{
    if (dst.IsStaging() && src.IsStaging()) {
        std::memcpy(dst.memory.data(), src.memory.data(), std::min(dst.memory.size(), src.memory.size()));
        return;
    }
    if (dst.IsStaging()) {
        // Each subresource lands at the span offset that Map later hands out for it.
        for (uint32_t sub = 0; sub < dst.SubresourceCount(); ++sub)
            src.Read(sub, dst.memory.data() + dst.spans[sub].offset);
        return;
    }
    if (src.IsStaging()) {
        for (uint32_t sub = 0; sub < dst.SubresourceCount(); ++sub) {
            // The pitches describe the source's memory, so they come from the source's spans.
            const GlSubresourceSpan& span = src.spans[sub];
            dst.Write(sub, nullptr, src.memory.data() + span.offset, span.layout.rowPitch, span.layout.depthPitch);
        }
        return;
    }
    // One call per mip level moves all layers at once. GL takes the layer count of a 1D array as
    // the height and that of 2D arrays and cubes as the depth, while a 3D texture keeps the
    // level's own depth. With 6 layers in a 2D array, each level is copied with d = 6.
    for (uint32_t level = 0; level < dst.mipLevels; ++level) {
        GLsizei w = GLsizei(GlStorageWidth(*dst.storage, dst.LevelWidth(level)));
        GLsizei h = GLsizei(dst.LevelHeight(level));
        GLsizei d = GLsizei(dst.LevelDepth(level));
        if (dst.target == GL_TEXTURE_1D_ARRAY)
            h = GLsizei(dst.arraySize);
        else if (dst.target != GL_TEXTURE_3D && IsLayered(dst.target))
            d = GLsizei(dst.arraySize);
        gl.CopyImageSubData(src.name, src.target, GLint(level), 0, 0, 0, dst.name, dst.target, GLint(level), 0, 0, 0,
            w, h, d);
    }
}

// Subresources count through the mips of one layer before the next layer. With 5 mip levels,
// subresource 7 is level 7 % 5 = 2 of layer 7 / 5 = 1. For a cube map the layer is the face.
void GlDeviceContext::AttachSubresource(GLuint framebuffer, const GlTexture& texture, UINT subresource)
{
    const GLint level = GLint(subresource % texture.mipLevels);
    const GLint layer = GLint(subresource / texture.mipLevels);
    if (IsLayered(texture.target))
        gl.NamedFramebufferTextureLayer(framebuffer, GL_COLOR_ATTACHMENT0, texture.name, level, layer);
    else
        gl.NamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, texture.name, level);
}

void GlDeviceContext::ResolveSubresource(ID3D11Resource* dstResource, UINT dstSubresource,
    ID3D11Resource* srcResource, UINT srcSubresource, DXGI_FORMAT format)
{
    auto* dst = dstResource ? dynamic_cast<GlTexture*>(GlResourceOf(dstResource)) : nullptr;
    auto* src = srcResource ? dynamic_cast<GlTexture*>(GlResourceOf(srcResource)) : nullptr;
    const GlFormatInfo* info = FindGlFormat(format);
    if (!dst || !src || !info || src->samples < 2 || dst->samples != 1 || dst->IsStaging() ||
        dst->usage == D3D11_USAGE_IMMUTABLE || dstSubresource >= dst->SubresourceCount() ||
        srcSubresource >= src->SubresourceCount())
        return;
    // The format argument only takes part in this check: it must be a typed, renderable colour
    // format, while either texture may have another format of the same family.
    if ((info->flags & (GlFormatTypeless | GlFormatDepth)) || !(info->flags & GlFormatRenderable) ||
        info->family != FamilyOf(dst->format) || info->family != FamilyOf(src->format))
        return;
    const uint32_t level = dstSubresource % dst->mipLevels;
    const GLint w = GLint(dst->LevelWidth(level)), h = GLint(dst->LevelHeight(level));
    // The source is compared by its full size because a multisampled texture has a single level. A
    // 1024x512 destination takes a 512x256 source at its level 1.
    if (uint32_t(w) != src->width || uint32_t(h) != src->height)
        return;

    const GLuint read = scratchFramebuffers[0], draw = scratchFramebuffers[1];
    AttachSubresource(read, *src, srcSubresource);
    AttachSubresource(draw, *dst, dstSubresource);
    gl.NamedFramebufferReadBuffer(read, GL_COLOR_ATTACHMENT0);
    const GLenum buffer = GL_COLOR_ATTACHMENT0;
    gl.NamedFramebufferDrawBuffers(draw, 1, &buffer);
    // Blits obey the scissor test and the first target's write mask; a resolve obeys neither.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.BlitNamedFramebuffer(read, draw, 0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The scratch framebuffers are shared with the clears and with presenting, so nothing stays
    // attached; a leftover attachment would also keep a deleted texture's storage alive.
    gl.NamedFramebufferTexture(read, GL_COLOR_ATTACHMENT0, 0, 0);
    gl.NamedFramebufferTexture(draw, GL_COLOR_ATTACHMENT0, 0, 0);
    // Puts back the scissor and write mask of the bound states, which the next draw expects.
    ApplyRasterizer();
    ApplyBlend();
}

void GlDeviceContext::ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT color[4])
{
    if (!view || !color)
        return;
    ClearColor(*static_cast<GlRenderTargetView*>(view), color);
}

void GlDeviceContext::ClearColor(const GlView& view, const FLOAT color[4])
{
    const GLuint fb = scratchFramebuffers[0];
    AttachScratch(fb, GL_COLOR_ATTACHMENT0, &view);
    const GLenum buffer = GL_COLOR_ATTACHMENT0;
    gl.NamedFramebufferDrawBuffers(fb, 1, &buffer);
    // Clears ignore the scissor rectangles and the blend state's write masks.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The view's format decides the call, since GL leaves clearing an integer target with float
    // values undefined, and the reverse too.
    if (view.format->flags & GlFormatUint) {
        // 4294967040 is the largest float below 2^32, so the conversion cannot overflow: 1e10
        // becomes that limit, -3 becomes 0 and 2.9 becomes 2. NaN fails the comparison and gives
        // 0.
        GLuint v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = color[i] > 0 ? GLuint(std::min(color[i], 4294967040.0f)) : 0;
        gl.ClearNamedFramebufferuiv(fb, GL_COLOR, 0, v);
    } else if (view.format->flags & GlFormatSint) {
        // 2147483520 is the largest float below 2^31; the lower limit, -2^31, is exact.
        GLint v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = GLint(std::clamp(color[i], -2147483648.0f, 2147483520.0f));
        gl.ClearNamedFramebufferiv(fb, GL_COLOR, 0, v);
    } else {
        gl.ClearNamedFramebufferfv(fb, GL_COLOR, 0, color);
    }
    gl.NamedFramebufferTexture(fb, GL_COLOR_ATTACHMENT0, 0, 0);
    ApplyRasterizer();
    ApplyBlend();
}

void GlDeviceContext::ClearDepthStencilView(ID3D11DepthStencilView* depthView, UINT flags, FLOAT depth,
    UINT8 stencil)
{
    if (!depthView || !(flags & (D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL)))
        return;
    auto& view = *static_cast<GlDepthStencilView*>(depthView);
    const bool hasStencil = view.texture->storage->flags & GlFormatStencil;
    const bool clearDepth = flags & D3D11_CLEAR_DEPTH;
    // A stencil request on a format without stencil is dropped, while a depth request in the same
    // call still goes through.
    const bool clearStencil = (flags & D3D11_CLEAR_STENCIL) && hasStencil;
    const GLuint fb = scratchFramebuffers[0];
    const GLenum attachment = hasStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    AttachScratch(fb, attachment, &view);
    gl.Disable(GL_SCISSOR_TEST);
    // GL clears obey the depth and stencil write masks, so both are opened here and restored by
    // ApplyDepthStencil at the end.
    gl.DepthMask(GL_TRUE);
    gl.StencilMaskSeparate(GL_FRONT_AND_BACK, 0xFF);
    // NaN is tested first because clamp would pass it on; a depth of 1.5 becomes 1.
    const GLfloat d = std::isnan(depth) ? 0.0f : std::clamp(depth, 0.0f, 1.0f);
    const GLint s = stencil;
    if (clearDepth && clearStencil)
        gl.ClearNamedFramebufferfi(fb, GL_DEPTH_STENCIL, 0, d, s);
    else if (clearDepth)
        gl.ClearNamedFramebufferfv(fb, GL_DEPTH, 0, &d);
    else if (clearStencil)
        gl.ClearNamedFramebufferiv(fb, GL_STENCIL, 0, &s);
    gl.NamedFramebufferTexture(fb, attachment, 0, 0);
    ApplyRasterizer();
    ApplyDepthStencil();
}

void GlDeviceContext::GenerateMips(ID3D11ShaderResourceView* shaderView)
{
    if (!shaderView)
        return;
    auto& view = *static_cast<GlShaderResourceView*>(shaderView);
    // Textures made without the flag are left alone. The call takes the view's own GL name, not
    // the texture's.
    if (view.texture->miscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS)
        gl.GenerateTextureMipmap(view.name);
}
