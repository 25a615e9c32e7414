// Conversion in two passes, as for the named-resource tables: validate the whole file as the conversion
// will read it, claiming every range it rewrites, then convert. The big-endian form keeps every multi-byte
// field big-endian, the third table's count and the items' indices into it included.
#include "libsrc2/ravav/data/GdlgFixup.h"

#include <cstring>
#include <utility>

#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/data/GdlgData.h"
#include "libsrc2/ravav/data/RegionClaims.h"

namespace {

constexpr uint32_t kGroupSize = sizeof(GdlgGroup);
constexpr uint32_t kItemSize = sizeof(GdlgItem);
constexpr uint32_t kLineSize = sizeof(GdlgLine);

bool ValidVersion(uint32_t version)
{
    return version == kGdlgVersion0 || version == kGdlgVersion1 || version == kGdlgVersionWide;
}

// Field access in the stored byte order. Positions are byte offsets from the file's start; the validation
// has made sure every one it reads lies inside the file.
class Fields {
public:
    Fields(uint8_t* file, bool swap) : file_(file), swap_(swap) {}

    // Positions are 64-bit so that a sum of 32-bit offsets cannot wrap back into the file:
    // 0xFFFFFFF0 + 0x20 stays beyond it instead of becoming 0x10.
    uint32_t U32(uint64_t at) const
    {
        uint32_t v;
        memcpy(&v, file_ + at, 4);
        return swap_ ? GcByteSwap32(v) : v;
    }
    uint16_t U16(uint64_t at) const
    {
        uint16_t v;
        memcpy(&v, file_ + at, 2);
        return swap_ ? GcByteSwap16(v) : v;
    }
    // The big-endian form counts flags from the top bit, so its stored 0x80 reads as 1, flag 0.
    uint8_t Flags(uint64_t at) const { return swap_ ? GcReverseBits8(file_[at]) : file_[at]; }

protected:
    uint8_t* file_;
    bool swap_;
};

// Walks a file that still holds offsets along the paths Converter will take, without writing to
// it. Converter does not check offsets itself, so a change to a record's layout or to the bytes
// that get rewritten has to be made in both classes.
class RawCheck : public Fields {
public:
    RawCheck(uint8_t* file, uint32_t size, bool swap) : Fields(file, swap), size_(size), claims_(file, size) {}

    bool Run()
    {
        // Claimed first, so that no table, string or record can be accepted on top of the header.
        if (!claims_.ClaimWritten(0, sizeof(GdlgHeader)))
            return false;
        const uint8_t flags = Flags(28);
        const bool scrambled = (flags & kGdlgScrambled) != 0;
        const uint16_t nameCount = U16(10);
        if (nameCount != 0 && !Strings(U32(20), U32(24), nameCount, scrambled, false))
            return false;
        const uint16_t wideCount = U16(34);
        if ((flags & kGdlgWidePresent) && wideCount != 0 && !Strings(U32(44), U32(48), wideCount, scrambled, true))
            return false;
        const uint16_t thirdCount = U16(32);
        if (thirdCount != 0) {
            const uint64_t base = U32(36), array = U32(40);
            if (!Array(array, thirdCount) || base > size_)
                return false;
            // A third-table target only has to start inside the file. Its bytes are neither read
            // nor rewritten through this table, so it is not claimed and may lie within another
            // structure.
            for (uint32_t i = 0; i < thirdCount; ++i)
                if (base + U32(array + i * 4) >= size_)
                    return false;
        }
        const uint16_t groupCount = U16(8);
        if (groupCount != 0) {
            const uint64_t base = U32(12), array = U32(16);
            if (!Array(array, groupCount) || base > size_)
                return false;
            // Group entries count from the group base, unlike the offsets inside a group or item,
            // which count from that record's own start.
            for (uint32_t i = 0; i < groupCount; ++i)
                if (!Group(base + U32(array + i * 4)))
                    return false;
        }
        return true;
    }

private:
    // An array of count 32-bit words at a 4-byte boundary, claimed for rewriting.
    bool Array(uint64_t at, uint32_t count)
    {
        // An empty array claims no bytes but still needs an aligned position no further than the
        // file's end.
        return at % 4 == 0 && claims_.ClaimWritten(at, uint64_t(count) * 4);
    }

