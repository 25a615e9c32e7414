#include "engine/render/PngReader.h"

#include <zlib.h>

#include <cstring>

#include "engine/files/FileSystem.h"
#include "engine/render/PngFilter.h"
#include "engine/render/PngFormat.h"

namespace {

// Inflated bytes are handed on in pieces of this size.
constexpr uint32_t kInflateWindow = 32768;
constexpr uint32_t kPngMaxPaletteEntries = 256;

// Turns the inflated byte stream into image rows: collects each row's filter byte and raw bytes, spreads
// them into 4-byte slots (palette indices in the first byte of a slot, the rest zero), unfilters the
// slots against the previous row's, then stores the row's pixels.
class RowDecoder {
public:
    RowDecoder(RgbaImage& image, uint8_t colourType) : image(image), colourType(colourType) {}

    bool Start()
    {
        bytesPerPixel = colourType == kPngColourRgba ? 4 : (colourType == kPngColourRgb ? 3 : 1);
        rowBytes = 1 + image.Width() * bytesPerPixel;
        raw.Resize(rowBytes);
        slots.Resize(image.Width() * 4);
        previousSlots.Resize(image.Width() * 4);
        return raw.data != nullptr && slots.data != nullptr && previousSlots.data != nullptr;
    }

    // False when a row has an unknown filter or a palette index outside the palette.
    bool Consume(const uint8_t* bytes, uint32_t count)
    {
        while (count != 0 && rowsDone < image.Height()) {
            uint32_t take = rowBytes - rowFill;
            if (take > count)
                take = count;
            memcpy(raw.data + rowFill, bytes, take);
            rowFill += take;
            bytes += take;
            count -= take;
            if (rowFill == rowBytes) {
                if (!FinishRow())
                    return false;
                rowFill = 0;
            }
        }
        return true;
    }

    // Whether every row of the image has been written.
    bool Complete() const { return rowsDone == image.Height(); }

    // Entries of 4 bytes R, G, B, A; a byte index reaches at most 256 of them.
    uint8_t palette[kPngMaxPaletteEntries * 4] = {};
    uint32_t paletteSize = 0;

private:
    bool FinishRow()
    {
        const uint32_t width = image.Width();
        const uint8_t* in = raw.data + 1;
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* slot = slots.data + size_t(x) * 4;
            const uint8_t* pixel = in + size_t(x) * bytesPerPixel;
            slot[0] = pixel[0];
            slot[1] = bytesPerPixel > 1 ? pixel[1] : 0;
            slot[2] = bytesPerPixel > 1 ? pixel[2] : 0;
            slot[3] = bytesPerPixel == 4 ? pixel[3] : (bytesPerPixel == 3 ? 255 : 0);
        }
        if (!PngUnfilterRow(raw.data[0], slots.data, rowsDone ? previousSlots.data : nullptr, width, colourType))
            return false;
        uint8_t* target = image.Pixels() + size_t(rowsDone) * width * 4;
        if (colourType == kPngColourPalette) {
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t index = slots.data[size_t(x) * 4];
                if (index >= paletteSize)
                    return false;
                memcpy(target + size_t(x) * 4, &palette[index * 4], 4);
            }
        } else {
            memcpy(target, slots.data, size_t(width) * 4);
        }
        uint8_t* swap = slots.data;
        slots.data = previousSlots.data;
        previousSlots.data = swap;
        ++rowsDone;
        return true;
    }

    RgbaImage& image;
    uint8_t colourType;
    uint32_t bytesPerPixel = 0;
    uint32_t rowBytes = 0;
    uint32_t rowFill = 0;
    uint32_t rowsDone = 0;
    ByteBuffer raw;
    ByteBuffer slots;
    ByteBuffer previousSlots;
};

uint32_t ChunkType(const ByteBuffer& chunk)
{
    return ReadBigEndian32(chunk.data);
}

const uint8_t* ChunkData(const ByteBuffer& chunk)
{
    return chunk.data + 4;
}

uint32_t PaletteEntries(uint32_t count)
{
    return count < kPngMaxPaletteEntries ? count : kPngMaxPaletteEntries;
}

void ReadPalette(RowDecoder& decoder, const uint8_t* data, uint32_t length)
{
    const uint32_t entries = PaletteEntries(length / 3);
    if (decoder.paletteSize == 0) {
        for (uint32_t i = 0; i < entries; ++i) {
            memcpy(&decoder.palette[i * 4], data + size_t(i) * 3, 3);
            decoder.palette[i * 4 + 3] = 255;
        }
        decoder.paletteSize = entries;
    } else if (entries == decoder.paletteSize) {
        for (uint32_t i = 0; i < entries; ++i)
            memcpy(&decoder.palette[i * 4], data + size_t(i) * 3, 3);
    }
}

