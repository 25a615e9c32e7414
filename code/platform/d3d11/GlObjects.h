#pragma once
// The device's children: resources, views, state objects, shaders and input layouts over OpenGL names.
// Every child holds a reference on its device, so the device (and its GL context) outlives them.
#include "platform/d3d11/ComRef.h"
#include "platform/d3d11/D3D11.h"
#include "platform/d3d11/GlDevice.h"
#include "platform/d3d11/GlFormats.h"
#include "platform/d3d11/ShaderCode.h"

#include <atomic>
#include <string>
#include <vector>

// IUnknown and ID3D11DeviceChild for one interface chain. QueryInterface answers IUnknown, the
// device-child interface and whatever the class's Implements accepts, always with the same pointer.
template <class Interface>
class GlChild : public Interface {
public:
    explicit GlChild(GlDevice* device);
    GlChild(const GlChild&) = delete;
    GlChild& operator=(const GlChild&) = delete;
    virtual ~GlChild();

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        ULONG left = --refs;
        if (left == 0) {
            // The last reference may go on any thread; GL names are deleted in the share group from there.
            GlCallScope scope(*device);
            delete this;
        }
        return left;
    }
    void GetDevice(ID3D11Device** device) override;

    GlDevice* Device() const { return device; }

protected:
    virtual bool Implements(REFIID riid) const = 0;

private:
    std::atomic<ULONG> refs{1};
    GlDevice* device;
};

// What every resource shares, reached from an ID3D11Resource through GlResourceOf.
class GlResource {
public:
    virtual ~GlResource() = default;
    virtual ID3D11Resource* AsResource() = 0;

    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    D3D11_USAGE usage = D3D11_USAGE_DEFAULT;
    UINT bindFlags = 0;
    UINT cpuAccess = 0;
    UINT miscFlags = 0;

    // Staging resources live in memory only, in the DXGI layout; the others in a GL object.
    bool IsStaging() const { return usage == D3D11_USAGE_STAGING; }
};

GlResource* GlResourceOf(ID3D11Resource* resource);

class GlBuffer final : public GlChild<ID3D11Buffer>, public GlResource {
public:
    GlBuffer(GlDevice* device, const D3D11_BUFFER_DESC& desc);
    ~GlBuffer() override;

    void GetType(D3D11_RESOURCE_DIMENSION* type) override { *type = D3D11_RESOURCE_DIMENSION_BUFFER; }
    void GetDesc(D3D11_BUFFER_DESC* out) override { *out = desc; }
    ID3D11Resource* AsResource() override { return this; }

    D3D11_BUFFER_DESC desc;
    GLuint name = 0;
    std::vector<uint8_t> memory; // staging contents
    bool mapped = false;

protected:
    bool Implements(REFIID riid) const override;
};

// Where one subresource lies in a staging texture's memory.
struct GlSubresourceSpan {
    size_t offset;
    DxgiLevelLayout layout;
    uint32_t width, height, depth;
};

// The shape and storage of a texture of any dimension.
class GlTexture : public GlResource {
public:
    ~GlTexture() override;

    uint32_t width = 1, height = 1, depth = 1; // depth: 3D only
    uint32_t mipLevels = 1;
    uint32_t arraySize = 1;
    uint32_t samples = 1;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    // The storage's format: the texture's own, or its family's depth format for a depth-stencil texture.
    const GlFormatInfo* storage = nullptr;
    GLenum target = 0;
    GLuint name = 0;
    GlDevice* owner = nullptr;

    std::vector<uint8_t> memory; // staging contents, subresource after subresource
    std::vector<GlSubresourceSpan> spans;
    std::vector<bool> mapped;

    uint32_t SubresourceCount() const { return mipLevels * arraySize; }
    uint32_t LevelWidth(uint32_t level) const { return Shrink(width, level); }
    uint32_t LevelHeight(uint32_t level) const { return Shrink(height, level); }
    uint32_t LevelDepth(uint32_t level) const { return Shrink(depth, level); }
    static uint32_t Shrink(uint32_t size, uint32_t level) { return size >> level ? size >> level : 1; }

    // Fills the GL storage (or the staging memory) of a region of one subresource from memory in the
    // DXGI layout with the given pitches. The region is the whole subresource without a box.
    void Write(uint32_t subresource, const D3D11_BOX* box, const void* data, uint32_t rowPitch,
        uint32_t depthPitch);
    // Reads a whole subresource of the GL storage into memory in the tight DXGI layout.
    void Read(uint32_t subresource, uint8_t* out);

    // Whether the box lies in the subresource and starts (and ends, unless at the edge) on block borders.
    bool BoxIsValid(uint32_t subresource, const D3D11_BOX& box) const;

protected:
    // Validates the shape (set by the derived class), picks storage and target and, when `make` is set,
    // allocates the storage filled from the initial data. E_INVALIDARG for a description the device
    // cannot make.
    HRESULT Init(GlDevice* device, const D3D11_SUBRESOURCE_DATA* initialData, bool make);
};

