/*
 * Turns sizes, blur levels and input states into numbers, and issues no drawing itself. The
 * functions chain through their arguments: the output size gives a viewport, the viewport's size
 * gives the virtual width, and the pointer functions take both. Nothing is remembered here between
 * calls except the blur taps, which live in the caller's BlurState. The sample probe only queries
 * the device.
 */
#include "engine/app/FramePresenterLayout.h"

#include <cmath>

#include "engine/input/KeyStates.h"

PresenterViewport ComputePresenterViewport(int32_t width, int32_t height, bool force43, bool force169)
{
    PresenterViewport viewport = {0, 0, width, height};
    // Must come before the aspect is computed, which divides by height.
    if (width <= 0 || height <= 0)
        return viewport;
    const float aspect = float(width) / float(height);
    const float wide = 16.0f / 9.0f;
    const float narrow = 4.0f / 3.0f;
    int32_t w = width;
    int32_t h = height;
    // The nearer shape wins even over force169, and force43 wins over both. 1280x1024 has aspect
    // 1.25, so it gets a 4:3 picture of 1280x960 with top 32.
    if (force43 || std::fabs(wide - aspect) > std::fabs(narrow - aspect)) {
        if (aspect >= narrow)
            w = int32_t(int64_t(height) * 4 / 3);
        else
            h = int32_t(int64_t(width) * 3 / 4);
    } else if (force169) {
        if (aspect >= wide)
            w = int32_t(int64_t(height) * 16 / 9);
        else
            h = int32_t(int64_t(width) * 9 / 16);
    }
    // Halves round down, and the far edges are derived from the near ones, so the picture keeps
    // its exact size and an odd spare pixel falls on the right or bottom.
    viewport.left = (width - w) / 2;
    viewport.top = (height - h) / 2;
    viewport.right = viewport.left + w;
    viewport.bottom = viewport.top + h;
    return viewport;
}

int32_t ComputeVirtualWidth(int32_t viewportWidth, int32_t viewportHeight)
{
    if (viewportHeight <= 0)
        return kMinimumVirtualWidth;
    // 2560x1080 gives 1138; 1920x1080 rounds to 853 and is raised to the minimum.
    const int32_t x = int32_t(std::lround(double(viewportWidth) / viewportHeight * kVirtualScreenHeight));
    return x > kMinimumVirtualWidth ? x : kMinimumVirtualWidth;
}

float VirtualHorizontalScale(int32_t virtualWidth)
{
    // About 1 at width 854 and 0.75 at 1138. The width must not be 0, which ComputeVirtualWidth
    // ensures by its minimum.
    return (16.0f / 9.0f) / (float(virtualWidth) / float(kVirtualScreenHeight));
}

uint32_t CopyKindPipelineKey(int32_t kind)
{
    switch (kind) {
    case 1:
        return 0x10441;
    case 3:
        return 0x14441;
    case 4:
        return 0xC441;
    case 6:
        return 0x441;
    default:
        return 0;
    }
}

bool PrepareBlurTaps(int32_t level, BlurState& state)
{
    const int32_t c = level > 5 ? level : 5;
    // Shrinks as the level grows: level 5 gives 49, 39 gives about 3.67, and 40 gives exactly 3.5,
    // which is refused with the state untouched.
    const float r = float(260 - 3 * c) / float(c);
    if (r <= 3.5f)
        return false;
    if (c == state.cachedLevel)
        return true;
    state.cachedLevel = c;

    // r is at most 49, so at most 25 weights and 13 taps.
    const float s = (r + 1.0f) * 0.33f;
    // This is 1 / (2 s²), so weight i falls off as exp(-i² / s²). The scale of the centre weight
    // cancels in the normalisation below.
    const float k = 0.5f / (s * s);
    float weights[32];
    weights[0] = 0.31830987f * k;
    uint32_t n = 1;
    float sum = 0.0f;
    for (int32_t i = 1; float(i) <= r / 2.0f && n < 32; ++i)
        weights[n++] = float(double(weights[0]) * std::exp(-2.0 * double(k) * double(i) * double(i)));
    for (uint32_t i = 1; i < n; ++i)
        sum += weights[i];
    // The table holds the centre and one side only, so side weights count twice: the centre plus
    // both sides add up to 1.
    sum = weights[0] + 2.0f * sum;
    for (uint32_t i = 0; i < n; ++i)
        weights[i] /= sum;

    BlurParameters& p = state.parameters;
    uint32_t taps = 0;
    p.taps[taps++] = {0.0f, weights[0]};
    uint32_t merged = 0;
    // Neighbouring weights merge into one tap at their weighted mean offset, where a linearly
    // filtered fetch reads both texels in the right proportion. With 25 weights, 12 pairs and the
    // centre make 13 taps; with 2 weights, the last stays single.
    for (uint32_t j = 2; j <= n && taps < 16; j += 2) {
        if (j < n) {
            const float pair = weights[j - 1] + weights[j];
            p.taps[taps++] = {(float(j - 1) * weights[j - 1] + float(j) * weights[j]) / pair, pair};
            ++merged;
        } else {
            p.taps[taps++] = {float(j - 1), weights[j - 1]};
        }
    }
    // Entries beyond this count may still hold taps of an earlier level.
    p.tapCount = float(n - merged);
    return true;
}

