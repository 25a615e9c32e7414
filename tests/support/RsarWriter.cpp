#include "RsarWriter.h"

#include <functional>

#include "BeImageWriter.h"

namespace {

constexpr uint32_t kNoLabel = 0xFFFFFFFFu;

struct Labelled {
    std::string text;
    uint32_t labelIndex;
    uint32_t id;
};

struct Node {
    uint16_t flags = 0;
    uint16_t bit = 0;
    uint32_t left = 0xFFFFFFFFu;
    uint32_t right = 0xFFFFFFFFu;
    uint32_t labelIndex = 0;
    uint32_t id = 0;
};

bool BitOf(const std::string& text, uint32_t bit)
{
    const size_t byte = bit / 8;
    return byte < text.size() && ((uint8_t(text[byte]) >> (7 - bit % 8)) & 1) != 0;
}

// A crit-bit tree: each inner node tests the first bit on which its labels differ (bits past a label's
// end read 0), so that every label ends at its own leaf.
uint32_t BuildTree(const std::vector<Labelled>& set, std::vector<Node>& nodes)
{
    const uint32_t at = uint32_t(nodes.size());
    nodes.emplace_back();
    if (set.size() == 1) {
        nodes[at].flags = 1;
        nodes[at].labelIndex = set[0].labelIndex;
        nodes[at].id = set[0].id;
        return at;
    }
    size_t longest = 0;
    for (const Labelled& l : set)
        longest = std::max(longest, l.text.size());
    for (uint32_t bit = 0; bit < longest * 8; ++bit) {
        std::vector<Labelled> zeros;
        std::vector<Labelled> ones;
        for (const Labelled& l : set)
            (BitOf(l.text, bit) ? ones : zeros).push_back(l);
        if (zeros.empty() || ones.empty())
            continue;
        nodes[at].bit = uint16_t(bit);
        const uint32_t left = BuildTree(zeros, nodes);
        const uint32_t right = BuildTree(ones, nodes);
        nodes[at].left = left;
        nodes[at].right = right;
        return at;
    }
    return at; // equal labels: not a tree a test should ask for
}

void WriteDetail(BeImageWriter& w, uint8_t kind, const RsarWriter::Sound& s)
{
    switch (kind) {
    case 1:
        w.U32(s.seqDataOffset);
        w.U32(s.seqBankId);
        w.U32(s.seqAllocTrack);
        w.U8(s.channelPriority);
        w.U8(s.releasePriorityFix);
        w.U16(0);
        w.U32(0);
        break;
    case 2:
        w.U32(s.strmStartPosition);
        w.U16(s.strmChannels);
        w.U16(s.strmTrackMask);
        w.U32(0);
        break;
    case 3:
        w.U32(s.waveIndex);
        w.U32(0);
        w.U8(s.channelPriority);
        w.U8(s.releasePriorityFix);
        w.U16(0);
        w.U32(0);
        break;
    default:
        break;
    }
}

size_t Aligned(size_t n)
{
    return (n + 31) / 32 * 32;
}

// Item offsets inside a group image (each item on a 32-byte boundary) and the image's size.
std::vector<size_t> ItemOffsets(const std::vector<RsarWriter::Item>& items, bool wave, size_t* size)
{
    std::vector<size_t> offsets;
    size_t at = 0;
    *size = 0;
    for (const RsarWriter::Item& item : items) {
        const std::vector<uint8_t>& bytes = wave ? item.wave : item.main;
        offsets.push_back(bytes.empty() ? 0 : at);
        if (!bytes.empty()) {
            *size = at + bytes.size();
            at = Aligned(*size);
        }
    }
    return offsets;
}

std::vector<uint8_t> GroupImage(const std::vector<RsarWriter::Item>& items, bool wave)
{
    size_t size;
    const std::vector<size_t> offsets = ItemOffsets(items, wave, &size);
    std::vector<uint8_t> image(size, 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::vector<uint8_t>& bytes = wave ? items[i].wave : items[i].main;
        std::copy(bytes.begin(), bytes.end(), image.begin() + long(offsets[i]));
    }
    return image;
}

} // namespace

std::vector<uint8_t> CountingBytes(size_t count, uint8_t first)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = uint8_t(first + i);
    return bytes;
}

