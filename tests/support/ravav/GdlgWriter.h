#pragma once
// Builds "GDLG" message files in the big-endian form or in host order: header, name table, wide-string
// table, third table, then the groups, each followed by its item array and items, each item by its line
// array and lines. Indices are stored as given, so tests can point them anywhere.
#include <string>

#include "support/ByteImage.h"

class GdlgWriter {
public:
    struct Line {
        int32_t text = -1;
        bool wide = false;
    };
    struct Item {
        int32_t name = -1;
        int32_t third = -1;
        int32_t startTime = 0;
        int32_t duration = 0;
        std::vector<Line> lines;
    };
    struct Group {
        int32_t name = -1;
        std::vector<Item> items;
    };
    // Where the parts of the built file lie (offsets from its first byte).
    struct Layout {
        std::vector<uint32_t> names;  // each name's offset
        std::vector<uint32_t> groups; // each group's offset
        std::vector<uint32_t> items;  // each item's offset, all groups in order
        std::vector<uint32_t> lines;  // each line's offset, all items in order
    };

    Bytes Build(bool bigEndian, Layout* layout = nullptr) const;

    uint32_t version = 0x1001000;
    bool scrambled = false;
    bool widePresent = true; // header flag 2
    std::vector<std::string> names;
    std::vector<std::u16string> wides;
    std::vector<Bytes> third; // the third table's targets
    std::vector<Group> groups;
};
