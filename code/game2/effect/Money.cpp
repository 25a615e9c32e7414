#include "game2/effect/Money.h"

#include <algorithm>
#include <cstdio>

#include "game2/effect/EffectWorldHold.h"
#include "game2/effect/PaperMoney.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"

namespace {

constexpr int32_t kFirstModel = 46;
constexpr int32_t kPieceLimit = 32767;

int32_t g_loadState = 0; // 0 not asked, 1 asked, 2 built
Model* g_models[Money::kModelCount] = {};

int64_t CeilDiv(int64_t a, int64_t b)
{
    return (a + b - 1) / b;
}

int16_t PieceCount(int64_t count)
{
    return int16_t(count < -kPieceLimit ? -kPieceLimit : count > kPieceLimit ? kPieceLimit : count);
}

// The model of that archive path, converted in place; null when the archive lacks it. The loader's note of
// a missing model goes to a report that prints nothing, so none is made.
Model* BuildModel(const char* path)
{
    GlobalArchiveState& archive = DaRidiziVude::globalArchive;
    uint32_t offset = 0, size = 0;
    if (archive.view.GetImage() == nullptr || archive.view.FindFile(path, &offset, &size) < 0)
        return nullptr;
    return Model::CreateFromImage(reinterpret_cast<ModelData*>(archive.view.GetImage() + offset), size, 1, true, true,
                                  nullptr, 0);
}

} // namespace

Money::Money() : Task(kClassIndex) {}

void Money::SplitPieces(int32_t amount, int32_t maxPieces, int32_t pieces[3])
{
    // Each step of the split moves ten small pieces into one middle piece (or ten middle into one large),
    // so the total falls by nine a step; the step counts are worked out at once rather than stepped, which
    // gives the same split for any amount.
    int64_t n = amount, middle = 0, large = 0;
    const int64_t m = maxPieces;
    if (m < n && n > 10) {
        const int64_t steps = std::min(CeilDiv(n - m, 9), CeilDiv(n - 10, 10));
        middle = steps;
        n -= 10 * steps;
        if (middle > 10 && middle + n + large > m) {
            const int64_t more = std::min(CeilDiv(middle - 10, 10), CeilDiv(middle + n + large - m, 9));
            large += more;
            middle -= 10 * more;
        }
    }
    pieces[0] = PieceCount(n);
    pieces[1] = PieceCount(middle);
    pieces[2] = PieceCount(large);
}

Money* Money::Spawn(const Vec3& at, int32_t money, int32_t limit, uint8_t homeInFlag)
{
    Money* drop = new Money();
    drop->position = at;
    drop->amount = money;
    drop->maxPieces = limit;
    drop->homeIn = homeInFlag;
    const long long magnitude = money < 0 ? -static_cast<long long>(money) : money;
    drop->digitCount = std::snprintf(drop->digits, sizeof drop->digits, "%lld", magnitude);
    int32_t pieces[3];
    SplitPieces(money, limit, pieces);
    const float releaseUpdates = float(drop->digitCount) * kSecondsPerDigit / kTimeStep;
    for (int32_t kind = 0; kind < 3; ++kind) {
        drop->totals[kind] = int16_t(pieces[kind]);
        drop->rates[kind] = float(pieces[kind]) / releaseUpdates;
    }
    return drop;
}

void Money::Update()
{
    if (HandleKillRequest())
        return;
    // The player's freeze holds the drop even while effects are exempt.
    if (EffectWorldFrozen())
        return;
    if (moneyState == kStateNew)
        moneyState = kStateReleasing;
    for (int32_t kind = 0; kind < 3; ++kind) {
        accumulators[kind] += rates[kind];
        while (accumulators[kind] > 1.0f) {
            accumulators[kind] -= 1.0f;
            if (released[kind] < totals[kind]) {
                ++released[kind];
                Release();
            }
        }
    }
    time += kTimeStep;
    if (time >= float(digitCount) * kSecondsPerDigit) {
        moneyState = kStateDone;
        Kill();
    }
}

void Money::Release()
{
    EffectPaperMoney* bills = GetPaperMoney();
    if (bills->sound == 0)
        if (GameSoundSlots* slots = GetGameSoundSlots()) {
            bills->sound = slots->PrepareSound(true, kFlightSound, position.x, position.y, position.z, 0);
            slots->StartPrepared(bills->sound);
        }
    bills->Release(position, homeIn);
}

bool Money::LoadRequest()
{
    if (g_loadState != 0)
        return false;
    g_loadState = 1;
    return true;
}

bool Money::LoadPoll()
{
    if (g_loadState == 1) {
        char path[40];
        for (int32_t i = 0; i < kModelCount; ++i) {
            std::snprintf(path, sizeof path, "Effect\\Money\\OBJ%03d.GM2", kFirstModel + i);
            g_models[i] = BuildModel(path);
        }
        g_loadState = 2;
        return false;
    }
    return g_loadState == 2;
}

Model* Money::ClassModel(int32_t i)
{
    return i >= 0 && i < kModelCount ? g_models[i] : nullptr;
}
