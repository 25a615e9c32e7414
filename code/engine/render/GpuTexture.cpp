#include "engine/render/GpuTexture.h"

#include <cstdio>
#include <cstring>

#include "engine/app/LoopCallable.h"
#include "engine/app/MainLoop.h"
#include "engine/app/RenderLoop.h"
#include "engine/core/UnicodeHelper.h"
#include "engine/files/ResourceKinds.h"
#include "engine/files/ResourceLoader.h"
#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/TextureCommands.h"
#include "engine/render/TextureSaver.h"
#include "platform/win32/Thread.h"

namespace {

constexpr uint32_t kPathBytes = 256;
constexpr UINT kStagingCpuAccess = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;

template <typename T>
void ReleaseInto(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

float Reciprocal(int32_t size)
{
    return 1.0f / float(size);
}

} // namespace

ID3D11Device* TextureDevice()
{
    D3D11RenderDevice* device = D3D11RenderDevice::Instance();
    return device != nullptr ? device->Device() : nullptr;
}

ID3D11DeviceContext* TextureContext()
{
    D3D11RenderDevice* device = D3D11RenderDevice::Instance();
    return device != nullptr ? device->Context() : nullptr;
}

// Runs CreateView on the resource loop, keeping the texture alive until then.
class GpuTexture::CreateViewCall final : public LoopCallableBase {
public:
    explicit CreateViewCall(GpuTexture* texture) : texture(texture) {}
    // Counts the call as done whether or not it ran, so that waiters never wait for a dropped call.
    ~CreateViewCall() override { texture->pendingViewCalls.fetch_sub(1, std::memory_order_release); }

    uint32_t Size() const override { return sizeof(CreateViewCall); }
    uint32_t Invoke() override
    {
        texture->CreateView();
        return sizeof(CreateViewCall);
    }

private:
    RefPtr<GpuTexture> texture;
};

GpuTexture::GpuTexture(ID3D11Resource* resource) : depth(1)
{
    if (resource) {
        resource->AddRef();
        texture = resource;
    }
    CreateView();
}

GpuTexture::GpuTexture(const void* pixels, int32_t width, int32_t height)
{
    Create(width, height, kPixelFormat, pixels, uint32_t(width) * 4);
}

GpuTexture::GpuTexture(const GpuTexture& other)
    : RefCounted(), texture(other.texture), view(other.view), width(other.width), height(other.height),
      depth(other.depth), inverseWidth(other.inverseWidth), inverseHeight(other.inverseHeight)
{
    if (texture)
        texture->AddRef();
    if (view)
        view->AddRef();
}

GpuTexture& GpuTexture::operator=(const GpuTexture& other)
{
    if (other.texture)
        other.texture->AddRef();
    if (other.view)
        other.view->AddRef();
    ReleaseInto(texture);
    ReleaseInto(view);
    texture = other.texture;
    view = other.view;
    width = other.width;
    height = other.height;
    inverseWidth = other.inverseWidth;
    inverseHeight = other.inverseHeight;
    return *this;
}

GpuTexture::~GpuTexture()
{
    ReleaseInto(view);
    ReleaseInto(texture);
    resource.Reset();
}

void GpuTexture::ReplaceTexture(ID3D11Resource* created)
{
    ID3D11Resource* old = texture;
    texture = created;
    if (old)
        old->Release();
}

void GpuTexture::StoreSize(int32_t newWidth, int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    inverseWidth = Reciprocal(newWidth);
    inverseHeight = Reciprocal(newHeight);
}

std::pair<int32_t, int32_t> GpuTexture::SetSize(int32_t newWidth, int32_t newHeight)
{
    StoreSize(newWidth, newHeight);
    return {width, height};
}

void GpuTexture::Create(int32_t newWidth, int32_t newHeight, DXGI_FORMAT format, const void* data, uint32_t rowPitch)
{
    ID3D11Device* device = TextureDevice();
    if (device == nullptr)
        return;
    D3D11_TEXTURE2D_DESC desc = {UINT(newWidth), UINT(newHeight), 1, 1, format, {1, 0}, D3D11_USAGE_DEFAULT,
                                 D3D11_BIND_SHADER_RESOURCE, 0, 0};
    D3D11_SUBRESOURCE_DATA initial = {data, rowPitch, 0};
    ID3D11Texture2D* created = nullptr;
    device->CreateTexture2D(&desc, data ? &initial : nullptr, &created);
    ReplaceTexture(created);
    CreateView();
}

void GpuTexture::CreateView()
{
    MainLoop* mainLoop = MainLoop::Instance();
    if (mainLoop != nullptr && (mainLoop->Flags() & kMainLoopQuit))
        return;
    if (texture == nullptr) {
        auto* loaded = dynamic_cast<TextureResource*>(resource.Get());
        if (loaded != nullptr && loaded->Texture() != nullptr) {
            texture = loaded->Texture();
            texture->AddRef();
        }
        if (texture == nullptr)
            return;
    }

    ID3D11Device* device = TextureDevice();
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    texture->GetType(&dimension);
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = {};
    bool wantsView = false;
    if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D) {
        D3D11_TEXTURE2D_DESC desc = {};
        static_cast<ID3D11Texture2D*>(texture)->GetDesc(&desc);
        StoreSize(int32_t(desc.Width), int32_t(desc.Height));
        wantsView = desc.Usage != D3D11_USAGE_STAGING;
        viewDesc.Format = desc.Format;
        viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
        viewDesc.Texture2D = {0, desc.MipLevels};
    } else if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D) {
        D3D11_TEXTURE1D_DESC desc = {};
        static_cast<ID3D11Texture1D*>(texture)->GetDesc(&desc);
        width = int32_t(desc.Width);
        height = 1;
        inverseWidth = Reciprocal(width);
        inverseHeight = 1.0f;
        wantsView = desc.Usage != D3D11_USAGE_STAGING;
        viewDesc.Format = desc.Format;
        viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE1D;
        viewDesc.Texture1D = {0, desc.MipLevels};
    } else if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
        D3D11_TEXTURE3D_DESC desc = {};
        static_cast<ID3D11Texture3D*>(texture)->GetDesc(&desc);
        StoreSize(int32_t(desc.Width), int32_t(desc.Height));
        depth = int32_t(desc.Depth);
        wantsView = desc.Usage != D3D11_USAGE_STAGING;
        viewDesc.Format = desc.Format;
        viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE3D;
        viewDesc.Texture3D = {0, desc.MipLevels};
    }
    ID3D11ShaderResourceView* made = nullptr;
    if (wantsView && device != nullptr && FAILED(device->CreateShaderResourceView(texture, &viewDesc, &made)))
        made = nullptr;
    ID3D11ShaderResourceView* old = view;
    view = made;
    if (old)
        old->Release();
}

