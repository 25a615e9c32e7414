#pragma once
// Builds DX archives (little-endian): header, the files' bytes from offset 24, then the name table, the
// file table and the directory table. Each directory's entries are consecutive file records; the file
// table starts with the root's own record and the directory table with the root's record.
#include <string>

#include "ByteImage.h"

class DxWriter {
public:
    struct Node {
        std::string name;
        bool directory = false;
        Bytes data;
        std::vector<Node> children;
    };
    struct Layout {
        uint32_t tableStart = 0;
        uint32_t fileTable = 0; // from the table start
        uint32_t dirTable = 0;  // from the table start
        std::vector<uint32_t> dirRecords; // each directory's record, in build order (the root first)
    };

    static Node File(const std::string& name, const Bytes& data) { return Node{name, false, data, {}}; }
    static Node Dir(const std::string& name, std::vector<Node> children)
    {
        return Node{name, true, {}, std::move(children)};
    }

    // The search form of a name: the archive's case folding and its 16-bit byte sum.
    static Bytes SearchForm(const std::string& name, uint16_t* parity);

    Bytes Build(Layout* layout = nullptr) const;

    uint16_t version = 3;
    Node root = Node{"", true, {}, {}};
};
