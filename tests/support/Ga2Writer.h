#pragma once
// Builds GA2 motion images in the own order ("GAN2", little-endian) or the reversed one ("2NAG": fields
// big-endian, flag bytes bit-reversed). Records are laid out one after another; the Layout tells where
// each track lies so that tests can patch the result.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ByteImage.h"

class Ga2Writer {
public:
    struct Block {
        uint8_t kind = 5;
        uint8_t scale = 0;
        uint16_t keyCount = 0;        // keys; their fields follow in values
        std::vector<double> values;   // every field of every key in order (floats for kinds 0-3, s16 for 4-6)
        Bytes trailer;                // kind 6: four exponent bytes
        uint32_t rawBytes = 0;        // kinds above 6: bytes of keys carried as they are
    };
    struct List {
        uint16_t channel = 0;
        std::vector<Block> blocks;
    };
    struct Table {
        uint8_t flags = 0;
        uint16_t vectorFlags = 0;
        uint32_t loopStart = 0, endTime = 0;
        std::vector<List> lists;
    };
    struct Track {
        std::string name;
        bool keyed = false;
        Table table;
        std::vector<Track> children;
    };
    struct Layer {
        bool keyed = false;
        Table table;
    };
    struct Material {
        std::string name;
        bool keyed = false;
        Table table;
        std::vector<Layer> layers;
    };
    struct Layout {
        std::map<std::string, uint32_t> tracks;
        std::vector<uint32_t> blocks;
    };

    uint32_t version = 0x01000000;
    uint32_t length = 6000;
    int16_t move[3] = {16, -32, 48};
    int16_t endOffset[3] = {1, 2, 3};
    int trackCount = -1; // negative: the real number
    std::vector<Track> roots;
    std::vector<Material> materials;

    Bytes Build(bool reversed, Layout* layout = nullptr) const;
};
