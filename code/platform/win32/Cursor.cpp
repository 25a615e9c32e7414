// Cursors over SDL cursors. A cursor keeps its own image, so it exists (and can be selected) even where
// the desktop cannot show custom cursors; such a desktop shows its default one instead.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/WindowInternal.h"

namespace {

struct Bitmap {
    int width;
    int height;
    UINT bitsPerPixel;
    std::vector<BYTE> bits;

    size_t Stride() const { return bitsPerPixel == 1 ? size_t((width + 15) / 16) * 2 : size_t(width) * 4; }
};

struct Cursor {
    SDL_Cursor* sdl = nullptr;
    bool system = false;
    DWORD hotX = 0;
    DWORD hotY = 0;
    Bitmap mask;
    Bitmap color;
};

HCURSOR CursorToHandle(Cursor* cursor) { return reinterpret_cast<HCURSOR>(cursor); }
Cursor* FromHandle(HCURSOR handle) { return reinterpret_cast<Cursor*>(handle); }

HCURSOR current = nullptr;
int displayCount = 0;

// The cursor shows while one is set and the display count is not below 0.
void ShowCurrent()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(current != nullptr && displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

// Largest cursor image accepted from a resource.
constexpr int kMaxCursorSide = 256;

HCURSOR MakeCursor(const Bitmap& mask, const Bitmap& color, DWORD hotX, DWORD hotY)
{
    auto* cursor = new Cursor{nullptr, false, hotX, hotY, mask, color};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, color.width, color.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        for (int y = 0; y < color.height; ++y) {
            auto* out = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(surface->pixels) + y * surface->pitch);
            const BYTE* colorRow = color.bits.data() + y * color.Stride();
            const BYTE* maskRow = mask.bits.data() + y * mask.Stride();
            for (int x = 0; x < color.width; ++x) {
                bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
                const BYTE* pixel = colorRow + x * 4;
                uint32_t rgb = uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
                out[x] = transparent ? 0 : 0xFF000000u | rgb;
            }
        }
        cursor->sdl = SDL_CreateColorCursor(surface, int(hotX), int(hotY));
        SDL_FreeSurface(surface);
    }
    return CursorToHandle(cursor);
}

uint32_t Read32(const BYTE* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Read16(const BYTE* p) { return uint16_t(p[0] | p[1] << 8); }

} // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    if (instance != nullptr || name != IDC_ARROW)
        return nullptr;
    static Cursor arrow = [] {
        Cursor system;
        system.system = true;
        return system;
    }();
    if (arrow.sdl == nullptr && win32window::EnsureVideo())
        arrow.sdl = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return CursorToHandle(&arrow);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = current;
    current = cursor;
    if (SDL_WasInit(SDL_INIT_VIDEO) && cursor != nullptr)
        SDL_SetCursor(FromHandle(cursor)->sdl != nullptr ? FromHandle(cursor)->sdl : SDL_GetDefaultCursor());
    ShowCurrent();
    return previous;
}

int ShowCursor(BOOL show)
{
    displayCount += show ? 1 : -1;
    ShowCurrent();
    return displayCount;
}

HCURSOR GetCursor() { return current; }

BOOL DestroyCursor(HCURSOR handle)
{
    Cursor* cursor = FromHandle(handle);
    if (cursor == nullptr || cursor->system)
        return FALSE;
    if (current == handle)
        SetCursor(nullptr);
    if (cursor->sdl != nullptr)
        SDL_FreeCursor(cursor->sdl);
    delete cursor;
    return TRUE;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || width > 0x4000 || height > 0x4000 || planes != 1
        || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return nullptr;
    auto* bitmap = new Bitmap{width, height, bitsPerPixel, {}};
    bitmap->bits.assign(bitmap->Stride() * size_t(height), 0);
    if (bits != nullptr)
        std::memcpy(bitmap->bits.data(), bits, bitmap->bits.size());
    return bitmap;
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (object == nullptr || object == GetStockObject(BLACK_BRUSH))
        return FALSE;
    delete static_cast<Bitmap*>(object);
    return TRUE;
}

