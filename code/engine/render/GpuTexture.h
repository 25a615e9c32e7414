#pragma once
// The engine's texture: a Direct3D 1D, 2D or 3D texture with its shader-resource view, its size and the
// reciprocals of its size, optionally filled from a texture resource of the resource cache.
//
// Creation goes straight to the render device's Direct3D device from any thread; context work
// (UpdateSubresource, Map, copies, binds) runs on the render thread: directly in the operations marked
// so, otherwise through render commands and render jobs.
#include <atomic>
#include <cstdint>
#include <utility>

#include "engine/app/RenderJob.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/Resource.h"
#include "platform/d3d11/D3D11.h"

class GpuTexture;
class TextureUploadJob;

struct TextureRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    // Empty: left not below right, or top not below bottom.
    bool IsEmpty() const { return left >= right || top >= bottom; }
};

class GpuTexture : public RefCounted {
public:
    // Textures made from pixels in code.
    static constexpr DXGI_FORMAT kPixelFormat = DXGI_FORMAT_R8G8B8A8_UNORM;

    GpuTexture() = default;
    // Takes a reference on the resource, depth 1, and makes its view.
    explicit GpuTexture(ID3D11Resource* resource);
    // A texture of format 28 from width x height 32-bit RGBA texels.
    GpuTexture(const void* pixels, int32_t width, int32_t height);
    // Share the texture and the view; the resource handle is not copied.
    GpuTexture(const GpuTexture& other);
    GpuTexture& operator=(const GpuTexture& other);
    ~GpuTexture() override;

    // A 2D texture of one level and its view; the new texture replaces the old one. Data may be null.
    void Create(int32_t width, int32_t height, DXGI_FORMAT format, const void* data, uint32_t rowPitch);
    // Takes the size of the texture (or of the loaded resource's texture) and makes its view, none for a
    // staging texture. Nothing once quit is requested.
    void CreateView();
    std::pair<int32_t, int32_t> SetSize(int32_t width, int32_t height);

    // Binds the texture to the cached resource of "<name>.dds" (the name as it is when it already ends in
    // ".dds", in any case), folded to lower case, starts its load and has the view made on the resource
    // loop after the load.
    void LoadDds(const char* name);
    // Waits until the texture is loaded and has a view. False when the load fails, or when the load ends
    // but no view can be made (no texture in the resource, view creation refused, quit requested).
    bool WaitReady();

    // Write texels through a render job and return once written: the whole of subresource 0, or the
    // rectangle, where an empty one means the whole texture too. data holds the rows of what is written,
    // rowPitch bytes apart.
    void Upload(const void* data, uint32_t rowPitch);
    void UploadRect(const void* data, uint32_t rowPitch, const TextureRect& rect);
    // Hands job over filled for the rectangle and returns; the caller keeps the job (and the data) until
    // it is done.
    bool UploadRectAsync(TextureUploadJob& job, const void* data, uint32_t rowPitch, const TextureRect& rect);

    // Render thread only: subresource 0.
    void UpdateSubresource(const void* data, uint32_t rowPitch);
    HRESULT Map(D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped);
    void Unmap();

    // Post render commands; false when no command block is open.
    bool CopyTo(GpuTexture* destination);
    bool BindPixelShader(uint32_t slot);

    // A staging texture (CPU read and write) with the same description; null without a texture.
    RefPtr<GpuTexture> CreateStagingCopy();
    // Writes the texture to a DDS file through the texture saver; true unless the save failed.
    bool SaveDds(const String& path, uint32_t word);

    Resource* ResourceHandle() const { return resource.Get(); }
    ID3D11Resource* Texture() const { return texture; }
    ID3D11ShaderResourceView* View() const { return view; }
    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    int32_t Depth() const { return depth; }
    float InverseWidth() const { return inverseWidth; }
    float InverseHeight() const { return inverseHeight; }

protected:
    void ReplaceTexture(ID3D11Resource* created);
    void StoreSize(int32_t newWidth, int32_t newHeight);

    RefPtr<Resource> resource;
    ID3D11Resource* texture = nullptr;
    ID3D11ShaderResourceView* view = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    float inverseWidth = 0.0f;
    float inverseHeight = 0.0f;

private:
    class CreateViewCall;

    // View calls posted to the resource loop and not yet run; WaitReady reads the view only at 0.
    std::atomic<uint32_t> pendingViewCalls{0};
};

// Writes texels into subresource 0 of a texture on the render thread: the box of a rectangle, or the whole
// texture for an empty or inverted rectangle (the whole-texture upload passes an empty one), so data must
// then hold every row of the texture. The data must stay valid until the job is done; the destructor waits
// for it.
class TextureUploadJob final : public RenderJob {
public:
    // inlineJob: the job travels in the open command block, which only the main thread may do.
    explicit TextureUploadJob(bool inlineJob) : RenderJob(inlineJob) {}
    // Whether the calling thread owns the render loop's command block (jobs made here may be inline).
    static bool CallerOwnsCommands();
    ~TextureUploadJob() override { Wait(); }

    void SetRect(GpuTexture* texture, const void* data, uint32_t rowPitch, const TextureRect& rect);
    bool ExecuteStep() override;

private:
    RefPtr<GpuTexture> texture;
    const void* data = nullptr;
    uint32_t rowPitch = 0;
    TextureRect rect = {};
};

// The render device's Direct3D device and immediate context, or null before it has started.
ID3D11Device* TextureDevice();
ID3D11DeviceContext* TextureContext();
