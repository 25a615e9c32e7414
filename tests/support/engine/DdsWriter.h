#pragma once
// Builds DDS files in memory for loader tests: the magic, the 124-byte header, the "DX10" extension when
// asked for, then pixel bytes of a known pattern (byte i of the data is PatternByte(i)).
#include <cstdint>
#include <vector>

#include "engine/render/DdsFormat.h"

struct DdsWriter {
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t depth = 0;     // stored with the volume flag when volume is set
    uint32_t mipCount = 0;  // 0: the mip-count flag is not set
    uint32_t extraFlags = 0; // header flags beyond caps, height, width, pixel format and mip count
    uint32_t caps2 = 0;
    bool volume = false;
    DdsPixelFormat pixelFormat = {kDdsPixelFormatBytes, 0, 0, 0, 0, 0, 0, 0};
    // The extension, written when dx10 is set (the pixel format then says "DX10").
    bool dx10 = false;
    DdsHeaderDx10 extension = {0, kDdsDimension2D, 0, 1, 0};
    // Damage for the refusal cases.
    uint32_t magic = kDdsMagic;
    uint32_t headerSize = kDdsHeaderBytes;

    // A legacy file whose pixel format is a four-character code (or a numeric code).
    static DdsWriter FourCc(uint32_t code, uint32_t width, uint32_t height);
    // A legacy file with RGB-style masks under the given pixel-format flags.
    static DdsWriter Masks(uint32_t flags, uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
                           uint32_t width, uint32_t height);
    // A legacy 32-bit RGBA file (red in the low byte), and such a file with all its pattern pixels.
    static DdsWriter Rgba8(uint32_t width, uint32_t height);
    static std::vector<uint8_t> Rgba8File(uint32_t width, uint32_t height);
    // A file with the extension header.
    static DdsWriter Dx10(uint32_t dxgiFormat, uint32_t dimension, uint32_t width, uint32_t height,
                          uint32_t arraySize);

    // The header bytes (128 or 148) followed by dataBytes pattern bytes.
    std::vector<uint8_t> Build(uint32_t dataBytes) const;
    uint32_t DataOffset() const { return dx10 ? kDdsDx10DataOffset : kDdsLegacyDataOffset; }

    static uint8_t PatternByte(uint32_t index) { return uint8_t(index * 7 + 3); }
};
