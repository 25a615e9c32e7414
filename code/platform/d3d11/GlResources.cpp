/*
 * Backs D3D11 buffers and textures with GL objects or, for staging textures, with plain CPU
 * memory. A texture's constructor copies its desc into the common GlTexture fields; Create then
 * refuses what its dimension can't have and hands over to Init, which checks the fields, picks the
 * GL target, makes the storage and sends any initial data through Write. Write and Read split a
 * subresource index into level and layer and convert between the DXGI layout of rows and the
 * client layout GL takes. Both trust their arguments, so BoxIsValid has to come before a Write
 * with a box.
 */
#include "platform/d3d11/GlObjects.h"

#include <algorithm>
#include <cstring>

namespace {

// Counts the halvings down to 1, rounding down as both APIs do for mip sizes: 16 gives 5 levels
// (16, 8, 4, 2, 1) and 10 gives 4 (10, 5, 2, 1). A size of 0 also gives 1, so Init refuses empty
// sizes first.
uint32_t FullChain(uint32_t size)
{
    uint32_t levels = 1;
    while (size > 1) {
        size >>= 1;
        ++levels;
    }
    return levels;
}

// GL errors other than running out of memory come back as E_INVALIDARG, since GL refused the
// parameters it was given.
HRESULT FromGlError(GLenum error)
{
    if (error == GL_NO_ERROR)
        return S_OK;
    return error == GL_OUT_OF_MEMORY ? E_OUTOFMEMORY : E_INVALIDARG;
}

// The region of a subresource in texels: the box, or the whole level.
struct Region {
    // Half-open: x1, y1 and z1 lie one past the last texel, as in D3D11_BOX, so a size is a plain
    // difference.
    uint32_t x0, y0, z0, x1, y1, z1;
    uint32_t Width() const { return x1 - x0; }
    uint32_t Height() const { return y1 - y0; }
    uint32_t Depth() const { return z1 - z0; }
};

} // namespace

// Yields null for a null pointer and for a resource that is not one of this layer's classes, so
// callers have to test the result.
GlResource* GlResourceOf(ID3D11Resource* resource) { return dynamic_cast<GlResource*>(resource); }

// Copies the description only; no GL buffer is made here, which is why the destructor has to cope
// with a name of 0.
GlBuffer::GlBuffer(GlDevice* device, const D3D11_BUFFER_DESC& desc) : GlChild(device), desc(desc)
{
    dimension = D3D11_RESOURCE_DIMENSION_BUFFER;
    usage = desc.Usage;
    bindFlags = desc.BindFlags;
    cpuAccess = desc.CPUAccessFlags;
    miscFlags = desc.MiscFlags;
}

GlBuffer::~GlBuffer()
{
    if (name)
        Device()->gl.DeleteBuffers(1, &name);
}

bool GlBuffer::Implements(REFIID riid) const { return riid == IID_ID3D11Resource || riid == IID_ID3D11Buffer; }

// Init sets both owner and name, so testing name also keeps owner from being used on a texture
// whose Init stopped early or made no GL object.
GlTexture::~GlTexture()
{
    if (name)
        owner->gl.DeleteTextures(1, &name);
}

