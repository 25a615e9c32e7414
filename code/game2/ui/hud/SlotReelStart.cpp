// How a spin of the slot reel is chosen: which symbol each reel stops on and which bonus it grants.
#include "game2/system/ui/SlotReel.h"

#include <algorithm>

#include "game2/system/util/GameRandom.h"
#include "platform/crt/CrtRand.h"

namespace {

// Symbol index 0..3 stands for this slot image.
constexpr uint8_t kSymbolImage[4] = {2, 0, 1, 3};
constexpr int32_t kMiss = -1;
constexpr int32_t kFirstBonus = 51;
constexpr int32_t kNoReel = 0xFF;

// Bonus outcome 51 + k: its flag bit (0 none) and its symbol index; outcomes above 55 use the last row.
struct BonusKind {
    uint32_t bit;
    int32_t symbol;
};
constexpr BonusKind kBonusKinds[6] = {{0x04, 0}, {0x02, 1}, {0, 0}, {0x08, 2}, {0x01, 3}, {0, 0}};

} // namespace

bool SlotReel::GetBonusFlag(int32_t kind) const
{
    switch (kind) {
    case 1: return (bonusFlags & 0x02u) != 0;
    case 2: return false;
    case 3: return (bonusFlags & 0x08u) != 0;
    case 4: return (bonusFlags & 0x01u) != 0;
    default: return (bonusFlags & 0x04u) != 0;
    }
}

bool SlotReel::Start(int32_t count, int32_t outcome)
{
    const int32_t n = std::min(count, 5);
    if (n <= 0 || phase != 0)
        return false;
    int32_t stock[4] = {2, 2, 2, 2};

    int32_t chosen = 0;
    bool jackpot = false;
    if (outcome <= 50) {
        const int32_t v = GameRandom::Below(3) + n / 3 + 1;
        chosen = v == 1 ? 0 : (v == 4 ? 2 : 1);
    } else if (outcome <= 55 && GetBonusFlag(outcome - kFirstBonus)) {
        // A kind granted already spins as outcome 2 would, with the banner but no new grant.
        chosen = 0;
        jackpot = true;
    } else {
        resultCode = int16_t(std::min(outcome, 32767));
        const BonusKind& kind = kBonusKinds[std::min(outcome - kFirstBonus, 5)];
        bonusFlags |= kind.bit;
        chosen = kind.symbol;
        jackpot = true;
    }
    stock[chosen] = 0;
    if (jackpot) {
        bonusPending = 1;
        bannerFlags[1] = 1;
    }

    int32_t reels[3] = {kNoReel, kNoReel, kNoReel};
    int32_t reel = CrtRand() & 1;
    for (int32_t placed = 0; placed < (outcome == kMiss ? 2 : 3); ++placed) {
        reels[reel] = kSymbolImage[chosen];
        reel = (reel + 1) % 3;
    }
    reel = GameRandom::Below(3);
    for (int32_t visited = 0; visited < 3; ++visited, reel = (reel + 1) % 3) {
        const int32_t k = GameRandom::Below(4);
        if (reels[reel] != kNoReel)
            continue;
        for (int32_t t = 0; t < 4; ++t) {
            const int32_t index = (k + t) % 4;
            if (stock[index] > 0) {
                reels[reel] = kSymbolImage[index];
                --stock[index];
                break;
            }
        }
    }

    reach = 0;
    win = 0;
    if (reels[0] == reels[1]) {
        if (GameRandom::Below(6) == 0)
            reach = 1;
        else
            win = 1;
    }
    if (outcome == kMiss) {
        for (int32_t& symbol : reels)
            symbol = std::clamp(symbol, 0, 3);
        if (reels[0] == reels[1] && reels[1] == reels[2])
            reels[0] = reels[0] <= 0 ? 1 : 0;
    }
    for (int32_t i = 0; i < 3; ++i) {
        symbols[i] = uint8_t(reels[i] == kNoReel ? 0 : reels[i]);
        stopTimers[i] = int16_t(8 << i);
    }
    phase = 1;
    return true;
}
