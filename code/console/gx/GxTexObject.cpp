/*
 * Turns console image data or a ready Direct3D texture into objects that GX texture records point
 * to, then binds, locks, updates, resizes and saves them. A record gets its object in
 * GxInitTexObj, either taken directly or through the texture cache; the filter, wrap and bind
 * calls then work on that object after checking its magic. Render targets are also chained into
 * one global list so that a change of screen size can remake them in place. CPU access must go
 * lock, then unlock: both go through the render loop as commands while its block is open, and run
 * directly otherwise.
 */
#include "console/gx/GxTexObject.h"

#include <cstring>

#include "console/gx/GxContext.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxTexCache.h"
#include "console/gx/GxTextureDecode.h"
#include "console/os/OsReport.h"
#include "engine/app/RenderJob.h"
#include "engine/app/RenderLoop.h"
#include "engine/files/FileSystem.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/TextureSaver.h"
#include "platform/win32/Thread.h"

namespace {

// Identities and the render-target list belong to the main thread.
uint32_t g_nextIdentity = 0;
// Both stay at zero until GxSetScreenTargetSize is called; while either is zero or less, render
// targets get exactly the size asked for.
int32_t g_screenWidth = 0;
int32_t g_screenHeight = 0;

// An intrusive list through the objects' own previous and next pointers. It holds no references,
// so an object has to leave it before it is destroyed, which the destructor sees to.
struct RenderTargetList {
    uint32_t count = 0;
    GxTexObject* head = nullptr;
    GxTexObject* tail = nullptr;
} g_renderTargets;

void Append(GxTexObject* object)
{
    object->previous = g_renderTargets.tail;
    object->next = nullptr;
    if (g_renderTargets.tail != nullptr)
        g_renderTargets.tail->next = object;
    else
        g_renderTargets.head = object;
    g_renderTargets.tail = object;
    ++g_renderTargets.count;
}

void Unlink(GxTexObject* object)
{
    if (object->previous != nullptr)
        object->previous->next = object->next;
    else
        g_renderTargets.head = object->next;
    if (object->next != nullptr)
        object->next->previous = object->previous;
    else
        g_renderTargets.tail = object->previous;
    --g_renderTargets.count;
    // A marker instead of null, because null is a valid link: the only object in the list has null
    // on both sides.
    object->next = object->previous = reinterpret_cast<GxTexObject*>(uintptr_t(kGxNotLinked));
}

// The size a screen-sized render target is made at: the shares of the current render target; any other
// request stays as it is.
void ScreenTargetSize(uint32_t width, uint32_t height, uint32_t& outWidth, uint32_t& outHeight)
{
    outWidth = width;
    outHeight = height;
    if (g_screenWidth <= 0 || g_screenHeight <= 0)
        return;
    // With a screen of 1920 x 1080, a 640 x 480 request becomes 1920 x 1080, 480 x 480 becomes
    // 1080 x 1080, 320 x 240 becomes 960 x 540 and 160 x 120 becomes 480 x 270.
    if (width == 640 && height == 480) {
        outWidth = uint32_t(g_screenWidth);
        outHeight = uint32_t(g_screenHeight);
    } else if (width == 480 && height == 480) {
        outWidth = outHeight = uint32_t(g_screenHeight);
    } else if (width == 320 && height == 240) {
        outWidth = uint32_t(g_screenWidth >> 1);
        outHeight = uint32_t(g_screenHeight >> 1);
    } else if (width == 160 && height == 120) {
        outWidth = uint32_t(g_screenWidth >> 2);
        outHeight = uint32_t(g_screenHeight >> 2);
    }
}

// Clears the pointer as well, so releasing the same member again does nothing.
template <typename T>
void ReleaseInto(T*& pointer)
{
    if (pointer != nullptr) {
        pointer->Release();
        pointer = nullptr;
    }
}

// Width and height are stored in 16 bits, so they must stay below 65536.
void SetDefaults(GxTexObject* object, uint32_t width, uint32_t height, uint32_t format, bool mipmap, uint32_t hash)
{
    object->mipmap = mipmap ? 1 : 0;
    object->hash = hash;
    object->width = uint16_t(width);
    object->height = uint16_t(height);
    object->format = format;
}

} // namespace

