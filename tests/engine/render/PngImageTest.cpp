// PNG reading and writing. The files are made here: rows filtered as the PNG standard defines, deflated
// with zlib, framed in chunks with their CRCs.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/MemoryStream.h"
#include "engine/render/PngReader.h"
#include "support/ByteImage.h"
#include "support/engine/ShortWriteStream.h"
#include "support/TempFolder.h"
#include "support/Zlib.h"

namespace {

// ZlibCompress hands back a std::string; the copy into Bytes lets the result go straight into a
// chunk. An empty input still gives a valid stream with a header and a checksum.
Bytes Deflate(const Bytes& raw)
{
    const std::string packed = ZlibCompress(raw.data(), raw.size());
    return Bytes(packed.begin(), packed.end());
}

// Gives the 13 data bytes of an IHDR chunk: two four-byte sizes with the high byte first, then
// five single bytes. The 0 between colour and filter is the compression method, the one header
// byte that callers cannot vary.
Bytes Header(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour, uint8_t filter = 0, uint8_t interlace = 0)
{
    Bytes data;
    AppendU32(data, width, true);
    AppendU32(data, height, true);
    data.insert(data.end(), {depth, colour, 0, filter, interlace});
    return data;
}

// A PNG file under construction. It starts with the eight signature bytes, and each Chunk call
// appends to it, so the order of calls is the order in the file. Nothing checks that order, which
// lets tests build files that break the rules.
struct PngFile {
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    // Appends length, type, data and CRC. Returning *this allows chains that start on a temporary
    // PngFile; such a chain must end by copying bytes, since the temporary dies with the full
    // expression.
    PngFile& Chunk(const char* type, const Bytes& data, bool badCrc = false)
    {
        AppendU32(bytes, uint32_t(data.size()), true);
        // The CRC covers type and data but not the length, so the start is taken after the length
        // has been appended. It is kept as an offset because the inserts below may move the
        // buffer.
        const size_t start = bytes.size();
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        uint32_t crc = uint32_t(crc32(0, bytes.data() + start, uInt(bytes.size() - start)));
        // Flipping the lowest bit always gives a value other than the right one, so a bad CRC can
        // never match by chance.
        AppendU32(bytes, badCrc ? crc ^ 1 : crc, true);
        return *this;
    }
};

// Picks whichever of left (a), up (b) and upper left (c) lies nearest to a + b - c. Ties go to a,
// then b, and the reader must break them the same way. With a = 10, b = 20, c = 15, p is 15, the
// distances are 5, 5 and 0, and the result is 15.
uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// The image data of raw rows (bytesPerPixel bytes a pixel), row y filtered with filters[y % count].
Bytes FilterRows(const std::vector<Bytes>& rows, uint32_t bytesPerPixel, const std::vector<uint8_t>& filters)
{
    // Neither rows nor filters may be empty, because rows[0] and the modulo below rely on them.
    // The rows must also be equally long, as previous is read at the index of the current row.
    Bytes out;
    // The row above the first one counts as zeros, as does the pixel to the left of the first one.
    Bytes previous(rows[0].size(), 0);
    for (size_t y = 0; y < rows.size(); ++y) {
        const Bytes& row = rows[y];
        const uint8_t filter = filters[y % filters.size()];
        out.push_back(filter);
        for (size_t i = 0; i < row.size(); ++i) {
            // The left neighbour is the same channel of the previous pixel, hence a whole pixel
            // back. All predictors use raw bytes, not filtered ones, because those are what the
            // reader has rebuilt by then.
            const int a = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
            const int b = previous[i];
            const int c = i >= bytesPerPixel ? previous[i - bytesPerPixel] : 0;
            int predictor = 0;
            switch (filter) {
            case 1: predictor = a; break;
            case 2: predictor = b; break;
            // The sum is formed in int, so 200 and 100 average to 150 without losing the carry.
            case 3: predictor = (a + b) / 2; break;
            case 4: predictor = Paeth(a, b, c); break;
            default: break;
            }
            // The difference wraps modulo 256: a byte of 5 with a predictor of 10 is stored as
            // 251, and adding 10 back gives 261, which is 5 again.
            out.push_back(uint8_t(row[i] - predictor));
        }
        previous = row;
    }
    return out;
}

// The stream works directly on the bytes of the given vector, which therefore has to live until
// the call returns. Refusal shows as a null result.
RefPtr<RgbaImage> Read(const Bytes& file)
{
    MemoryStream stream(const_cast<uint8_t*>(file.data()), uint32_t(file.size()), uint32_t(file.size()), false);
    return ReadPng(stream);
}

// Copies the pixels out as four bytes each, so that images can be compared by value. The cast
// widens the count before the multiplication by 4.
Bytes PixelsOf(const RgbaImage& image)
{
    return Bytes(image.Pixels(), image.Pixels() + size_t(image.PixelCount()) * 4);
}

// Five rows meet the five filters of kEveryFilter, so row y of a kSide image uses filter y.
// Changing one without the other would leave a filter untested.
constexpr uint32_t kSide = 5;
const std::vector<uint8_t> kEveryFilter = {0, 1, 2, 3, 4};

// A repeatable test pattern, cut to eight bits: x = 4, y = 4, c = 3 sums to 803 and gives 35. The
// x * y term makes neighbouring rows differ by more than a constant.
uint8_t Channel(uint32_t x, uint32_t y, uint32_t c)
{
    return uint8_t(x * 53 + y * 31 + c * 97 + x * y * 11);
}

TEST(ReadPng, DecodesEachColourTypeThroughEveryRowFilter)
{
    // Palette: six entries. A tRNS chunk with an alpha for each of them applies; a shorter one is ignored
    // and the palette stays opaque.
    const Bytes palette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
    const Bytes alphas = {0, 128, 200, 7, 255, 64};
    // Over the 5 x 5 image this reaches all six entries: the column x = 3 alone gives 3, 2, 1, 0
    // and 5, and x = 0, y = 2 gives 4.
    auto index = [](uint32_t x, uint32_t y) { return uint8_t((x * 3 + y * 2 + x * y) % 6); };

    struct Case {
        const char* name;
        uint8_t colour;
        uint32_t alphaCount; // bytes of the tRNS chunk; none when 0
    } cases[] = {{"RGBA", 6, 0}, {"RGB", 2, 0}, {"palette", 3, 0}, {"palette with tRNS", 3, 6},
                 {"palette with a short tRNS", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also the distance at which the filters look left: 4 for RGBA, 3 for RGB and 1 for
        // palette indices.
        const uint32_t bytesPerPixel = c.colour == 6 ? 4 : (c.colour == 2 ? 3 : 1);
        std::vector<Bytes> rows;
        Bytes expected;
        for (uint32_t y = 0; y < kSide; ++y) {
            Bytes row;
            for (uint32_t x = 0; x < kSide; ++x) {
                if (c.colour == 3) {
                    const uint8_t i = index(x, y);
                    row.push_back(i);
                    expected.insert(expected.end(), palette.begin() + i * 3, palette.begin() + i * 3 + 3);
                    // Expected alpha comes from the tRNS table only when it has six entries; the
                    // case with three expects 255 even for indices 0 to 2.
                    expected.push_back(c.alphaCount == alphas.size() ? alphas[i] : 255);
                    continue;
                }
                for (uint32_t ch = 0; ch < bytesPerPixel; ++ch)
                    row.push_back(Channel(x, y, ch));
                // The expected pixel is what was just appended to the row; RGB lacks a fourth byte
                // and gets an opaque alpha below.
                expected.insert(expected.end(), row.end() - bytesPerPixel, row.end());
                if (c.colour == 2)
                    expected.push_back(255);
            }
            rows.push_back(row);
        }
        PngFile file;
        file.Chunk("IHDR", Header(kSide, kSide, 8, c.colour));
        if (c.colour == 3) {
            // The palette goes before tRNS, and both before the image data, which is the order the
            // format asks for.
            file.Chunk("PLTE", palette);
            if (c.alphaCount != 0)
                file.Chunk("tRNS", Bytes(alphas.begin(), alphas.begin() + c.alphaCount));
        }
        file.Chunk("IDAT", Deflate(FilterRows(rows, bytesPerPixel, kEveryFilter))).Chunk("IEND", {});

        RefPtr<RgbaImage> image = Read(file.bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width(), kSide);
        EXPECT_EQ(image->Height(), kSide);
        EXPECT_EQ(uintptr_t(image->Pixels()) % 16, 0u);
        EXPECT_EQ(PixelsOf(*image), expected);
    }
}

// Returns the filtered bytes ready for Deflate. The raw rows, against which decoded pixels are
// compared, come out through rowsOut when the caller wants them.
Bytes RgbaRows(uint32_t width, uint32_t height, std::vector<Bytes>* rowsOut = nullptr)
{
    std::vector<Bytes> rows;
    for (uint32_t y = 0; y < height; ++y) {
        Bytes row;
        for (uint32_t x = 0; x < width; ++x)
            for (uint32_t c = 0; c < 4; ++c)
                row.push_back(Channel(x, y, c));
        rows.push_back(row);
    }
    if (rowsOut)
        *rowsOut = rows;
    return FilterRows(rows, 4, kEveryFilter);
}

Bytes Concatenated(const std::vector<Bytes>& rows)
{
    Bytes out;
    for (const Bytes& row : rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

TEST(ReadPng, RefusesFilesOutsideTheSubset)
{
    const Bytes data = Deflate(RgbaRows(kSide, kSide));
    // A 2 x 2 index image, unfiltered. Index 5 in its second row lies outside the two-entry
    // palette used below.
    const Bytes paletteData = Deflate(FilterRows({{0, 1}, {5, 1}}, 1, {0}));
    Bytes badStream = data;
    // The two header bytes, read as one number, must be a multiple of 31: 0x789C is 31 * 996, and
    // one bit more or less is not.
    badStream[1] ^= 0x01; // the zlib header check fails
    Bytes shortHeader = Header(kSide, kSide, 8, 6);
    // Leaves 12 bytes. Chunk computes length and CRC from what it is given, so the chunk itself is
    // consistent and only its size is wrong.
    shortHeader.pop_back();
    auto rgba = [&](const Bytes& header) {
        return PngFile().Chunk("IHDR", header).Chunk("IDAT", data).Chunk("IEND", {}).bytes;
    };

    struct Case {
        const char* name;
        Bytes file;
    };
    // Both oversized cases ask for 2^32 pixels, 0x40000000 * 4 and 0x10000 * 0x10000, a product
    // that becomes 0 in 32 bits and would slip past a check made after the multiplication. The row
    // filter case holds one row: the filter byte 5 and two RGBA pixels.
    std::vector<Case> cases = {
        {"16 bits per channel", rgba(Header(kSide, kSide, 16, 6))},
        {"grey", rgba(Header(kSide, kSide, 8, 0))},
        {"grey with alpha", rgba(Header(kSide, kSide, 8, 4))},
        {"interlaced", rgba(Header(kSide, kSide, 8, 6, 0, 1))},
        {"filter method 1", rgba(Header(kSide, kSide, 8, 6, 1))},
        {"width 0", rgba(Header(0, kSide, 8, 6))},
        {"height 0", rgba(Header(kSide, 0, 8, 6))},
        {"more pixels than 32-bit sizes hold", rgba(Header(0x40000000, 4, 8, 6))},
        {"width times height past 32 bits", rgba(Header(0x10000, 0x10000, 8, 6))},
        {"short header", rgba(shortHeader)},
        {"header CRC", PngFile().Chunk("IHDR", Header(kSide, kSide, 8, 6), true).Chunk("IDAT", data).bytes},
        {"CRC of a chunk before the data",
         PngFile().Chunk("IHDR", Header(kSide, kSide, 8, 6)).Chunk("tEXt", {'a', 0, 'b'}, true).Chunk("IDAT", data).bytes},
        {"CRC of the data", PngFile().Chunk("IHDR", Header(kSide, kSide, 8, 6)).Chunk("IDAT", data, true).bytes},
        {"header not first", PngFile().Chunk("tEXt", {'a', 0}).Chunk("IHDR", Header(kSide, kSide, 8, 6)).bytes},
        {"no image data", PngFile().Chunk("IHDR", Header(kSide, kSide, 8, 6)).Chunk("IEND", {}).bytes},
        {"broken zlib stream",
         PngFile().Chunk("IHDR", Header(kSide, kSide, 8, 6)).Chunk("IDAT", badStream).Chunk("IEND", {}).bytes},
        {"index outside the palette",
         PngFile().Chunk("IHDR", Header(2, 2, 8, 3)).Chunk("PLTE", {1, 2, 3, 4, 5, 6}).Chunk("IDAT", paletteData).bytes},
        {"palette image without a palette", PngFile().Chunk("IHDR", Header(2, 2, 8, 3)).Chunk("IDAT", paletteData).bytes},
        {"row filter 5", PngFile()
                             .Chunk("IHDR", Header(2, 1, 8, 6))
                             .Chunk("IDAT", Deflate({5, 1, 2, 3, 4, 5, 6, 7, 8}))
                             .Chunk("IEND", {})
                             .bytes},
    };
    {
        Bytes wrong = rgba(Header(kSide, kSide, 8, 6));
        // Replaces the P of the signature and leaves the rest intact, so nothing but the signature
        // can cause the refusal.
        wrong[1] = 'Q';
        cases.push_back({"signature", wrong});
    }
    {
        Bytes cut = rgba(Header(kSide, kSide, 8, 6));
        // 8 bytes of signature, 25 of IHDR chunk (4 + 4 + 13 + 4) and 8 of length and type put the
        // cut halfway into the IDAT data.
        cut.resize(8 + 25 + 8 + data.size() / 2);
        cases.push_back({"file ends inside the data", cut});
    }
    {
        // A length far past the end of the file: refused before anything is read or allocated.
        Bytes huge = PngFile().Chunk("IHDR", Header(kSide, kSide, 8, 6)).bytes;
        AppendU32(huge, 0x7FFFFFF0, true);
        huge.insert(huge.end(), {'I', 'D', 'A', 'T', 0, 0, 0, 0});
        cases.push_back({"chunk longer than the file", huge});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Read(c.file));
    }
}

TEST(ReadPng, ReadsOneStreamOverSeveralDataChunks)
{
    // 128 x 80 RGBA inflates to more than one 32 KB window.
    std::vector<Bytes> rows;
    // The filtered rows take 80 * (1 + 128 * 4) = 41040 bytes, against a window of 32768.
    const Bytes data = Deflate(RgbaRows(128, 80, &rows));
    const Bytes expected = Concatenated(rows);
    struct Case {
        const char* name;
        // A first piece of one byte splits the two-byte zlib header across chunks. The sizes must
        // not add up to more than data.size(), since the loop below does not check them.
        std::vector<size_t> pieces; // sizes of all but the last chunk
        bool chunkBetween;
    } cases[] = {
        {"one chunk", {}, false},
        {"a one-byte first chunk", {1}, false},
        {"pieces of 100 bytes", std::vector<size_t>(data.size() / 100, 100), false},
        {"an empty chunk and an ancillary chunk between", {7, 0, 300}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngFile file;
        file.Chunk("IHDR", Header(128, 80, 8, 6));
        size_t at = 0;
        for (size_t piece : c.pieces) {
            file.Chunk("IDAT", Bytes(data.begin() + at, data.begin() + at + piece));
            if (c.chunkBetween)
                file.Chunk("tIME", {7, 234, 1, 1, 0, 0, 0});
            at += piece;
        }
        // The last chunk takes what remains, which may be nothing when the pieces of 100 bytes fit
        // exactly.
        file.Chunk("IDAT", Bytes(data.begin() + at, data.end())).Chunk("IEND", {});
        RefPtr<RgbaImage> image = Read(file.bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(PixelsOf(*image), expected);
    }
}

TEST(ReadPng, RefusesImageDataThatEndsBeforeTheLastRowAndIgnoresDataPastIt)
{
    std::vector<Bytes> rows;
    const Bytes filtered = RgbaRows(kSide, kSide, &rows);
    // One filter byte and five RGBA pixels, 21 bytes; the full image is 105 bytes.
    const size_t rowBytes = 1 + kSide * 4;

    // A complete stream holding two rows; and a stream cut off inside row three, ended by IEND.
    const Bytes shortStream = Deflate(Bytes(filtered.begin(), filtered.begin() + 2 * rowBytes));
    Bytes cutStream = Deflate(filtered);
    // Zeroed because inflateInit reads the allocator and input fields; null allocators select
    // zlib's own.
    z_stream probe = {};
    // Feed the deflated data until two rows and a bit have come out, to find where to cut.
    ASSERT_EQ(inflateInit(&probe), Z_OK);
    // 45 bytes of room: two rows of 21 and three bytes of the third. inflate stops when this is
    // full, and the input consumed by then is where the stream gets cut.
    Bytes out(2 * rowBytes + 3);
    probe.next_in = cutStream.data();
    probe.avail_in = uInt(cutStream.size());
    probe.next_out = out.data();
    probe.avail_out = uInt(out.size());
    inflate(&probe, Z_SYNC_FLUSH);
    const size_t used = cutStream.size() - probe.avail_in;
    inflateEnd(&probe);
    // Shortened only after inflateEnd, as the probe reads from this buffer.
    cutStream.resize(used);

    // Data past the last row is left alone.
    Bytes longer = filtered;
    // 0xAB is no valid filter type, so a reader that took these bytes for another row would refuse
    // the file.
    longer.insert(longer.end(), 50, 0xAB);
    const Bytes longStream = Deflate(longer);

    struct Case {
        const char* name;
        Bytes stream;
        bool read;
    } cases[] = {
        {"stream of two rows", shortStream, false},
        {"stream cut off, then IEND", cutStream, false},
        {"stream past the last row", longStream, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file =
            PngFile().Chunk("IHDR", Header(kSide, kSide, 8, 6)).Chunk("IDAT", c.stream).Chunk("IEND", {}).bytes;
        RefPtr<RgbaImage> image = Read(file);
        ASSERT_EQ(bool(image), c.read);
        if (c.read) {
            EXPECT_EQ(PixelsOf(*image), Concatenated(rows));
        }
    }
}

TEST(RgbaImage, WritesPngFilesThatReadBack)
{
    RefPtr<RgbaImage> image = new RgbaImage();
    ASSERT_TRUE(image->Create(7, 5));
    // 29 is odd and there are 140 bytes, fewer than 256, so no two bytes are equal and any swapped
    // row or channel shows.
    for (uint32_t i = 0; i < image->PixelCount() * 4; ++i)
        image->Pixels()[i] = uint8_t(i * 29 + 3);
    const Bytes pixels = PixelsOf(*image);
    // zlib takes levels 0 to 9 and -1 for its default. 10 lies outside that range, and the writer
    // is still expected to produce a readable file.
    for (int32_t level : {0, 6, 9, 10, -1}) {
        for (bool flip : {false, true}) {
            SCOPED_TRACE(testing::Message() << "level " << level << (flip ? " flipped" : ""));
            MemoryStream stream;
            ASSERT_TRUE(image->WritePng(stream, level, flip));
            const Bytes file(stream.buffer, stream.buffer + stream.length);
            // The signature and the IHDR chunk take 33 bytes, which makes the fixed offsets below
            // valid.
            ASSERT_GT(file.size(), 33u);
            // The type follows 8 signature bytes and a 4-byte length. Width and height fill bytes
            // 16 to 23, so depth is at 24 and colour type at 25.
            EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 16), (Bytes{'I', 'H', 'D', 'R'}));
            EXPECT_EQ(file[24], 8);
            EXPECT_EQ(file[25], 6);
            // IEND has no data, so the file ends with its type and a 4-byte CRC.
            EXPECT_EQ(Bytes(file.end() - 8, file.end() - 4), (Bytes{'I', 'E', 'N', 'D'}));
            RefPtr<RgbaImage> back = Read(file);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->Width(), 7u);
            EXPECT_EQ(back->Height(), 5u);
            Bytes expected = pixels;
            // A flipped file holds the rows bottom up: row 0 comes from row 4, at 28 bytes a row.
            if (flip)
                for (uint32_t y = 0; y < 5; ++y)
                    memcpy(&expected[y * 28], &pixels[(4 - y) * 28], 28);
            EXPECT_EQ(PixelsOf(*back), expected);
        }
    }

    // With 33 bytes up to the end of IHDR, these limits fall before the signature, inside the
    // header chunk and after it.
    for (uint32_t room : {0u, 20u, 60u}) {
        ShortWriteStream stream(room);
        EXPECT_FALSE(image->WritePng(stream, 6, false)) << room;
    }
    MemoryStream stream;
    EXPECT_FALSE(RgbaImage().WritePng(stream, 6, false));
}

TEST(RgbaImage, CreateKeepsTheBlockForTheSamePixelCount)
{
    RefPtr<RgbaImage> image = new RgbaImage();
    ASSERT_TRUE(image->Create(4, 6));
    const uint8_t* block = image->Pixels();
    // 4 x 6 and 6 x 4 are both 24 pixels, or 96 bytes. The fill makes stale contents visible,
    // because Create must hand the kept block back zeroed.
    memset(image->Pixels(), 0x5A, 96);
    ASSERT_TRUE(image->Create(6, 4));
    EXPECT_EQ(image->Pixels(), block);
    EXPECT_EQ(image->Width(), 6u);
    EXPECT_EQ(PixelsOf(*image), Bytes(96, 0));
    // A failed Create leaves the image empty instead of keeping the earlier size and pixels.
    EXPECT_FALSE(image->Create(0x10000, 0x10000));
    EXPECT_EQ(image->Pixels(), nullptr);
    EXPECT_EQ(image->PixelCount(), 0u);
}

TEST(LoadPngFile, ReadsThroughTheFileSystem)
{
    TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    // LoadPngFile takes nothing but a path, so the shared file system has to be created and the
    // folder mounted before the first load, and shut down at the end for later tests.
    ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())));
    FileSystem::MountFolder(false, String(folder.WinPath().c_str()));
    const Bytes file = PngFile()
                           .Chunk("IHDR", Header(1, 1, 8, 2))
                           .Chunk("IDAT", Deflate({0, 9, 8, 7}))
                           .Chunk("IEND", {})
                           .bytes;
    folder.Write("dot.png", std::string(file.begin(), file.end()));

    RefPtr<RgbaImage> image = LoadPngFile(String(folder.WinPath("dot.png").c_str()));
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelsOf(*image), (Bytes{9, 8, 7, 255}));
    EXPECT_TRUE(LoadPngImage(String(folder.WinPath("dot.png").c_str())));
    EXPECT_FALSE(LoadPngFile(String(folder.WinPath("none.png").c_str())));
    FileSystem::Shutdown();
}

} // namespace
