#include "engine/files/DeltaCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Array.h"
#include "engine/files/Stream.h"

namespace {

constexpr uint8_t kEndCommand = 0x0F;
constexpr uint32_t kMinMatch = 6;  // matches of 5 bytes or fewer are not worth a copy
constexpr uint32_t kMinRun = 10;   // a run this long gets its own index node
constexpr uint32_t kFormBBase = 17;
constexpr uint32_t kFormCBase = 4113;

uint32_t SumOf(const uint8_t* data, uint32_t length)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < length; ++i)
        sum += data[i];
    return sum;
}

void PutBig(uint8_t* out, uint32_t value, uint32_t width)
{
    for (uint32_t i = 0; i < width; ++i)
        out[i] = uint8_t(value >> (8 * (width - 1 - i)));
}

// A whole stream, read from its start.
std::vector<uint8_t> ReadWhole(File& file)
{
    file.Seek(0, SeekStart);
    ByteBuffer bytes;
    int32_t n = Stream::ReadAll(file, bytes, -1);
    return n > 0 ? std::vector<uint8_t>(bytes.data, bytes.data + n) : std::vector<uint8_t>();
}

// A file cut into segments, each ending with the separator byte or at the end of the file.
struct Segments {
    const uint8_t* data;
    uint32_t length;
    uint8_t separator;

    uint32_t KeyEnd(uint32_t at) const
    {
        const void* hit = memchr(data + at, separator, length - at);
        return hit ? uint32_t(static_cast<const uint8_t*>(hit) - data) + 1 : length;
    }

    // Every segment start and, inside segments, the start of every run of kMinRun equal bytes.
    std::vector<uint32_t> Starts() const
    {
        std::vector<uint32_t> starts;
        for (uint32_t at = 0; at < length;) {
            const uint32_t end = KeyEnd(at);
            starts.push_back(at);
            for (uint32_t i = at; i < end;) {
                uint32_t run = i + 1;
                while (run < end && data[run] == data[i])
                    ++run;
                if (run - i >= kMinRun && i != at)
                    starts.push_back(i);
                i = run;
            }
            at = end;
        }
        return starts;
    }
};

// The keys of the old file in content order: a key is the text from a start to the end of its segment;
// a key that ends sorts before one that goes on. An equal key keeps its first start.
class OldIndex {
public:
    OldIndex(const uint8_t* data, uint32_t length, uint8_t separator) : segments{data, length, separator}
    {
        std::vector<uint32_t> starts = segments.Starts();
        std::stable_sort(starts.begin(), starts.end(), [&](uint32_t a, uint32_t b) { return Compare(a, b) < 0; });
        for (uint32_t start : starts)
            if (keys.empty() || Compare(keys.back(), start) != 0)
                keys.push_back(start);
    }

    // The old position sharing the longest prefix with newData from at: the neighbours of the place the
    // key would take hold the longest common prefixes of all keys.
    uint32_t Best(const uint8_t* newData, uint32_t newLength, uint32_t at, uint32_t& common) const
    {
        const Segments query{newData, newLength, segments.separator};
        const uint32_t queryEnd = query.KeyEnd(at);
        auto place = std::lower_bound(keys.begin(), keys.end(), at, [&](uint32_t key, uint32_t) {
            return CompareKeys(segments.data, key, segments.KeyEnd(key), newData, at, queryEnd) < 0;
        });
        uint32_t best = 0;
        common = 0;
        for (auto it : {place, place == keys.begin() ? keys.end() : place - 1}) {
            if (it == keys.end())
                continue;
            uint32_t n = CommonLength(segments.data + *it, segments.length - *it, newData + at, newLength - at);
            if (n > common) {
                common = n;
                best = *it;
            }
        }
        return best;
    }

    // Equal bytes from the two places on, compared 512 bytes at a time and then byte by byte.
    static uint32_t CommonLength(const uint8_t* a, uint32_t aLength, const uint8_t* b, uint32_t bLength)
    {
        const uint32_t limit = std::min(aLength, bLength);
        uint32_t n = 0;
        while (n + 512 <= limit && memcmp(a + n, b + n, 512) == 0)
            n += 512;
        while (n < limit && a[n] == b[n])
            ++n;
        return n;
    }

private:
    static int CompareKeys(const uint8_t* a, uint32_t aStart, uint32_t aEnd, const uint8_t* b, uint32_t bStart,
        uint32_t bEnd)
    {
        const uint32_t aLength = aEnd - aStart;
        const uint32_t bLength = bEnd - bStart;
        int c = memcmp(a + aStart, b + bStart, std::min(aLength, bLength));
        if (c != 0)
            return c;
        return aLength < bLength ? -1 : aLength > bLength ? 1 : 0;
    }

    int Compare(uint32_t a, uint32_t b) const
    {
        return CompareKeys(segments.data, a, segments.KeyEnd(a), segments.data, b, segments.KeyEnd(b));
    }

    Segments segments;
    std::vector<uint32_t> keys;
};

struct Match {
    uint32_t newStart;
    uint32_t oldStart;
    uint32_t length;

    uint32_t NewEnd() const { return newStart + length; }
};

