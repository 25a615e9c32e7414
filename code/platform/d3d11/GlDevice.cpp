/*
 * Builds a Direct3D 11 device over an OpenGL context and makes the buffers, textures, views,
 * shaders and state objects that belong to it. Create takes over a host context, loads the GL
 * entry points through it and checks its limits before it builds the immediate context and the
 * lent creation contexts, because those steps read what the earlier ones left in the device. The
 * create calls clear the caller's pointer first; apart from a sampler, a new child then reaches
 * the caller through Deliver, which settles who owns its first reference. Two counts decide the
 * device's end: Release on the application's side empties the immediate context, and
 * ReleaseChildRef deletes the device when no child is left either.
 */
#include "platform/d3d11/GlDevice.h"

#include "platform/d3d11/DxgiObjects.h"
#include "platform/d3d11/GlDeviceContext.h"
#include "platform/d3d11/GlObjects.h"
#include "platform/d3d11/GlStates.h"
#include "platform/d3d11/NullGlContext.h"
#include "platform/d3d11/OffscreenGlContext.h"

#include <cstring>

namespace {

// Callback for GlApi::Load. The void pointer must be exactly the GlContextHost pointer that Create
// passes along with it, since it is cast back without a check.
void* LookUp(const char* name, void* host) { return static_cast<GlContextHost*>(host)->GetProcAddress(name); }

// A core profile no longer offers one long extension string, so the names are fetched by index.
// The whole name has to match; a longer name that merely starts the same does not count.
bool HasExtension(GlApi& gl, const char* name)
{
    GLint count = 0;
    gl.GetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* ext = gl.GetStringi(GL_EXTENSIONS, GLuint(i));
        if (ext && std::strcmp(reinterpret_cast<const char*>(ext), name) == 0)
            return true;
    }
    return false;
}

// Mesa's software rasterizers, which name themselves in the renderer string. Their anisotropic filter walks
// every texel of a pixel's footprint with no cap on the taps: a nearly edge-on face stretches that footprint
// over tens of thousands of texels an axis, and one pixel quad then holds the frame for seconds to minutes.
// Drivers on graphics hardware cap their taps.
bool FiltersAnisotropyUnbounded(const GLubyte* renderer)
{
    // Without a renderer string the filter counts as bounded, so Create then allows the full 16.
    if (!renderer)
        return false;
    const char* name = reinterpret_cast<const char*>(renderer);
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (std::strstr(name, software))
            return true;
    return false;
}

// Hands a new child to the caller, or only validates when the caller passed no out pointer.
template <class Interface, class Object>
HRESULT Deliver(Object* object, HRESULT result, Interface** out)
{
    // The object arrives with its creation reference. Either that reference is released here or it
    // passes to the caller. On failure the out pointer is not written, so callers must have
    // cleared it beforehand.
    if (FAILED(result)) {
        object->Release();
        return result;
    }
    if (!out) {
        object->Release();
        return S_FALSE;
    }
    *out = object;
    return S_OK;
}

} // namespace