LONG GetBitmapBits(HBITMAP handle, LONG count, void* bits)
{
    auto* bitmap = static_cast<Bitmap*>(handle);
    if (bitmap == nullptr || bits == nullptr || count <= 0)
        return 0;
    size_t copied = std::min(bitmap->bits.size(), size_t(count));
    std::memcpy(bits, bitmap->bits.data(), copied);
    return LONG(copied);
}

HICON CreateIconIndirect(ICONINFO* info)
{
    if (info == nullptr || info->hbmMask == nullptr || info->hbmColor == nullptr)
        return nullptr;
    auto* mask = static_cast<Bitmap*>(info->hbmMask);
    auto* color = static_cast<Bitmap*>(info->hbmColor);
    if (mask->bitsPerPixel != 1 || color->bitsPerPixel != 32 || mask->width != color->width
        || mask->height != color->height)
        return nullptr;
    DWORD hotX = info->fIcon ? DWORD(color->width / 2) : info->xHotspot;
    DWORD hotY = info->fIcon ? DWORD(color->height / 2) : info->yHotspot;
    return MakeCursor(*mask, *color, hotX, hotY);
}

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    Cursor* cursor = FromHandle(icon);
    if (cursor == nullptr || info == nullptr || cursor->system)
        return FALSE;
    info->fIcon = FALSE;
    info->xHotspot = cursor->hotX;
    info->yHotspot = cursor->hotY;
    info->hbmMask = new Bitmap(cursor->mask);
    info->hbmColor = new Bitmap(cursor->color);
    return TRUE;
}

HICON CreateIconFromResource(PBYTE bytes, DWORD size, BOOL, DWORD version)
{
    constexpr DWORD kHeader = 4 + 40;
    if (bytes == nullptr || size < kHeader || version != 0x30000)
        return nullptr;
    DWORD hotX = Read16(bytes);
    DWORD hotY = Read16(bytes + 2);
    const BYTE* info = bytes + 4;
    uint32_t infoSize = Read32(info);
    int32_t width = int32_t(Read32(info + 4));
    int32_t doubledHeight = int32_t(Read32(info + 8));
    uint16_t planes = Read16(info + 12);
    uint16_t bitCount = Read16(info + 14);
    uint32_t compression = Read32(info + 16);
    if (infoSize < 40 || planes != 1 || compression != 0 || (bitCount != 24 && bitCount != 32) || width <= 0
        || width > kMaxCursorSide || doubledHeight <= 0 || doubledHeight % 2 != 0
        || doubledHeight / 2 > kMaxCursorSide)
        return nullptr;
    int height = doubledHeight / 2;
    uint64_t colorStride = (uint64_t(width) * bitCount + 31) / 32 * 4;
    uint64_t maskStride = (uint64_t(width) + 31) / 32 * 4;
    uint64_t colorStart = 4 + uint64_t(infoSize);
    uint64_t maskStart = colorStart + colorStride * height;
    if (maskStart + maskStride * height > size)
        return nullptr;

    Bitmap color{width, height, 32, {}};
    Bitmap mask{width, height, 1, {}};
    color.bits.assign(color.Stride() * height, 0);
    mask.bits.assign(mask.Stride() * height, 0);
    for (int y = 0; y < height; ++y) {
        // Rows are stored from the bottom.
        const BYTE* colorRow = bytes + colorStart + colorStride * (height - 1 - y);
        const BYTE* maskRow = bytes + maskStart + maskStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            BYTE* out = color.bits.data() + y * color.Stride() + x * 4;
            std::memcpy(out, colorRow + x * (bitCount / 8), 3);
            bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            if (transparent)
                mask.bits[y * mask.Stride() + x / 8] |= BYTE(0x80 >> (x % 8));
        }
    }
    return MakeCursor(mask, color, hotX, hotY);
}