// Render side of the CPU lock: copy into the staging texture, flush, map level 0.
class GxTexLockCommand final : public RenderCommand {
public:
    // The object is kept as a bare pointer without a reference, so it must live until the command
    // has run.
    explicit GxTexLockCommand(GxTexObject* object) : object(object) {}
    uint32_t Execute() override
    {
        Run(object);
        return sizeof(*this);
    }
    static void Run(GxTexObject* object)
    {
        ID3D11DeviceContext* context = GxCtx().immediateContext;
        // Cleared first so that each failure below leaves a null data pointer, which LockForCpu
        // returns as its failure value.
        object->mapped = {};
        if (object->staging == nullptr || object->texture == nullptr)
            return;
        // CopyResource needs both textures to agree in size, format and level count; LockForCpu
        // ensures this by deriving the staging description from the texture's own. It copies all
        // levels, though only level 0 is mapped.
        context->CopyResource(object->staging, object->texture);
        context->Flush();
        if (FAILED(context->Map(object->staging, 0, D3D11_MAP_READ_WRITE, 0, &object->mapped)))
            object->mapped = {};
    }

private:
    GxTexObject* object;
};

namespace {

// Owns the staging reference handed over by Unlock and drops it in its destructor. The static Run
// does not release, so a direct caller has to do so itself.
class GxTexUnlockCommand final : public RenderCommand {
public:
    GxTexUnlockCommand(bool writeBack, GxTexObject* object, ID3D11Texture2D* staging)
        : writeBack(writeBack), object(object), staging(staging)
    {
    }
    ~GxTexUnlockCommand() override { ReleaseInto(staging); }
    uint32_t Execute() override
    {
        Run(writeBack, object, staging);
        return sizeof(*this);
    }
    static void Run(bool writeBack, GxTexObject* object, ID3D11Texture2D* staging)
    {
        if (staging == nullptr)
            return;
        ID3D11DeviceContext* context = GxCtx().immediateContext;
        // Unmapping must come first: Direct3D does not allow a mapped resource to be the source of
        // a copy.
        context->Unmap(staging, 0);
        if (writeBack && object->texture != nullptr)
            context->CopyResource(object->texture, staging);
    }

private:
    bool writeBack;
    GxTexObject* object;
    ID3D11Texture2D* staging;
};

// Takes its own reference on the texture, so the save still works if the GxTexObject is destroyed
// or resized before the job runs.
class GxTexSaveJob final : public RenderJob {
public:
    GxTexSaveJob(ID3D11Texture2D* texture, const String& path) : RenderJob(false), texture(texture), path(path)
    {
        texture->AddRef();
        SetAutoDelete(true);
    }
    ~GxTexSaveJob() override { texture->Release(); }
    uint32_t Cost() override { return 100; }
    bool ExecuteStep() override
    {
        Save(texture, path);
        return true;
    }
    static void Save(ID3D11Texture2D* texture, const String& path)
    {
        OsLogFormat("Saving texture to %s\n", path.CStr());
        // When the file cannot be opened nothing is saved, and the caller is not told.
        RefPtr<File> file = FileSystem::Open(path, kTextureSaveOpenFlags);
        if (!file)
            return;
        auto* saver = new TextureSaver(texture);
        saver->SaveToFile(file.Get(), 0);
        saver->Release();
    }

private:
    ID3D11Texture2D* texture;
    String path;
};

} // namespace

GxTexObject::GxTexObject() = default;

// Tells a texture object from raw image data by reading the magic where an object would have it.
// The offset is measured once on a temporary object, and memcpy is used because raw data need not
// be aligned. The memory at image must be readable up to the end of that field.
bool GxIsTexObject(const void* image)
{
    static const size_t offset = [] {
        RefPtr<GxTexObject> probe(new GxTexObject());
        return size_t(reinterpret_cast<const uint8_t*>(&probe->magic) - reinterpret_cast<const uint8_t*>(probe.Get()));
    }();
    if (image == nullptr)
        return false;
    uint32_t magic;
    std::memcpy(&magic, static_cast<const uint8_t*>(image) + offset, sizeof magic);
    return magic == kGxTexObjectMagic;
}

GxTexObject::~GxTexObject()
{
    // Must happen while the links are still valid, or the neighbours and the list ends would keep
    // pointing at freed memory.
    if (IsLinked())
        Unlink(this);
    ReleaseInto(staging);
    ReleaseInto(spareView);
    ReleaseInto(renderTargetView);
    ReleaseInto(texture);
    ReleaseInto(view);
}