void GpuTexture::LoadDds(const char* name)
{
    char path[kPathBytes];
    const uint32_t length = StrLength(name);
    if (length >= 4 && StrCompareNoCase(name + length - 4, ".dds") == 0)
        snprintf(path, sizeof path, "%s", name);
    else
        snprintf(path, sizeof path, "%s.dds", name);
    for (char* c = path; *c; ++c)
        if (uint8_t(*c) < 0x80)
            *c = char(UnicodeHelper::ToLower(uint8_t(*c)));

    ResourceLoader* loader = ResourceLoader::Instance();
    RefPtr<Resource> found = loader != nullptr ? loader->FindTexture(String(path)) : RefPtr<Resource>();
    resource = dynamic_cast<TextureResource*>(found.Get());
    if (loader == nullptr)
        return;
    if (resource && resource->State() != kResourceLoaded)
        loader->RequestLoad(resource.Get());
    pendingViewCalls.fetch_add(1);
    if (!loader->PostCallable<CreateViewCall>(this))
        pendingViewCalls.fetch_sub(1);
}

bool GpuTexture::WaitReady()
{
    Resource* entry = resource.Get();
    if (entry != nullptr && entry->State() != kResourceLoaded) {
        if (ResourceLoader* loader = ResourceLoader::Instance())
            loader->RequestLoad(entry);
        while (entry->State() == kResourcePending)
            Sleep(1);
        if (entry->State() != kResourceLoaded)
            return false;
    }
    while (pendingViewCalls.load(std::memory_order_acquire) != 0)
        Sleep(1);
    // Every posted view call has run. A texture still without a view gets one now, or never will.
    if (view == nullptr)
        CreateView();
    return view != nullptr;
}

void GpuTexture::Upload(const void* data, uint32_t rowPitch)
{
    UploadRect(data, rowPitch, TextureRect{});
}

void GpuTexture::UploadRect(const void* data, uint32_t rowPitch, const TextureRect& rect)
{
    TextureUploadJob job(TextureUploadJob::CallerOwnsCommands());
    job.SetRect(this, data, rowPitch, rect);
    job.Submit(true);
}

bool GpuTexture::UploadRectAsync(TextureUploadJob& job, const void* data, uint32_t rowPitch, const TextureRect& rect)
{
    job.SetRect(this, data, rowPitch, rect);
    return job.Submit(false);
}

