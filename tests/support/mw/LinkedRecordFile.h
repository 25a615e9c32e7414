#pragma once
// A small file of the middleware's shape for tests of its conventions: signature "LREC", one "LIST"
// block whose body holds a table of references (data type 0, offsets from the body) to 16-byte records
// {u32 value, u16 number, u8 flag, u8 unused, reference to the next record (data type 1)}. Records may be
// shared and chains may close on themselves, as in the real formats.
#include <cstdint>
#include <vector>

#include "mw/snd/FileConverter.h"
#include "support/BeImageWriter.h"

struct LinkedRecord {
    uint32_t value;
    uint16_t number;
    uint8_t flag;
    int32_t next; // index of the next record, -1 for none
};

constexpr uint32_t kLinkedRecordSize = 16;

// The image, with the table's entries naming records by index. Returns the body's offset in *body.
inline std::vector<uint8_t> WriteLinkedRecordFile(
    const std::vector<LinkedRecord>& records, const std::vector<uint32_t>& entries, uint32_t* body = nullptr)
{
    BeImageWriter w;
    w.BeginFile("LREC", 0x0100, 1);
    const size_t block = w.BeginBlock(0, "LIST");
    const uint32_t base = uint32_t(block + 8);
    w.U32(uint32_t(entries.size()));
    const uint32_t first = base + 4 + 8 * uint32_t(entries.size());
    for (uint32_t index : entries)
        w.OffsetRef(first + index * kLinkedRecordSize - base, 0);
    for (const LinkedRecord& r : records) {
        w.U32(r.value);
        w.U16(r.number);
        w.U8(r.flag);
        w.U8(0);
        if (r.next < 0)
            w.NullRef();
        else
            w.OffsetRef(first + uint32_t(r.next) * kLinkedRecordSize - base, 1);
    }
    w.EndBlock(0);
    w.EndFile();
    if (body != nullptr)
        *body = base;
    return w.Bytes();
}

// The format's walk over a FileConverter: header, block, table, then every record reached.
inline bool WalkLinkedRecordFile(mw::snd::FileConverter& c)
{
    using mw::snd::FileConverter;
    uint32_t block;
    uint32_t size;
    if (!c.Header() || c.FileHeader().blockCount != 1 || !c.Block(0, &block, &size) || block == 0)
        return c.Fail();
    const uint32_t body = block + 8;
    const uint32_t end = block + size;
    uint32_t count;
    if (!c.Table(body, 8, &count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t target;
        if (!c.Reference(body + 4 + 8 * i, body, 0, kLinkedRecordSize, &target, end))
            return false;
        if (target != FileConverter::kNone)
            c.Queue(target, 1);
    }
    uint32_t offset;
    uint32_t kind;
    while (c.Next(&offset, &kind)) {
        uint32_t next;
        if (!c.Field32(offset) || !c.Field16(offset + 4) || !c.Byte(offset + 6) || !c.Byte(offset + 7) ||
            !c.Reference(offset + 8, body, 1, kLinkedRecordSize, &next, end))
            return false;
        if (next != FileConverter::kNone)
            c.Queue(next, 1);
    }
    return !c.Failed();
}