// Makes the views for the current texture, the shader view covering all its mip levels. Old views
// must be released beforehand, since both pointers are overwritten. Only the shader view decides
// the result: renderTargetView can be null after a true return.
bool GxTexObject::MakeViews(bool withRenderTarget)
{
    ID3D11Device* device = GxCtx().device;
    D3D11_TEXTURE2D_DESC desc = {};
    texture->GetDesc(&desc);
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = {};
    viewDesc.Format = desc.Format;
    viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    viewDesc.Texture2D.MostDetailedMip = 0;
    viewDesc.Texture2D.MipLevels = desc.MipLevels;
    if (FAILED(device->CreateShaderResourceView(texture, &viewDesc, &view)))
        view = nullptr;
    if (withRenderTarget) {
        D3D11_RENDER_TARGET_VIEW_DESC targetDesc = {};
        targetDesc.Format = desc.Format;
        targetDesc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
        if (FAILED(device->CreateRenderTargetView(texture, &targetDesc, &renderTargetView)))
            renderTargetView = nullptr;
    }
    return view != nullptr;
}

bool GxTexObject::CreateFromConsoleData(const uint8_t* data, uint32_t available, uint32_t newWidth,
                                        uint32_t newHeight, uint32_t newFormat, uint32_t wrapS, uint32_t wrapT,
                                        bool newMipmap, bool renderTarget, uint32_t newHash)
{
    // Done before decoding because the decoder is given the stored width, height and format.
    SetDefaults(this, newWidth, newHeight, newFormat, newMipmap, newHash);
    // An emulation started without a device (tools, headless checks) makes no textures.
    ID3D11Device* device = GxCtx().device;
    if (device == nullptr)
        return false;
    GxDecodedTexture decoded;
    DXGI_FORMAT d3dFormat = DXGI_FORMAT_R8G8B8A8_UNORM;
    // A render target ignores data, and without data the texture is created with undefined
    // contents.
    const bool withData = data != nullptr && !renderTarget;
    if (withData) {
        if (!GxDecodeTexture(data, available, width, height, format, decoded, &d3dFormat))
            return false;
        // The decoder can add mip levels nobody asked for; the flag has to follow, as
        // GxInitTexObjFilter uses it to choose the anisotropy.
        if (decoded.mipmapsGenerated)
            mipmap = 1;
    }
    uint32_t sizeX = width, sizeY = height;
    UINT bindFlags = D3D11_BIND_SHADER_RESOURCE;
    if (renderTarget) {
        bindFlags |= D3D11_BIND_RENDER_TARGET;
        ScreenTargetSize(width, height, sizeX, sizeY);
    }
    if (sizeX == 0 || sizeY == 0)
        return false;
    // The real size is kept apart from width and height, which still hold the requested size;
    // GxResizeScreenTargets finds its targets by the latter.
    deviceWidth = uint16_t(sizeX);
    deviceHeight = uint16_t(sizeY);

    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = sizeX;
    desc.Height = sizeY;
    desc.MipLevels = decoded.levelCount;
    desc.ArraySize = 1;
    desc.Format = d3dFormat;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bindFlags;
    if (FAILED(device->CreateTexture2D(&desc, withData ? decoded.levels : nullptr, &texture))) {
        texture = nullptr;
        return false;
    }
    if (!MakeViews(renderTarget))
        return false;
    // Numbers are given out only after texture and view exist, so a failed creation uses none up.
    identity = g_nextIdentity++;
    // Appending an object that is already linked would break the chain, hence the check.
    if (renderTarget && !IsLinked())
        Append(this);
    SetWrap(wrapS, wrapT);
    return true;
}

bool GxTexObject::CreateFromTexture(ID3D11Texture2D* source, uint32_t newWidth, uint32_t newHeight,
                                    uint32_t newFormat, uint32_t wrapS, uint32_t wrapT, bool newMipmap,
                                    uint32_t newHash)
{
    if (source == nullptr)
        return false;
    // The object takes a reference of its own and the caller keeps its one. If the views fail, the
    // destructor still releases it.
    source->AddRef();
    texture = source;
    if (!MakeViews(false))
        return false;
    identity = g_nextIdentity++;
    SetDefaults(this, newWidth, newHeight, newFormat, newMipmap, newHash);
    D3D11_TEXTURE2D_DESC desc = {};
    texture->GetDesc(&desc);
    // The source may differ in size from the image it stands for: a 64 x 64 image replaced by a
    // 256 x 256 texture keeps width 64 and gets deviceWidth 256.
    deviceWidth = uint16_t(desc.Width);
    deviceHeight = uint16_t(desc.Height);
    SetWrap(wrapS, wrapT);
    return true;
}