// Until the device is released into the out pointer, each early return destroys it through its
// unique_ptr. Before the host is moved in, the local device goes first and the host parameter
// after it, so the GL context outlives the device on that path too.
HRESULT GlDevice::Create(std::unique_ptr<GlContextHost> host, GlDevice** out)
{
    *out = nullptr;
    if (!host)
        return E_INVALIDARG;
    std::unique_ptr<GlDevice> device(new GlDevice);
    if (!device->gl.Load(LookUp, host.get()))
        return E_FAIL;
    GlApi& gl = device->gl;
    // The layer's texture units and uniform bindings: three stages of 32 units and 14 blocks each.
    GLint units = 0, blocks = 0, viewports = 0;
    gl.GetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    gl.GetIntegerv(GL_MAX_UNIFORM_BUFFER_BINDINGS, &blocks);
    gl.GetIntegerv(GL_MAX_VIEWPORTS, &viewports);
    gl.GetIntegerv(GL_MAX_SAMPLES, &device->caps.maxSamples);
    // The numbers are sums over the three stages: 3 * 32 = 96 texture units and 3 * 14 = 42
    // uniform blocks. A context with 80 units is refused here rather than failing later at a bind.
    if (units < GLint(3 * GlStageBindings::kUnitsPerStage) || blocks < 42 || viewports < 16)
        return E_FAIL;
    // Either extension name is enough. With neither, maxAnisotropy keeps its 0. This has to be
    // settled before the context's Init, which configures the default sampler with it.
    if (HasExtension(gl, "GL_ARB_texture_filter_anisotropic") || HasExtension(gl, "GL_EXT_texture_filter_anisotropic"))
        device->caps.maxAnisotropy = FiltersAnisotropyUnbounded(gl.GetString(GL_RENDERER)) ? 1.0f : 16.0f;
    device->host = std::move(host);
    device->context = std::make_unique<GlDeviceContext>(*device);
    if (!device->context->Init())
        return E_FAIL;
    // Other threads create through these; a device that cannot offer them is refused.
    device->creationContexts = std::make_unique<GlCreationContexts>(*device->host, kCreationContexts);
    // The creation contexts are built from the host, so the host must already have moved into the
    // device.
    if (device->creationContexts->Count() == 0)
        return E_FAIL;
    IDXGIAdapter* adapter = CreateDxgiAdapter();
    device->adapter = adapter;
    // The adapter member keeps a reference of its own, so the one that came with creation is given
    // back.
    adapter->Release();
    *out = device.release();
    return S_OK;
}

GlDevice::GlDevice()
{
    // Made in the constructor rather than in Create, so that the destructor has a section to
    // delete even when Create gives up early.
    InitializeCriticalSection(&multithreadLock);
}

GlDevice::~GlDevice()
{
    DeleteCriticalSection(&multithreadLock);
}

