#include "console/dvd/DvdEntryTable.h"

#include "console/os/OsReport.h"
#include "engine/core/UnicodeHelper.h"
#include "engine/files/FileSystem.h"

namespace {

String LowerAscii(const String& path)
{
    String lower = path;
    uint32_t n = path.Length();
    if (n == 0)
        return lower;
    char* bytes = static_cast<char*>(malloc(n));
    if (bytes == nullptr)
        return lower;
    const char* text = path.CStr();
    for (uint32_t i = 0; i < n; ++i) {
        char c = text[i];
        bytes[i] = c >= 'A' && c <= 'Z' ? char(UnicodeHelper::ToLower(uint16_t(c))) : c;
    }
    lower = String(bytes, n);
    free(bytes);
    return lower;
}

} // namespace

DvdEntryTable::~DvdEntryTable()
{
    for (uint32_t i = 0; i < kBucketCount; ++i) {
        for (PathNode* node = paths[i]; node != nullptr;) {
            PathNode* next = node->next;
            delete node;
            node = next;
        }
        for (NumberNode* node = numbers[i]; node != nullptr;) {
            NumberNode* next = node->next;
            delete node;
            node = next;
        }
    }
}

DvdEntryTable& DvdEntryTable::Global()
{
    static DvdEntryTable table;
    return table;
}

int32_t DvdEntryTable::Convert(const char* path)
{
    if (path == nullptr)
        return kNotFound;
    String original(path);
    String lower = LowerAscii(original);
    CriticalSectionLock guard(&lock);
    uint32_t bucket = PathBucket(lower);
    for (PathNode* node = paths[bucket]; node != nullptr; node = node->next) {
        if (node->lowerPath.Equal(lower))
            return node->number;
    }
    uint32_t kind = 0;
    if (!FileSystem::Exists(original, kind) || (kind & FileKindFolder) != 0) {
        OsLogFormat("*** DVDConvertPathToEntrynum: %s file not found", path);
        return kNotFound;
    }
    int32_t number = nextNumber++;

    NumberNode* byNumber = nullptr;
    uint32_t numberBucket = NumberBucket(number);
    for (NumberNode* node = numbers[numberBucket]; node != nullptr; node = node->next) {
        if (node->number == number)
            byNumber = node;
    }
    if (byNumber == nullptr) {
        numbers[numberBucket] = new NumberNode{number, original, numbers[numberBucket]};
        ++numberCount;
    } else {
        byNumber->path = original;
    }
    paths[bucket] = new PathNode{lower, number, paths[bucket]};
    ++pathCount;
    return number;
}

bool DvdEntryTable::PathOf(int32_t number, String& path)
{
    CriticalSectionLock guard(&lock);
    for (NumberNode* node = numbers[NumberBucket(number)]; node != nullptr; node = node->next) {
        if (node->number == number) {
            path = node->path;
            return true;
        }
    }
    return false;
}
