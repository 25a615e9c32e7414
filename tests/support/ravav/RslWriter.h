#pragma once
// Builds named-resource tables ("TQDR") in the big-endian form or in host order: header, entry table, each
// entry's data (nested tables built the same way), then the string table with its array and strings
// (scrambled on request), every block on a 4-byte boundary. A nested table without a string table of its
// own puts its names into its parent's, as the files are made: one string table for the whole tree.
// Tests patch the result through the layout.
#include <memory>
#include <string>

#include "support/ByteImage.h"

class RslWriter {
public:
    struct Entry {
        bool named = false;
        std::string name;
        int64_t nameIndex = -1;   // a raw name index to store instead of the name's own
        uint32_t flags = 0;       // flag n as bit n
        Bytes data;               // an item's bytes
        std::shared_ptr<RslWriter> table; // or a nested table
        bool noOffset = false;    // store data offset 0
    };
    // Where the parts of the built table lie (offsets from its first byte).
    struct Layout {
        uint32_t entryTable = 0;
        uint32_t stringTable = 0; // 0 = none
        uint32_t stringArray = 0;
        std::vector<uint32_t> strings; // each string's offset
        std::vector<uint32_t> data;    // each entry's data offset (0 without data)
    };

    explicit RslWriter(uint32_t version = 1052) : version(version), stringTable(version != 0) {}

    RslWriter& Item(const std::string& name, const Bytes& data, uint32_t flags = 0);
    RslWriter& Unnamed(const Bytes& data, uint32_t flags = 0);
    RslWriter& Table(const std::string& name, const RslWriter& table, uint32_t flags = 1);
    RslWriter& UnnamedTable(const RslWriter& table, uint32_t flags = 1);
    RslWriter& Add(const Entry& entry);

    Bytes Build(bool bigEndian, Layout* layout = nullptr) const;
    // A nested table: names without a string table of its own go to inherited.
    Bytes Build(bool bigEndian, Layout* layout, std::vector<std::string>* inherited) const;

    uint32_t version;
    bool stringTable;       // a string table of its own (versions other than 0)
    bool scrambled = false; // the string table's flag 0: strings stored scrambled
    std::vector<Entry> entries;
};
