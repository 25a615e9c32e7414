// Conversion of a named-resource table in two passes: the whole tree is validated first, reading every
// field as the conversion will see it and claiming every range the conversion rewrites; only a tree that
// passes is converted. So a bad table is refused with its buffer untouched, and the conversion pass
// writes nothing it was not validated to write.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/data/RegionClaims.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr uint32_t kHeaderSize = sizeof(RslTable);
constexpr uint32_t kStringTableSize = sizeof(RslStringTable);
// String tables of this version and above honour their scrambled flag.
constexpr uint32_t kFirstScrambledVersion = 1052;

uint32_t EntrySize(uint32_t version)
{
    return version != 0 ? 32 : 16;
}

bool IsNestedTable(uint32_t entryFlags)
{
    return (entryFlags & 3) == 1;
}

// True when [offset, offset + length) lies inside [0, limit).
bool Inside(uint64_t offset, uint64_t length, uint64_t limit)
{
    return offset <= limit && length <= limit - offset;
}

uint32_t Word(const uint8_t* at)
{
    uint32_t v;
    memcpy(&v, at, 4);
    return v;
}

// What a validated table and the tables below it cost the lookups that descend: the levels of nesting
// below it, and the entries a walk of its whole subtree visits (a table shared by several entries counts
// once per entry that reaches it).
struct Subtree {
    uint32_t height = 0;
    uint64_t walk = 0;
};

// The walk of one tree that both validations share: the claims on the buffer's bytes and the nested
// tables met so far, by their position in the buffer. Check supplies Table(start, length, depth, subtree),
// which validates one table's own structures and reaches its nested tables through Nested.
//
// Stored files may let several entries reach one nested table: it is validated once, and converted once
// (its converted flag stops the second visit). What cannot be converted safely is refused: a table reached
// again while its own subtree is still being validated (a cycle back to itself or an ancestor), and,
// through the claims, a reference into the middle of another structure. Sharing must not make the
// descending lookups slow or deep either: a shared table is taken only where its subtree stays within the
// nesting limit below the new parent, and the walk of the whole tree may visit no more entries than the
// buffer has bytes, which a tree without shared tables never reaches (an entry takes at least 16 bytes).
template <typename Check>
class TreeCheck {
public:
    bool Tree(uint32_t length)
    {
        Subtree subtree;
        return Nested(0, length, 0, &subtree);
    }

protected:
    TreeCheck(const uint8_t* base, uint32_t size) : base_(base), claims_(base, size), walkLimit_(size) {}

    // The subtree of the table at start, of length bytes, reached at depth.
    bool Nested(uint32_t start, uint32_t length, uint32_t depth, Subtree* subtree)
    {
        const auto found = visits_.find(start);
        if (found != visits_.end()) {
            const Seen& seen = found->second;
            if (!seen.done || depth + seen.subtree.height > kRslMaxDepth)
                return false;
            *subtree = seen.subtree;
            return true;
        }
        if (!claims_.Ok() || depth > kRslMaxDepth || length < kHeaderSize || start % 4 != 0)
            return false;
        visits_[start] = Seen{};
        if (!static_cast<Check*>(this)->Table(start, length, depth, subtree) || subtree->walk > walkLimit_)
            return false;
        visits_[start] = Seen{true, *subtree};
        return true;
    }

    // Adds a nested table's subtree below its parent's; false once the walk grows past its limit.
    bool Add(Subtree* parent, const Subtree& child) const
    {
        parent->height = std::max(parent->height, child.height + 1);
        parent->walk += child.walk;
        return parent->walk <= walkLimit_;
    }

    const uint8_t* base_;
    RegionClaims claims_;

private:
    struct Seen {
        bool done = false;
        Subtree subtree;
    };
    uint64_t walkLimit_;
    std::unordered_map<uint32_t, Seen> visits_;
};

// Validation of a tree that is still in its stored form. Positions are offsets from the buffer's start.
class RslRawCheck : public TreeCheck<RslRawCheck> {
public:
    RslRawCheck(const uint8_t* base, uint32_t size, bool swap) : TreeCheck(base, size), swap_(swap) {}

private:
    friend TreeCheck<RslRawCheck>;

