#pragma once
// What the costume object needs to dress the player character for a cut-scene: the player's blade, the
// file names of the pieces of the costume the player wears, and which blades the player owns. Absent
// (null) without an actor manager or player; the costume then uses costume 0 and the context's blade.
#include <cstdint>
#include <string>

class DemoCostumePlayer {
public:
    // 1 to 3 the three blades; any other value the default blade.
    virtual int32_t BladeKind() = 0;
    // The model and texture file names of body piece 1 to 7 of the worn costume.
    virtual std::string PartModelName(int32_t piece) = 0;
    virtual std::string PartTextureName(int32_t piece) = 0;
    // Whether item n (0 to 199) is in the player's item locker.
    virtual bool OwnsItem(int32_t item) = 0;

protected:
    ~DemoCostumePlayer() = default;
};

constexpr int32_t kCostumePieces = 8;
constexpr int32_t kCostumeBlade = 0;
constexpr int32_t kCostumeBody = 7;

struct DemoCostumeNames {
    std::string model[kCostumePieces];
    std::string texture[kCostumePieces]; // empty for the blade
    int32_t bladeNumber = 0;
};

// The sixteen file names and the blade number: from the player when there is one (with the body chosen
// by the cut-scene's "KEL" node name, null without one), else costume 0 and the first costume number.
DemoCostumeNames BuildCostumeNames(DemoCostumePlayer* player, const int32_t (&costume)[7], const char* kelNode);