// The three interfaces are separate base subobjects with different addresses, so each answer needs
// its own cast. IUnknown is answered with the ID3D11Device face whichever face was asked, which
// keeps COM's identity comparison working. All of them raise the same count.
HRESULT GlDevice::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ID3D11Device) {
        AddRef();
        *object = static_cast<ID3D11Device*>(this);
        return S_OK;
    }
    if (riid == IID_IDXGIDevice || riid == IID_IDXGIObject) {
        AddRef();
        *object = static_cast<IDXGIDevice*>(this);
        return S_OK;
    }
    if (riid == IID_ID3D10Multithread) {
        AddRef();
        *object = static_cast<ID3D10Multithread*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The count may climb from zero again while a child keeps the device alive. Say the application
// dropped the device but holds one texture: externalRefs is 0 and internalRefs is 1. GetDevice on
// the texture then makes them 1 and 2.
ULONG GlDevice::AddRef()
{
    ULONG count = ++externalRefs;
    if (count == 1)
        ++internalRefs; // the application holds the device again (through a child's GetDevice)
    return count;
}

// The context is cleared while the application's internal reference still stands, so children that
// die during ClearState cannot delete the device under it. With one texture left that is only
// bound, internalRefs goes from 2 to 1 in ClearState and to 0 in ReleaseChildRef. The count is
// returned from a local because the device may be gone by then.
ULONG GlDevice::Release()
{
    ULONG count = --externalRefs;
    if (count == 0) {
        // Bound objects hold references on the device; dropping them lets it go.
        context->ClearState();
        ReleaseChildRef();
    }
    return count;
}

void GlDevice::ReleaseChildRef()
{
    // Nothing is bound any more: every bound object is a child and would still hold a reference.
    if (--internalRefs == 0) {
        // The last reference may be dropped on a thread where the host's context is not current,
        // and destroying the immediate context deletes GL objects.
        host->MakeCurrent();
        delete this;
    }
}

// The context has no count of its own: this AddRef lands on the device, so a caller who holds only
// the context keeps the device too.
void GlDevice::GetImmediateContext(ID3D11DeviceContext** out)
{
    context->AddRef();
    *out = context.get();
}

// Derives the bits from the format's GL table entry and the context's sample limit. The output is
// zeroed first, so a format without a GL equivalent reports E_FAIL together with no support.
HRESULT GlDevice::CheckFormatSupport(DXGI_FORMAT format, UINT* support)
{
    if (!support)
        return E_INVALIDARG;
    *support = 0;
    const GlFormatInfo* info = FindGlFormat(format);
    if (!info || info->internalFormat == 0)
        return E_FAIL;
    UINT bits = D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_TEXTURECUBE | D3D11_FORMAT_SUPPORT_MIP |
        D3D11_FORMAT_SUPPORT_CPU_LOCKABLE;
    const bool compressed = info->packing == GlTexelPacking::Compressed;
    const bool integer = info->flags & (GlFormatUint | GlFormatSint);
    const bool multisample = caps.maxSamples > 1;
    if (!compressed)
        bits |= D3D11_FORMAT_SUPPORT_TEXTURE1D;
    if (!(info->flags & GlFormatDepth))
        bits |= D3D11_FORMAT_SUPPORT_TEXTURE3D;
    // A typeless format only describes storage, so it keeps the resource bits set above and gets
    // none of the view, shader, vertex or display bits.
    if (!(info->flags & GlFormatTypeless)) {
        if (info->flags & GlFormatDepth) {
            bits |= D3D11_FORMAT_SUPPORT_DEPTH_STENCIL;
            if (multisample)
                bits |= D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET;
        } else {
            bits |= D3D11_FORMAT_SUPPORT_SHADER_LOAD;
            // Integer texels can be fetched but not filtered, hence load without sample.
            if (!integer)
                bits |= D3D11_FORMAT_SUPPORT_SHADER_SAMPLE;
        }
        if (info->flags & GlFormatRenderable) {
            bits |= D3D11_FORMAT_SUPPORT_RENDER_TARGET;
            if (multisample)
                bits |= D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET;
            // GL builds mips by filtering and resolves by averaging: neither works on integers.
            if (!integer) {
                bits |= D3D11_FORMAT_SUPPORT_BLENDABLE | D3D11_FORMAT_SUPPORT_MIP_AUTOGEN;
                if (multisample)
                    bits |= D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
            }
        }
        // Only the answer matters here; the filled-in vertex description is dropped.
        GlVertexFormat vertex;
        if (FindGlVertexFormat(format, vertex))
            bits |= D3D11_FORMAT_SUPPORT_BUFFER | D3D11_FORMAT_SUPPORT_IA_VERTEX_BUFFER;
        // These are the two index formats that the context's DrawIndexed accepts.
        if (format == DXGI_FORMAT_R16_UINT || format == DXGI_FORMAT_R32_UINT)
            bits |= D3D11_FORMAT_SUPPORT_BUFFER | D3D11_FORMAT_SUPPORT_IA_INDEX_BUFFER;
        switch (format) {
        case DXGI_FORMAT_R8G8B8A8_UNORM:
        case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB:
        case DXGI_FORMAT_B8G8R8A8_UNORM:
        case DXGI_FORMAT_B8G8R8A8_UNORM_SRGB:
            bits |= D3D11_FORMAT_SUPPORT_DISPLAY;
            break;
        default:
            break;
        }
    }
    *support = bits;
    return S_OK;
}

// With maxSamples at 4, a renderable format reports one level for counts 1 and 4, and zero levels
// with S_OK for count 8.
HRESULT GlDevice::CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT sampleCount, UINT* levels)
{
    if (!levels)
        return E_INVALIDARG;
    *levels = 0;
    if (sampleCount == 0 || sampleCount > 32)
        return E_INVALIDARG;
    const GlFormatInfo* info = FindGlFormat(format);
    // An unknown format is no error here, unlike in CheckFormatSupport: the caller gets S_OK and
    // zero levels.
    if (!info || info->internalFormat == 0)
        return S_OK;
    // The same targets CheckFormatSupport marks multisampled, up to the count texture creation accepts;
    // GL keeps no quality levels of its own, so a supported count has exactly one.
    const bool target = !(info->flags & GlFormatTypeless) && (info->flags & (GlFormatDepth | GlFormatRenderable));
    if (sampleCount == 1 || (target && int32_t(sampleCount) <= caps.maxSamples))
        *levels = 1;
    return S_OK;
}

HRESULT GlDevice::GetPrivateData(REFGUID name, UINT* dataSize, void* data)
{
    return privateData.Get(name, dataSize, data);
}