    bool Strings(uint64_t base, uint64_t array, uint32_t count, bool scrambled, bool wide)
    {
        if (!Array(array, count) || base > size_)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t at = base + U32(array + i * 4);
            // Scrambling turns the closing 0 into the key itself (0 xor key), so that is the
            // terminator to look for. Wide text is also rewritten when only the byte order
            // changes. Entries may not share a rewritten string: a second descrambling would find
            // the terminator already 0 and could run past it.
            const bool ok = wide ? claims_.ClaimWideText(at, scrambled ? kGcScrambleKey16 : 0, scrambled || swap_)
                                 : claims_.ClaimText(at, scrambled ? kGcScrambleKey : 0, scrambled);
            if (!ok)
                return false;
        }
        return true;
    }

    // A record of size bytes at a 4-byte boundary, claimed for rewriting.
    bool Record(uint64_t at, uint32_t size) { return at % 4 == 0 && claims_.ClaimWritten(at, size); }

    // With a group at 100, an items offset of 16 puts the array at 116, and an entry of 40 in it
    // gives an item at 140. The record is claimed before its fields are read because the claim is
    // also the bounds check. The name index is not tested; Converter turns one outside the table
    // into 0.
    bool Group(uint64_t at)
    {
        if (!Record(at, kGroupSize))
            return false;
        const uint16_t itemCount = U16(at + 4);
        const uint64_t items = at + U32(at + 8);
        if (!Array(items, itemCount))
            return false;
        for (uint32_t i = 0; i < itemCount; ++i)
            if (!Item(at + U32(items + i * 4)))
                return false;
        return true;
    }

    // The name, third-table and line text indices are likewise left to Converter, which resolves
    // those out of range to 0.
    bool Item(uint64_t at)
    {
        if (!Record(at, kItemSize))
            return false;
        const uint16_t lineCount = U16(at + 2);
        const uint64_t lines = at + U32(at + 4);
        if (!Array(lines, lineCount))
            return false;
        for (uint32_t i = 0; i < lineCount; ++i)
            if (!Record(at + U32(lines + i * 4), kLineSize))
                return false;
        return true;
    }

    uint32_t size_;
    RegionClaims claims_;
};

// Validation of a file that says it is converted: every address it holds must lead into the file, to a
// record that fits, a name that ends and a wide string that ends, each record reached once.
class ConvertedCheck {
public:
    // Here the links are addresses, so each is turned into a file offset and bounds-checked before
    // it is followed. ClaimWritten is used although nothing gets rewritten: it is what refuses a
    // second visit to a record.
    ConvertedCheck(uint8_t* file, uint32_t size) : file_(file), size_(size), claims_(file, size) {}

