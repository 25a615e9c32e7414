#pragma once
// The death caption: a task that blacks the whole screen out and shows one caption image centred at the
// top for as long as it lives. The end-of-fight effect makes it with a kind when the player's character
// falls; killing it removes the overlay.
#include <cstdint>

#include "game2/system/task/Task.h"

struct GameTexture;
class RslTable;

class DeadString final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 128;
    static constexpr uint32_t kDrawOverlay = 1u << 1;

    // The image a kind shows: 4 "2x_kizetsu.BIN", 11 "2x_chil.BIN", 16 "p_black.BIN", any other
    // "2x_shibou.BIN".
    static const char* CaptionImage(int32_t kind);

    // A caption task showing the kind's image of resources (found without regard to letter case); a
    // missing image leaves the caption without a picture, the screen still black.
    static DeadString* Create(int32_t kind, RslTable* resources);
    // Shows another kind's image of resources instead.
    void SetCaption(int32_t kind, RslTable* resources);

    void Draw() override;
    void OnKill() override;

    uint32_t flags = 3;
    GameTexture* caption = nullptr;

private:
    DeadString();
    void ReleaseCaption();
};
