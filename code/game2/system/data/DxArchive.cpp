#include "game2/system/data/DxArchive.h"

#include <cstring>

#include "game2/system/util/ByteOrder.h"

namespace {

constexpr uint32_t kHeaderSize = 24;
constexpr uint32_t kDirectoryAttribute = 0x10;
constexpr uint16_t kMaxVersion = 3;
constexpr uint32_t kRootParent = 0xFFFFFFFFu;

bool Inside(uint64_t offset, uint64_t length, uint64_t limit)
{
    return offset <= limit && length <= limit - offset;
}

uint8_t FoldCase(uint8_t c)
{
    return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c;
}

} // namespace

// The search form of one path component: upper-cased outside two-byte characters, zero-padded to whole
// 4-byte words with at least one zero byte, and the 16-bit sum of the bytes taken.
struct DxArchive::Key {
    uint8_t bytes[kKeyBufferSize];
    uint32_t words = 0;
    uint16_t parity = 0;
    bool fits = true; // false for a component too long for the buffer: it matches nothing

    // Builds the key of the component at text and returns where it ends (at '\' or the end of the text).
    const char* Build(const char* text)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
        uint32_t length = 0;
        parity = 0;
        auto take = [&](uint8_t c) {
            if (length < kKeyBufferSize)
                bytes[length] = c;
            ++length;
            parity = uint16_t(parity + c);
        };
        while (*p != 0 && *p != '\\') {
            if (IsSjisLeadByte(*p) && p[1] != 0) {
                // Both bytes unchanged: a trail byte may be a lower-case letter or even '\'.
                take(p[0]);
                take(p[1]);
                p += 2;
            } else {
                take(FoldCase(*p));
                ++p;
            }
        }
        words = (length + 4) / 4;
        fits = words * 4 <= kKeyBufferSize;
        if (fits)
            memset(bytes + length, 0, words * 4 - length);
        return reinterpret_cast<const char*>(p);
    }
};

int32_t DxArchive::Attach(uint8_t* image, uint32_t size)
{
    if (image_ != nullptr || image == nullptr || size < kHeaderSize || image[0] != 'D' || image[1] != 'X')
        return -1;
    uint16_t version;
    uint32_t fields[5];
    memcpy(&version, image + 2, 2);
    memcpy(fields, image + 4, sizeof(fields));
    const uint32_t tableSize = fields[0], dataStart = fields[1], nameTable = fields[2];
    const uint32_t fileTable = fields[3], dirTable = fields[4];
    // The root's record must be there: every lookup starts from it.
    if (version > kMaxVersion || !Inside(nameTable, tableSize, size) || fileTable > dirTable ||
        dirTable > tableSize || tableSize - dirTable < kDirectoryRecordSize || dataStart > size)
        return -1;
    image_ = image;
    size_ = size;
    dataStart_ = dataStart;
    nameTable_ = nameTable;
    fileTable_ = fileTable;
    dirTable_ = dirTable;
    tableSize_ = tableSize;
    current_ = 0;
    return 0;
}

int32_t DxArchive::Detach()
{
    *this = DxArchive();
    return 0;
}

uint32_t DxArchive::Word(uint64_t at) const
{
    uint32_t v;
    memcpy(&v, image_ + at, 4);
    return v;
}

bool DxArchive::IsDirectory(uint32_t dir) const
{
    return Inside(dir, kDirectoryRecordSize, tableSize_ - dirTable_);
}

uint32_t DxArchive::FindRecord(uint32_t dir, const Key& key, bool wantDirectory) const
{
    if (!key.fits || !IsDirectory(dir))
        return kNone;
    const uint64_t dirAt = uint64_t(nameTable_) + dirTable_ + dir;
    const uint32_t count = Word(dirAt + 8);
    const uint32_t first = Word(dirAt + 12);
    if (!Inside(first, uint64_t(count) * kFileRecordSize, dirTable_ - fileTable_))
        return kNone;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t recordAt = uint64_t(nameTable_) + fileTable_ + first + uint64_t(i) * kFileRecordSize;
        if (((Word(recordAt + 4) & kDirectoryAttribute) != 0) != wantDirectory)
            continue;
        // The name record, in the name table: word count, parity, then the search form.
        const uint32_t nameAt = Word(recordAt);
        if (!Inside(nameAt, 4, fileTable_))
            continue;
        uint16_t words, parity;
        memcpy(&words, image_ + nameTable_ + nameAt, 2);
        memcpy(&parity, image_ + nameTable_ + nameAt + 2, 2);
        if (words != key.words || parity != key.parity ||
            !Inside(uint64_t(nameAt) + 4, uint64_t(words) * 4, fileTable_))
            continue;
        if (memcmp(image_ + nameTable_ + nameAt + 4, key.bytes, key.words * 4) != 0)
            continue;
        return uint32_t(recordAt);
    }
    return kNone;
}

bool DxArchive::Enter(uint32_t& dir, const Key& key) const
{
    const uint32_t record = FindRecord(dir, key, true);
    if (record == kNone)
        return false;
    const uint32_t target = Word(uint64_t(record) + 32);
    if (!IsDirectory(target))
        return false;
    dir = target;
    return true;
}

