/*
 * Checks an LZ decoder, whole-image and streamed, against images built token by token with
 * LzWriter, which also keeps the bytes those tokens should give. Decode runs one image into a
 * buffer filled with 0xCD and returns the result, the output and whether the 64 bytes after the
 * raw size kept their value. Malformed images and early ends show where writing has to stop, and
 * Stream cuts an image into pieces that must give the same output as a single call. Sample
 * supplies repeatable data for the compressed round trips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "libsrc2/ravav/file/GcLz.h"
#include "support/LzWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The raw size in the header comes from the caller and not from the tokens, so an image can
// promise more or less output than its tokens give, as the malformed cases need.
Bytes LzImage(uint32_t raw, uint8_t escape, const Bytes& tokens)
{
    LzWriter writer(escape);
    writer.RawTokens(tokens);
    return writer.Image(raw);
}

// Decodes into an output with a guard zone after the raw size; the guard must stay untouched.
struct Decoded {
    uint32_t result;
    Bytes bytes;
    bool guardIntact;
};

Decoded Decode(const Bytes& image)
{
    uint32_t raw = GcLzRawSize(image.data());
    // Raw sizes above 16 MiB, such as 0xFFFFFFFF, get no buffer: the decoder is handed null, and
    // the bytes come back empty with the guard counted as intact.
    bool fits = raw <= (16u << 20);
    uint32_t room = fits ? raw : 0;
    Bytes out(room + 64, 0xCD);
    uint32_t result = GcLzDecodeSized(image.data(), uint32_t(image.size()), fits ? out.data() : nullptr);
    if (!fits)
        return {result, {}, true};
    // The guard is read before out is cut to the raw size, because the resize drops those 64
    // bytes.
    bool guard = std::all_of(out.begin() + room, out.end(), [](uint8_t b) { return b == 0xCD; });
    out.resize(room);
    return {result, out, guard};
}

// Some data with repeats at every distance form, and every byte value including the escape.
Bytes Sample(size_t n, uint32_t seed)
{
    Bytes data;
    data.reserve(n);
    uint32_t state = seed;
    auto next = [&] {
        // A linear congruential step that wraps at 32 bits. Bits 16 to 30 are returned, so values
        // run from 0 to 32767 and a seed gives the same data on every run.
        state = state * 214013u + 2531011u;
        return (state >> 16) & 0x7FFF;
    };
    while (data.size() < n) {
        uint32_t kind = next() % 4;
        // The first 300000 bytes are all fresh, so that far distances have something to reach back
        // to.
        if (kind == 0 || data.size() < 300000) {
            for (int i = 0; i < 40 && data.size() < n; ++i)
                data.push_back(uint8_t(next()));
        } else {
            // Kind 1 gives distances 1 to 200, which fit one offset byte; kind 2 goes up to 60000,
            // for two; kind 3 runs from 70000 to 332136, for three.
            size_t back = kind == 1 ? 1 + next() % 200 : kind == 2 ? 1 + (next() * 7) % 60000 : 70000 + next() * 8;
            // The largest distance can exceed the data so far, so it is cut to reach the first
            // byte at most.
            back = std::min(back, data.size());
            // Kind 3 repeats run up to 9003 bytes, more than the 8195 a single reference can
            // carry.
            size_t length = 4 + next() % (kind == 3 ? 9000 : 60);
            size_t from = data.size() - back;
            // Bytes are appended one at a time because length may exceed back: with back 1 and
            // length 4, the last byte is repeated four times, read from bytes this loop has just
            // added.
            for (size_t i = 0; i < length && data.size() < n; ++i)
                data.push_back(data[from + i]);
        }
    }
    return data;
}

// After the escape comes h: its top five bits are n, bit 2 announces a length byte, and the low
// two bits choose how many offset bytes follow. The length is n + 4 and the distance is the
// offset, low byte first, plus 1. In {0xF0, 0x08, 0x00}, h = 8 gives n = 1, so 5 bytes at distance
// 1 turn one A into six.
TEST(GcLz, TokenFormsDecodeAsTheFormatSays)
{
    struct Case {
        const char* name;
        Bytes tokens;
        Bytes expected;
    } cases[] = {
        {"escaped escape", {0xF0, 0xF0}, {0xF0}},
        {"run of the last byte", {'A', 0xF0, 0x08, 0x00}, Bytes(6, 'A')},
        {"length byte", {'a', 'b', 'c', 'd', 'e', 'f', 0xF0, 0x0C, 0x02, 0x05}, [] {
             Bytes b = {'a', 'b', 'c', 'd', 'e', 'f'};
             // h = 0x0C has n = 1 and bit 2 set, so the length byte 2 adds 2 * 32: 65 + 4 = 69
             // bytes at distance 5 + 1 = 6.
             for (int i = 0; i < 69; ++i)
                 b.push_back(b[b.size() - 6]);
             return b;
         }()},
        {"code above E is reduced", [] {
             Bytes t(5, 'z');
             // An h equal to the escape already stands for a literal escape, so codes from the
             // escape upwards are stored one higher, and 0xF1 is read as 0xF0.
             t.insert(t.end(), {0xF0, 0xF1, 0x00});
             return t;
         }(), Bytes(5 + 34, 'z')}, // h = 240: n = 30, one offset byte, distance 1
        {"two offset bytes, code 1", {'x', 'y', 0xF0, 0x01, 0x01, 0x00}, {'x', 'y', 'x', 'y', 'x', 'y'}},
        {"two offset bytes, code 3", {'x', 'y', 0xF0, 0x03, 0x01, 0x00}, {'x', 'y', 'x', 'y', 'x', 'y'}},
        {"three offset bytes", {'x', 'y', 0xF0, 0x02, 0x01, 0x00, 0x00}, {'x', 'y', 'x', 'y', 'x', 'y'}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = Decode(LzImage(uint32_t(c.expected.size()), 0xF0, c.tokens));
        EXPECT_EQ(d.result, c.expected.size());
        EXPECT_EQ(d.bytes, c.expected);
        EXPECT_TRUE(d.guardIntact);
    }
}

TEST(GcLz, TheWriterCoversEveryFormAndRoundTrips)
{
    // Escape 0x00 makes every h be stored one higher, while 0xFF shifts none of them; the other
    // two split the range.
    for (uint8_t escape : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0xF0), uint8_t(0xFF)}) {
        SCOPED_TRACE(int(escape));
        LzWriter writer(escape);
        Bytes first(300);
        for (size_t i = 0; i < first.size(); ++i)
            first[i] = uint8_t(i * 7);
        writer.Literals(first).Literal(escape);
        // Length 35 is the longest without a length byte (n = 31), and 36 the first that needs
        // one. Distance 290 is over the 256 that one offset byte reaches, so code 0 gives way to
        // code 1 there.
        for (int code : {0, 1, 2, 3})
            writer.Copy(35, 40, code).Copy(36, 290, code == 0 ? 1 : code).Copy(8194, 3, code, true);
        // Five references of the greatest length, 31 + 255 * 32 + 4 = 8195, bring the output to
        // 74336 bytes, so that the distance of 70000 below lies inside it.
        for (int i = 0; i < 5; ++i)
            writer.Copy(8195, 1000 + i, 1);
        writer.Copy(4, 1, 0, true).Copy(99, 70000, 2);
        Decoded d = Decode(writer.Image());
        EXPECT_EQ(d.result, writer.Expected().size());
        EXPECT_EQ(d.bytes, writer.Expected());
    }
    Bytes data = Sample(400000, 7);
    Bytes image = LzWriter::Compress(data, 0x5A);
    Bytes out(data.size());
    EXPECT_EQ(GcLzDecode(image.data(), out.data()), data.size());
    EXPECT_EQ(out, data);
}

TEST(GcLz, EveryLengthAndShortPeriodDecodesInTheMiddleOfLongData)
{
    // References of lengths 4 to 80 at distances 1 to 40 among runs of literals of every length up to 70,
    // with room before and after, so that every piece size of the copies is met away from the ends.
    LzWriter writer(0xF0);
    Bytes lead(500);
    for (size_t i = 0; i < lead.size(); ++i)
        lead[i] = uint8_t(i * 13 + i / 7);
    writer.Literals(lead);
    uint32_t literalRun = 0;
    for (uint32_t distance = 1; distance <= 40; ++distance) {
        for (uint32_t length = 4; length <= 80; length += 3) {
            writer.Copy(length, distance);
            // Run lengths go from 0 to 70 and start over, against 26 reference lengths per
            // distance, so a given length meets another run each time: length 4 is followed by 0
            // literals at distance 1 and by 26 at distance 2.
            Bytes run(literalRun % 71);
            for (size_t i = 0; i < run.size(); ++i)
                run[i] = uint8_t(literalRun * 31 + i * 7); // now and then the escape byte
            writer.Literals(run);
            ++literalRun;
        }
    }
    writer.Literals(lead);
    Decoded d = Decode(writer.Image());
    EXPECT_EQ(d.result, writer.Expected().size());
    EXPECT_TRUE(d.bytes == writer.Expected());
    EXPECT_TRUE(d.guardIntact);
}

TEST(GcLz, BytesPastWhereAnImageStopsKeepTheirValues)
{
    // Literals and short references, the last one just before a fault (with more tokens after it) or
    // before an end that leaves the image short of its raw size: the output past the last decoded byte
    // is what it was before, as far as the raw size reaches.
    LzWriter body(0xF0);
    Bytes text(3000);
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = uint8_t('a' + (i * 7 + i / 13) % 26);
    body.Literals(text);
    // This adds 40 literals and 364 copied bytes, so body decodes to 3404. The distances end at
    // 100 + 39 * 17 = 763.
    for (int i = 0; i < 40; ++i)
        body.Literal(uint8_t(i)).Copy(4 + i % 12, 100 + i * 17);
    const Bytes more(20, 'z');
    LzWriter shortImage(body);
    for (int i = 0; i < 8; ++i)
        shortImage.Literal(0xF0); // 16 bytes of tokens for 8 of output
    // Each failing case has a single cause. Offset 0xFFFF means distance 65536 against 3404 bytes
    // of output; the copy of 300 has room for 250; h = 0x0D calls for a length byte and two offset
    // bytes where the image ends.
    struct Case {
        const char* name;
        const LzWriter& decoded; // the tokens before where decoding stops
        Bytes image;
        bool fails;
    } cases[] = {
        {"a reference before the output start", body,
         LzWriter(body).RawTokens({0xF0, 0x09, 0xFF, 0xFF}).Literals(more).Image(body.Expected().size() + 400), true},
        {"a reference past the raw size", body,
         LzWriter(body).Copy(300, 50).Literals(more).Image(body.Expected().size() + 250), true},
        {"a token cut by the end", body, LzWriter(body).RawTokens({0xF0, 0x0D}).Image(body.Expected().size() + 400),
         true},
        {"a short image", shortImage, shortImage.Image(shortImage.Expected().size() + 400), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t good = c.decoded.Expected().size();
        const uint32_t raw = GcLzRawSize(c.image.data());
        Bytes out(raw + 64, 0xCD);
        uint32_t result = GcLzDecodeSized(c.image.data(), uint32_t(c.image.size()), out.data());
        // Ending between two tokens is no error: the short image returns its full raw size
        // although 400 bytes were never decoded.
        EXPECT_EQ(result, c.fails ? kGcLzError : raw);
        EXPECT_TRUE(std::equal(c.decoded.Expected().begin(), c.decoded.Expected().end(), out.begin()));
        // A copy that does not fit is not written in part, so even the 250 bytes it could have
        // filled must still be 0xCD.
        EXPECT_TRUE(std::all_of(out.begin() + good, out.end(), [](uint8_t b) { return b == 0xCD; }))
            << "first changed byte past the decoded ones: "
            << std::find_if(out.begin() + good, out.end(), [](uint8_t b) { return b != 0xCD; }) - out.begin();
    }
}

TEST(GcLz, ANullOutputOnlyGivesTheRawSize)
{
    // The token is a reference on an empty output, which fails when decoded, so the size can only
    // come from the header.
    Bytes image = LzImage(12345, 0xF0, {0xF0, 0x08, 0x00});
    EXPECT_EQ(GcLzDecode(image.data(), nullptr), 12345u);
    EXPECT_EQ(GcLzRawSize(image.data()), 12345u);
}

TEST(GcLz, HostileImagesEndWithAnErrorInsideTheBuffers)
{
    // These tokens are valid for a raw size of 8, which leaves the altered header field as the
    // only fault in the images made from them.
    LzWriter plenty(0xF0);
    plenty.Literals({1, 2, 3, 4, 5, 6, 7, 8});
    struct Case {
        const char* name;
        Bytes image;
    } cases[] = {
        {"raw size smaller than the literals", LzImage(3, 0xF0, {1, 2, 3, 4})},
        {"copy past the raw size", LzImage(5, 0xF0, {'A', 0xF0, 0x08, 0x00})},
        {"distance before the output start", LzImage(10, 0xF0, {'A', 0xF0, 0x08, 0x01})},
        {"distance on an empty output", LzImage(5, 0xF0, {0xF0, 0x08, 0x00})},
        {"token cut by the end", LzImage(10, 0xF0, {'A', 0xF0, 0x0C, 0x02})},
        {"escape as the last byte", LzImage(10, 0xF0, {'A', 0xF0})},
        {"total size beyond the image", plenty.Image(8, 4000)},
        {"total size inside the header", plenty.Image(8, 5)},
        {"raw size of all ones", plenty.Image(0xFFFFFFFFll)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = Decode(c.image);
        EXPECT_EQ(d.result, kGcLzError);
        EXPECT_TRUE(d.guardIntact);

        GcLzStreamDecoder stream;
        // Init is not told the buffer size. For the raw size of all ones the 64 bytes are enough,
        // as the tokens hold just eight literals.
        Bytes out(GcLzRawSize(c.image.data()) <= (16u << 20) ? GcLzRawSize(c.image.data()) + 64 : 64, 0xCD);
        if (stream.Init(c.image.data(), out.data())) {
            bool fed = stream.Feed(c.image.data(), uint32_t(c.image.size()));
            // A refused Init, a failed Feed or a decoder still waiting for data all count as
            // rejection.
            EXPECT_FALSE(fed && stream.IsIdle() && !stream.HasFailed()) << "the stream must not finish cleanly";
        }
    }
}

// Feeds image in pieces of the given sizes (cycled), each piece followed by padding the decoder must
// ignore once the data is over.
Bytes Stream(const Bytes& image, const std::vector<uint32_t>& pieces, uint32_t padding, bool& clean)
{
    Bytes padded = image;
    padded.resize(image.size() + padding, 0);
    Bytes out(GcLzRawSize(image.data()));
    GcLzStreamDecoder stream;
    clean = stream.Init(padded.data(), out.data());
    EXPECT_FALSE(stream.Init(padded.data(), out.data())) << "already active";
    size_t at = 0;
    for (size_t i = 0; clean && at < padded.size(); ++i) {
        uint32_t n = std::min<uint32_t>(pieces[i % pieces.size()], uint32_t(padded.size() - at));
        // The first piece must hold the whole header, so even pieces of 1 byte start with
        // kGcLzHeaderSize bytes.
        if (i == 0)
            n = std::max<uint32_t>(n, kGcLzHeaderSize);
        // Feed returns false on an idle decoder, so the loop stops first. Padding is therefore met
        // only in a piece that begins before the data is over.
        if (stream.IsIdle())
            break;
        clean = stream.Feed(padded.data() + at, n);
        at += n;
    }
    clean = clean && stream.IsIdle() && !stream.HasFailed();
    return out;
}

TEST(GcLz, StreamedPiecesDecodeLikeTheWholeImage)
{
    Bytes data = Sample(600000, 3);
    Bytes image = LzWriter::Compress(data, 0xF0);
    // Tokens take up to six bytes, so the small pieces cut them at different points and the
    // decoder has to carry a partial token from one Feed to the next.
    std::vector<std::vector<uint32_t>> splits = {
        {uint32_t(image.size())}, {0x8000}, {9, 1, 2, 3, 4, 5, 6, 7}, {1}, {4093, 17, 6, 6, 5}, {100001}};
    for (const auto& split : splits) {
        for (uint32_t padding : {0u, 31u}) {
            SCOPED_TRACE(std::to_string(split[0]) + " pad " + std::to_string(padding));
            bool clean = false;
            Bytes out = Stream(image, split, padding, clean);
            EXPECT_TRUE(clean);
            EXPECT_TRUE(out == data);
        }
    }
    GcLzStreamDecoder idle;
    EXPECT_FALSE(idle.Feed(image.data(), 100)) << "not active";
}

} // namespace