// Checks run before anything is allocated, so a refused description costs no GL call. With make
// false the description is judged and mipLevels and target are settled, but no storage is made.
// initialData, when given, must hold one entry per subresource, in the order layer by layer and
// level by level within a layer.
HRESULT GlTexture::Init(GlDevice* device, const D3D11_SUBRESOURCE_DATA* initialData, bool make)
{
    owner = device;
    const GlFormatInfo* info = FindGlFormat(format);
    if (!info || (info->flags & GlFormatStencilView))
        return E_INVALIDARG;
    // storage is the format the texels are really kept in. It differs from info only for a depth
    // binding on a format that is not itself a depth format; there the table has to name a depth
    // counterpart.
    storage = info;
    const bool depthBinding = bindFlags & D3D11_BIND_DEPTH_STENCIL;
    if (depthBinding) {
        if (!(info->flags & GlFormatDepth)) {
            storage = info->depthFormat ? FindGlFormat(info->depthFormat) : nullptr;
            if (!storage)
                return E_INVALIDARG;
        }
        // D3D11 doesn't let one texture be both a colour and a depth target.
        if (bindFlags & D3D11_BIND_RENDER_TARGET)
            return E_INVALIDARG;
    }
    if ((bindFlags & D3D11_BIND_RENDER_TARGET) && !(storage->flags & GlFormatRenderable))
        return E_INVALIDARG;
    if (bindFlags & ~UINT(D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL))
        return E_INVALIDARG;
    if (miscFlags & ~UINT(D3D11_RESOURCE_MISC_GENERATE_MIPS | D3D11_RESOURCE_MISC_TEXTURECUBE))
        return E_INVALIDARG;
    // Mip generation samples one level and renders into the next, so D3D11 demands both bindings.
    if ((miscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS) &&
        (bindFlags & (D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET)) !=
            (D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET))
        return E_INVALIDARG;

    // Sizes and the level chain.
    const uint32_t maxSize = dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D ? 2048 : 16384;
    if (width == 0 || height == 0 || depth == 0 || arraySize == 0 || width > maxSize || height > maxSize ||
        depth > maxSize || arraySize > 2048)
        return E_INVALIDARG;
    // The longest side sets the chain, and arraySize has no part in it, as layers don't shrink
    // from level to level. A 16x4 texture may have 5 levels; asking for 0 means the full chain.
    const uint32_t chain = FullChain(std::max({width, height, depth}));
    if (mipLevels == 0)
        mipLevels = chain;
    if (mipLevels > chain)
        return E_INVALIDARG;
    if (storage->packing == GlTexelPacking::Compressed) {
        // GL keeps compressed blocks in 2D textures and arrays only.
        if (dimension != D3D11_RESOURCE_DIMENSION_TEXTURE2D || (bindFlags & D3D11_BIND_RENDER_TARGET))
            return E_INVALIDARG;
    }
    // These formats store two texels in one block, so an odd width would leave half a block. Level
    // 0 alone is allowed because halving can make a width odd: 6 becomes 3.
    if (info->blockWidth == 2 && info->packing != GlTexelPacking::Compressed && (mipLevels != 1 || width % 2))
        return E_INVALIDARG;

    const bool cube = miscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE;
    // Cube faces are counted as layers, six to a cube, and have to be square.
    if (cube && (dimension != D3D11_RESOURCE_DIMENSION_TEXTURE2D || arraySize % 6 || width != height))
        return E_INVALIDARG;
    if (samples == 0 || int32_t(samples) > owner->caps.maxSamples)
        return E_INVALIDARG;
    // GL multisample textures have a single level and take no texel uploads, so neither a chain
    // nor initial data could be honoured.
    if (samples > 1 && (mipLevels != 1 || cube || initialData || usage != D3D11_USAGE_DEFAULT ||
                           storage->packing == GlTexelPacking::Compressed))
        return E_INVALIDARG;

    switch (usage) {
    case D3D11_USAGE_DEFAULT:
        if (cpuAccess)
            return E_INVALIDARG;
        break;
    case D3D11_USAGE_IMMUTABLE:
        // Immutable contents can't be supplied later, by the CPU or by rendering, so they have to
        // come with creation.
        if (cpuAccess || !initialData || (bindFlags & (D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL)))
            return E_INVALIDARG;
        break;
    case D3D11_USAGE_STAGING:
        // Staging textures exist for CPU access alone: at least one of read and write must be
        // asked for, and no pipeline binding.
        if (bindFlags || !cpuAccess || (cpuAccess & ~UINT(D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE)) ||
            (miscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS))
            return E_INVALIDARG;
        break;
    default:
        return E_INVALIDARG;
    }
    // Checked for the whole chain up front, so that Write doesn't meet a null source halfway
    // through.
    if (initialData) {
        for (uint32_t i = 0; i < SubresourceCount(); ++i) {
            if (!initialData[i].pSysMem)
                return E_INVALIDARG;
        }
    }

    switch (dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D:
        target = arraySize > 1 ? GL_TEXTURE_1D_ARRAY : GL_TEXTURE_1D;
        break;
    case D3D11_RESOURCE_DIMENSION_TEXTURE2D:
        if (samples > 1)
            target = arraySize > 1 ? GL_TEXTURE_2D_MULTISAMPLE_ARRAY : GL_TEXTURE_2D_MULTISAMPLE;
        else if (cube)
            target = arraySize > 6 ? GL_TEXTURE_CUBE_MAP_ARRAY : GL_TEXTURE_CUBE_MAP;
        else
            target = arraySize > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
        break;
    default:
        target = GL_TEXTURE_3D;
        break;
    }
    if (!make)
        return S_OK;

    // One flag per subresource, all starting as not mapped.
    mapped.assign(SubresourceCount(), false);
    if (IsStaging()) {
        size_t offset = 0;
        // Spans are appended in D3D11 subresource order, layer * mipLevels + level, because Write
        // looks them up by that index. With 3 levels, layer 1 level 2 lands at spans[5]. Swapping
        // the loops would send data to the wrong place.
        for (uint32_t item = 0; item < arraySize; ++item) {
            for (uint32_t level = 0; level < mipLevels; ++level) {
                GlSubresourceSpan span;
                span.width = LevelWidth(level);
                span.height = LevelHeight(level);
                span.depth = LevelDepth(level);
                span.layout = DxgiLayoutOf(*storage, span.width, span.height);
                span.offset = offset;
                // Levels lie back to back: depth pitches of 64, 16 and 4 with a depth of 1 give
                // offsets 0, 64 and 80, and 84 bytes in all.
                offset += size_t(span.layout.depthPitch) * span.depth;
                spans.push_back(span);
            }
        }
        memory.assign(offset, 0);
    } else {
        GlApi& gl = owner->gl;
        // GL error flags stay set until they are read. Emptying them first makes the check after
        // the storage calls speak for those calls only.
        while (gl.GetError() != GL_NO_ERROR) {
        }
        gl.CreateTextures(target, 1, &name);
        const GLenum internal = storage->internalFormat;
        // Formats that keep texel pairs as single GL texels need a storage width that agrees with
        // the halved x and width in Write and Read.
        const GLsizei w = GLsizei(GlStorageWidth(*storage, width));
        const GLsizei levels = GLsizei(mipLevels);
        switch (target) {
        case GL_TEXTURE_1D:
            gl.TextureStorage1D(name, levels, internal, w);
            break;
        case GL_TEXTURE_1D_ARRAY:
            gl.TextureStorage2D(name, levels, internal, w, GLsizei(arraySize));
            break;
        // The 2D call allocates all six faces of a cube map at once, so arraySize isn't passed.
        case GL_TEXTURE_2D:
        case GL_TEXTURE_CUBE_MAP:
            gl.TextureStorage2D(name, levels, internal, w, GLsizei(height));
            break;
        // For cube arrays GL counts layer-faces as depth, which is what arraySize already holds:
        // 12 for two cubes.
        case GL_TEXTURE_2D_ARRAY:
        case GL_TEXTURE_CUBE_MAP_ARRAY:
            gl.TextureStorage3D(name, levels, internal, w, GLsizei(height), GLsizei(arraySize));
            break;
        case GL_TEXTURE_2D_MULTISAMPLE:
            gl.TextureStorage2DMultisample(name, GLsizei(samples), internal, w, GLsizei(height), GL_TRUE);
            break;
        case GL_TEXTURE_2D_MULTISAMPLE_ARRAY:
            gl.TextureStorage3DMultisample(name, GLsizei(samples), internal, w, GLsizei(height),
                GLsizei(arraySize), GL_TRUE);
            break;
        default:
            gl.TextureStorage3D(name, levels, internal, w, GLsizei(height), GLsizei(depth));
            break;
        }
        // On failure name stays set and the destructor deletes it.
        if (HRESULT hr = FromGlError(gl.GetError()); FAILED(hr))
            return hr;
    }
    // Needs the spans or the GL storage from above, as Write fills whichever of them the texture
    // has.
    if (initialData) {
        for (uint32_t i = 0; i < SubresourceCount(); ++i)
            Write(i, nullptr, initialData[i].pSysMem, initialData[i].SysMemPitch, initialData[i].SysMemSlicePitch);
    }
    return S_OK;
}

