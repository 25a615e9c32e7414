#pragma once
// Writes sequence file images ("RSEQ", big-endian) for tests: the command bytes in the DATA block and
// the named start positions in the LABL block (names stored without terminator).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/BeImageWriter.h"

class RseqWriter {
public:
    struct Layout {
        size_t dataBlock = 0;
        size_t base = 0; // first command byte
        size_t labelBlock = 0;
        std::vector<size_t> labelRecords;
    };

    uint16_t version = 0x0100;
    std::vector<uint8_t> commands;
    std::vector<std::pair<std::string, uint32_t>> labels; // name, offset from the base
    bool withLabelBlock = true;

    std::vector<uint8_t> Build(Layout* layout = nullptr) const
    {
        Layout local;
        Layout& out = layout != nullptr ? *layout : local;
        out = Layout{};
        BeImageWriter w;
        w.BeginFile("RSEQ", version, 2);
        out.dataBlock = w.BeginBlock(0, "DATA");
        w.U32(12);
        out.base = w.Raw(commands.data(), commands.size());
        w.EndBlock(0);
        if (withLabelBlock) {
            out.labelBlock = w.BeginBlock(1, "LABL");
            const size_t body = out.labelBlock + 8;
            w.U32(uint32_t(labels.size()));
            const size_t table = w.Zeros(4 * labels.size());
            for (size_t i = 0; i < labels.size(); ++i) {
                w.Align(4);
                const size_t record = w.U32(labels[i].second);
                out.labelRecords.push_back(record);
                w.Put32(table + 4 * i, uint32_t(record - body));
                w.U32(uint32_t(labels[i].first.size()));
                w.Raw(labels[i].first.data(), labels[i].first.size());
            }
            w.EndBlock(1);
        }
        w.EndFile();
        return w.Bytes();
    }
};