uint32_t KeyboardPadBits(const KeyStates& keys)
{
    struct KeyBit {
        int32_t key;
        uint32_t bit;
    };
    // KEY_DOWN, KEY_R, KEY_UP, KEY_L, KEY_Y, KEY_B, KEY_X, KEY_A
    static const KeyBit order[] = {{60, 0x4},   {17, 0x20},  {59, 0x8},   {11, 0x40},
                                   {24, 0x800}, {1, 0x200},  {23, 0x400}, {0, 0x100}};
    // Only one bit is returned, so table order is priority: up and A pressed together give 0x8.
    for (const KeyBit& entry : order)
        if (keys.WasPressed(entry.key))
            return entry.bit;
    return 0;
}

namespace {

float Clamp(float v, float low, float high)
{
    return v < low ? low : (v > high ? high : v);
}

} // namespace

bool MapPointerToVirtual(float mouseX, float mouseY, const PresenterViewport& viewport, int32_t virtualWidth,
                         float* x, float* y)
{
    const int32_t w = viewport.Width();
    const int32_t h = viewport.Height();
    // On false, x and y are left unwritten.
    if (w <= 0 || h <= 0)
        return false;
    *x = Clamp(mouseX - float(viewport.left), 0.0f, float(w - 1)) * float(virtualWidth) / float(w);
    *y = Clamp(mouseY - float(viewport.top), 0.0f, float(h - 1)) * float(kVirtualScreenHeight) / float(h);
    return true;
}

bool PointerInVirtualRect(float mouseX, float mouseY, const PresenterViewport& viewport, int32_t virtualWidth,
                          float centreX, float centreY, float halfWidth, float halfHeight, uint32_t alignment)
{
    const int32_t w = viewport.Width();
    const int32_t h = viewport.Height();
    if (w <= 0 || h <= 0 || virtualWidth <= 0)
        return false;
    // The test runs in viewport pixels, so the rectangle is scaled rather than the pointer. At
    // virtual width 1138, alignment 1 shifts by 142 units and 2 by 284, before scaling.
    float shift = 0.0f;
    switch (alignment & 0x7F) {
    case 1:
        shift = float(virtualWidth - kMinimumVirtualWidth) / 2.0f;
        break;
    case 2:
        shift = float(virtualWidth - kMinimumVirtualWidth);
        break;
    default:
        break;
    }
    // A pointer over the bars counts as being on the nearest picture edge, so it can hit a
    // rectangle that touches that edge.
    const float px = Clamp(mouseX - float(viewport.left), 0.0f, float(w - 1));
    const float py = Clamp(mouseY - float(viewport.top), 0.0f, float(h - 1));
    const float sx = float(w) / float(virtualWidth);
    const float sy = float(h) / float(kVirtualScreenHeight);
    const float minX = (centreX - halfWidth + shift) * sx;
    const float maxX = (centreX + halfWidth + shift) * sx;
    const float minY = (centreY - halfHeight) * sy;
    const float maxY = (centreY + halfHeight) * sy;
    // Far edges are excluded, so two rectangles sharing an edge never both match.
    return px >= minX && px < maxX && py >= minY && py < maxY;
}

MovieRect ComputeMovieRect(int32_t viewportWidth, int32_t viewportHeight)
{
    const float w = float(viewportWidth);
    // The movie's height is 0.55 of its width. A 1920x1080 viewport gives 1056 with top 6; at
    // 2560x1080 the height is 1408, so top is about -82 and the picture runs past both edges.
    const float m = w / 1.8181819f;
    const float top = float(int32_t((float(viewportHeight) - m) * 0.25f));
    return {0.0f, top, w, top + m};
}

void ComputeFxaaConstants(float w, float h, float c[8][4])
{
    // Rows 1 to 4 are multiples of one pixel's share of the frame, so w and h must not be 0; the
    // last three do not depend on size.
    const float rows[8][4] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {1.0f / w, 1.0f / h, 0.0f, 0.0f},
        {-0.5f / w, -0.5f / h, 0.5f / w, 0.5f / h},
        {-2.0f / w, -2.0f / h, 2.0f / w, 2.0f / h},
        {8.0f / w, 8.0f / h, -4.0f / w, -4.0f / h},
        {1.0f, -1.0f, 0.25f, -0.25f},
        {0.75f, 0.125f, 0.0625f, 0.0f},
        {0.5f, 0.125f, 0.05f, 0.0f},
    };
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            c[i][j] = rows[i][j];
}

namespace {

// Lowers count until the device reports quality levels for it (or it reaches 1).
uint32_t LowerToSupported(ID3D11Device& device, DXGI_FORMAT format, uint32_t count)
{
    while (count > 1) {
        UINT levels = 0;
        // A failed query counts as unsupported. Every count is tried, not just powers of two, and
        // 1 is accepted without asking.
        if (device.CheckMultisampleQualityLevels(format, count, &levels) >= 0 && levels != 0)
            break;
        --count;
    }
    return count;
}

} // namespace

uint32_t ProbeMaxSampleCount(ID3D11Device& device)
{
    uint32_t count = 8;
    UINT support = 0;
    if (device.CheckFormatSupport(DXGI_FORMAT_D32_FLOAT, &support) >= 0) {
        if (support & D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET)
            count = LowerToSupported(device, DXGI_FORMAT_D32_FLOAT, count);
        else
            count = 1;
    }
    support = 0;
    // Starts from the count the depth format allowed, so colour can only lower it: depth 8 and
    // colour 4 give 4.
    if (count > 1 && device.CheckFormatSupport(DXGI_FORMAT_B8G8R8A8_UNORM, &support) >= 0) {
        const UINT both = D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET | D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
        if ((support & both) == both)
            count = LowerToSupported(device, DXGI_FORMAT_B8G8R8A8_UNORM, count);
        else
            count = 1;
    }
    return count;
}