void GpuTexture::UpdateSubresource(const void* data, uint32_t rowPitch)
{
    if (ID3D11DeviceContext* context = TextureContext(); context && texture)
        context->UpdateSubresource(texture, 0, nullptr, data, rowPitch, 0);
}

HRESULT GpuTexture::Map(D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped)
{
    ID3D11DeviceContext* context = TextureContext();
    if (context == nullptr || texture == nullptr)
        return E_POINTER;
    return context->Map(texture, 0, mapType, 0, mapped);
}

void GpuTexture::Unmap()
{
    if (ID3D11DeviceContext* context = TextureContext(); context && texture)
        context->Unmap(texture, 0);
}

bool GpuTexture::CopyTo(GpuTexture* destination)
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr && loop->WriteCommand<CopyTextureCommand>(this, destination);
}

bool GpuTexture::BindPixelShader(uint32_t slot)
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr && loop->WriteCommand<BindTextureCommand>(this, slot);
}

RefPtr<GpuTexture> GpuTexture::CreateStagingCopy()
{
    ID3D11Device* device = TextureDevice();
    if (texture == nullptr || device == nullptr)
        return {};
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    texture->GetType(&dimension);
    ID3D11Resource* copy = nullptr;
    if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D) {
        D3D11_TEXTURE2D_DESC desc = {};
        static_cast<ID3D11Texture2D*>(texture)->GetDesc(&desc);
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = kStagingCpuAccess;
        ID3D11Texture2D* made = nullptr;
        if (SUCCEEDED(device->CreateTexture2D(&desc, nullptr, &made)))
            copy = made;
    } else if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
        D3D11_TEXTURE3D_DESC desc = {};
        static_cast<ID3D11Texture3D*>(texture)->GetDesc(&desc);
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = kStagingCpuAccess;
        ID3D11Texture3D* made = nullptr;
        if (SUCCEEDED(device->CreateTexture3D(&desc, nullptr, &made)))
            copy = made;
    } else if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D) {
        D3D11_TEXTURE1D_DESC desc = {};
        static_cast<ID3D11Texture1D*>(texture)->GetDesc(&desc);
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = kStagingCpuAccess;
        ID3D11Texture1D* made = nullptr;
        if (SUCCEEDED(device->CreateTexture1D(&desc, nullptr, &made)))
            copy = made;
    }
    if (copy == nullptr)
        return {};
    RefPtr<GpuTexture> wrapped(new GpuTexture(copy));
    copy->Release();
    return wrapped;
}

bool GpuTexture::SaveDds(const String& path, uint32_t word)
{
    if (texture == nullptr)
        return false;
    TextureSaverInterface* saver = nullptr;
    void* answered = nullptr;
    if (SUCCEEDED(texture->QueryInterface(TextureSaverInterface::kInterfaceId, &answered)) && answered != nullptr) {
        saver = static_cast<TextureSaverInterface*>(answered);
    } else {
        saver = MakeTextureSaver(texture);
    }
    if (saver == nullptr)
        return false;
    const HRESULT hr = saver->SaveToPath(path, word);
    saver->Release();
    return SUCCEEDED(hr);
}

bool TextureUploadJob::CallerOwnsCommands()
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr && loop->IsOnOwnerThread();
}

void TextureUploadJob::SetRect(GpuTexture* target, const void* bytes, uint32_t pitch, const TextureRect& area)
{
    texture = target;
    data = bytes;
    rowPitch = pitch;
    rect = area;
}

bool TextureUploadJob::ExecuteStep()
{
    ID3D11DeviceContext* context = TextureContext();
    if (context == nullptr || !texture || texture->Texture() == nullptr)
        return true;
    if (rect.IsEmpty()) {
        context->UpdateSubresource(texture->Texture(), 0, nullptr, data, rowPitch, 0);
    } else {
        const D3D11_BOX box = {UINT(rect.left), UINT(rect.top), 0, UINT(rect.right), UINT(rect.bottom), 1};
        context->UpdateSubresource(texture->Texture(), 0, &box, data, rowPitch, 0);
    }
    return true;
}

uint32_t CopyTextureCommand::Execute()
{
    if (ID3D11DeviceContext* context = TextureContext(); context && source->Texture() && destination->Texture())
        context->CopyResource(destination->Texture(), source->Texture());
    return sizeof(*this);
}

uint32_t BindTextureCommand::Execute()
{
    if (ID3D11DeviceContext* context = TextureContext()) {
        ID3D11ShaderResourceView* bound = texture->View();
        context->PSSetShaderResources(slot, 1, &bound);
    }
    return sizeof(*this);
}