// Matches sorted by new position, none inside another; each then ends where the next one starts, and the
// short ones go.
std::vector<Match> FindMatches(const std::vector<uint8_t>& oldData, const std::vector<uint8_t>& newData,
    uint8_t separator)
{
    std::vector<Match> matches;
    if (oldData.empty())
        return matches;
    const OldIndex index(oldData.data(), uint32_t(oldData.size()), separator);
    const Segments cuts{newData.data(), uint32_t(newData.size()), separator};
    uint32_t covered = 0; // starts inside the last match found add nothing
    for (uint32_t at : cuts.Starts()) {
        if (at < covered)
            continue;
        uint32_t common = 0;
        uint32_t old = index.Best(newData.data(), uint32_t(newData.size()), at, common);
        if (common == 0)
            continue;
        Match m{at, old, common};
        while (m.newStart > 0 && m.oldStart > 0 && newData[m.newStart - 1] == oldData[m.oldStart - 1]) {
            --m.newStart;
            --m.oldStart;
            ++m.length;
        }
        if (m.length < kMinMatch)
            continue;
        matches.erase(std::remove_if(matches.begin(), matches.end(),
                          [&](const Match& e) { return e.newStart >= m.newStart && e.NewEnd() <= m.NewEnd(); }),
            matches.end());
        auto place = std::upper_bound(matches.begin(), matches.end(), m.newStart,
            [](uint32_t start, const Match& e) { return start < e.newStart; });
        matches.insert(place, m);
        covered = std::max(covered, m.NewEnd());
    }
    std::vector<Match> kept;
    for (size_t i = 0; i < matches.size(); ++i) {
        Match m = matches[i];
        if (i + 1 < matches.size() && m.NewEnd() > matches[i + 1].newStart)
            m.length = matches[i + 1].newStart - m.newStart;
        // A match that begins inside the kept one before it starts where that one ends.
        if (!kept.empty() && m.newStart < kept.back().NewEnd()) {
            uint32_t skip = kept.back().NewEnd() - m.newStart;
            if (skip >= m.length)
                continue;
            m.newStart += skip;
            m.oldStart += skip;
            m.length -= skip;
        }
        if (m.length >= kMinMatch)
            kept.push_back(m);
    }
    return kept;
}

// The command byte and length bytes of the shortest form for length; gives their count.
uint32_t LengthBytes(uint32_t operationA, uint32_t length, uint8_t* out)
{
    if (length <= 16) {
        out[0] = uint8_t((length - 1) << 4 | operationA);
        return 1;
    }
    if (length < kFormCBase) {
        const uint32_t v = length - kFormBBase;
        out[0] = uint8_t((v >> 8) << 4 | (operationA + 1));
        out[1] = uint8_t(v);
        return 2;
    }
    const uint32_t v = length - kFormCBase;
    out[0] = uint8_t((v >> 16) << 4 | (operationA + 2));
    out[1] = uint8_t(v >> 8);
    out[2] = uint8_t(v);
    return 3;
}

void WriteLiteral(File& delta, const uint8_t* data, uint32_t length)
{
    while (length != 0) {
        const uint32_t piece = std::min(length, DeltaCodec::kMaxPiece);
        uint8_t head[3];
        delta.Write(head, LengthBytes(0, piece, head));
        delta.Write(data, piece);
        data += piece;
        length -= piece;
    }
}

void WriteCopy(File& delta, uint32_t offset, uint32_t length)
{
    while (length != 0) {
        const uint32_t piece = std::min(length, DeltaCodec::kMaxPiece);
        const uint32_t width = offset <= 0xFFFF ? 2 : offset <= 0xFFFFFF ? 3 : 4;
        uint8_t command[7];
        uint32_t n = LengthBytes(3 + 3 * (width - 2), piece, command);
        PutBig(command + n, offset, width);
        delta.Write(command, n + width);
        offset += piece;
        length -= piece;
    }
}

// How much a read of one command's extra bytes gave; a short read skips the command.
bool ReadBytes(File& file, uint8_t* out, uint32_t n)
{
    return n == 0 || file.Read(out, n) == n;
}

// Copies count bytes from source to output, adding each byte written to sum; gives the bytes written.
uint32_t CopyCounted(File& source, File& output, uint32_t count, uint32_t& sum)
{
    uint8_t chunk[4096];
    uint32_t done = 0;
    while (done < count) {
        uint32_t n = source.Read(chunk, std::min<uint32_t>(sizeof chunk, count - done));
        if (n == 0 || n == kFileError32)
            break;
        uint32_t written = output.Write(chunk, n);
        if (written == kFileError32)
            break;
        sum += SumOf(chunk, written);
        done += written;
        if (written != n)
            break;
    }
    return done;
}

} // namespace

