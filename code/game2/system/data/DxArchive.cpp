#include "game2/system/data/DxArchive.h"

#include <cstring>
#include <string>

namespace {

constexpr uint32_t kHeaderSize = 24;
constexpr uint32_t kFileRecordSize = 44;
constexpr uint32_t kDirRecordSize = 16;
constexpr uint32_t kDirectoryAttribute = 0x10;
constexpr uint16_t kMaxVersion = 3;

bool Inside(uint64_t offset, uint64_t length, uint64_t limit)
{
    return offset <= limit && length <= limit - offset;
}

// Lead bytes of the two-byte characters of the names' code page.
bool IsLeadByte(uint8_t c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

} // namespace

// The search form of one path component: upper-cased outside two-byte characters, zero-padded to whole
// 4-byte words with at least one zero byte, and the 16-bit sum of the bytes taken.
struct DxArchive::Key {
    std::string bytes; // 4 * words bytes
    uint32_t words = 0;
    uint16_t parity = 0;

    // Builds the key of the component at text and returns where it ends (at '\' or the end of the text).
    const char* Build(const char* text)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
        bytes.clear();
        parity = 0;
        while (*p != 0 && *p != '\\') {
            if (IsLeadByte(*p) && p[1] != 0) {
                // Both bytes unchanged: a trail byte may be a lower-case letter or even '\'.
                Take(p[0]);
                Take(p[1]);
                p += 2;
            } else {
                Take(*p >= 'a' && *p <= 'z' ? uint8_t(*p - 32) : *p);
                ++p;
            }
        }
        words = uint32_t(bytes.size() + 4) / 4;
        bytes.resize(words * 4, '\0');
        return reinterpret_cast<const char*>(p);
    }

private:
    void Take(uint8_t c)
    {
        bytes.push_back(char(c));
        parity = uint16_t(parity + c);
    }
};

struct DxArchive::Record {
    uint32_t attributes;
    uint32_t data;
    uint32_t size;
};

bool DxArchive::Open(uint8_t* image, uint32_t size)
{
    image_ = nullptr;
    if (image == nullptr || size < kHeaderSize || image[0] != 'D' || image[1] != 'X')
        return false;
    uint16_t version;
    uint32_t fields[5];
    memcpy(&version, image + 2, 2);
    memcpy(fields, image + 4, sizeof(fields));
    const uint32_t tableSize = fields[0], dataStart = fields[1], tableStart = fields[2];
    const uint32_t fileTable = fields[3], dirTable = fields[4];
    if (version > kMaxVersion || !Inside(tableStart, tableSize, size) || fileTable > dirTable ||
        dirTable > tableSize || dataStart > size)
        return false;
    image_ = image;
    size_ = size;
    dataStart_ = dataStart;
    tableStart_ = tableStart;
    fileTable_ = fileTable;
    dirTable_ = dirTable;
    tableSize_ = tableSize;
    return true;
}

uint32_t DxArchive::Word(uint64_t at) const
{
    uint32_t v;
    memcpy(&v, image_ + at, 4);
    return v;
}

bool DxArchive::FindEntry(uint32_t dir, const Key& key, bool wantDirectory, Record* found) const
{
    const uint32_t dirTableSize = tableSize_ - dirTable_;
    const uint32_t fileTableSize = dirTable_ - fileTable_;
    if (!Inside(dir, kDirRecordSize, dirTableSize))
        return false;
    const uint64_t dirAt = uint64_t(tableStart_) + dirTable_ + dir;
    const uint32_t count = Word(dirAt + 8);
    const uint32_t first = Word(dirAt + 12);
    if (!Inside(first, uint64_t(count) * kFileRecordSize, fileTableSize))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t recordAt = uint64_t(tableStart_) + fileTable_ + first + uint64_t(i) * kFileRecordSize;
        const uint32_t attributes = Word(recordAt + 4);
        if (((attributes & kDirectoryAttribute) != 0) != wantDirectory)
            continue;
        // The name entry, in the name table: length in words, parity, then the search form.
        const uint32_t nameAt = Word(recordAt);
        if (!Inside(nameAt, 4, fileTable_))
            continue;
        uint16_t length, parity;
        memcpy(&length, image_ + tableStart_ + nameAt, 2);
        memcpy(&parity, image_ + tableStart_ + nameAt + 2, 2);
        if (length != key.words || parity != key.parity ||
            !Inside(uint64_t(nameAt) + 4, uint64_t(length) * 4, fileTable_))
            continue;
        if (memcmp(image_ + tableStart_ + nameAt + 4, key.bytes.data(), key.bytes.size()) != 0)
            continue;
        found->attributes = attributes;
        found->data = Word(recordAt + 32);
        found->size = Word(recordAt + 36);
        return true;
    }
    return false;
}

int32_t DxArchive::FindFile(const char* name, uint32_t* offset, uint32_t* size) const
{
    if (image_ == nullptr || name == nullptr)
        return -1;
    uint32_t dir = 0; // the root's record; the current directory of an archive never changes
    Key key;
    Record record;
    const char* at = name;
    for (;;) {
        const char* end = key.Build(at);
        if (*end == '\\') {
            if (end == at) {
                dir = 0;
                at = end + 1;
                continue;
            }
            if (FindEntry(dir, key, true, &record)) {
                dir = record.data;
                at = end + 1;
                continue;
            }
        }
        // The last component, or the first that names no directory: a file of the directory reached.
        if (!FindEntry(dir, key, false, &record))
            return -1;
        const uint64_t begin = uint64_t(dataStart_) + record.data;
        if (!Inside(begin, record.size, size_))
            return -1;
        *offset = uint32_t(begin);
        *size = record.size;
        return 0;
    }
}