// Rejects empty and inverted boxes and those that reach outside the level. Edges must fall on
// block borders, except that right and bottom may stop at the level's own edge: with 4x4 blocks
// and a level 10 wide, a right of 8 or 10 passes and 6 does not.
bool GlTexture::BoxIsValid(uint32_t subresource, const D3D11_BOX& box) const
{
    if (subresource >= SubresourceCount())
        return false;
    const uint32_t level = subresource % mipLevels;
    const uint32_t w = LevelWidth(level), h = LevelHeight(level), d = LevelDepth(level);
    if (box.left >= box.right || box.top >= box.bottom || box.front >= box.back)
        return false;
    if (box.right > w || box.bottom > h || box.back > d)
        return false;
    const uint32_t bw = storage->blockWidth, bh = storage->blockHeight;
    return box.left % bw == 0 && box.top % bh == 0 && (box.right % bw == 0 || box.right == w) &&
        (box.bottom % bh == 0 || box.bottom == h);
}

// data points at the first texel of the region, not of the level, and the pitches describe the
// caller's memory. A null box means the whole level. Neither the index nor the box is checked
// here.
void GlTexture::Write(uint32_t subresource, const D3D11_BOX* box, const void* data, uint32_t rowPitch,
    uint32_t depthPitch)
{
    // With 3 levels, subresource 5 is level 2 of layer 1.
    const uint32_t level = subresource % mipLevels;
    const uint32_t layer = subresource / mipLevels;
    Region r = box ? Region{box->left, box->top, box->front, box->right, box->bottom, box->back}
                   : Region{0, 0, 0, LevelWidth(level), LevelHeight(level), LevelDepth(level)};
    const GlFormatInfo& info = *storage;
    const DxgiLevelLayout tight = DxgiLayoutOf(info, r.Width(), r.Height());
    const uint8_t* src = static_cast<const uint8_t*>(data);

    if (IsStaging()) {
        const GlSubresourceSpan& span = spans[subresource];
        // Positions count in blocks: with 4x4 blocks of 8 bytes, x0 = 8 starts 16 bytes into a row
        // and y0 = 4 in block row 1.
        uint8_t* base = memory.data() + span.offset + size_t(r.x0 / info.blockWidth) * info.blockBytes;
        for (uint32_t z = 0; z < r.Depth(); ++z) {
            for (uint32_t row = 0; row < tight.rows; ++row) {
                uint8_t* dst = base + size_t(r.z0 + z) * span.layout.depthPitch +
                    size_t(r.y0 / info.blockHeight + row) * span.layout.rowPitch;
                // Copies only the bytes the region covers, so padding in the source isn't read and
                // texels beside the box in the staging memory stay as they are.
                std::memcpy(dst, src + size_t(z) * depthPitch + size_t(row) * rowPitch, tight.rowPitch);
            }
        }
        return;
    }

    // Gather the rows tightly, then bring them into GL's client layout.
    std::vector<uint8_t> packed(size_t(tight.depthPitch) * r.Depth());
    for (uint32_t z = 0; z < r.Depth(); ++z) {
        for (uint32_t row = 0; row < tight.rows; ++row) {
            std::memcpy(packed.data() + size_t(z) * tight.depthPitch + size_t(row) * tight.rowPitch,
                src + size_t(z) * depthPitch + size_t(row) * rowPitch, tight.rowPitch);
        }
    }
    const size_t clientSlice = GlClientImageBytes(info, r.Width(), r.Height());
    std::vector<uint8_t> converted;
    const uint8_t* pixels = packed.data();
    // These packings have no GL client format with the same bytes, so each slice is rewritten.
    // pixels then points into converted, which like packed has to live until the upload call
    // returns.
    if (info.packing == GlTexelPacking::ExpandRGBG || info.packing == GlTexelPacking::ExpandGRGB ||
        info.packing == GlTexelPacking::Depth24Stencil8) {
        converted.resize(clientSlice * r.Depth());
        for (uint32_t z = 0; z < r.Depth(); ++z)
            ConvertTexels(info, true, packed.data() + size_t(z) * tight.depthPitch,
                converted.data() + z * clientSlice, r.Width(), r.Height());
        pixels = converted.data();
    }

    GlApi& gl = owner->gl;
    const GLint level_ = GLint(level);
    const bool pairs = info.packing == GlTexelPacking::PairsAsTexels;
    // Two texels travel as one GL texel: x0 = 4 and a width of 6 become x = 2 and w = 3. Rounding
    // up keeps the last texel of an odd width.
    const GLint x = GLint(pairs ? r.x0 / 2 : r.x0);
    const GLsizei w = GLsizei(pairs ? (r.Width() + 1) / 2 : r.Width());
    const GLsizei h = GLsizei(r.Height());
    // GL wants offsets and sizes of compressed regions in texels, not blocks, plus the exact byte
    // count. Init admits these formats only as 2D textures, so a target other than GL_TEXTURE_2D
    // has layers, taken one at a time.
    if (info.packing == GlTexelPacking::Compressed) {
        const GLsizei bytes = GLsizei(size_t(tight.depthPitch) * r.Depth());
        if (target == GL_TEXTURE_2D)
            gl.CompressedTextureSubImage2D(name, level_, x, GLint(r.y0), w, h, info.internalFormat, bytes, pixels);
        else
            gl.CompressedTextureSubImage3D(name, level_, x, GLint(r.y0), GLint(layer), w, h, 1, info.internalFormat,
                bytes, pixels);
        return;
    }
    // No pixel store state is set here, so the rows have to suit the unpack alignment in force on
    // the context.
    const GLenum format = info.clientFormat, type = info.clientType;
    switch (target) {
    case GL_TEXTURE_1D:
        gl.TextureSubImage1D(name, level_, x, w, format, type, pixels);
        break;
    case GL_TEXTURE_1D_ARRAY:
        gl.TextureSubImage2D(name, level_, x, GLint(layer), w, 1, format, type, pixels);
        break;
    case GL_TEXTURE_2D:
        gl.TextureSubImage2D(name, level_, x, GLint(r.y0), w, h, format, type, pixels);
        break;
    case GL_TEXTURE_3D:
        gl.TextureSubImage3D(name, level_, x, GLint(r.y0), GLint(r.z0), w, h, GLsizei(r.Depth()), format, type,
            pixels);
        break;
    default: // arrays and cube maps address their layers as depth
        gl.TextureSubImage3D(name, level_, x, GLint(r.y0), GLint(layer), w, h, 1, format, type, pixels);
        break;
    }
}

