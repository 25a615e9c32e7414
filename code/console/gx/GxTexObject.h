#pragma once
// The emulation's texture: a counted object owning a Direct3D texture and its view, with the packed
// sampler word that the filter and wrap calls set. The game's console texture-object record holds a
// borrowed pointer to one in its first word; the texture cache owns it. Main thread, except the render
// thread halves of the CPU lock, the unlock and the save.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "platform/d3d11/D3D11.h"

constexpr uint32_t kGxTexObjectMagic = 291;
constexpr uint32_t kGxNotLinked = 0xFFFFFFFFu;

// Sampler word: bits 0-1 wrap s, 2-3 wrap t, 4-5 anisotropy code, 6-8 magnification, 9-11 minification.
namespace GxSamplerBits {
constexpr uint32_t kWrapMask = 0xF;
constexpr uint32_t kAnisotropyShift = 4;
constexpr uint32_t kMagShift = 6;
constexpr uint32_t kMinShift = 9;
} // namespace GxSamplerBits

class GxTexObject;

// The console texture-object record as the game keeps it; only the first word is the emulation's.
struct GxTexObjRecord {
    GxTexObject* object;
    uint32_t words[7];
};

class GxTexObject : public RefCounted {
public:
    GxTexObject();

    // Decodes data (available bytes readable; see GxDecodeTexture) or, with renderTarget or no data,
    // makes an empty texture; render targets follow the current screen-target size. False when the data
    // would be read past available or the texture cannot be made.
    bool CreateFromConsoleData(const uint8_t* data, uint32_t available, uint32_t width, uint32_t height,
                               uint32_t format, uint32_t wrapS, uint32_t wrapT, bool mipmap, bool renderTarget,
                               uint32_t hash);
    // Adopts a texture (a reference is taken) and makes its view; false when it is null or no view can be made.
    bool CreateFromTexture(ID3D11Texture2D* source, uint32_t width, uint32_t height, uint32_t format,
                           uint32_t wrapS, uint32_t wrapT, bool mipmap, uint32_t hash);
    // Remakes the texture, view and render-target view at a new size, keeping the identity.
    void ResizeRenderTarget(uint32_t width, uint32_t height);
    // Copies the texture into a staging texture on the render side and maps it; null when that fails.
    void* LockForCpu(uint32_t* rowPitch);
    // Unmaps and, with writeBack, copies the staging texture back; does not wait.
    void Unlock(bool writeBack);
    // Decodes data again into level 0 with the stored size and format; false when it would read past
    // available.
    bool UpdateFromConsoleData(const uint8_t* data, uint32_t available);
    // Hands a DDS save of the texture to the render side; the caller does not wait. Nothing without a
    // texture; without a render loop the save runs on the calling thread.
    void SaveToFile(const String& path);

    void SetWrap(uint32_t wrapS, uint32_t wrapT)
    {
        samplerWord = (samplerWord & ~GxSamplerBits::kWrapMask) | (wrapS & 3) | (wrapT & 3) << 2;
    }
    uint32_t DeviceWidth() const { return deviceWidth; }
    uint32_t DeviceHeight() const { return deviceHeight; }

    uint32_t magic = kGxTexObjectMagic;
    uint32_t samplerWord = 0x260;
    ID3D11ShaderResourceView* view = nullptr;
    uint32_t identity = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t deviceWidth = 0;
    uint16_t deviceHeight = 0;
    uint32_t format = 6;
    uint8_t mipmap = 0;
    uint8_t reserved = 0;
    uint8_t filterFlag = 0;
    uint32_t hash = 0;
    ID3D11Texture2D* texture = nullptr;
    ID3D11RenderTargetView* renderTargetView = nullptr;
    IUnknown* spareView = nullptr;
    ID3D11Texture2D* staging = nullptr;
    D3D11_MAPPED_SUBRESOURCE mapped = {};
    // Render-target list membership; next and previous are kGxNotLinked while not linked.
    GxTexObject* linkOwner = this;
    GxTexObject* next = reinterpret_cast<GxTexObject*>(uintptr_t(kGxNotLinked));
    GxTexObject* previous = reinterpret_cast<GxTexObject*>(uintptr_t(kGxNotLinked));

    bool IsLinked() const { return next != reinterpret_cast<GxTexObject*>(uintptr_t(kGxNotLinked)); }

protected:
    ~GxTexObject() override;

private:
    friend class GxTexLockCommand;
    bool MakeViews(bool withRenderTarget);
};

// The size W x H of the application's current render target, which screen-sized render targets follow.
void GxSetScreenTargetSize(int32_t width, int32_t height);
// Resizes every listed render target requested at baseWidth x baseHeight to width x height; the presenter
// calls it when the current render target's size changes (640 x 480, 480 x 480, 320 x 240, 160 x 120).
void GxResizeScreenTargets(int32_t baseWidth, int32_t baseHeight, int32_t width, int32_t height);
// Listed render targets, in creation order.
uint32_t GxRenderTargetCount();
GxTexObject* GxFirstRenderTarget();

// True when image is a texture object: its magic field reads 291 (the game passes either kind).
bool GxIsTexObject(const void* image);
// True when the record's first word holds a live texture object.
bool GxRecordHasObject(const GxTexObjRecord* record);
// The record's first word becomes image itself when image is a texture object, else the cache's object
// for the data at image (or null). An earlier object is dropped from the record without a release.
void GxInitTexObj(GxTexObjRecord* record, const void* image, uint32_t width, uint32_t height, uint32_t format,
                  uint32_t wrapS, uint32_t wrapT, bool mipmap, bool renderTarget);
void GxInitTexObjFilter(GxTexObjRecord* record, uint32_t minFilter, uint32_t magFilter, float minLod, float maxLod,
                        float lodBias, uint8_t flag, uint32_t maxAnisotropy);
void GxInitTexObjFilter(GxTexObject* object, uint32_t minFilter, uint32_t magFilter, float minLod, float maxLod,
                        float lodBias, uint8_t flag, uint32_t maxAnisotropy);
void GxInitTexObjWrapMode(GxTexObject* object, uint32_t wrapS, uint32_t wrapT);
// Copies the object's sampler word, identity and view into slot 0-7 of the context; a record or object
// without a live texture leaves the slot as it was.
void GxBindTexture(const GxTexObjRecord* record, uint32_t slot);
void GxBindTexture(GxTexObject* object, uint32_t slot);
