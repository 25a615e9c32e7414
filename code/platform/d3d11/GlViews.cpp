/*
 * Makes Direct3D 11 shader-resource, render-target and depth-stencil views as GL texture views
 * that share the storage of an existing texture. Each Create follows one path: find the texture
 * and check its bind flag, take the caller's description or fill in a default, check the format,
 * then resolve the level and layer ranges and choose a GL target. Only then does the shared Make
 * run, because it reads the target and ranges from the view's own fields. A description that does
 * not fit, or a GL error, ends in E_INVALIDARG, and the destructor deletes whatever GL name was
 * generated.
 */
#include "platform/d3d11/GlObjects.h"

namespace {

// Formats that only a depth-stencil view may take.
bool IsDepthTargetFormat(DXGI_FORMAT f)
{
    // The four concrete depth formats. Shader-resource views refuse them and depth-stencil views
    // accept nothing else, so both kinds of Create depend on this one list.
    return f == DXGI_FORMAT_D32_FLOAT_S8X24_UINT || f == DXGI_FORMAT_D32_FLOAT || f == DXGI_FORMAT_D24_UNORM_S8_UINT ||
        f == DXGI_FORMAT_D16_UNORM;
}

// The unsigned form of the -1 that a description's count uses for "all that follow".
constexpr UINT kAll = 0xFFFFFFFF;

// Resolves a level range whose count may be -1 (all that follow); false when it leaves the texture.
bool LevelRange(const GlTexture& t, UINT first, UINT count, uint32_t& outFirst, uint32_t& outCount)
{
    // This test comes first because the subtractions below are unsigned: with first below
    // mipLevels they cannot wrap.
    if (first >= t.mipLevels)
        return false;
    // With 10 levels, first 3 and count kAll, the count becomes 7.
    if (count == kAll)
        count = t.mipLevels - first;
    // Comparing with what is left, rather than testing first + count, keeps a huge count from
    // wrapping round and passing. With 10 levels and first 3, a count of 7 passes and 8 fails.
    if (count == 0 || count > t.mipLevels - first)
        return false;
    // The out values are written only on success, so a refused range leaves them as they were.
    outFirst = first;
    outCount = count;
    return true;
}

// The rule of LevelRange applied to array slices. For a cube texture each face counts as one
// slice, so cube views pass their ranges in faces.
bool LayerRange(const GlTexture& t, UINT first, UINT count, uint32_t& outFirst, uint32_t& outCount)
{
    if (first >= t.arraySize)
        return false;
    if (count == kAll)
        count = t.arraySize - first;
    if (count == 0 || count > t.arraySize - first)
        return false;
    outFirst = first;
    outCount = count;
    return true;
}

GlTexture* TextureOf(ID3D11Resource* resource)
{
    // The null test keeps GlResourceOf from being called without a resource. A resource that is
    // not a texture fails the cast and also gives null, which the Create methods turn into
    // E_INVALIDARG.
    return resource ? dynamic_cast<GlTexture*>(GlResourceOf(resource)) : nullptr;
}

// The format a view takes: a concrete format of the resource's family.
const GlFormatInfo* ViewFormat(const GlTexture& texture, DXGI_FORMAT format)
{
    // Only the view's format is tested for being typeless. A typeless texture can therefore be
    // viewed, but only through a description that names a concrete format; its default description
    // copies the typeless format and is refused here.
    const GlFormatInfo* view = FindGlFormat(format);
    const GlFormatInfo* own = FindGlFormat(texture.format);
    if (!view || !own || view->family != own->family || (view->flags & GlFormatTypeless))
        return nullptr;
    return view;
}

// The six views of 1D, 2D and multisampled 2D textures that render-target and depth-stencil views share,
// in the order both dimension numberings list them.
enum class PlanarView : UINT { Tex1D, Tex1DArray, Tex2D, Tex2DArray, Tex2DMS, Tex2DMSArray };

// Checks a planar view against the texture and resolves its level and layer ranges into the out values,
// which keep what they held for a view without such a range; false when the view does not fit. Desc is a
// render-target or depth-stencil view description: their sub-records have the same fields.
template <class Desc>
bool PlanarViewRanges(const GlTexture& t, const Desc& desc, PlanarView view, uint32_t& firstLevel, uint32_t& levels,
    uint32_t& firstLayer, uint32_t& layers)
{
    // At most one of these three holds, so a multisampled texture cannot take a plain 2D view, nor
    // a single-sampled one a multisampled view.
    const bool is1D = t.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D;
    const bool is2D = t.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D && t.samples == 1;
    const bool isMS = t.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D && t.samples > 1;
    switch (view) {
    case PlanarView::Tex1D:
        // A render-target or depth-stencil view covers exactly one level, hence the fixed count of
        // 1.
        return is1D && LevelRange(t, desc.Texture1D.MipSlice, 1, firstLevel, levels);
    case PlanarView::Tex1DArray:
        return is1D && LevelRange(t, desc.Texture1DArray.MipSlice, 1, firstLevel, levels) &&
            LayerRange(t, desc.Texture1DArray.FirstArraySlice, desc.Texture1DArray.ArraySize, firstLayer, layers);
    case PlanarView::Tex2D:
        return is2D && LevelRange(t, desc.Texture2D.MipSlice, 1, firstLevel, levels);
    case PlanarView::Tex2DArray:
        return is2D && LevelRange(t, desc.Texture2DArray.MipSlice, 1, firstLevel, levels) &&
            LayerRange(t, desc.Texture2DArray.FirstArraySlice, desc.Texture2DArray.ArraySize, firstLayer, layers);
    case PlanarView::Tex2DMS:
        // Multisampled textures have a single level and this description names no slice, so there
        // is no range to resolve.
        return isMS;
    case PlanarView::Tex2DMSArray:
        return isMS &&
            LayerRange(t, desc.Texture2DMSArray.FirstArraySlice, desc.Texture2DMSArray.ArraySize, firstLayer, layers);
    }
    return false;
}

// The target a view of the texture is made with: a single layer is viewed as a plain texture and attached
// whole; several as a layered attachment.
GLenum AttachmentTarget(const GlTexture& t, uint32_t layers)
{
    // The choice depends on the number of layers viewed, not on the texture's own array size: one
    // slice of an eight-slice 2D array gives GL_TEXTURE_2D, three slices give GL_TEXTURE_2D_ARRAY.
    switch (t.target) {
    case GL_TEXTURE_1D:
    case GL_TEXTURE_1D_ARRAY:
        return layers > 1 ? GL_TEXTURE_1D_ARRAY : GL_TEXTURE_1D;
    case GL_TEXTURE_2D_MULTISAMPLE:
    case GL_TEXTURE_2D_MULTISAMPLE_ARRAY:
        return layers > 1 ? GL_TEXTURE_2D_MULTISAMPLE_ARRAY : GL_TEXTURE_2D_MULTISAMPLE;
    // The slices of a 3D level are not layers to GL, so the layer count plays no part here.
    case GL_TEXTURE_3D:
        return GL_TEXTURE_3D;
    // Any remaining target, a cube map's included, is treated as a row of 2D layers.
    default:
        return layers > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    }
}

} // namespace