// Remakes the texture and its views, losing the old contents. Width and height are left alone so
// that later resizes still match the original request. If creation fails or a size is zero, the
// object stays in the list with no texture and no views.
void GxTexObject::ResizeRenderTarget(uint32_t newWidth, uint32_t newHeight)
{
    ReleaseInto(texture);
    ReleaseInto(view);
    ReleaseInto(renderTargetView);
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = newWidth;
    desc.Height = newHeight;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
    ID3D11Device* device = GxCtx().device;
    if (device == nullptr || newWidth == 0 || newHeight == 0 ||
        FAILED(device->CreateTexture2D(&desc, nullptr, &texture)))
        texture = nullptr;
    else
        MakeViews(true);
    deviceWidth = uint16_t(newWidth);
    deviceHeight = uint16_t(newHeight);
}

// Returns the pixels of level 0, or null on failure. Rows are rowPitch bytes apart, which can be
// more than the width needs. The pointer is valid until Unlock.
void* GxTexObject::LockForCpu(uint32_t* rowPitch)
{
    ReleaseInto(staging);
    mapped = {};
    if (texture == nullptr)
        return nullptr;
    D3D11_TEXTURE2D_DESC desc = {};
    texture->GetDesc(&desc);
    desc.Usage = D3D11_USAGE_STAGING;
    // Direct3D refuses a staging texture with bind flags, and the read-write mapping needs both
    // CPU access flags.
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
    desc.MiscFlags = 0;
    ID3D11Device* device = GxCtx().device;
    if (device == nullptr || FAILED(device->CreateTexture2D(&desc, nullptr, &staging))) {
        staging = nullptr;
        return nullptr;
    }
    // Without a render loop (tools, tests) the copy runs here, under the device's multithread protection.
    RenderLoop* loop = RenderLoop::Instance();
    // The mapping is read right after this, so the queued command must have run by the time
    // FlushBatch returns. If the command cannot be written, the copy runs here instead.
    if (loop != nullptr && loop->IsBlockOpen() && loop->WriteCommand<GxTexLockCommand>(this))
        loop->FlushBatch(true);
    else
        GxTexLockCommand::Run(this);
    if (rowPitch != nullptr)
        *rowPitch = mapped.RowPitch;
    return mapped.pData;
}

void GxTexObject::Unlock(bool writeBack)
{
    ID3D11Texture2D* held = staging;
    // Detached before the command is queued, so a following LockForCpu makes a new staging texture
    // and does not release the one still in use.
    staging = nullptr;
    if (held == nullptr)
        return;
    RenderLoop* loop = RenderLoop::Instance();
    // The command takes over the staging reference.
    if (loop != nullptr && loop->IsBlockOpen() && loop->WriteCommand<GxTexUnlockCommand>(writeBack, this, held)) {
        loop->SubmitBatch();
        return;
    }
    GxTexUnlockCommand::Run(writeBack, this, held);
    // No command took the reference on this path, so it is dropped here.
    held->Release();
}

// Decodes again with the stored size and format and uploads level 0 only; further mip levels keep
// their old pixels.
bool GxTexObject::UpdateFromConsoleData(const uint8_t* data, uint32_t available)
{
    if (texture == nullptr)
        return false;
    GxDecodedTexture decoded;
    DXGI_FORMAT d3dFormat;
    if (data == nullptr || !GxDecodeTexture(data, available, width, height, format, decoded, &d3dFormat))
        return false;
    // The null box means the whole level, so the texture must have the size and pixel format of
    // the decoded data.
    GxCtx().immediateContext->UpdateSubresource(texture, 0, nullptr, decoded.levels[0].pSysMem,
                                                decoded.levels[0].SysMemPitch, 0);
    return true;
}

void GxTexObject::SaveToFile(const String& path)
{
    if (texture == nullptr)
        return;
    RenderLoop* loop = RenderLoop::Instance();
    if (loop == nullptr) {
        GxTexSaveJob::Save(texture, path);
        return;
    }
    auto* job = new GxTexSaveJob(texture, path);
    // A job that is not accepted still belongs to this function, and deleting it also returns its
    // texture reference; an accepted one deletes itself.
    if (!loop->EnqueueJob(job, loop->IsOnOwnerThread()))
        delete job;
}

// Affects only render targets created afterwards; existing ones change through
// GxResizeScreenTargets.
void GxSetScreenTargetSize(int32_t width, int32_t height)
{
    g_screenWidth = width;
    g_screenHeight = height;
}