    bool Run()
    {
        const GdlgHeader* header = reinterpret_cast<const GdlgHeader*>(file_);
        if (!ValidVersion(header->version) || !claims_.ClaimWritten(0, sizeof(GdlgHeader)))
            return false;
        if (!Base(header->nameBase) || !Base(header->wideBase) || !Base(header->thirdBase))
            return false;
        // A null array passes whatever the count says, since the header's lookups test the array
        // before using an entry.
        if (header->nameArray != 0) {
            if (!Array(header->nameArray, header->nameCount))
                return false;
            for (uint32_t i = 0; i < header->nameCount; ++i)
                if (!Text(GdlgAt<const uint32_t>(header->nameArray)[i], false))
                    return false;
        }
        if (header->wideArray != 0) {
            if (!Array(header->wideArray, header->wideCount))
                return false;
            for (uint32_t i = 0; i < header->wideCount; ++i)
                if (!Text(GdlgAt<const uint32_t>(header->wideArray)[i], true))
                    return false;
        }
        if (header->thirdArray != 0) {
            if (!Array(header->thirdArray, header->thirdCount))
                return false;
            for (uint32_t i = 0; i < header->thirdCount; ++i)
                if (!Target(GdlgAt<const uint32_t>(header->thirdArray)[i]))
                    return false;
        }
        if (header->groupCount != 0) {
            if (!Array(header->groupArray, header->groupCount))
                return false;
            for (uint32_t i = 0; i < header->groupCount; ++i)
                if (!Group(GdlgAt<const uint32_t>(header->groupArray)[i]))
                    return false;
        }
        return true;
    }

private:
    // The file offset of an address inside the file.
    bool Offset(uint32_t address, uint64_t* at) const
    {
        const uint32_t base = GcAddress(file_);
        if (address < base || address - base >= size_)
            return false;
        *at = address - base;
        return true;
    }
    bool Target(uint32_t address) const
    {
        uint64_t at;
        return Offset(address, &at);
    }
    bool Base(uint32_t address) const
    {
        // An address below the file wraps to a large difference and fails: with the file at 0x1000
        // and a size of 0x200, 0xFFC gives 0xFFFFFFFC. The end itself, 0x1200, passes, just as
        // RawCheck allows a base equal to the size.
        return address == 0 || address - GcAddress(file_) <= size_;
    }
    bool Array(uint32_t address, uint32_t count)
    {
        uint64_t at;
        return Offset(address, &at) && at % 4 == 0 && claims_.ClaimWritten(at, uint64_t(count) * 4);
    }
    bool Record(uint32_t address, uint32_t size)
    {
        uint64_t at;
        return Offset(address, &at) && at % 4 == 0 && claims_.ClaimWritten(at, size);
    }
    // A name or wide string, or none.
    bool Text(uint32_t address, bool wide)
    {
        uint64_t at;
        if (address == 0)
            return true;
        // Claimed as read-only, with 0 as the terminator because conversion has removed the
        // scrambling. Group, item and line texts repeat addresses from the string tables, and only
        // read-only claims may meet again.
        return Offset(address, &at) && (wide ? claims_.ClaimWideText(at, 0, false) : claims_.ClaimText(at, 0, false));
    }

    bool Group(uint32_t address)
    {
        if (!Record(address, kGroupSize))
            return false;
        const GdlgGroup* group = GdlgAt<const GdlgGroup>(address);
        // An empty group skips the array test: its converted items address may be the very end of
        // the file, which RawCheck accepts but Offset refuses.
        if (!Text(group->name, false) || (group->itemCount != 0 && !Array(group->items, group->itemCount)))
            return false;
        for (uint32_t i = 0; i < group->itemCount; ++i)
            if (!Item(GdlgAt<const uint32_t>(group->items)[i]))
                return false;
        return true;
    }

    bool Item(uint32_t address)
    {
        if (!Record(address, kItemSize))
            return false;
        const GdlgItem* item = GdlgAt<const GdlgItem>(address);
        if (!Text(item->name, false) || (item->third != 0 && !Target(item->third)) ||
            (item->lineCount != 0 && !Array(item->lines, item->lineCount)))
            return false;
        for (uint32_t i = 0; i < item->lineCount; ++i) {
            const uint32_t lineAddress = GdlgAt<const uint32_t>(item->lines)[i];
            if (!Record(lineAddress, kLineSize))
                return false;
            const GdlgLine* line = GdlgAt<const GdlgLine>(lineAddress);
            if (!Text(line->text, line->IsWide()))
                return false;
        }
        return true;
    }

    uint8_t* file_;
    uint32_t size_;
    RegionClaims claims_;
};

// The conversion proper, on a validated file.
class Converter : public Fields {
public:
    Converter(uint8_t* file, bool swap) : Fields(file, swap), header_(reinterpret_cast<GdlgHeader*>(file)) {}

