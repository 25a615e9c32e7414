/*
 * Turns a tree of named nodes into the bytes of one archive. Build walks the tree breadth first,
 * appending file contents straight to the output while names, file records and directory records
 * grow in three side buffers. These are joined on behind the contents, and the header is filled in
 * last, once their sizes are known. SearchForm supplies the folded, padded name that is stored
 * ahead of the plain one.
 */
#include "DxWriter.h"

#include <deque>

Bytes DxWriter::SearchForm(const std::string& name, uint16_t* parity)
{
    Bytes out;
    uint16_t sum = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        uint8_t c = uint8_t(name[i]);
        // Lead bytes of two-byte Shift-JIS characters. The pair is copied unfolded, because its
        // second byte can fall in the range of 'a' to 'z' without being a letter.
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (lead && i + 1 < name.size()) {
            out.push_back(c);
            out.push_back(uint8_t(name[i + 1]));
            sum = uint16_t(sum + c + uint8_t(name[i + 1]));
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z')
            c = uint8_t(c - 32);
        out.push_back(c);
        sum = uint16_t(sum + c);
    }
    // Pads to a multiple of 4 with at least one zero byte: 3 bytes become 4, and 4 become 8.
    out.resize((out.size() + 4) / 4 * 4, 0);
    *parity = sum;
    return out;
}

Bytes DxWriter::Build(Layout* layout) const
{
    Layout local;
    Layout& at = layout != nullptr ? *layout : local;
    at = Layout();
    Bytes out(24, 0);
    Bytes names, files, dirs;

    auto nameEntry = [&](const std::string& name) {
        const uint32_t offset = uint32_t(names.size());
        uint16_t parity;
        Bytes search = SearchForm(name, &parity);
        Bytes stored(name.begin(), name.end());
        // The plain name takes the length of the search form, so one count serves both. For "ab"
        // the sum is 65 + 66 = 131, the count is 1 and the entry takes 2 + 2 + 4 + 4 = 12 bytes.
        stored.resize(search.size(), 0);
        AppendU16(names, uint16_t(search.size() / 4), false);
        AppendU16(names, parity, false);
        Append(names, search);
        Append(names, stored);
        return offset;
    };
    auto fileRecord = [&](uint32_t pos, uint32_t nameOffset, bool directory, uint32_t data, uint32_t size) {
        // Ends the table just past this record, so records have to be written in ascending order;
        // going back to an earlier one would cut off those behind it.
        files.resize(pos + 44, 0);
        PutU32(files, pos, nameOffset, false);
        PutU32(files, pos + 4, directory ? 0x10 : 0x20, false);
        PutU32(files, pos + 32, data, false);
        PutU32(files, pos + 36, size, false);
        PutU32(files, pos + 40, size, false);
    };

    // Breadth first: each directory gets a run of records for its entries and one directory record.
    struct Pending {
        const Node* node;
        uint32_t ownRecord;
        uint32_t parentDir;
        uint32_t dirRecord;
    };
    std::deque<Pending> queue;
    fileRecord(0, nameEntry(root.name), true, 0, 0);
    queue.push_back({&root, 0, 0xFFFFFFFFu, 0});
    uint32_t nextDir = 16;
    while (!queue.empty()) {
        const Pending p = queue.front();
        queue.pop_front();
        at.dirRecords.push_back(p.dirRecord);
        const uint32_t first = uint32_t(files.size());
        dirs.resize(p.dirRecord + 16, 0);
        PutU32(dirs, p.dirRecord, p.ownRecord, false);
        PutU32(dirs, p.dirRecord + 4, p.parentDir, false);
        PutU32(dirs, p.dirRecord + 8, uint32_t(p.node->children.size()), false);
        PutU32(dirs, p.dirRecord + 12, first, false);
        files.resize(first + p.node->children.size() * 44, 0);
        for (size_t i = 0; i < p.node->children.size(); ++i) {
            const Node& child = p.node->children[i];
            const uint32_t record = first + uint32_t(i) * 44;
            if (child.directory) {
                // Directory offsets are handed out in the order of queueing, and the queue is
                // first in, first out, so dirs grows by one 16-byte record per pass.
                const uint32_t dirRecord = nextDir;
                nextDir += 16;
                fileRecord(record, nameEntry(child.name), true, dirRecord, 0);
                queue.push_back({&child, record, p.dirRecord, dirRecord});
            } else {
                // Counted from the end of the 24-byte header, not from the start of the archive.
                const uint32_t data = uint32_t(out.size()) - 24;
                Append(out, child.data);
                PadTo(out, 4);
                fileRecord(record, nameEntry(child.name), false, data, uint32_t(child.data.size()));
            }
        }
    }

    at.tableStart = uint32_t(out.size());
    at.fileTable = uint32_t(names.size());
    at.dirTable = uint32_t(names.size() + files.size());
    Append(out, names);
    Append(out, files);
    Append(out, dirs);
    out[0] = 'D';
    out[1] = 'X';
    PutU16(out, 2, version, false);
    PutU32(out, 4, uint32_t(names.size() + files.size() + dirs.size()), false);
    PutU32(out, 8, 24, false);
    PutU32(out, 12, at.tableStart, false);
    PutU32(out, 16, at.fileTable, false);
    PutU32(out, 20, at.dirTable, false);
    return out;
}
