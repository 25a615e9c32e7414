#pragma once
// Builds the data pack "gd_pack.pc": a word not read, the big-endian entry count, then each entry's name
// zero-padded to whole 4-byte words (the last ending in a zero byte), its big-endian size and its bytes,
// one after another without alignment.
#include <string>

#include "ByteImage.h"

class GdPackWriter {
public:
    GdPackWriter& Add(const std::string& name, const Bytes& data)
    {
        entries.push_back({name, data});
        return *this;
    }

    Bytes Build() const
    {
        Bytes out(4, 0);
        AppendU32(out, uint32_t(entries.size()), true);
        for (const auto& [name, data] : entries) {
            Bytes padded(name.begin(), name.end());
            padded.resize((name.size() / 4 + 1) * 4, 0);
            Append(out, padded);
            AppendU32(out, uint32_t(data.size()), true);
            Append(out, data);
        }
        return out;
    }

    std::vector<std::pair<std::string, Bytes>> entries;
};