class GlTexture1D final : public GlChild<ID3D11Texture1D>, public GlTexture {
public:
    GlTexture1D(GlDevice* device, const D3D11_TEXTURE1D_DESC& desc);
    // Validates, and makes the storage when `make` is set.
    HRESULT Create(const D3D11_SUBRESOURCE_DATA* initialData, bool make);
    void GetType(D3D11_RESOURCE_DIMENSION* type) override { *type = D3D11_RESOURCE_DIMENSION_TEXTURE1D; }
    void GetDesc(D3D11_TEXTURE1D_DESC* out) override { *out = desc; }
    ID3D11Resource* AsResource() override { return this; }

    D3D11_TEXTURE1D_DESC desc;

protected:
    bool Implements(REFIID riid) const override;
};

class GlTexture2D final : public GlChild<ID3D11Texture2D>, public GlTexture {
public:
    GlTexture2D(GlDevice* device, const D3D11_TEXTURE2D_DESC& desc);
    // Validates, and makes the storage when `make` is set.
    HRESULT Create(const D3D11_SUBRESOURCE_DATA* initialData, bool make);
    void GetType(D3D11_RESOURCE_DIMENSION* type) override { *type = D3D11_RESOURCE_DIMENSION_TEXTURE2D; }
    void GetDesc(D3D11_TEXTURE2D_DESC* out) override { *out = desc; }
    ID3D11Resource* AsResource() override { return this; }

    D3D11_TEXTURE2D_DESC desc;

protected:
    bool Implements(REFIID riid) const override;
};

class GlTexture3D final : public GlChild<ID3D11Texture3D>, public GlTexture {
public:
    GlTexture3D(GlDevice* device, const D3D11_TEXTURE3D_DESC& desc);
    // Validates, and makes the storage when `make` is set.
    HRESULT Create(const D3D11_SUBRESOURCE_DATA* initialData, bool make);
    void GetType(D3D11_RESOURCE_DIMENSION* type) override { *type = D3D11_RESOURCE_DIMENSION_TEXTURE3D; }
    void GetDesc(D3D11_TEXTURE3D_DESC* out) override { *out = desc; }
    ID3D11Resource* AsResource() override { return this; }

    D3D11_TEXTURE3D_DESC desc;

protected:
    bool Implements(REFIID riid) const override;
};

// A GL texture view over a texture: the levels and layers a view sees, in the view's format.
class GlView {
public:
    ~GlView();

    ComRef<ID3D11Resource> resource;
    GlTexture* texture = nullptr;
    const GlFormatInfo* format = nullptr;
    GLuint name = 0; // the view's own texture name
    GLenum target = 0;
    uint32_t firstLevel = 0, levels = 1;
    uint32_t firstLayer = 0, layers = 1;
    // For render targets and depth-stencil views: the layer of `name` to attach, or -1 to attach it whole.
    GLint attachLayer = -1;
    uint32_t width = 1, height = 1; // of the first level

protected:
    // Makes the GL view; false when GL refuses it.
    bool Make(GLenum internalFormat);
};

class GlShaderResourceView final : public GlChild<ID3D11ShaderResourceView>, public GlView {
public:
    GlShaderResourceView(GlDevice* device) : GlChild(device) {}
    HRESULT Create(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc);
    void GetResource(ID3D11Resource** out) override { *out = resource.Share(); }
    void GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* out) override { *out = desc; }

    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};

protected:
    bool Implements(REFIID riid) const override;
};

class GlRenderTargetView final : public GlChild<ID3D11RenderTargetView>, public GlView {
public:
    GlRenderTargetView(GlDevice* device) : GlChild(device) {}
    HRESULT Create(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc);
    void GetResource(ID3D11Resource** out) override { *out = resource.Share(); }
    void GetDesc(D3D11_RENDER_TARGET_VIEW_DESC* out) override { *out = desc; }

    D3D11_RENDER_TARGET_VIEW_DESC desc{};

protected:
    bool Implements(REFIID riid) const override;
};

constexpr UINT D3D11_DSV_READ_ONLY_DEPTH = 0x1;
constexpr UINT D3D11_DSV_READ_ONLY_STENCIL = 0x2;

class GlDepthStencilView final : public GlChild<ID3D11DepthStencilView>, public GlView {
public:
    GlDepthStencilView(GlDevice* device) : GlChild(device) {}
    HRESULT Create(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc);
    void GetResource(ID3D11Resource** out) override { *out = resource.Share(); }
    void GetDesc(D3D11_DEPTH_STENCIL_VIEW_DESC* out) override { *out = desc; }