    bool Table(uint32_t start, uint32_t length, uint32_t depth, Subtree* subtree)
    {
        const uint8_t* header = base_ + start;
        // A converted table inside one that is not has never been made by a conversion.
        if (Word(header + 20) & 1)
            return false;
        if (!claims_.ClaimWritten(start, kHeaderSize))
            return false;
        const uint32_t count = Read(header + 4);
        const uint32_t entryOffset = Read(header + 8);
        const uint32_t version = Read(header + 12);
        if (version != 0) {
            const uint32_t stringTable = Read(header + 16);
            if (stringTable != 0 && !Strings(start, length, stringTable, version))
                return false;
        }
        const uint32_t entrySize = EntrySize(version);
        if (entryOffset % 4 != 0 || !Inside(entryOffset, uint64_t(count) * entrySize, length) ||
            !claims_.ClaimWritten(start + entryOffset, count * entrySize))
            return false;
        subtree->walk = count;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* entry = header + entryOffset + i * entrySize;
            const uint32_t dataOffset = Read(entry);
            const uint32_t dataSize = Read(entry + 4);
            const uint32_t entryFlags = swap_ ? GcFlagsFromBigEndian(Word(entry + 8)) : Word(entry + 8);
            if (dataOffset != 0 && dataSize != 0 && !Inside(dataOffset, dataSize, length))
                return false;
            if (IsNestedTable(entryFlags)) {
                Subtree child;
                if (!Inside(dataOffset, dataSize, length) ||
                    !Nested(start + dataOffset, dataSize, depth + 1, &child) || !Add(subtree, child))
                    return false;
            }
        }
        return true;
    }

    uint32_t Read(const uint8_t* at) const { return swap_ ? GcByteSwap32(Word(at)) : Word(at); }

    bool Strings(uint32_t start, uint32_t length, uint32_t offset, uint32_t version)
    {
        if (offset % 4 != 0 || !Inside(offset, kStringTableSize, length) ||
            !claims_.ClaimWritten(start + offset, kStringTableSize))
            return false;
        const uint8_t* table = base_ + start + offset;
        const uint32_t count = Read(table);
        const uint32_t arrayOffset = Read(table + 4);
        const uint32_t stringFlags = swap_ ? GcFlagsFromBigEndian(Word(table + 8)) : Word(table + 8);
        const uint32_t room = length - offset; // bytes from the string table to the end of its table
        if (arrayOffset % 4 != 0 || !Inside(arrayOffset, uint64_t(count) * 4, room) ||
            !claims_.ClaimWritten(start + offset + arrayOffset, count * 4))
            return false;
        const bool scrambled = version >= kFirstScrambledVersion && (stringFlags & 1) != 0;
        const uint8_t end = scrambled ? kGcScrambleKey : 0;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t at = Read(table + arrayOffset + i * 4);
            if (at >= room || !claims_.ClaimText(start + offset + at, end, scrambled))
                return false;
        }
        return true;
    }

    bool swap_;
};

// Validation of a tree that says it is converted: every address must point into the buffer, every name
// must end inside it, and nested tables must be converted too. Nothing will be written, but the tree must
// hold together as a conversion leaves it: shared nested tables as the stored form allows them, and no
// other structure reached twice, which would make lookups walk a cycle.
class RslConvertedCheck : public TreeCheck<RslConvertedCheck> {
public:
    RslConvertedCheck(const uint8_t* base, uint32_t size) : TreeCheck(base, size), size_(size) {}

private:
    friend TreeCheck<RslConvertedCheck>;

    bool Table(uint32_t start, uint32_t length, uint32_t depth, Subtree* subtree)
    {
        const RslTable* table = reinterpret_cast<const RslTable*>(base_ + start);
        if (!table->IsConverted() || !claims_.ClaimWritten(start, kHeaderSize))
            return false;
        if (table->version != 0 && table->stringTable != 0 && !Strings(table->stringTable))
            return false;
        const uint32_t entrySize = EntrySize(table->version);
        const uint64_t entryBytes = uint64_t(table->entryCount) * entrySize;
        if (table->entryOffset % 4 != 0 || !Inside(table->entryOffset, entryBytes, length) ||
            !claims_.ClaimWritten(start + table->entryOffset, entryBytes))
            return false;
        subtree->walk = table->entryCount;
        for (uint32_t i = 0; i < table->entryCount; ++i) {
            const RslEntry* entry =
                reinterpret_cast<const RslEntry*>(base_ + start + table->entryOffset + i * entrySize);
            if (entry->dataOffset != 0 && entry->dataSize != 0 && !Inside(entry->dataOffset, entry->dataSize, length))
                return false;
            if (table->version != 0 && entry->named != 0 && entry->name != 0 && !String(entry->name))
                return false;
            if (IsNestedTable(entry->flags)) {
                Subtree child;
                if (!Inside(entry->dataOffset, entry->dataSize, length) ||
                    !Nested(start + entry->dataOffset, entry->dataSize, depth + 1, &child) ||
                    !Add(subtree, child))
                    return false;
            }
        }
        return true;
    }

    // The buffer offset of an address, or false when it lies outside the buffer.
    bool Offset(uint32_t address, uint32_t* offset) const
    {
        const uint32_t base = uint32_t(reinterpret_cast<uintptr_t>(base_));
        if (address < base || address - base >= size_)
            return false;
        *offset = address - base;
        return true;
    }