uint8_t DeltaCodec::ChooseSeparator(const uint8_t* data, uint32_t length, uint32_t options)
{
    // Gap statistics of every byte value: gaps from position -1 to the first occurrence, between
    // occurrences, and from the last occurrence to position length + 1.
    double mean[256];
    double deviation[256];
    {
        int64_t last[256];
        double sum[256] = {};
        double squares[256] = {};
        uint32_t gaps[256] = {};
        std::fill(last, last + 256, -1);
        auto add = [&](uint32_t value, double gap) {
            sum[value] += gap;
            squares[value] += gap * gap;
            ++gaps[value];
        };
        for (uint32_t i = 0; i < length; ++i) {
            add(data[i], double(int64_t(i) - last[data[i]]));
            last[data[i]] = i;
        }
        for (uint32_t v = 0; v < 256; ++v) {
            add(v, double(int64_t(length) + 1 - last[v]));
            mean[v] = sum[v] / gaps[v];
            deviation[v] = std::sqrt(std::max(0.0, squares[v] / gaps[v] - mean[v] * mean[v]));
        }
    }
    for (uint32_t upper = 80; upper < 500 && upper < length; upper += 50) {
        int32_t chosen = -1;
        for (uint32_t v = 0; v < 256; ++v) {
            if ((options & kNoLineBreakSeparator) && (v == 10 || v == 13))
                continue;
            if (mean[v] < 20 || mean[v] > upper)
                continue;
            if (chosen < 0 || deviation[v] < deviation[chosen])
                chosen = int32_t(v);
        }
        if (chosen >= 0)
            return uint8_t(chosen);
    }
    return 0;
}

void DeltaCodec::Create(File& oldFile, File& newFile, File& delta)
{
    uint8_t header[kHeaderSize] = {};
    memcpy(header, kMagic, kMagicSize);
    delta.Write(header, kHeaderSize);

    const std::vector<uint8_t> oldData = ReadWhole(oldFile);
    const std::vector<uint8_t> newData = ReadWhole(newFile);
    const uint32_t oldSum = SumOf(oldData.data(), uint32_t(oldData.size()));
    const uint32_t newSum = SumOf(newData.data(), uint32_t(newData.size()));
    if (!newData.empty()) {
        const uint8_t separator = ChooseSeparator(oldData.data(), uint32_t(oldData.size()), options);
        uint32_t cursor = 0;
        for (const Match& m : FindMatches(oldData, newData, separator)) {
            WriteLiteral(delta, newData.data() + cursor, m.newStart - cursor);
            WriteCopy(delta, m.oldStart, m.length);
            cursor = m.NewEnd();
        }
        WriteLiteral(delta, newData.data() + cursor, uint32_t(newData.size()) - cursor);
    }
    // The command list's end, and one more end byte after it.
    const uint8_t ends[2] = {kEndCommand, kEndCommand};
    delta.Write(ends, 2);

    uint8_t words[16];
    PutBig(words, uint32_t(oldData.size()), 4);
    PutBig(words + 4, oldSum, 4);
    PutBig(words + 8, uint32_t(newData.size()), 4);
    PutBig(words + 12, newSum, 4);
    delta.Seek(kMagicSize, SeekStart);
    delta.Write(words, sizeof words);
}

bool DeltaCodec::Apply(RefPtr<File> oldFile, RefPtr<File> output, RefPtr<File> delta)
{
    if (!oldFile || !output || !delta)
        return false;
    uint8_t header[kHeaderSize];
    if (delta->Read(header, kHeaderSize) != kHeaderSize || memcmp(header + 8, kMagic + 8, kMagicSize - 8) != 0)
        return false;
    auto word = [&](uint32_t i) {
        const uint8_t* p = header + kMagicSize + 4 * i;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };

    const uint64_t oldLength = oldFile->GetLength();
    uint32_t oldSum = 0;
    {
        uint8_t chunk[4096];
        for (uint32_t n; (n = oldFile->Read(chunk, sizeof chunk)) != 0 && n != kFileError32;)
            oldSum += SumOf(chunk, n);
    }
    oldFile->Seek(0, SeekStart);

    uint64_t total = 0;
    uint32_t sum = 0;
    for (;;) {
        uint8_t command;
        if (delta->Read(&command, 1) != 1)
            break;
        const uint32_t operation = command & 0x0F;
        const uint32_t n = command >> 4;
        if (operation == kEndCommand)
            break;
        if (operation >= 12)
            return false;
        const uint32_t form = operation % 3;
        uint8_t extra[2];
        if (!ReadBytes(*delta, extra, form))
            continue;
        const uint32_t length = form == 0 ? n + 1
            : form == 1                  ? (n << 8 | extra[0]) + kFormBBase
                                         : (n << 16 | uint32_t(extra[0]) << 8 | extra[1]) + kFormCBase;
        if (operation < 3) {
            CopyCounted(*delta, *output, length, sum);
        } else {
            const uint32_t width = (operation - 3) / 3 + 2;
            uint8_t bytes[4];
            if (!ReadBytes(*delta, bytes, width))
                continue;
            uint32_t offset = 0;
            for (uint32_t i = 0; i < width; ++i)
                offset = offset << 8 | bytes[i];
            // An offset past the old file's end copies nothing rather than moving (or growing) it there.
            if (offset <= oldLength && oldFile->Seek(offset, SeekStart) == offset)
                CopyCounted(*oldFile, *output, length, sum);
        }
        total += length;
    }
    return oldLength == word(0) && oldSum == word(1) && total == word(2) && sum == word(3);
}
