/*
 * Writes a dialogue-style file image front to back: a 52-byte header, names, wide strings, opaque
 * blocks, then groups with their items and lines. Each table is an array of offsets reserved first
 * and filled in while its contents are appended behind it. The header holds offsets from the start
 * of the file, but table entries count from a nearer base, which changes with the level. The
 * optional layout collects absolute positions instead.
 */
#include "GdlgWriter.h"

#include "libsrc2/ravav/data/GcDataOrder.h"

Bytes GdlgWriter::Build(bool be, Layout* layout) const
{
    Layout local;
    Layout& at = layout != nullptr ? *layout : local;
    at = Layout();
    Bytes out(52, 0);
    // The two spellings are each other's reverse, so a 32-bit read in the file's own byte order
    // gives the same value for both.
    const char* magic = be ? "GLDG" : "GDLG";
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(magic[i]);
    PutU32(out, 4, version, be);
    PutU16(out, 8, uint16_t(groups.size()), be);
    PutU16(out, 10, uint16_t(names.size()), be);
    PutU16(out, 32, uint16_t(third.size()), be);
    PutU16(out, 34, uint16_t(wides.size()), be);
    // Bit 0 marks scrambled text. Bit 2 follows widePresent alone, so it can disagree with the
    // number of wide strings.
    out[28] = StoredFlags8(uint8_t((scrambled ? 1 : 0) | (widePresent ? 4 : 0)), be);

    // Names: the array, then the strings; entries count from the first string.
    {
        const uint32_t array = uint32_t(out.size());
        out.resize(array + names.size() * 4, 0);
        // With the names "AB" and "C" the array is at 52 and the base at 60; the entries are 0 and
        // 3, while the layout records 60 and 63.
        const uint32_t base = uint32_t(out.size());
        PutU32(out, 20, base, be);
        PutU32(out, 24, array, be);
        for (size_t i = 0; i < names.size(); ++i) {
            at.names.push_back(uint32_t(out.size()));
            PutU32(out, array + i * 4, uint32_t(out.size()) - base, be);
            for (char c : names[i])
                out.push_back(scrambled ? uint8_t(c) ^ kGcScrambleKey : uint8_t(c));
            // The terminator is scrambled too: zero XOR the key is the key, so unscrambling the
            // text brings back the closing zero.
            out.push_back(scrambled ? kGcScrambleKey : 0);
        }
        PadTo(out, 4);
    }
    // Wide strings, 16-bit units in the file's byte order.
    {
        const uint32_t array = uint32_t(out.size());
        out.resize(array + wides.size() * 4, 0);
        const uint32_t base = uint32_t(out.size());
        PutU32(out, 44, base, be);
        PutU32(out, 48, array, be);
        for (size_t i = 0; i < wides.size(); ++i) {
            PutU32(out, array + i * 4, uint32_t(out.size()) - base, be);
            // The XOR is done on the 16-bit value before it is put in byte order, so one key
            // serves both orders.
            for (char16_t c : wides[i])
                AppendU16(out, scrambled ? uint16_t(c ^ kGcScrambleKey16) : uint16_t(c), be);
            AppendU16(out, scrambled ? kGcScrambleKey16 : 0, be);
        }
        PadTo(out, 4);
    }
    // Third table: offsets of opaque blocks.
    {
        const uint32_t array = uint32_t(out.size());
        out.resize(array + third.size() * 4, 0);
        const uint32_t base = uint32_t(out.size());
        PutU32(out, 36, base, be);
        PutU32(out, 40, array, be);
        for (size_t i = 0; i < third.size(); ++i) {
            PutU32(out, array + i * 4, uint32_t(out.size()) - base, be);
            Append(out, third[i]);
            // Padding after each block, not just after the last, keeps every entry's offset a
            // multiple of 4.
            PadTo(out, 4);
        }
    }
    // Groups: the array, then each group with its items and lines after it.
    const uint32_t groupArray = uint32_t(out.size());
    out.resize(groupArray + groups.size() * 4, 0);
    const uint32_t groupBase = uint32_t(out.size());
    PutU32(out, 12, groupBase, be);
    PutU32(out, 16, groupArray, be);
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        // Group entries count from groupBase, so the first is 0. Inside a group, the item array
        // and the item entries count from the group's own start.
        const uint32_t groupAt = uint32_t(out.size());
        at.groups.push_back(groupAt);
        PutU32(out, groupArray + g * 4, groupAt - groupBase, be);
        out.resize(groupAt + 16, 0);
        PutU32(out, groupAt, uint32_t(group.name), be);
        PutU16(out, groupAt + 4, uint16_t(group.items.size()), be);
        const uint32_t itemArray = uint32_t(out.size());
        PutU32(out, groupAt + 8, itemArray - groupAt, be);
        out.resize(itemArray + group.items.size() * 4, 0);
        for (size_t i = 0; i < group.items.size(); ++i) {
            const Item& item = group.items[i];
            const uint32_t itemAt = uint32_t(out.size());
            at.items.push_back(itemAt);
            // In a group of two items the array is at 16 and the first item at 24. If that item
            // has one line it takes 28 + 4 + 8 bytes, so the second entry is 64.
            PutU32(out, itemArray + i * 4, itemAt - groupAt, be);
            out.resize(itemAt + 28, 0);
            PutU16(out, itemAt + 2, uint16_t(item.lines.size()), be);
            PutU32(out, itemAt + 8, uint32_t(item.startTime), be);
            PutU32(out, itemAt + 12, uint32_t(item.duration), be);
            PutU32(out, itemAt + 20, uint32_t(item.name), be);
            PutU32(out, itemAt + 24, uint32_t(item.third), be);
            const uint32_t lineArray = uint32_t(out.size());
            // From here offsets count from the item: its line array is always at 28, and with two
            // lines the entries are 36 and 44.
            PutU32(out, itemAt + 4, lineArray - itemAt, be);
            out.resize(lineArray + item.lines.size() * 4, 0);
            for (size_t l = 0; l < item.lines.size(); ++l) {
                const uint32_t lineAt = uint32_t(out.size());
                at.lines.push_back(lineAt);
                PutU32(out, lineArray + l * 4, lineAt - itemAt, be);
                AppendU32(out, uint32_t(item.lines[l].text), be);
                out.push_back(StoredFlags8(item.lines[l].wide ? 1 : 0, be));
                // Fills the line up to 8 bytes, which keeps the following line or item on a
                // multiple of 4.
                out.resize(out.size() + 3, 0);
            }
        }
    }
    return out;
}