bool DxArchive::Walk(const char* path, uint32_t& dir, Key& key) const
{
    if (strcmp(path, ".") == 0)
        return true;
    if (strcmp(path, "..") == 0) {
        const uint32_t parent = Word(uint64_t(nameTable_) + dirTable_ + dir + 4);
        if (parent == kRootParent || !IsDirectory(parent))
            return false;
        dir = parent;
        return true;
    }
    const char* at = path;
    for (;;) {
        const char* end = key.Build(at);
        if (end == at && *end == '\\') {
            dir = 0;
        } else if (!Enter(dir, key)) {
            return false;
        }
        if (*end == 0 || end[1] == 0)
            return true; // the end of the path, or a final '\' with nothing after it
        at = end + 1;
    }
}

uint32_t DxArchive::FindFileAt(const char* path) const
{
    if (image_ == nullptr || path == nullptr)
        return kNone;
    uint32_t dir = current_;
    Key key;
    if (*key.Build(path) == '\\' && Walk(path, dir, key))
        return kNone; // every component named a directory
    const uint32_t record = FindRecord(dir, key, false);
    if (record == kNone || !Inside(uint64_t(dataStart_) + Word(uint64_t(record) + 32), Word(uint64_t(record) + 36),
                               size_))
        return kNone;
    return record;
}

int32_t DxArchive::FindFile(const char* path, uint32_t* offset, uint32_t* size) const
{
    const uint32_t record = FindFileAt(path);
    if (record == kNone)
        return -1;
    if (offset != nullptr)
        *offset = dataStart_ + Word(uint64_t(record) + 32);
    if (size != nullptr)
        *size = Word(uint64_t(record) + 36);
    return 0;
}

const uint8_t* DxArchive::FindFileRecord(const char* path) const
{
    const uint32_t record = FindFileAt(path);
    return record == kNone ? nullptr : image_ + record;
}

int32_t DxArchive::GetFileSize(const char* path) const
{
    const uint32_t record = FindFileAt(path);
    if (record == kNone)
        return -1;
    // The file lies inside the image, whose size a 32-bit process holds below 2 GiB in practice; a
    // larger one cannot be told from the failure value.
    const uint32_t size = Word(uint64_t(record) + 36);
    return size <= uint32_t(INT32_MAX) ? int32_t(size) : -1;
}

int32_t DxArchive::ChangeDirectory(const char* path)
{
    if (image_ == nullptr || path == nullptr)
        return -1;
    uint32_t dir = current_;
    Key key;
    if (!Walk(path, dir, key))
        return -1;
    current_ = dir;
    return 0;
}

const uint8_t* DxArchive::GetCurrentDirectory() const
{
    return image_ != nullptr ? image_ + nameTable_ + dirTable_ + current_ : nullptr;
}

uint32_t DxArchive::MakeNameRecord(const char* name, uint8_t* record, uint32_t capacity)
{
    if (name == nullptr || record == nullptr)
        return 0;
    if (*name == 0) {
        if (capacity < 4)
            return 0;
        memset(record, 0, 4);
        return 4;
    }
    Key key;
    const char* end = key.Build(name);
    const uint32_t length = uint32_t(end - name);
    // The search form stops at a '\'; a name record's name holds none, so such a name has no record.
    if (*end != 0 || !key.fits)
        return 0;
    const uint32_t recordSize = 8 * key.words + 4;
    if (capacity < recordSize)
        return 0;
    const uint16_t words = uint16_t(key.words);
    memcpy(record, &words, 2);
    memcpy(record + 2, &key.parity, 2);
    memcpy(record + 4, key.bytes, 4 * key.words);
    uint8_t* cased = record + 4 + 4 * key.words;
    memset(cased, 0, 4 * key.words);
    memcpy(cased, name, length);
    return recordSize;
}

const char* DxArchive::GetCasedName(const uint8_t* record)
{
    uint16_t words;
    memcpy(&words, record, 2);
    return reinterpret_cast<const char*>(record + 4 + 4 * uint32_t(words));
}

int32_t DxArchive::CompareNames(const char* a, const char* b)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(a);
    const uint8_t* q = reinterpret_cast<const uint8_t*>(b);
    for (;;) {
        // A two-byte character compares as one unit on both sides; a lead byte with nothing after it
        // stands alone.
        const bool wideP = IsSjisLeadByte(*p) && p[1] != 0;
        const bool wideQ = IsSjisLeadByte(*q) && q[1] != 0;
        const uint32_t unitP = wideP ? uint32_t(p[0]) << 8 | p[1] : FoldCase(*p);
        const uint32_t unitQ = wideQ ? uint32_t(q[0]) << 8 | q[1] : FoldCase(*q);
        if (unitP != unitQ)
            return unitP < unitQ ? -1 : 1;
        if (unitP == 0)
            return 0;
        p += wideP ? 2 : 1;
        q += wideQ ? 2 : 1;
    }
}

void DxArchive::SplitPath(const char* path, std::string* name, std::string* directory)
{
    const char* last = nullptr;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(path);
    while (*p != 0) {
        if (IsSjisLeadByte(*p) && p[1] != 0) {
            p += 2;
            continue;
        }
        if (*p == '\\' || *p == '/' || *p == ':')
            last = reinterpret_cast<const char*>(p);
        ++p;
    }
    if (name != nullptr)
        *name = last != nullptr ? std::string(last + 1) : std::string(path);
    if (directory != nullptr)
        *directory = last != nullptr ? std::string(path, size_t(last - path)) : std::string();
}
