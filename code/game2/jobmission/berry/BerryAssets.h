#pragma once
// Everything the shooting mini-game takes from its resource list "BJ/BJ.RSL": the five ships with their
// motion tables, the background, the numbered textures, the two backdrop models of the title and the ship
// select with their looping motions, the schedule text, the stage parameter text, and (as BerryModels) the
// enemy models and the scrolling play backdrop. The assets own the textures and the motions; models are
// handed out and owned by whoever takes them, and must be gone before the assets are.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game2/jobmission/berry/BerryModel.h"

class GcTexture;
class RslTable;

class BerryAssets : public BerryModels {
public:
    static constexpr int32_t kShips = 5;

    virtual ~BerryAssets() = default;
    // Ship i's model (0..4) with the motions of its table.
    virtual std::unique_ptr<BerryModel> Ship(int32_t index) = 0;
    // Backdrop 0 or 1 of the title and the ship select, its vertex animations set up and its motion
    // looping from frame 0.
    virtual std::unique_ptr<BerryModel> SelectBackdrop(int32_t index) = 0;
    // Null when the list had none (the assets are never made without it).
    virtual GcTexture* Background() = 0;
    // Texture n of the "TEXTURE" items, in item order; an item that is no texture is null.
    virtual const std::vector<GcTexture*>& Textures() = 0;
    virtual std::string_view EnemySetsText() = 0;
    virtual std::string_view StageParamText() = 0;
};

// The assets over an opened list held in memory that outlives them. Null, with what is missing written
// to why, when the list lacks a table or item the game uses, or a ship or backdrop model does not build:
// the game then ends instead of reading past what is there.
std::unique_ptr<BerryAssets> OpenBerryAssets(RslTable* list, std::string* why);