// One alpha for every palette entry, or the chunk is ignored and the palette stays as it is (opaque from
// its PLTE). Before any PLTE it makes a palette of black entries of that size.
void ReadTransparency(RowDecoder& decoder, const uint8_t* data, uint32_t length)
{
    if (decoder.paletteSize == 0) {
        memset(decoder.palette, 0, sizeof decoder.palette);
        decoder.paletteSize = PaletteEntries(length);
    } else if (length != decoder.paletteSize) {
        return;
    }
    for (uint32_t i = 0; i < decoder.paletteSize; ++i)
        decoder.palette[i * 4 + 3] = data[i];
}

struct Inflater {
    z_stream stream = {};
    bool started = false;
    ~Inflater()
    {
        if (started)
            inflateEnd(&stream);
    }
};

} // namespace

bool ReadPngChunk(File& file, uint32_t& length, ByteBuffer& buffer)
{
    uint8_t lengthBytes[4];
    if (file.Read(lengthBytes, 4) != 4)
        return false;
    length = ReadBigEndian32(lengthBytes);
    if (length > kPngMaxChunkLength)
        return false;
    const uint32_t total = length + 8;
    // Nothing is allocated for a chunk longer than what is left of the stream.
    const uint64_t size = file.GetLength();
    const uint64_t position = file.Tell();
    if (size != kFileError64 && position != kFileError64 && (position > size || size - position < total))
        return false;
    if (buffer.size < total) {
        buffer.Resize(total);
        if (buffer.data == nullptr)
            return false;
    }
    if (file.Read(buffer.data, total) != total)
        return false;
    const uLong crc = crc32(crc32(0, nullptr, 0), buffer.data, uInt(length + 4));
    return uint32_t(crc) == ReadBigEndian32(buffer.data + 4 + length);
}

RefPtr<RgbaImage> ReadPng(File& file)
{
    uint8_t signature[sizeof kPngSignature];
    if (file.Read(signature, sizeof signature) != sizeof signature
        || memcmp(signature, kPngSignature, sizeof signature) != 0)
        return nullptr;

    ByteBuffer chunk;
    uint32_t length = 0;
    if (!ReadPngChunk(file, length, chunk) || ChunkType(chunk) != kPngChunkHeader || length != kPngHeaderBytes)
        return nullptr;
    const uint8_t* header = ChunkData(chunk);
    const uint32_t width = ReadBigEndian32(header);
    const uint32_t height = ReadBigEndian32(header + 4);
    const uint8_t bitDepth = header[8];
    const uint8_t colourType = header[9];
    const uint8_t filterMethod = header[11];
    const uint8_t interlaceMethod = header[12];
    if (bitDepth != 8 || filterMethod != 0 || width == 0 || height == 0)
        return nullptr;
    if (colourType != kPngColourRgb && colourType != kPngColourPalette && colourType != kPngColourRgba)
        return nullptr;
    // Interlaced images are not read: their rows come in seven passes of other sizes.
    if (interlaceMethod != 0)
        return nullptr;

    RefPtr<RgbaImage> image = new RgbaImage();
    if (!image->Create(width, height))
        return nullptr;
    RowDecoder decoder(*image, colourType);
    if (!decoder.Start())
        return nullptr;

    // The chunks before the image data.
    for (;;) {
        if (!ReadPngChunk(file, length, chunk))
            return nullptr;
        const uint32_t type = ChunkType(chunk);
        if (type == kPngChunkData)
            break;
        if (colourType == kPngColourPalette && type == kPngChunkPalette)
            ReadPalette(decoder, ChunkData(chunk), length);
        else if (colourType == kPngColourPalette && type == kPngChunkTransparency)
            ReadTransparency(decoder, ChunkData(chunk), length);
    }

    Inflater inflater;
    if (inflateInit(&inflater.stream) != Z_OK)
        return nullptr;
    inflater.started = true;
    z_stream& stream = inflater.stream;
    uint8_t window[kInflateWindow];
    for (;;) {
        // chunk holds an IDAT here.
        stream.next_in = const_cast<uint8_t*>(ChunkData(chunk));
        stream.avail_in = length;
        for (;;) {
            stream.next_out = window;
            stream.avail_out = kInflateWindow;
            const int status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return nullptr;
            if (!decoder.Consume(window, kInflateWindow - stream.avail_out))
                return nullptr;
            if (status == Z_STREAM_END)
                return decoder.Complete() ? image : nullptr;
            // Out of input (the window was not filled, or nothing could move): the next IDAT goes on.
            if (status == Z_BUF_ERROR || (stream.avail_in == 0 && stream.avail_out != 0))
                break;
        }
        // The chunks after it, up to the next IDAT or the end.
        for (;;) {
            if (!ReadPngChunk(file, length, chunk))
                return nullptr;
            const uint32_t type = ChunkType(chunk);
            if (type == kPngChunkData)
                break;
            if (type == kPngChunkEnd)
                return decoder.Complete() ? image : nullptr;
        }
    }
}

RefPtr<RgbaImage> LoadPngFile(const String& path)
{
    RefPtr<File> file = FileSystem::Open(path, kOpenRead);
    if (!file)
        return nullptr;
    return ReadPng(*file);
}