// Remakes the targets that were requested at the base size. Only the 640 x 480 base also sets the
// screen size for later targets; a call for 320 x 240 changes just the existing targets of that
// size.
void GxResizeScreenTargets(int32_t baseWidth, int32_t baseHeight, int32_t width, int32_t height)
{
    if (baseWidth == 640 && baseHeight == 480)
        GxSetScreenTargetSize(width, height);
    // Resizing leaves the links untouched, so the list can be walked meanwhile.
    for (GxTexObject* object = g_renderTargets.head; object != nullptr; object = object->next)
        if (object->width == baseWidth && object->height == baseHeight && width > 0 && height > 0)
            object->ResizeRenderTarget(uint32_t(width), uint32_t(height));
}

uint32_t GxRenderTargetCount()
{
    return g_renderTargets.count;
}

GxTexObject* GxFirstRenderTarget()
{
    return g_renderTargets.head;
}

bool GxRecordHasObject(const GxTexObjRecord* record)
{
    return record != nullptr && record->object != nullptr && record->object->magic == kGxTexObjectMagic;
}

// The image pointer may itself be a texture object, which is then used as it is and the remaining
// arguments are ignored. Otherwise the cache decides, and its null result is stored too;
// GxRecordHasObject makes the later record calls skip it.
void GxInitTexObj(GxTexObjRecord* record, const void* image, uint32_t width, uint32_t height, uint32_t format,
                  uint32_t wrapS, uint32_t wrapT, bool mipmap, bool renderTarget)
{
    if (record == nullptr)
        return;
    auto* candidate = static_cast<GxTexObject*>(const_cast<void*>(image));
    if (candidate != nullptr && GxIsTexObject(image)) {
        record->object = candidate;
        return;
    }
    record->object = GxTextureCache::Lookup(image, width, height, format, wrapS, wrapT, mipmap, renderTarget);
}

// Stores the filters in the sampler word; the three float parameters are ignored. A mipmapped
// texture with a non-zero filter gets an anisotropy of at least 2: a 256 x 256 one with filters 1
// and 1 and anisotropy 0 stores 2, while a 4 x 128 one with the same values keeps 0.
void GxInitTexObjFilter(GxTexObject* object, uint32_t minFilter, uint32_t magFilter, float, float, float,
                        uint8_t flag, uint32_t maxAnisotropy)
{
    if (object == nullptr || object->magic != kGxTexObjectMagic)
        return;
    uint32_t anisotropy = maxAnisotropy;
    if (object->mipmap && (minFilter != 0 || magFilter != 0)) {
        const bool exempt = object->width == 4
                            && ((object->height == 128 && minFilter == 1 && magFilter == 1)
                                || (object->height == 256 && minFilter == 1 && magFilter == 0));
        if (!exempt && anisotropy < 2)
            anisotropy = 2;
    }
    object->reserved = 0;
    // Clears just the filter and anisotropy fields, so the other sampler settings in the word
    // survive.
    uint32_t word = object->samplerWord & ~((7u << GxSamplerBits::kMinShift) | (7u << GxSamplerBits::kMagShift)
                                            | (3u << GxSamplerBits::kAnisotropyShift));
    // Anisotropy has two bits, so callers must pass 0 to 3; a 4 would be stored as 0.
    word |= (minFilter & 7) << GxSamplerBits::kMinShift | (magFilter & 7) << GxSamplerBits::kMagShift
            | (anisotropy & 3) << GxSamplerBits::kAnisotropyShift;
    object->samplerWord = word;
    object->filterFlag = flag;
}

void GxInitTexObjFilter(GxTexObjRecord* record, uint32_t minFilter, uint32_t magFilter, float minLod, float maxLod,
                        float lodBias, uint8_t flag, uint32_t maxAnisotropy)
{
    if (GxRecordHasObject(record))
        GxInitTexObjFilter(record->object, minFilter, magFilter, minLod, maxLod, lodBias, flag, maxAnisotropy);
}

// The mode is set on the object itself, so it also changes for other records that point to the
// same object.
void GxInitTexObjWrapMode(GxTexObject* object, uint32_t wrapS, uint32_t wrapT)
{
    if (object != nullptr && object->magic == kGxTexObjectMagic)
        object->SetWrap(wrapS, wrapT);
}

// The sampler word is read at this moment, so filter and wrap changes made later need another bind
// to reach the slot.
void GxBindTexture(GxTexObject* object, uint32_t slot)
{
    if (object == nullptr || object->magic != kGxTexObjectMagic)
        return;
    GxContext& context = GxCtx();
    context.SetSamplerWord(slot, object->samplerWord);
    context.SetTexture(slot, object->identity, object->view);
}

void GxBindTexture(const GxTexObjRecord* record, uint32_t slot)
{
    if (GxRecordHasObject(record))
        GxBindTexture(record->object, slot);
}