HRESULT GlDevice::SetPrivateData(REFGUID name, UINT dataSize, const void* data)
{
    return privateData.SetData(name, dataSize, data);
}

HRESULT GlDevice::SetPrivateDataInterface(REFGUID name, const IUnknown* unknown)
{
    return privateData.SetInterface(name, unknown);
}

HRESULT GlDevice::GetParent(REFIID riid, void** parent)
{
    if (!parent)
        return E_POINTER;
    return adapter->QueryInterface(riid, parent);
}

HRESULT GlDevice::GetAdapter(IDXGIAdapter** out)
{
    if (!out)
        return E_POINTER;
    *out = adapter.Share();
    return S_OK;
}

// Enter and Leave each read the flag for themselves, so protection must not be switched between an
// Enter and its Leave; otherwise the section would be left without having been entered, or stay
// held.
void GlDevice::Enter()
{
    if (multithreadProtected)
        EnterCriticalSection(&multithreadLock);
}

void GlDevice::Leave()
{
    if (multithreadProtected)
        LeaveCriticalSection(&multithreadLock);
}

// Returns the previous setting, swapped atomically. Any nonzero argument is stored as TRUE.
BOOL GlDevice::SetMultithreadProtected(BOOL protect)
{
    return multithreadProtected.exchange(protect ? TRUE : FALSE);
}

HRESULT GlDevice::CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
    ID3D11Buffer** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    if (!desc)
        return E_INVALIDARG;
    HRESULT hr = ValidateBufferDesc(*desc, initialData);
    // A valid description without an out pointer is a pure check and ends in S_FALSE before
    // anything is allocated.
    if (FAILED(hr) || !out)
        return FAILED(hr) ? hr : S_FALSE;
    auto* buffer = new GlBuffer(this, *desc);
    // A staging buffer lives in ordinary memory and gets no GL object. It is zero-filled first, so
    // its contents are defined even without initial data.
    if (buffer->IsStaging()) {
        buffer->memory.assign(desc->ByteWidth, 0);
        if (initialData)
            std::memcpy(buffer->memory.data(), initialData->pSysMem, desc->ByteWidth);
    } else {
        // The storage is immutable in size. GL_DYNAMIC_STORAGE_BIT is what still lets its contents
        // be replaced from client memory later.
        gl.CreateBuffers(1, &buffer->name);
        gl.NamedBufferStorage(buffer->name, desc->ByteWidth, initialData ? initialData->pSysMem : nullptr,
            GL_DYNAMIC_STORAGE_BIT);
        // Whatever error GL reports becomes E_OUTOFMEMORY, and Deliver releases the half-made
        // buffer.
        if (gl.GetError() != GL_NO_ERROR)
            return Deliver(buffer, E_OUTOFMEMORY, out);
    }
    return Deliver(buffer, S_OK, out);
}

HRESULT GlDevice::CreateTexture1D(const D3D11_TEXTURE1D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
    ID3D11Texture1D** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    if (!desc)
        return E_INVALIDARG;
    auto* texture = new GlTexture1D(this, *desc);
    // The flag tells Create whether a caller is waiting for the texture. Without one Deliver
    // releases the object and turns success into S_FALSE. The 2D and 3D versions work the same
    // way.
    return Deliver(texture, texture->Create(initialData, out != nullptr), out);
}

HRESULT GlDevice::CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
    ID3D11Texture2D** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    if (!desc)
        return E_INVALIDARG;
    auto* texture = new GlTexture2D(this, *desc);
    return Deliver(texture, texture->Create(initialData, out != nullptr), out);
}

HRESULT GlDevice::CreateTexture3D(const D3D11_TEXTURE3D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
    ID3D11Texture3D** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    if (!desc)
        return E_INVALIDARG;
    auto* texture = new GlTexture3D(this, *desc);
    return Deliver(texture, texture->Create(initialData, out != nullptr), out);
}

HRESULT GlDevice::CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
    ID3D11ShaderResourceView** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    auto* view = new GlShaderResourceView(this);
    // No such flag here: the view is created in full even when out is null, and Deliver then drops
    // it. The resource is passed on unchecked, so judging it is up to the view's Create.
    return Deliver(view, view->Create(resource, desc), out);
}