GlView::~GlView()
{
    // A view whose Create failed before Make has no name and possibly no texture, so the name must
    // be tested before the texture is followed.
    if (name)
        texture->owner->gl.DeleteTextures(1, &name);
}

// Expects texture, target and the level and layer ranges to be set already. On failure the
// generated name stays in the view for the destructor to delete.
bool GlView::Make(GLenum internalFormat)
{
    GlApi& gl = texture->owner->gl;
    // Errors left by earlier calls are drained first; otherwise the check at the end would blame
    // this view for them.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    // glTextureView needs a name that has no target yet, which GenTextures gives; CreateTextures
    // would fix the target at once.
    gl.GenTextures(1, &name);
    gl.TextureView(name, target, texture->name, internalFormat, firstLevel, levels, firstLayer, layers);
    // The view's size is that of its first level, not of the whole texture.
    width = texture->LevelWidth(firstLevel);
    height = texture->LevelHeight(firstLevel);
    return gl.GetError() == GL_NO_ERROR;
}

HRESULT GlShaderResourceView::Create(ID3D11Resource* res, const D3D11_SHADER_RESOURCE_VIEW_DESC* requested)
{
    texture = TextureOf(res);
    if (!texture || !(texture->bindFlags & D3D11_BIND_SHADER_RESOURCE))
        return E_INVALIDARG;
    resource = res;
    const GlTexture& t = *texture;
    const bool cube = t.miscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE;
    if (requested) {
        desc = *requested;
    } else {
        // Without a description the view covers all levels and all slices in the texture's own
        // format.
        desc.Format = t.format;
        switch (t.dimension) {
        case D3D11_RESOURCE_DIMENSION_TEXTURE1D:
            desc.ViewDimension = t.arraySize > 1 ? D3D11_SRV_DIMENSION_TEXTURE1DARRAY : D3D11_SRV_DIMENSION_TEXTURE1D;
            // The array record is filled for the plain dimension too. The records share a union
            // and begin with the same two level fields, so a Texture1D view reads its levels from
            // here; the 2D and cube cases below rely on the same layout.
            desc.Texture1DArray = {0, t.mipLevels, 0, t.arraySize};
            break;
        case D3D11_RESOURCE_DIMENSION_TEXTURE2D:
            if (t.samples > 1) {
                desc.ViewDimension =
                    t.arraySize > 1 ? D3D11_SRV_DIMENSION_TEXTURE2DMSARRAY : D3D11_SRV_DIMENSION_TEXTURE2DMS;
                desc.Texture2DMSArray = {0, t.arraySize};
            } else if (cube) {
                desc.ViewDimension =
                    t.arraySize > 6 ? D3D11_SRV_DIMENSION_TEXTURECUBEARRAY : D3D11_SRV_DIMENSION_TEXTURECUBE;
                // Cube arrays are counted in cubes, not faces: 12 slices make 2 cubes and a
                // cube-array view, 6 slices make 1 cube and a plain cube view.
                desc.TextureCubeArray = {0, t.mipLevels, 0, t.arraySize / 6};
            } else {
                desc.ViewDimension = t.arraySize > 1 ? D3D11_SRV_DIMENSION_TEXTURE2DARRAY : D3D11_SRV_DIMENSION_TEXTURE2D;
                desc.Texture2DArray = {0, t.mipLevels, 0, t.arraySize};
            }
            break;
        default:
            desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE3D;
            desc.Texture3D = {0, t.mipLevels};
            break;
        }
    }
    format = ViewFormat(t, desc.Format);
    if (!format || IsDepthTargetFormat(desc.Format))
        return E_INVALIDARG;
    // Depth storage is read through its family's colour or depth formats; colour storage only through
    // colour formats.
    const bool depthStorage = t.storage->flags & GlFormatDepth;
    // The reverse is allowed: depth storage may be read through a colour format of its family,
    // which the choice of internal format and the texture parameters below take care of.
    if (!depthStorage && (format->flags & GlFormatDepth))
        return E_INVALIDARG;

    bool ok = false;
    const bool is1D = t.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D;
    const bool is2D = t.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D && t.samples == 1;
    const bool isMS = t.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D && t.samples > 1;
    // Unlike AttachmentTarget, the target here follows the requested dimension even for a single
    // layer, since a shader's sampler type has to match the target of the texture it reads.
    switch (desc.ViewDimension) {
    case D3D11_SRV_DIMENSION_TEXTURE1D:
        target = GL_TEXTURE_1D;
        ok = is1D && LevelRange(t, desc.Texture1D.MostDetailedMip, desc.Texture1D.MipLevels, firstLevel, levels);
        break;
    case D3D11_SRV_DIMENSION_TEXTURE1DARRAY:
        target = GL_TEXTURE_1D_ARRAY;
        ok = is1D &&
            LevelRange(t, desc.Texture1DArray.MostDetailedMip, desc.Texture1DArray.MipLevels, firstLevel, levels) &&
            LayerRange(t, desc.Texture1DArray.FirstArraySlice, desc.Texture1DArray.ArraySize, firstLayer, layers);
        break;
    case D3D11_SRV_DIMENSION_TEXTURE2D:
        target = GL_TEXTURE_2D;
        ok = is2D && LevelRange(t, desc.Texture2D.MostDetailedMip, desc.Texture2D.MipLevels, firstLevel, levels);
        break;
    case D3D11_SRV_DIMENSION_TEXTURE2DARRAY:
        target = GL_TEXTURE_2D_ARRAY;
        ok = is2D &&
            LevelRange(t, desc.Texture2DArray.MostDetailedMip, desc.Texture2DArray.MipLevels, firstLevel, levels) &&
            LayerRange(t, desc.Texture2DArray.FirstArraySlice, desc.Texture2DArray.ArraySize, firstLayer, layers);
        break;
    case D3D11_SRV_DIMENSION_TEXTURE2DMS:
        target = GL_TEXTURE_2D_MULTISAMPLE;
        ok = isMS;
        break;
    case D3D11_SRV_DIMENSION_TEXTURE2DMSARRAY:
        target = GL_TEXTURE_2D_MULTISAMPLE_ARRAY;
        ok = isMS &&
            LayerRange(t, desc.Texture2DMSArray.FirstArraySlice, desc.Texture2DMSArray.ArraySize, firstLayer, layers);
        break;
    case D3D11_SRV_DIMENSION_TEXTURE3D:
        target = GL_TEXTURE_3D;
        ok = t.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D &&
            LevelRange(t, desc.Texture3D.MostDetailedMip, desc.Texture3D.MipLevels, firstLevel, levels);
        break;
    case D3D11_SRV_DIMENSION_TEXTURECUBE:
        target = GL_TEXTURE_CUBE_MAP;
        // A plain cube view names no faces, so it takes the first six.
        ok = is2D && cube &&
            LevelRange(t, desc.TextureCube.MostDetailedMip, desc.TextureCube.MipLevels, firstLevel, levels) &&
            LayerRange(t, 0, 6, firstLayer, layers);
        break;
    case D3D11_SRV_DIMENSION_TEXTURECUBEARRAY:
        target = GL_TEXTURE_CUBE_MAP_ARRAY;
        // First2DArrayFace counts faces while NumCubes counts cubes, hence the factor of 6. On a
        // texture of 12 slices, first face 6 with 1 cube gives layers 6 to 11.
        ok = is2D && cube && desc.TextureCubeArray.NumCubes != kAll &&
            LevelRange(t, desc.TextureCubeArray.MostDetailedMip, desc.TextureCubeArray.MipLevels, firstLevel, levels) &&
            LayerRange(t, desc.TextureCubeArray.First2DArrayFace, desc.TextureCubeArray.NumCubes * 6, firstLayer,
                layers);
        break;
    default:
        break;
    }
    // GL lets a depth texture be viewed only in its own internal format, so the format asked for
    // cannot be passed on for depth storage. Colour storage is reinterpreted in the view's format.
    if (!ok || !Make(depthStorage ? t.storage->internalFormat : format->internalFormat))
        return E_INVALIDARG;

    GlApi& gl = Device()->gl;
    // A sampler reads either the depth or the stencil part of a combined texture. The mode belongs
    // to the view's own texture name, so a depth view and a stencil view of one texture can exist
    // side by side.
    if ((t.storage->flags & GlFormatStencil))
        gl.TextureParameteri(name, GL_DEPTH_STENCIL_TEXTURE_MODE,
            (format->flags & GlFormatStencilView) ? GL_STENCIL_INDEX : GL_DEPTH_COMPONENT);
    // Each table lists the sources of red, green, blue and alpha. A stored red value r is read as
    // (0, 0, 0, r) through the first and (0, r, 0, 1) through the last; the middle one keeps the
    // colour and reads alpha as 1.
    static const GLint kAlphaOnly[] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
    static const GLint kOpaque[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ONE};
    static const GLint kStencil[] = {GL_ZERO, GL_RED, GL_ZERO, GL_ONE};
    switch (format->swizzle) {
    case GlSwizzle::AlphaOnly:
        gl.TextureParameteriv(name, GL_TEXTURE_SWIZZLE_RGBA, kAlphaOnly);
        break;
    case GlSwizzle::OpaqueAlpha:
        gl.TextureParameteriv(name, GL_TEXTURE_SWIZZLE_RGBA, kOpaque);
        break;
    case GlSwizzle::StencilInGreen:
        gl.TextureParameteriv(name, GL_TEXTURE_SWIZZLE_RGBA, kStencil);
        break;
    case GlSwizzle::None:
        break;
    }
    return S_OK;
}