    bool String(uint32_t address)
    {
        uint32_t at;
        return Offset(address, &at) && claims_.ClaimText(at, 0, false);
    }

    bool Strings(uint32_t address)
    {
        uint32_t at, arrayAt;
        if (!Offset(address, &at) || at % 4 != 0 || !Inside(at, kStringTableSize, size_) ||
            !claims_.ClaimWritten(at, kStringTableSize))
            return false;
        const RslStringTable* strings = reinterpret_cast<const RslStringTable*>(base_ + at);
        if (strings->count == 0)
            return true;
        const uint64_t arrayBytes = uint64_t(strings->count) * 4;
        if (!Offset(strings->array, &arrayAt) || arrayAt % 4 != 0 || !Inside(arrayAt, arrayBytes, size_) ||
            !claims_.ClaimWritten(arrayAt, arrayBytes))
            return false;
        for (uint32_t i = 0; i < strings->count; ++i)
            if (!String(Word(base_ + arrayAt + i * 4)))
                return false;
        return true;
    }

    uint32_t size_;
};

// The conversion proper, run only on a validated tree. The current string table is the one against which
// entry names are resolved: a table with a string table of its own makes it current, and it stays current
// after that table's conversion returns, for the rest of the tree. A nested table reached a second time is
// converted already and left as it is, the current string table with it.
void Convert(RslTable* table, bool swap, RslStringTable*& current)
{
    uint8_t* const bytes = reinterpret_cast<uint8_t*>(table);
    if (table->flags & 1)
        return;
    if (swap) {
        table->magic = GcByteSwap32(table->magic);
        table->entryCount = GcByteSwap32(table->entryCount);
        table->entryOffset = GcByteSwap32(table->entryOffset);
        table->flags = GcFlagsFromBigEndian(table->flags);
        if (table->version != 0) {
            table->version = GcByteSwap32(table->version);
            table->stringTable = GcByteSwap32(table->stringTable);
        }
    }
    if (table->version != 0 && table->stringTable != 0) {
        RslStringTable* strings = reinterpret_cast<RslStringTable*>(bytes + table->stringTable);
        table->stringTable = GcAddress(strings);
        current = strings;
        if (swap) {
            strings->count = GcByteSwap32(strings->count);
            strings->array = GcByteSwap32(strings->array);
            strings->flags = GcFlagsFromBigEndian(strings->flags);
        }
        uint32_t* array = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(strings) + strings->array);
        strings->array = GcAddress(array);
        const bool scrambled = table->version >= kFirstScrambledVersion && (strings->flags & 1) != 0;
        for (uint32_t i = 0; i < strings->count; ++i) {
            uint8_t* text = reinterpret_cast<uint8_t*>(strings) + (swap ? GcByteSwap32(array[i]) : array[i]);
            array[i] = GcAddress(text);
            if (scrambled) {
                // Validation found the key byte inside the table; it becomes the terminator.
                for (;; ++text) {
                    const bool last = *text == kGcScrambleKey;
                    *text ^= kGcScrambleKey;
                    if (last)
                        break;
                }
            }
        }
    }
    const uint32_t entrySize = EntrySize(table->version);
    for (uint32_t i = 0; i < table->entryCount; ++i) {
        RslEntry* entry = reinterpret_cast<RslEntry*>(bytes + table->entryOffset + i * entrySize);
        if (swap) {
            entry->dataOffset = GcByteSwap32(entry->dataOffset);
            entry->dataSize = GcByteSwap32(entry->dataSize);
            entry->flags = GcFlagsFromBigEndian(entry->flags);
        }
        // Entries of version 0 are 16 bytes: their named word is meaningless and they have no name field.
        if (table->version != 0 && entry->named != 0) {
            const uint32_t index = swap ? GcByteSwap32(entry->name) : entry->name;
            if (swap)
                entry->named = GcByteSwap32(entry->named);
            // Without a current string table the index names nothing: it must not be read as an address.
            if (current != nullptr && index < current->count)
                entry->name = reinterpret_cast<const uint32_t*>(uintptr_t(current->array))[index];
            else
                entry->name = 0;
        }
        if (IsNestedTable(entry->flags))
            Convert(reinterpret_cast<RslTable*>(bytes + entry->dataOffset), swap, current);
    }
    table->flags |= 1;
}

} // namespace

bool RslTable::Fixup(bool swap, uint32_t size)
{
    const uint8_t* base = reinterpret_cast<const uint8_t*>(this);
    if (size >= kHeaderSize && (flags & 1)) {
        // Already converted: only a table in host order can be, and it must still hold together.
        return !swap && RslConvertedCheck(base, size).Tree(size);
    }
    if (!RslRawCheck(base, size, swap).Tree(size))
        return false;
    RslStringTable* current = nullptr;
    Convert(this, swap, current);
    return true;
}
