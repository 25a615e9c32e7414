/*
 * Collects entries through chained calls, then serializes them into one byte image. Building
 * recurses: each nested table becomes a complete image with offsets from its own first byte, and
 * its parent appends it like plain data. Names gather in a list while the entries are walked, so
 * the string table can only be written after the walk.
 */
#include "RslWriter.h"

#include "libsrc2/ravav/data/GcDataOrder.h"

RslWriter& RslWriter::Item(const std::string& name, const Bytes& data, uint32_t flags)
{
    Entry e;
    e.named = true;
    e.name = name;
    e.data = data;
    e.flags = flags;
    return Add(e);
}

RslWriter& RslWriter::Unnamed(const Bytes& data, uint32_t flags)
{
    Entry e;
    e.data = data;
    e.flags = flags;
    return Add(e);
}

RslWriter& RslWriter::Table(const std::string& name, const RslWriter& table, uint32_t flags)
{
    Entry e;
    e.named = true;
    e.name = name;
    // The table is copied here, so later changes to the argument do not reach this entry.
    e.table = std::make_shared<RslWriter>(table);
    e.flags = flags;
    return Add(e);
}

RslWriter& RslWriter::UnnamedTable(const RslWriter& table, uint32_t flags)
{
    Entry e;
    e.table = std::make_shared<RslWriter>(table);
    e.flags = flags;
    return Add(e);
}

RslWriter& RslWriter::Add(const Entry& entry)
{
    entries.push_back(entry);
    return *this;
}

Bytes RslWriter::Build(bool be, Layout* layout) const
{
    return Build(be, layout, nullptr);
}

Bytes RslWriter::Build(bool be, Layout* layout, std::vector<std::string>* inherited) const
{
    Layout local;
    Layout& at = layout != nullptr ? *layout : local;
    // A reused layout would otherwise keep old offsets, and the header takes stringTable from
    // here, 0 meaning none.
    at = Layout();
    const uint32_t entrySize = version != 0 ? 32 : 16;
    const bool ownStrings = version != 0 && stringTable;
    // Names go to this table's own string table, else to the nearest ancestor's that the conversion will
    // still have current when it reaches them.
    std::vector<std::string> mine, unused;
    std::vector<std::string>& names = ownStrings ? mine : inherited != nullptr ? *inherited : unused;

    Bytes out(24 + entries.size() * entrySize, 0);
    at.entryTable = 24;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const size_t entryAt = 24 + i * entrySize;
        if (version != 0 && e.named) {
            PutU32(out, entryAt + 12, 1, be);
            // A name's index is the list's size before it is added: entry A holding a nested B
            // without its own string table, then C, get 0, 1 and 2. A raw nameIndex changes only
            // the stored number; the name still joins the list.
            PutU32(out, entryAt + 16, e.nameIndex >= 0 ? uint32_t(e.nameIndex) : uint32_t(names.size()), be);
            names.push_back(e.name);
        }
        Bytes data = e.table ? e.table->Build(be, nullptr, &names) : e.data;
        uint32_t offset = 0;
        // With noOffset the bytes are left out, yet the size stored below still counts them.
        if (!data.empty() && !e.noOffset) {
            offset = uint32_t(out.size());
            Append(out, data);
            PadTo(out, 4);
        }
        at.data.push_back(offset);
        PutU32(out, entryAt, offset, be);
        PutU32(out, entryAt + 4, uint32_t(data.size()), be);
        PutU32(out, entryAt + 8, StoredFlags32(e.flags, be), be);
    }

    if (ownStrings) {
        at.stringTable = uint32_t(out.size());
        at.stringArray = 12;
        const uint32_t arrayAt = at.stringTable + 12;
        out.resize(arrayAt + names.size() * 4, 0);
        PutU32(out, at.stringTable, uint32_t(names.size()), be);
        PutU32(out, at.stringTable + 4, 12, be);
        PutU32(out, at.stringTable + 8, StoredFlags32(scrambled ? 1 : 0, be), be);
        for (size_t i = 0; i < names.size(); ++i) {
            at.strings.push_back(uint32_t(out.size()));
            // Stored relative to the string table, unlike the layout's offset: with two names the
            // first is stored as 12 + 2 * 4 = 20.
            PutU32(out, arrayAt + i * 4, uint32_t(out.size()) - at.stringTable, be);
            for (char c : names[i])
                out.push_back(scrambled ? uint8_t(c) ^ kGcScrambleKey : uint8_t(c));
            out.push_back(scrambled ? kGcScrambleKey : 0);
        }
        out.push_back(0); // so that scrambled strings read as stored still end
        PadTo(out, 4);
    }

    const char* magic = be ? "TQDR" : "RDQT";
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(magic[i]);
    // The header comes last because the string table's offset is not known earlier.
    PutU32(out, 4, uint32_t(entries.size()), be);
    PutU32(out, 8, 24, be);
    PutU32(out, 12, version, be);
    PutU32(out, 16, at.stringTable, be);
    PutU32(out, 20, 0, be);
    return out;
}
