#pragma once
// Attributes written into the names of collision materials and objects: letters, some with a follower,
// read left to right from a name of up to 8 characters. What each attribute means belongs to its readers
// (effects, pickups, sliding floors and the like).
#include <cstdint>

struct SurfaceAttr {
    int32_t kind = -1;   // "F" and a hex digit: 0 to 15; "F" and anything else: 0
    int32_t effect = -1; // "E" and two decimal digits
    float scale = 1.0f;  // "S" and a digit: digit x 0.1; "S" otherwise (not "SUBE" or "SNBATC"): 0.5
    uint8_t zk = 0;      // "ZK"
    uint8_t j = 0;       // "J"
    uint8_t kindZ = 0;   // "Fz" or "FZ"
    uint8_t b = 0;       // "B"
    uint8_t n = 0;       // "N", and "W"
    uint8_t w = 0;       // "W"
    uint8_t slide = 0;   // "SUBE"
    int32_t t = -1;      // "T1": 1, "T2": 2

    // Fills out from name (its first 8 characters at most), starting from the defaults above. False for
    // "LAMBERT1", which carries no attributes (out stays at its defaults); true otherwise. Each letter of
    // an attribute takes the characters its rule reads ("F" and any follower, "S" and a digit, "T1", "T2"
    // and "ZK" two, "E" three, "SUBE" four, "SNBATC" six, any other "S" one); every other character, "T"
    // and "Z" with other followers among them, takes one.
    static bool ParseMaterialName(SurfaceAttr& out, const char* name);
};