HRESULT GlDevice::CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
    ID3D11RenderTargetView** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    auto* view = new GlRenderTargetView(this);
    return Deliver(view, view->Create(resource, desc), out);
}

HRESULT GlDevice::CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
    ID3D11DepthStencilView** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    auto* view = new GlDepthStencilView(this);
    return Deliver(view, view->Create(resource, desc), out);
}

HRESULT GlDevice::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT numElements,
    const void* bytecode, SIZE_T bytecodeLength, ID3D11InputLayout** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    auto* layout = new GlInputLayout(this);
    return Deliver(layout, layout->Create(elements, numElements, bytecode, bytecodeLength), out);
}

// The class linkage is ignored here and in the other two shader calls.
HRESULT GlDevice::CreateVertexShader(const void* bytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage*,
    ID3D11VertexShader** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    auto* shader = new GlVertexShader(this);
    return Deliver(shader, shader->Create(bytecode, bytecodeLength), out);
}

HRESULT GlDevice::CreateGeometryShader(const void* bytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage*,
    ID3D11GeometryShader** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    auto* shader = new GlGeometryShader(this);
    return Deliver(shader, shader->Create(bytecode, bytecodeLength), out);
}

HRESULT GlDevice::CreatePixelShader(const void* bytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage*,
    ID3D11PixelShader** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    auto* shader = new GlPixelShader(this);
    return Deliver(shader, shader->Create(bytecode, bytecodeLength), out);
}

HRESULT GlDevice::CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** out)
{
    if (out)
        *out = nullptr;
    if (!desc || !BlendDescIsValid(*desc))
        return E_INVALIDARG;
    // No GlCallScope is needed as it is for a sampler: the context translates the stored
    // description into GL calls when the state is bound.
    return Deliver(new GlBlendState(this, *desc), S_OK, out);
}

HRESULT GlDevice::CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** out)
{
    if (out)
        *out = nullptr;
    if (!desc || !DepthStencilDescIsValid(*desc))
        return E_INVALIDARG;
    return Deliver(new GlDepthStencilState(this, *desc), S_OK, out);
}

HRESULT GlDevice::CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** out)
{
    if (out)
        *out = nullptr;
    if (!desc || !RasterizerDescIsValid(*desc))
        return E_INVALIDARG;
    return Deliver(new GlRasterizerState(this, *desc), S_OK, out);
}

HRESULT GlDevice::CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** out)
{
    if (out)
        *out = nullptr;
    GlCallScope scope(*this);
    // The description is judged before the out pointer, so a bad one gives E_INVALIDARG even to a
    // caller who only validates.
    if (!desc || !SamplerDescIsValid(*desc))
        return E_INVALIDARG;
    if (!out)
        return S_FALSE;
    *out = new GlSamplerState(this, *desc);
    return S_OK;
}

// The device starts with one reference. Asking for the context adds a second, so with both outputs
// the count is 2. With only the context it is 2 - 1 = 1, and with neither it drops to 0 and the
// device goes again.
HRESULT CreateGlDevice(std::unique_ptr<GlContextHost> host, ID3D11Device** device, ID3D11DeviceContext** context)
{
    if (device)
        *device = nullptr;
    if (context)
        *context = nullptr;
    GlDevice* created = nullptr;
    HRESULT hr = GlDevice::Create(std::move(host), &created);
    if (FAILED(hr))
        return hr;
    // The context's reference must be taken before the Release below, which would otherwise end
    // the device.
    if (context)
        created->GetImmediateContext(context);
    if (device)
        *device = created;
    else
        created->Release();
    return S_OK;
}

HRESULT CreateOffscreenDevice(ID3D11Device** device, ID3D11DeviceContext** context)
{
    std::unique_ptr<OffscreenGlContext> host = OffscreenGlContext::Create();
    // Without this check a missing host would surface from GlDevice::Create as E_INVALIDARG,
    // blaming the caller's arguments.
    if (!host)
        return E_FAIL;
    return CreateGlDevice(std::move(host), device, context);
}

HRESULT CreateNullDevice(ID3D11Device** device, ID3D11DeviceContext** context)
{
    return CreateGlDevice(NullGlContext::Create(), device, context);
}