    D3D11_DEPTH_STENCIL_VIEW_DESC desc{};

protected:
    bool Implements(REFIID riid) const override;
};

// The state objects keep their descriptions; the context turns them into GL state when bound.
template <class Interface, class Desc, const IID& Id>
class GlState final : public GlChild<Interface> {
public:
    GlState(GlDevice* device, const Desc& desc) : GlChild<Interface>(device), desc(desc) {}
    void GetDesc(Desc* out) override { *out = desc; }

    Desc desc;

protected:
    bool Implements(REFIID riid) const override { return riid == Id; }
};

using GlBlendState = GlState<ID3D11BlendState, D3D11_BLEND_DESC, IID_ID3D11BlendState>;
using GlDepthStencilState = GlState<ID3D11DepthStencilState, D3D11_DEPTH_STENCIL_DESC, IID_ID3D11DepthStencilState>;
using GlRasterizerState = GlState<ID3D11RasterizerState, D3D11_RASTERIZER_DESC, IID_ID3D11RasterizerState>;

class GlSamplerState final : public GlChild<ID3D11SamplerState> {
public:
    GlSamplerState(GlDevice* device, const D3D11_SAMPLER_DESC& desc);
    ~GlSamplerState() override;
    void GetDesc(D3D11_SAMPLER_DESC* out) override { *out = desc; }

    D3D11_SAMPLER_DESC desc;
    GLuint name = 0;

protected:
    bool Implements(REFIID riid) const override { return riid == IID_ID3D11SamplerState; }
};

// A separable GL program of one stage. Its uniform blocks are bound to GL bindings, and its combined
// samplers to GL texture units, from the stage's ranges (GlStageBindings).
class GlShaderProgram {
public:
    ~GlShaderProgram();
    // E_INVALIDARG for code that is malformed, of another stage, or that GL does not accept.
    HRESULT Build(GlDevice* device, ShaderCodeStage stage, const void* bytecode, size_t length);

    ShaderCode code;
    GLuint program = 0;
    GlDevice* owner = nullptr;
};

// The GL binding points of each stage's Direct3D slots.
struct GlStageBindings {
    static GLuint UniformBinding(ShaderCodeStage stage, uint32_t slot) { return uint32_t(stage) * 14 + slot; }
    static GLuint TextureUnit(ShaderCodeStage stage, uint32_t index) { return uint32_t(stage) * 32 + index; }
    static constexpr uint32_t kUnitsPerStage = 32;
};

template <class Interface, ShaderCodeStage Stage, const IID& Id>
class GlShader final : public GlChild<Interface>, public GlShaderProgram {
public:
    explicit GlShader(GlDevice* device) : GlChild<Interface>(device) {}
    HRESULT Create(const void* bytecode, size_t length) { return Build(this->Device(), Stage, bytecode, length); }

protected:
    bool Implements(REFIID riid) const override { return riid == Id; }
};

using GlVertexShader = GlShader<ID3D11VertexShader, ShaderCodeStage::Vertex, IID_ID3D11VertexShader>;
using GlGeometryShader = GlShader<ID3D11GeometryShader, ShaderCodeStage::Geometry, IID_ID3D11GeometryShader>;
using GlPixelShader = GlShader<ID3D11PixelShader, ShaderCodeStage::Pixel, IID_ID3D11PixelShader>;

// GL feeds vertex attributes from 16 buffer bindings, half of Direct3D's input slots; input layouts use
// the first 16 slots only.
constexpr uint32_t kGlVertexBindings = 16;

struct GlInputElement {
    std::string semantic;
    uint32_t semanticIndex;
    uint32_t slot;
    uint32_t offset;
    uint32_t stepRate; // 0: per vertex
    GlVertexFormat format;
};

class GlInputLayout final : public GlChild<ID3D11InputLayout> {
public:
    explicit GlInputLayout(GlDevice* device) : GlChild(device) {}
    // E_INVALIDARG for a bad element, or code whose inputs the elements do not all supply.
    HRESULT Create(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count, const void* bytecode, size_t length);

    // The element that feeds a shader input, or null.
    const GlInputElement* Find(const std::string& semantic, uint32_t index) const;

    std::vector<GlInputElement> elements;

protected:
    bool Implements(REFIID riid) const override { return riid == IID_ID3D11InputLayout; }
};

template <class Interface>
GlChild<Interface>::GlChild(GlDevice* device) : device(device)
{
    device->AddChildRef();
}

template <class Interface>
GlChild<Interface>::~GlChild()
{
    device->ReleaseChildRef();
}

template <class Interface>
HRESULT GlChild<Interface>::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ID3D11DeviceChild || Implements(riid)) {
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

template <class Interface>
void GlChild<Interface>::GetDevice(ID3D11Device** out)
{
    device->AddRef();
    *out = device;
}
