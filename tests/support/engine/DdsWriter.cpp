/*
 * Static factories fill in a DdsWriter and Build turns it into file bytes. The factories only set
 * fields, so a test can change mipCount, caps2, magic or headerSize between the factory call and
 * Build, which leaves the writer as it was.
 */
#include "DdsWriter.h"

#include <cstring>

DdsWriter DdsWriter::FourCc(uint32_t code, uint32_t width, uint32_t height)
{
    DdsWriter writer;
    writer.width = width;
    writer.height = height;
    writer.pixelFormat.flags = kDdsPixelFourCc;
    writer.pixelFormat.fourCc = code;
    return writer;
}

DdsWriter DdsWriter::Masks(uint32_t flags, uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
                           uint32_t width, uint32_t height)
{
    DdsWriter writer;
    writer.width = width;
    writer.height = height;
    writer.pixelFormat = {kDdsPixelFormatBytes, flags, 0, bits, r, g, b, a};
    return writer;
}

DdsWriter DdsWriter::Rgba8(uint32_t width, uint32_t height)
{
    return Masks(kDdsPixelRgb | kDdsPixelAlphaPixels, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, width, height);
}

std::vector<uint8_t> DdsWriter::Rgba8File(uint32_t width, uint32_t height)
{
    // Four bytes a pixel and one level: 4 x 2 gives 32 data bytes after the 128 of the header.
    return Rgba8(width, height).Build(width * height * 4);
}

DdsWriter DdsWriter::Dx10(uint32_t dxgiFormat, uint32_t dimension, uint32_t width, uint32_t height,
                          uint32_t arraySize)
{
    // The code in the pixel format announces the extension; dx10 makes Build write it and moves
    // DataOffset from 128 to 148.
    DdsWriter writer = FourCc(kDdsFourCcDx10, width, height);
    writer.dx10 = true;
    writer.extension = {dxgiFormat, dimension, 0, arraySize, 0};
    return writer;
}

std::vector<uint8_t> DdsWriter::Build(uint32_t dataBytes) const
{
    DdsHeader header = {};
    header.size = headerSize;
    header.flags = kDdsHeaderCaps | kDdsHeaderHeight | kDdsHeaderWidth | kDdsHeaderPixelFormat | extraFlags;
    header.height = height;
    header.width = width;
    header.depth = depth;
    header.caps = kDdsCapsTexture;
    if (mipCount != 0) {
        header.flags |= kDdsHeaderMipCount;
        header.mipMapCount = mipCount;
        // A count of 1 sets the header flag alone; from 2 on the caps bits join it.
        if (mipCount > 1)
            header.caps |= kDdsCapsComplex | kDdsCapsMipMap;
    }
    if (volume) {
        header.flags |= kDdsHeaderVolume;
        header.caps2 |= kDdsCaps2Volume;
    }
    header.caps2 |= caps2;
    if (caps2 & kDdsCaps2CubeMap)
        header.caps |= kDdsCapsComplex;
    header.pixelFormat = pixelFormat;

    std::vector<uint8_t> bytes(DataOffset() + size_t(dataBytes));
    memcpy(bytes.data(), &magic, sizeof magic);
    memcpy(bytes.data() + 4, &header, sizeof header);
    if (dx10)
        memcpy(bytes.data() + kDdsLegacyDataOffset, &extension, sizeof extension);
    // The pattern starts at the data, not the file, so it is the same with or without the
    // extension: 3, 10, 17, wrapping at index 37 to 6.
    for (uint32_t i = 0; i < dataBytes; ++i)
        bytes[DataOffset() + i] = PatternByte(i);
    return bytes;
}