bool GlShaderResourceView::Implements(REFIID riid) const
{
    return riid == IID_ID3D11View || riid == IID_ID3D11ShaderResourceView;
}

HRESULT GlRenderTargetView::Create(ID3D11Resource* res, const D3D11_RENDER_TARGET_VIEW_DESC* requested)
{
    texture = TextureOf(res);
    if (!texture || !(texture->bindFlags & D3D11_BIND_RENDER_TARGET))
        return E_INVALIDARG;
    resource = res;
    const GlTexture& t = *texture;
    if (requested) {
        desc = *requested;
    } else {
        desc.Format = t.format;
        switch (t.dimension) {
        case D3D11_RESOURCE_DIMENSION_TEXTURE1D:
            desc.ViewDimension = t.arraySize > 1 ? D3D11_RTV_DIMENSION_TEXTURE1DARRAY : D3D11_RTV_DIMENSION_TEXTURE1D;
            desc.Texture1DArray = {0, 0, t.arraySize};
            break;
        case D3D11_RESOURCE_DIMENSION_TEXTURE2D:
            if (t.samples > 1) {
                desc.ViewDimension =
                    t.arraySize > 1 ? D3D11_RTV_DIMENSION_TEXTURE2DMSARRAY : D3D11_RTV_DIMENSION_TEXTURE2DMS;
                desc.Texture2DMSArray = {0, t.arraySize};
            } else {
                desc.ViewDimension = t.arraySize > 1 ? D3D11_RTV_DIMENSION_TEXTURE2DARRAY : D3D11_RTV_DIMENSION_TEXTURE2D;
                desc.Texture2DArray = {0, 0, t.arraySize};
            }
            break;
        default:
            desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE3D;
            // Only the 3D case needs kAll: the slice count depends on the level and is worked out
            // further down.
            desc.Texture3D = {0, 0, kAll};
            break;
        }
    }
    format = ViewFormat(t, desc.Format);
    // A depth format is refused here even if its format entry is marked renderable.
    if (!format || !(format->flags & GlFormatRenderable) || (format->flags & GlFormatDepth))
        return E_INVALIDARG;

    bool ok = false;
    if (desc.ViewDimension >= D3D11_RTV_DIMENSION_TEXTURE1D &&
        desc.ViewDimension <= D3D11_RTV_DIMENSION_TEXTURE2DMSARRAY) {
        // Subtracting the first planar dimension gives the PlanarView value. The two Direct3D
        // numberings start at different values, yet Texture2D becomes 2 in both: 4 - 2 for render
        // targets, 3 - 1 for depth-stencil views.
        ok = PlanarViewRanges(t, desc, PlanarView(desc.ViewDimension - D3D11_RTV_DIMENSION_TEXTURE1D), firstLevel,
            levels, firstLayer, layers);
    } else if (desc.ViewDimension == D3D11_RTV_DIMENSION_TEXTURE3D &&
               t.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D &&
               LevelRange(t, desc.Texture3D.MipSlice, 1, firstLevel, levels)) {
        // GL attaches one slice of a 3D level, or all of them.
        const UINT slices = t.LevelDepth(firstLevel);
        const UINT first = desc.Texture3D.FirstWSlice;
        // If first lies beyond the level this subtraction wraps, but the test of first below then
        // refuses the view whatever the size came to.
        const UINT size = desc.Texture3D.WSize == kAll ? slices - first : desc.Texture3D.WSize;
        // On a level 8 slices deep, first 0 with kAll takes all 8, and first 7 with kAll takes the
        // last one. First 2 with kAll leaves 6, neither one slice nor the whole level, and is
        // refused.
        if (first < slices && size != 0 && size <= slices - first && (size == 1 || size == slices)) {
            // The GL view still covers the whole 3D level; attachLayer records the single slice,
            // or -1 for all of them.
            attachLayer = size == 1 ? GLint(first) : -1;
            ok = true;
        }
    }
    if (!ok)
        return E_INVALIDARG;
    // Must follow the range checks, which settle the number of layers.
    target = AttachmentTarget(t, layers);
    return Make(format->internalFormat) ? S_OK : E_INVALIDARG;
}

