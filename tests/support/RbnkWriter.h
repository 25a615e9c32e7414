#pragma once
// Writes bank file images ("RBNK", big-endian) for tests: one instrument reference per program, naming an
// instrument, a range table or an index table (whose entries may be tables again) or nothing, and a WAVE
// block holding the wave info records of the given wave files.
#include <cstdint>
#include <vector>

#include "support/BeImageWriter.h"

class RbnkWriter {
public:
    struct Inst {
        int32_t waveIndex = 0;
        uint8_t attack = 127;
        uint8_t decay = 127;
        uint8_t sustain = 100;
        uint8_t release = 120;
        uint8_t hold = 0;
        uint8_t locationType = 0;
        uint8_t noteOffType = 0;
        uint8_t keyGroup = 0;
        uint8_t originalKey = 60;
        uint8_t volume = 100;
        uint8_t pan = 64;
        float tune = 1.5f;
    };
    struct Split {
        uint8_t kind = 1; // 1 instrument, 2 range table, 3 index table, 4 nothing
        Inst inst;
        std::vector<uint8_t> bounds; // range table
        uint8_t minimum = 0;         // index table
        std::vector<Split> entries;  // range and index tables
    };
    struct Layout {
        size_t dataBlock = 0;
        size_t waveBlock = 0;
        std::vector<size_t> instRecords; // in the order written
    };

    uint16_t version = 0x0102;
    // What the header counts; the table keeps its two pairs (the second 0 without a WAVE block) either way.
    uint16_t blockCount = 2;
    std::vector<Split> programs;
    // Wave file images whose INFO block bodies (wave info, channel infos, ADPCM infos) make the WAVE
    // block; none: no WAVE block.
    std::vector<std::vector<uint8_t>> waveFiles;

    std::vector<uint8_t> Build(Layout* layout = nullptr) const
    {
        Layout local;
        Layout& out = layout != nullptr ? *layout : local;
        out = Layout{};
        BeImageWriter w;
        w.BeginFile("RBNK", version, 2);
        w.Put16(14, blockCount);
        out.dataBlock = w.BeginBlock(0, "DATA");
        const size_t body = out.dataBlock + 8;
        w.U32(uint32_t(programs.size()));
        std::vector<size_t> refs;
        for (size_t i = 0; i < programs.size(); ++i)
            refs.push_back(w.Zeros(8));
        for (size_t i = 0; i < programs.size(); ++i)
            Write(w, body, refs[i], programs[i], out);
        w.EndBlock(0);
        if (!waveFiles.empty()) {
            out.waveBlock = w.BeginBlock(1, "WAVE");
            const size_t waveBody = out.waveBlock + 8;
            w.U32(uint32_t(waveFiles.size()));
            std::vector<size_t> waveRefs;
            for (size_t i = 0; i < waveFiles.size(); ++i)
                waveRefs.push_back(w.Zeros(8));
            for (size_t i = 0; i < waveFiles.size(); ++i) {
                const std::vector<uint8_t>& file = waveFiles[i];
                const size_t info = Get32(file, 16); // the INFO block's offset
                const size_t size = Get32(file, 20);
                w.Align(4);
                w.PutRef(waveRefs[i], 1, 0, uint32_t(w.Size() - waveBody));
                w.Raw(file.data() + info + 8, size - 8);
            }
            w.EndBlock(1);
        }
        w.EndFile();
        return w.Bytes();
    }

private:
    static uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
    {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
    }

    // The record or table a reference at `ref` names, written after what is there.
    static void Write(BeImageWriter& w, size_t body, size_t ref, const Split& split, Layout& out)
    {
        w.Align(4);
        if (split.kind == 4) {
            w.PutRef(ref, 1, 4, 0);
            return;
        }
        w.PutRef(ref, 1, split.kind, uint32_t(w.Size() - body));
        std::vector<size_t> entryRefs;
        if (split.kind == 1) {
            const Inst& i = split.inst;
            out.instRecords.push_back(w.S32(i.waveIndex));
            for (uint8_t b : {i.attack, i.decay, i.sustain, i.release, i.hold, i.locationType, i.noteOffType,
                     i.keyGroup, i.originalKey, i.volume, i.pan, uint8_t(0)})
                w.U8(b);
            w.F32(i.tune);
            w.NullRef();
            w.NullRef();
            w.NullRef();
            return;
        }
        if (split.kind == 2) {
            w.U8(uint8_t(split.bounds.size()));
            for (uint8_t bound : split.bounds)
                w.U8(bound);
            w.Align(4);
        } else {
            w.U8(split.minimum);
            w.U8(uint8_t(split.minimum + split.entries.size() - 1));
            w.U16(0);
        }
        for (size_t k = 0; k < split.entries.size(); ++k)
            entryRefs.push_back(w.Zeros(8));
        for (size_t k = 0; k < split.entries.size(); ++k)
            Write(w, body, entryRefs[k], split.entries[k], out);
    }
};
