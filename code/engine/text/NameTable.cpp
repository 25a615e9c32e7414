/*
 * Reads a binary table of named records and finds a record's index by name, ignoring case. Load
 * expects, in this order, a length-prefixed header, a record count, three arrays with one element
 * per record, and a sized block of zero-terminated names. Sizes read from the file are checked
 * against what is left of the stream before storage is reserved for them. Find is a binary search,
 * so the names must be stored in the order of StrCompareNoCase; Load does not check that.
 */
#include "engine/text/NameTable.h"

#include <cstring>

#include "engine/app/LoopCallable.h"
#include "engine/core/Memory.h"
#include "engine/files/FileSystem.h"
#include "engine/files/OpenFlags.h"
#include "engine/files/ResourceLoader.h"
#include "engine/files/Stream.h"

namespace {

// Reads n elements of whole 32-bit words into array (storage of the same count kept), swapping them when
// the stream asks for it.
template <typename T>
bool ReadWords(File& stream, Array<T>& array, uint32_t n)
{
    // The swap below works on whole 32-bit words.
    static_assert(sizeof(T) % 4 == 0);
    if (array.count != n) {
        array = Array<T>();
        if (n != 0) {
            array.Reserve(n);
            array.count = n;
        }
    }
    if (n == 0)
        return true;
    const uint32_t bytes = n * uint32_t(sizeof(T));
    if (stream.Read(array.items, bytes) != bytes)
        return false;
    if (stream.byteSwap)
        ByteSwap32Array(reinterpret_cast<uint32_t*>(array.items), int32_t(bytes / 4));
    return true;
}

// Loads a table on the resource loop, holding it until then.
class LoadCallable final : public LoopCallableBase {
public:
    LoadCallable(NameTable* table, const String& path) : table(table), path(path) {}
    uint32_t Size() const override { return sizeof(LoadCallable); }
    uint32_t Invoke() override
    {
        table->LoadFile(path);
        return sizeof(LoadCallable);
    }

private:
    RefPtr<NameTable> table;
    String path;
};

} // namespace

bool NameTable::Load(File& stream)
{
    uint32_t headerLength = 0;
    if (!Stream::ReadU32(stream, headerLength) || !Stream::CanFollow(stream, headerLength))
        return false;
    Array<char> headerText;
    headerText.Reserve(headerLength + 1);
    if (stream.Read(headerText.items, headerLength) != headerLength)
        return false;
    header = String(headerText.items, headerLength);

    // Each record takes 32 bytes of the file, so a count past what is left cannot be whole.
    uint32_t n = 0;
    if (!Stream::ReadU32(stream, n) || !Stream::CanFollow(stream, uint64_t(n) * 32))
        return false;
    count = n;
    // Emptied before the arrays are replaced: if a read fails before the names are filled again,
    // Find sees no names and returns its default.
    names.Clear();
    if (!ReadWords(stream, records, n) || !ReadWords(stream, firstExtra, n) || !ReadWords(stream, secondExtra, n))
        return false;

    uint32_t blockSize = 0;
    if (!Stream::ReadU32(stream, blockSize) || !Stream::CanFollow(stream, blockSize))
        return false;
    nameBlock = Array<char>();
    nameBlock.Reserve(blockSize + 1);
    // One byte more than the file supplies, for a terminator that stops strlen inside the block
    // even when the last name has none.
    nameBlock.count = blockSize + 1;
    if (stream.Read(nameBlock.items, blockSize) != blockSize)
        return false;
    nameBlock.items[blockSize] = 0;

    names.Reserve(n);
    // Each step skips a name and its zero: "ab", 0, "c", 0 yields names at offsets 0 and 3. Bytes
    // after the nth name are ignored; too few names make the load fail.
    for (uint32_t offset = 0; names.count < n && offset < blockSize;) {
        const char* name = nameBlock.items + offset;
        names.Append(name);
        offset += uint32_t(strlen(name)) + 1;
    }
    return names.count == n;
}

bool NameTable::LoadFile(const String& path)
{
    RefPtr<File> stream = FileSystem::Open(path, kOpenRead | kOpenLoadToMemory);
    return stream && Load(*stream);
}

void NameTable::LoadOnResourceLoop(const String& path)
{
    ResourceLoader* loop = ResourceLoader::Instance();
    // Loads before returning in this case. Otherwise the call returns with the load still to come,
    // and neither path reports whether it succeeded.
    if (loop == nullptr || loop->IsOnLoopThread()) {
        LoadFile(path);
        return;
    }
    loop->PostCallable<LoadCallable>(this, path);
}

// Starts at the largest power of two not above n, less one, and halves the step each round. A
// probe past the end counts as too high: with n = 5 and the match at index 4, the probes are 3, 5
// and 4. Among equal names the first one probed is returned.
int32_t NameTable::Find(const char* name, int32_t defaultIndex) const
{
    const uint32_t n = names.count;
    if (name == nullptr || name[0] == 0 || n == 0)
        return defaultIndex;
    uint32_t step = 1;
    while (step <= n / 2)
        step *= 2;
    int64_t probe = int64_t(step) - 1;
    for (;;) {
        bool down = true;
        if (probe < int64_t(n)) {
            const int32_t order = StrCompareNoCase(name, names[uint32_t(probe)]);
            if (order == 0)
                return int32_t(probe);
            down = order < 0;
        }
        if (step == 1)
            return defaultIndex;
        step /= 2;
        probe += down ? -int64_t(step) : int64_t(step);
    }
}

NameTable& GlobalNameTable()
{
    // Made on the first call; the static reference keeps the table alive after a posted load drops
    // its own.
    static RefPtr<NameTable> table(new NameTable());
    return *table;
}