// Reads one whole level of one layer into out, tightly packed in the DXGI layout; out must hold
// depthPitch * depth bytes. It asks the GL texture and not the staging memory, so it is of no use
// for staging textures. GL refuses such reads from multisampled textures.
void GlTexture::Read(uint32_t subresource, uint8_t* out)
{
    const uint32_t level = subresource % mipLevels;
    const uint32_t layer = subresource / mipLevels;
    const GlFormatInfo& info = *storage;
    const uint32_t w = LevelWidth(level), h = LevelHeight(level), d = LevelDepth(level);
    GLint y = 0, z = 0;
    GLsizei glH = GLsizei(h), glD = GLsizei(d);
    // Picks the layer on the axis where GL keeps it: y for 1D arrays, z for 2D arrays and cube
    // faces. For other targets the offsets stay 0 and the full level is read, with all slices of a
    // 3D texture.
    switch (target) {
    case GL_TEXTURE_1D_ARRAY:
        y = GLint(layer);
        glH = 1;
        break;
    case GL_TEXTURE_2D_ARRAY:
    case GL_TEXTURE_CUBE_MAP:
    case GL_TEXTURE_CUBE_MAP_ARRAY:
        z = GLint(layer);
        glD = 1;
        break;
    default:
        break;
    }
    GlApi& gl = owner->gl;
    const DxgiLevelLayout tight = DxgiLayoutOf(info, w, h);
    const size_t dxgiBytes = size_t(tight.depthPitch) * d;
    if (info.packing == GlTexelPacking::Compressed) {
        gl.GetCompressedTextureSubImage(name, GLint(level), 0, y, z, GLsizei(w), glH, glD, GLsizei(dxgiBytes), out);
        return;
    }
    const bool pairs = info.packing == GlTexelPacking::PairsAsTexels;
    const GLsizei glW = GLsizei(pairs ? (w + 1) / 2 : w);
    const size_t clientSlice = GlClientImageBytes(info, w, h);
    // The client bytes match the DXGI bytes here, so GL can write straight into out. Passing the
    // size makes GL raise an error instead of writing past it.
    if (info.packing == GlTexelPacking::Direct || pairs) {
        gl.GetTextureSubImage(name, GLint(level), 0, y, z, glW, glH, glD, info.clientFormat, info.clientType,
            GLsizei(dxgiBytes), out);
        return;
    }
    // Other packings go through a scratch buffer, and false turns ConvertTexels the opposite way
    // from Write.
    std::vector<uint8_t> client(clientSlice * d);
    gl.GetTextureSubImage(name, GLint(level), 0, y, z, glW, glH, glD, info.clientFormat, info.clientType,
        GLsizei(client.size()), client.data());
    for (uint32_t slice = 0; slice < d; ++slice)
        ConvertTexels(info, false, client.data() + slice * clientSlice, out + size_t(slice) * tight.depthPitch, w, h);
}