    // Works in order of dependency: header flags, then the string and third tables, then the
    // groups, whose indices are looked up among the finished table addresses. There is no failure
    // path, so RawCheck has to refuse a bad file beforehand.
    void Run()
    {
        GdlgHeader& h = *header_;
        if (swap_) {
            std::swap(h.magic[0], h.magic[3]);
            std::swap(h.magic[1], h.magic[2]);
            h.version = GcByteSwap32(h.version);
            for (uint8_t& f : h.flags)
                f = GcReverseBits8(f);
        }
        const bool scrambled = (h.flags[0] & kGdlgScrambled) != 0;

        names_ = Table(&h.nameCount, &h.nameBase, &h.nameArray);
        if (names_ != nullptr) {
            for (uint32_t i = 0; i < h.nameCount; ++i)
                if (scrambled)
                    Descramble(GdlgAt<uint8_t>(names_[i]));
        }
        wide_ = nullptr;
        // Without the flag wideCount keeps its stored bytes, so readers must go by the null
        // wideArray and not by the count.
        if (h.flags[0] & kGdlgWidePresent)
            wide_ = Table(&h.wideCount, &h.wideBase, &h.wideArray);
        else
            h.wideBase = h.wideArray = 0;
        if (wide_ != nullptr && (scrambled || swap_)) {
            for (uint32_t i = 0; i < h.wideCount; ++i)
                ConvertWide(GdlgAt<uint8_t>(wide_[i]), scrambled);
        }
        h.flags[0] &= uint8_t(~kGdlgScrambled);
        third_ = Table(&h.thirdCount, &h.thirdBase, &h.thirdArray);
        const uint32_t* groups = Table(&h.groupCount, &h.groupBase, &h.groupArray);
        for (uint32_t i = 0; groups != nullptr && i < h.groupCount; ++i)
            ConvertGroup(GdlgAt<uint8_t>(groups[i]));
        // Set last. On a later call it sends GdlgFixup to ConvertedCheck, so that addresses are
        // not taken for offsets and converted again.
        h.flags[0] |= kGdlgConverted;
    }

private:
    // Converts a count, base and array of the header; the array's entries become base + entry. A zero
    // count sets base and array to null and gives null.
    uint32_t* Table(uint16_t* count, uint32_t* base, uint32_t* array)
    {
        // Zero is the same in both byte orders, so the count can be tested before it is swapped.
        if (*count == 0) {
            *base = *array = 0;
            return nullptr;
        }
        const uint32_t baseAt = Swap32(*base), arrayAt = Swap32(*array);
        *count = Swap16(*count);
        *base = GcAddress(file_ + baseAt);
        uint32_t* entries = reinterpret_cast<uint32_t*>(file_ + arrayAt);
        *array = GcAddress(entries);
        // The count is in host order by now. With the file at 0x10000, a base of 0x100 and an
        // entry of 0x20 give 0x10120.
        for (uint32_t i = 0; i < *count; ++i)
            entries[i] = *base + Swap32(entries[i]);
        return entries;
    }

    uint32_t Swap32(uint32_t v) const { return swap_ ? GcByteSwap32(v) : v; }
    uint16_t Swap16(uint16_t v) const { return swap_ ? GcByteSwap16(v) : v; }
    static void Flags(uint8_t* flags, bool swap)
    {
        if (swap)
            for (int i = 0; i < 4; ++i)
                flags[i] = GcReverseBits8(flags[i]);
    }

    // Up to and including the key byte, which becomes the terminator; validation found it in the file.
    static void Descramble(uint8_t* text)
    {
        for (;; ++text) {
            const bool last = *text == kGcScrambleKey;
            *text ^= kGcScrambleKey;
            if (last)
                return;
        }
    }

    void ConvertWide(uint8_t* text, bool scrambled) const
    {
        for (;; text += 2) {
            uint16_t unit;
            memcpy(&unit, text, 2);
            unit = Swap16(unit);
            const bool last = unit == (scrambled ? kGcScrambleKey16 : 0);
            if (scrambled)
                unit ^= kGcScrambleKey16;
            memcpy(text, &unit, 2);
            if (last)
                return;
        }
    }

    uint32_t Name(int32_t index) const
    {
        // Indices are signed, so 0xFFFFFFFF is -1 and gives 0, the value for no name; so does an
        // index at or past the count, or an absent table.
        return names_ != nullptr && index >= 0 && index < header_->nameCount ? names_[index] : 0;
    }

