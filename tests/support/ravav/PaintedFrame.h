#pragma once
// A frame of device pixels that a test paints, standing for the window's frame while it lives: the screen
// metrics take its size, and the frame copier plays the presenter's copy from it on textures the test
// device keeps in memory. The copy rectangle of the frame lands pixel for pixel at the destination's top
// left, and what falls outside the destination is lost, as on a render target. Each copy is recorded. The
// test device's context is the graphics context's immediate one meanwhile, so that textures can be locked.
// One painted frame at a time: the copier is a plain function.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxTexObject.h"

struct PaintedFrameCopy {
    uint32_t rect[4];
    GxTexObject* texture;
    uint32_t filter;
};

class PaintedFrame {
public:
    // An unpainted (all zero) frame of width x height pixels over the test device's context.
    PaintedFrame(uint32_t width, uint32_t height, ID3D11DeviceContext* deviceContext)
        : width(width), height(height), pixels(size_t(width) * height * 4, 0)
    {
        GxCtx().immediateContext = deviceContext;
        GxScreenMetrics metrics = kept;
        metrics.windowWidth = width;
        metrics.windowHeight = height;
        GxSetScreenMetrics(metrics);
        Current() = this;
        GxSetFrameCopier(Copy);
    }
    ~PaintedFrame()
    {
        GxSetFrameCopier(nullptr);
        Current() = nullptr;
        GxSetScreenMetrics(kept);
        GxCtx().immediateContext = keptContext;
    }
    PaintedFrame(const PaintedFrame&) = delete;
    PaintedFrame& operator=(const PaintedFrame&) = delete;

    // Colours are R, G, B, A bytes in one word, R high.
    void Paint(uint32_t x, uint32_t y, uint32_t colour)
    {
        uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
        p[0] = uint8_t(colour >> 24), p[1] = uint8_t(colour >> 16), p[2] = uint8_t(colour >> 8), p[3] = uint8_t(colour);
    }
    // Every pixel in a colour of its own place, so that a pixel read elsewhere tells where it came from.
    void PaintPlaces()
    {
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                Paint(x, y, PlaceColour(x, y));
    }
    // The colour PaintPlaces gives (x, y), for frames up to 4096 pixels either way.
    static uint32_t PlaceColour(uint32_t x, uint32_t y)
    {
        return (x & 0xFF) << 24 | ((x >> 8 & 0xF) | (y >> 8 & 0xF) << 4) << 16 | (y & 0xFF) << 8 | 0xFF;
    }

    const std::vector<PaintedFrameCopy>& Copies() const { return copies; }
    void ForgetCopies() { copies.clear(); }

    // The texels of a texture object, row by row over its device size (R, G, B, A bytes in one word, R high).
    static std::vector<uint32_t> Texels(GxTexObject* texture)
    {
        std::vector<uint32_t> texels;
        uint32_t pitch = 0;
        const auto* data = static_cast<const uint8_t*>(texture->LockForCpu(&pitch));
        if (data != nullptr)
            for (uint32_t y = 0; y < texture->DeviceHeight(); ++y)
                for (uint32_t x = 0; x < texture->DeviceWidth(); ++x) {
                    const uint8_t* p = data + size_t(y) * pitch + size_t(x) * 4;
                    texels.push_back(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
                }
        texture->Unlock(false);
        return texels;
    }
    // The painted frame's pixels of the rectangle (left, top) of width x height, row by row, as Texels gives.
    std::vector<uint32_t> Pixels(uint32_t left, uint32_t top, uint32_t w, uint32_t h) const
    {
        std::vector<uint32_t> out;
        for (uint32_t y = top; y < top + h; ++y)
            for (uint32_t x = left; x < left + w; ++x) {
                const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
                out.push_back(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
            }
        return out;
    }

private:
    static PaintedFrame*& Current()
    {
        static PaintedFrame* current = nullptr;
        return current;
    }

    static void Copy(const uint32_t rect[4], ID3D11RenderTargetView*, GxTexObject* texture, uint32_t, uint32_t filter)
    {
        PaintedFrame& f = *Current();
        f.copies.push_back({{rect[0], rect[1], rect[2], rect[3]}, texture, filter});
        uint32_t pitch = 0;
        auto* texels = static_cast<uint8_t*>(texture->LockForCpu(&pitch));
        EXPECT_NE(texels, nullptr) << "the copy's destination cannot be locked";
        if (texels != nullptr)
            for (uint32_t y = rect[1]; y < rect[3] && y < f.height && y - rect[1] < texture->DeviceHeight(); ++y)
                for (uint32_t x = rect[0]; x < rect[2] && x < f.width && x - rect[0] < texture->DeviceWidth(); ++x)
                    std::memcpy(texels + size_t(y - rect[1]) * pitch + size_t(x - rect[0]) * 4,
                                &f.pixels[(size_t(y) * f.width + x) * 4], 4);
        texture->Unlock(texels != nullptr);
    }

    const GxScreenMetrics kept = GxGetScreenMetrics();
    ID3D11DeviceContext* const keptContext = GxCtx().immediateContext;
    uint32_t width, height;
    std::vector<uint8_t> pixels;
    std::vector<PaintedFrameCopy> copies;
};