// Height, depth and samples aren't set and keep their member defaults, which must not be 0, as
// Init refuses that.
GlTexture1D::GlTexture1D(GlDevice* device, const D3D11_TEXTURE1D_DESC& desc) : GlChild(device), desc(desc)
{
    dimension = D3D11_RESOURCE_DIMENSION_TEXTURE1D;
    width = desc.Width;
    mipLevels = desc.MipLevels;
    arraySize = desc.ArraySize;
    format = desc.Format;
    usage = desc.Usage;
    bindFlags = desc.BindFlags;
    cpuAccess = desc.CPUAccessFlags;
    miscFlags = desc.MiscFlags;
}

HRESULT GlTexture1D::Create(const D3D11_SUBRESOURCE_DATA* initialData, bool make)
{
    // Init has no rule against a depth binding on a 1D texture, so it has to be stopped here.
    if (bindFlags & D3D11_BIND_DEPTH_STENCIL || (miscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE))
        return E_INVALIDARG;
    HRESULT hr = Init(Device(), initialData, make);
    // Stores the resolved count, so the desc of a texture 16 wide made with MipLevels 0 says 5.
    desc.MipLevels = mipLevels;
    return hr;
}

bool GlTexture1D::Implements(REFIID riid) const
{
    return riid == IID_ID3D11Resource || riid == IID_ID3D11Texture1D;
}

