#pragma once
// Writes sound archive images ("RSAR", big-endian) for tests: sounds with their 3D and kind records,
// banks, players, files with their positions, groups with their images (inside the archive's file block,
// or in an external file the test puts on the disc), the player settings, and the symbol block with the
// string table and one label tree per kind, built as crit-bit trees over the labels' bits.
//
// Build reports where it put things (Layout), so that tests can damage a chosen field.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class RsarWriter {
public:
    struct Sound {
        std::string label; // empty: no label
        uint32_t fileId = 0;
        uint32_t playerId = 0;
        uint8_t volume = 100;
        uint8_t playerPriority = 64;
        uint8_t kind = 1; // the kind byte and, unless detailDataType says otherwise, the kind record's type
        std::optional<uint8_t> detailDataType;
        uint8_t remoteFilter = 0;
        uint32_t userParam = 0;
        uint8_t panMode = 0;
        uint8_t panCurve = 0;
        uint8_t actorPlayerId = 0;
        bool with3d = true;
        uint32_t flags3d = 0;
        uint8_t decayCurve = 1;
        uint8_t decayRatio = 128;
        uint8_t dopplerFactor = 0;
        // Sequence record.
        uint32_t seqDataOffset = 0;
        uint32_t seqBankId = 0;
        uint32_t seqAllocTrack = 1;
        // Stream record (a channel mask before version 0x0104).
        uint32_t strmStartPosition = 0;
        uint16_t strmChannels = 2;
        uint16_t strmTrackMask = 1;
        // Wave sound record.
        uint32_t waveIndex = 0;
        // Sequence and wave sound records.
        uint8_t channelPriority = 64;
        uint8_t releasePriorityFix = 0;
    };
    struct Bank {
        std::string label;
        uint32_t fileId = 0;
    };
    struct Player {
        std::string label;
        uint8_t soundCount = 1;
        uint32_t heapSize = 0;
    };
    struct Item {
        uint32_t fileId = 0;
        std::vector<uint8_t> main;
        std::vector<uint8_t> wave;
    };
    struct Group {
        std::string label;
        std::string externalName; // empty: the images lie in the archive's file block
        std::vector<Item> items;
        bool withItemTable = true;
    };
    struct File {
        std::string externalName; // empty: the file lies inside a group
        // Sizes default to those of the file's first item; positions to every item naming the file.
        std::optional<uint32_t> mainSize;
        std::optional<uint32_t> waveSize;
        std::optional<std::vector<std::pair<uint32_t, uint32_t>>> positions; // {group, item}
    };
    struct Settings {
        uint16_t seqSounds = 4;
        uint16_t seqTracks = 16;
        uint16_t strmSounds = 1;
        uint16_t strmTracks = 1;
        uint16_t strmChannels = 2;
        uint16_t waveSounds = 8;
        uint16_t waveTracks = 8;
    };

    // Where Build put things, as offsets from the start of the image.
    struct Layout {
        size_t infoBlock = 0;
        size_t symbolBlock = 0;
        size_t stringTable = 0;
        std::vector<size_t> soundEntries; // the sound table's references
        std::vector<size_t> soundRecords;
        std::vector<size_t> groupRecords;
        std::vector<size_t> fileRecords;
        size_t trees[4] = {}; // sound, player, group, bank
        // Group images (inside the image) by group index: offset of the main and the wave data image.
        std::vector<size_t> groupImages;
        std::vector<size_t> groupWaveImages;
        std::map<std::string, std::vector<uint8_t>> externalFiles; // external group files by name
    };

    uint16_t version = 0x0104;
    std::vector<Sound> sounds;
    std::vector<Bank> banks;
    std::vector<Player> players;
    std::vector<File> files;
    std::vector<Group> groups;
    std::optional<Settings> settings = Settings{};
    bool withSymbols = true;
    bool withStringTable = true;

    std::vector<uint8_t> Build(Layout* layout = nullptr) const;
};

// The bytes 0, 1, ... of a fixture image, so that a test sees which bytes arrived where.
std::vector<uint8_t> CountingBytes(size_t count, uint8_t first = 0);