    void ConvertGroup(uint8_t* at)
    {
        GdlgGroup* group = reinterpret_cast<GdlgGroup*>(at);
        group->name = Name(int32_t(Swap32(group->name)));
        group->itemCount = Swap16(group->itemCount);
        // The offset counts from the group itself and is read before the address overwrites it.
        // The same holds for the entries below, each of which must be an address before
        // ConvertItem is given it.
        uint32_t* items = reinterpret_cast<uint32_t*>(at + Swap32(group->items));
        group->items = GcAddress(items);
        Flags(group->flags, swap_);
        for (uint32_t i = 0; i < group->itemCount; ++i) {
            items[i] = GcAddress(at + Swap32(items[i]));
            ConvertItem(GdlgAt<uint8_t>(items[i]));
        }
    }

    void ConvertItem(uint8_t* at)
    {
        GdlgItem* item = reinterpret_cast<GdlgItem*>(at);
        item->lineCount = Swap16(item->lineCount);
        uint32_t* lines = reinterpret_cast<uint32_t*>(at + Swap32(item->lines));
        item->lines = GcAddress(lines);
        item->startTime = int32_t(Swap32(uint32_t(item->startTime)));
        item->duration = int32_t(Swap32(uint32_t(item->duration)));
        Flags(item->flags, swap_);
        item->name = Name(int32_t(Swap32(item->name)));
        const int32_t third = int32_t(Swap32(item->third));
        item->third = third_ != nullptr && third >= 0 && third < header_->thirdCount ? third_[third] : 0;
        // Wide lines get text only in the wide version with a wide table. Otherwise their text
        // becomes 0 while the wide flag stays, so Wide returns null.
        const bool wideLines = header_->version == kGdlgVersionWide && wide_ != nullptr;
        for (uint32_t i = 0; i < item->lineCount; ++i) {
            lines[i] = GcAddress(at + Swap32(lines[i]));
            GdlgLine* line = GdlgAt<GdlgLine>(lines[i]);
            const int32_t text = int32_t(Swap32(line->text));
            // The flags have to be in host bit order before IsWide picks the table: a stored
            // big-endian 0x80 becomes 1, and text index 3 then means wide_[3] rather than
            // names_[3].
            Flags(line->flags, swap_);
            if (line->IsWide())
                line->text = wideLines && text >= 0 && text < header_->wideCount ? wide_[text] : 0;
            else
                line->text = Name(text);
        }
    }

    GdlgHeader* header_;
    const uint32_t* names_ = nullptr;
    const uint32_t* wide_ = nullptr;
    const uint32_t* third_ = nullptr;
};

} // namespace

// The magic needs 4 bytes and the version a whole header; only then is the entire file validated.
// Nothing is written until RawCheck has passed, which keeps the bytes unchanged on an error.
int32_t GdlgFixup(uint8_t* file, uint32_t size, bool* swapped)
{
    *swapped = false;
    if (file == nullptr || size < 4)
        return kGdlgBadMagic;
    bool swap;
    if (memcmp(file, "GDLG", 4) == 0)
        swap = false;
    else if (memcmp(file, "GLDG", 4) == 0)
        swap = true;
    else
        return kGdlgBadMagic;
    // Records are accessed through struct pointers and their offsets tested as multiples of 4 from
    // the start, so the start itself has to be aligned.
    if (size < sizeof(GdlgHeader) || reinterpret_cast<uintptr_t>(file) % 4 != 0)
        return kGdlgMalformed;
    if (file[28] & kGdlgConverted) {
        // Only a file in host order can have been converted, and it must still hold together.
        return !swap && ConvertedCheck(file, size).Run() ? kGdlgOk : kGdlgMalformed;
    }
    Fields stored(file, swap);
    if (!ValidVersion(stored.U32(4)))
        return kGdlgBadVersion;
    // This also fails when the claim map gets no memory, so kGdlgMalformed can come back for a
    // well-formed file.
    if (!RawCheck(file, size, swap).Run())
        return kGdlgMalformed;
    *swapped = swap;
    Converter(file, swap).Run();
    return kGdlgOk;
}