std::vector<uint8_t> RsarWriter::Build(Layout* layout) const
{
    Layout local;
    Layout& out = layout != nullptr ? *layout : local;
    out = Layout{};
    BeImageWriter w;
    w.BeginFile("RSAR", version, 3);

    // Labels: one string table for every kind, in the order sounds, players, groups, banks.
    std::vector<std::string> strings;
    std::vector<Labelled> kinds[4];
    const auto label = [&](const std::string& text, int kind, uint32_t id) {
        if (text.empty())
            return kNoLabel;
        strings.push_back(text);
        const uint32_t index = uint32_t(strings.size() - 1);
        kinds[kind].push_back({text, index, id});
        return index;
    };
    std::vector<uint32_t> soundLabels;
    std::vector<uint32_t> playerLabels;
    std::vector<uint32_t> groupLabels;
    std::vector<uint32_t> bankLabels;
    for (size_t i = 0; i < sounds.size(); ++i)
        soundLabels.push_back(label(sounds[i].label, 0, uint32_t(i)));
    for (size_t i = 0; i < players.size(); ++i)
        playerLabels.push_back(label(players[i].label, 1, uint32_t(i)));
    for (size_t i = 0; i < groups.size(); ++i)
        groupLabels.push_back(label(groups[i].label, 2, uint32_t(i)));
    for (size_t i = 0; i < banks.size(); ++i)
        bankLabels.push_back(label(banks[i].label, 3, uint32_t(i)));

    if (withSymbols) {
        out.symbolBlock = w.BeginBlock(0, "SYMB");
        const size_t body = out.symbolBlock + 8;
        const size_t offsets = w.Zeros(20);
        if (withStringTable) {
            out.stringTable = w.U32(uint32_t(strings.size()));
            w.Put32(offsets, uint32_t(out.stringTable - body));
            const size_t entries = w.Zeros(4 * strings.size());
            for (size_t i = 0; i < strings.size(); ++i)
                w.Put32(entries + 4 * i, uint32_t(w.Text(strings[i].c_str()) - body));
            w.Align(4);
        }
        for (int kind = 0; kind < 4; ++kind) {
            std::vector<Node> nodes;
            const uint32_t root = kinds[kind].empty() ? 0 : BuildTree(kinds[kind], nodes);
            out.trees[kind] = w.U32(root);
            w.Put32(offsets + 4 + 4 * size_t(kind), uint32_t(out.trees[kind] - body));
            w.U32(uint32_t(nodes.size()));
            for (const Node& n : nodes) {
                w.U16(n.flags);
                w.U16(n.bit);
                w.U32(n.left);
                w.U32(n.right);
                w.U32(n.labelIndex);
                w.U32(n.id);
            }
        }
        w.EndBlock(0);
    }

    out.infoBlock = w.BeginBlock(1, "INFO");
    const size_t body = out.infoBlock + 8;
    const auto ref = [&](size_t at, size_t target, uint8_t dataType = 0) {
        w.PutRef(at, 1, dataType, uint32_t(target - body));
    };
    const size_t refs = w.Zeros(48);
    // A table of count references, pointed at by the body reference `slot`; gives its entries' offsets.
    const auto table = [&](size_t slot, size_t count) {
        ref(refs + slot, w.U32(uint32_t(count)));
        std::vector<size_t> entries;
        for (size_t i = 0; i < count; ++i)
            entries.push_back(w.Zeros(8));
        return entries;
    };

    out.soundEntries = table(0, sounds.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        const Sound& s = sounds[i];
        const size_t rec = w.Size();
        out.soundRecords.push_back(rec);
        w.U32(soundLabels[i]);
        w.U32(s.fileId);
        w.U32(s.playerId);
        const size_t ref3d = w.Zeros(8);
        w.U8(s.volume);
        w.U8(s.playerPriority);
        w.U8(s.kind);
        w.U8(s.remoteFilter);
        const uint8_t detailType = s.detailDataType.value_or(s.kind);
        if (version == 0x0100) {
            w.PutRef(out.soundEntries[i], 1, detailType, uint32_t(rec - body));
            w.Zeros(4);
            WriteDetail(w, detailType, s);
        } else {
            ref(out.soundEntries[i], rec);
            const size_t detail = w.Zeros(8);
            w.U32(s.userParam);
            w.U32(0);
            w.U8(s.panMode);
            w.U8(s.panCurve);
            w.U8(s.actorPlayerId);
            w.U8(0);
            ref(detail, w.Size(), detailType);
            WriteDetail(w, detailType, s);
        }
        if (s.with3d) {
            ref(ref3d, w.U32(s.flags3d));
            w.U8(s.decayCurve);
            w.U8(s.decayRatio);
            w.U8(s.dopplerFactor);
            w.U8(0);
            w.U32(0);
        }
    }

    const std::vector<size_t> bankEntries = table(8, banks.size());
    for (size_t i = 0; i < banks.size(); ++i) {
        ref(bankEntries[i], w.U32(bankLabels[i]));
        w.U32(banks[i].fileId);
        w.U32(0);
    }

    const std::vector<size_t> playerEntries = table(16, players.size());
    for (size_t i = 0; i < players.size(); ++i) {
        ref(playerEntries[i], w.U32(playerLabels[i]));
        w.U8(players[i].soundCount);
        w.Zeros(3);
        w.U32(players[i].heapSize);
        w.U32(0);
    }

    const std::vector<size_t> fileEntries = table(24, files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const File& f = files[i];
        std::vector<std::pair<uint32_t, uint32_t>> positions;
        if (f.positions)
            positions = *f.positions;
        else
            for (size_t g = 0; g < groups.size(); ++g)
                for (size_t k = 0; k < groups[g].items.size(); ++k)
                    if (groups[g].items[k].fileId == i)
                        positions.push_back({uint32_t(g), uint32_t(k)});
        const Item* first = nullptr;
        if (!positions.empty() && positions[0].first < groups.size() &&
            positions[0].second < groups[positions[0].first].items.size())
            first = &groups[positions[0].first].items[positions[0].second];
        const size_t rec = w.Size();
        out.fileRecords.push_back(rec);
        ref(fileEntries[i], rec);
        w.U32(f.mainSize.value_or(first != nullptr ? uint32_t(first->main.size()) : 0));
        w.U32(f.waveSize.value_or(first != nullptr ? uint32_t(first->wave.size()) : 0));
        w.U32(0);
        const size_t name = w.Zeros(8);
        const size_t posTable = w.Zeros(8);
        if (!f.externalName.empty()) {
            ref(name, w.Text(f.externalName.c_str()));
            w.Align(4);
        }
        ref(posTable, w.U32(uint32_t(positions.size())));
        const size_t posEntries = w.Zeros(8 * positions.size());
        for (size_t k = 0; k < positions.size(); ++k) {
            ref(posEntries + 8 * k, w.U32(positions[k].first));
            w.U32(positions[k].second);
        }
    }

    const std::vector<size_t> groupEntries = table(32, groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        size_t mainSize;
        size_t waveSize;
        const std::vector<size_t> mainOffsets = ItemOffsets(g.items, false, &mainSize);
        const std::vector<size_t> waveOffsets = ItemOffsets(g.items, true, &waveSize);
        const size_t rec = w.Size();
        out.groupRecords.push_back(rec);
        ref(groupEntries[i], rec);
        w.U32(groupLabels[i]);
        w.U32(0);
        const size_t name = w.Zeros(8);
        w.U32(0); // offsets: patched once the images are placed
        w.U32(uint32_t(mainSize));
        w.U32(0);
        w.U32(uint32_t(waveSize));
        const size_t itemTable = w.Zeros(8);
        if (!g.externalName.empty()) {
            ref(name, w.Text(g.externalName.c_str()));
            w.Align(4);
        }
        if (!g.withItemTable)
            continue;
        ref(itemTable, w.U32(uint32_t(g.items.size())));
        const size_t itemEntries = w.Zeros(8 * g.items.size());
        for (size_t k = 0; k < g.items.size(); ++k) {
            ref(itemEntries + 8 * k, w.U32(g.items[k].fileId));
            w.U32(uint32_t(mainOffsets[k]));
            w.U32(uint32_t(g.items[k].main.size()));
            w.U32(uint32_t(waveOffsets[k]));
            w.U32(uint32_t(g.items[k].wave.size()));
            w.U32(0);
        }
    }

    if (settings) {
        ref(refs + 40, w.U16(settings->seqSounds));
        w.U16(settings->seqTracks);
        w.U16(settings->strmSounds);
        w.U16(settings->strmTracks);
        w.U16(settings->strmChannels);
        w.U16(settings->waveSounds);
        w.U16(settings->waveTracks);
        w.U16(0);
        w.U32(0);
    }
    w.EndBlock(1);

    w.BeginBlock(2, "FILE");
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        const std::vector<uint8_t> main = GroupImage(g.items, false);
        const std::vector<uint8_t> wave = GroupImage(g.items, true);
        size_t mainAt;
        size_t waveAt;
        if (g.externalName.empty()) {
            w.Align(32);
            mainAt = w.Raw(main.data(), main.size());
            w.Align(32);
            waveAt = w.Raw(wave.data(), wave.size());
        } else {
            std::vector<uint8_t>& file = out.externalFiles[g.externalName];
            file = main;
            file.resize(Aligned(file.size()), 0);
            waveAt = file.size();
            file.insert(file.end(), wave.begin(), wave.end());
            mainAt = 0;
        }
        out.groupImages.push_back(mainAt);
        out.groupWaveImages.push_back(waveAt);
        w.Put32(out.groupRecords[i] + 16, uint32_t(mainAt));
        w.Put32(out.groupRecords[i] + 24, uint32_t(waveAt));
    }
    w.EndBlock(2);
    w.EndFile();
    return w.Bytes();
}