bool GlRenderTargetView::Implements(REFIID riid) const
{
    return riid == IID_ID3D11View || riid == IID_ID3D11RenderTargetView;
}

HRESULT GlDepthStencilView::Create(ID3D11Resource* res, const D3D11_DEPTH_STENCIL_VIEW_DESC* requested)
{
    texture = TextureOf(res);
    if (!texture || !(texture->bindFlags & D3D11_BIND_DEPTH_STENCIL))
        return E_INVALIDARG;
    resource = res;
    const GlTexture& t = *texture;
    if (requested) {
        desc = *requested;
    } else {
        desc.Format = t.format;
        if (t.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D) {
            desc.ViewDimension = t.arraySize > 1 ? D3D11_DSV_DIMENSION_TEXTURE1DARRAY : D3D11_DSV_DIMENSION_TEXTURE1D;
            desc.Texture1DArray = {0, 0, t.arraySize};
        } else if (t.samples > 1) {
            desc.ViewDimension = t.arraySize > 1 ? D3D11_DSV_DIMENSION_TEXTURE2DMSARRAY : D3D11_DSV_DIMENSION_TEXTURE2DMS;
            desc.Texture2DMSArray = {0, t.arraySize};
        } else {
            desc.ViewDimension = t.arraySize > 1 ? D3D11_DSV_DIMENSION_TEXTURE2DARRAY : D3D11_DSV_DIMENSION_TEXTURE2D;
            desc.Texture2DArray = {0, 0, t.arraySize};
        }
    }
    format = ViewFormat(t, desc.Format);
    // Flag bits other than the two read-only ones make the description invalid.
    if (!format || !IsDepthTargetFormat(desc.Format) ||
        (desc.Flags & ~(D3D11_DSV_READ_ONLY_DEPTH | D3D11_DSV_READ_ONLY_STENCIL)))
        return E_INVALIDARG;

    // The range test guards the conversion to PlanarView, so an unknown dimension never reaches
    // the switch as a wrapped value.
    const bool ok = desc.ViewDimension >= D3D11_DSV_DIMENSION_TEXTURE1D &&
        desc.ViewDimension <= D3D11_DSV_DIMENSION_TEXTURE2DMSARRAY &&
        PlanarViewRanges(t, desc, PlanarView(desc.ViewDimension - D3D11_DSV_DIMENSION_TEXTURE1D), firstLevel, levels,
            firstLayer, layers);
    if (!ok)
        return E_INVALIDARG;
    target = AttachmentTarget(t, layers);
    // As with shader views of depth storage, GL accepts only the storage's own internal format.
    return Make(t.storage->internalFormat) ? S_OK : E_INVALIDARG;
}

bool GlDepthStencilView::Implements(REFIID riid) const
{
    return riid == IID_ID3D11View || riid == IID_ID3D11DepthStencilView;
}