// Depth keeps its default. In the body desc means the parameter, while Create later updates the
// member of the same name.
GlTexture2D::GlTexture2D(GlDevice* device, const D3D11_TEXTURE2D_DESC& desc) : GlChild(device), desc(desc)
{
    dimension = D3D11_RESOURCE_DIMENSION_TEXTURE2D;
    width = desc.Width;
    height = desc.Height;
    mipLevels = desc.MipLevels;
    arraySize = desc.ArraySize;
    samples = desc.SampleDesc.Count;
    format = desc.Format;
    usage = desc.Usage;
    bindFlags = desc.BindFlags;
    cpuAccess = desc.CPUAccessFlags;
    miscFlags = desc.MiscFlags;
}

HRESULT GlTexture2D::Create(const D3D11_SUBRESOURCE_DATA* initialData, bool make)
{
    // One quality level per sample count.
    if (desc.SampleDesc.Quality != 0)
        return E_INVALIDARG;
    HRESULT hr = Init(Device(), initialData, make);
    desc.MipLevels = mipLevels;
    return hr;
}

bool GlTexture2D::Implements(REFIID riid) const
{
    return riid == IID_ID3D11Resource || riid == IID_ID3D11Texture2D;
}

// arraySize and samples keep their defaults: a 3D texture has neither layers nor multisampling.
GlTexture3D::GlTexture3D(GlDevice* device, const D3D11_TEXTURE3D_DESC& desc) : GlChild(device), desc(desc)
{
    dimension = D3D11_RESOURCE_DIMENSION_TEXTURE3D;
    width = desc.Width;
    height = desc.Height;
    depth = desc.Depth;
    mipLevels = desc.MipLevels;
    format = desc.Format;
    usage = desc.Usage;
    bindFlags = desc.BindFlags;
    cpuAccess = desc.CPUAccessFlags;
    miscFlags = desc.MiscFlags;
}

HRESULT GlTexture3D::Create(const D3D11_SUBRESOURCE_DATA* initialData, bool make)
{
    // As for 1D textures, the depth binding is caught here because Init would let it pass.
    if (bindFlags & D3D11_BIND_DEPTH_STENCIL || (miscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE))
        return E_INVALIDARG;
    HRESULT hr = Init(Device(), initialData, make);
    desc.MipLevels = mipLevels;
    return hr;
}

bool GlTexture3D::Implements(REFIID riid) const
{
    return riid == IID_ID3D11Resource || riid == IID_ID3D11Texture3D;
}
