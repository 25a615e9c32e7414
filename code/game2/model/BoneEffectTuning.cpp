// The per-character tuning a bone effect manager applies once its set is built: the kind-2 body by type
// code, then the hair, skirt and cloth chains by type code or, for the other codes, by type name.
#include <cstring>
#include <initializer_list>

#include "game2/model/BoneChain.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/DynBodyFields.h"

namespace {

// Shared by all managers and stored as bare pointers, so the text behind them must outlive every
// later Setup.
const char* g_tunedEffectA = nullptr;
const char* g_tunedEffectB = nullptr;

bool Begins(const char* name, const char* prefix)
{
    return strncmp(name, prefix, strlen(prefix)) == 0;
}

// strcmp must not be given null. Two nulls count as different, so names that were never set select
// no tuning.
bool EqualTuningName(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && strcmp(a, b) == 0;
}

// T must be the class that goes with kind, since the cast itself checks nothing: here 17 goes with
// gravity, 14 with limits, 18 with cloth, and 4 and 5 with values. A null chain or a missing
// member gives null, so lookups can be nested without tests between them.
template <typename T>
T* Member(BoneChain* chain, int32_t kind)
{
    ChainMember* member = chain != nullptr ? chain->FindMember(kind) : nullptr;
    return member != nullptr && member->GetKind() == kind ? static_cast<T*>(member) : nullptr;
}

constexpr int32_t kGravityMode = 9;

// Applies settings to chains found by name. A chain or member that is not there is skipped
// silently, so a recipe may name chains that a given model lacks. It keeps a reference to the set
// and must not outlive it.
class ChainTuner {
public:
    explicit ChainTuner(BoneControllerSet& set_) : set(set_) {}

    BoneChain* Chain(const char* name)
    {
        DynObject* item = set.FindChainByName(name);
        return item != nullptr ? item->AsChain() : nullptr;
    }

    ChainGravityMember* Gravity(const char* name) { return Member<ChainGravityMember>(Chain(name), 17); }

    // The chain hangs toward angle with strength.
    void SetGravity(const char* name, float strength, float angle)
    {
        if (ChainGravityMember* member = Gravity(name))
            member->SetGravity(kGravityMode, strength, angle);
    }

    void SetOneSided(const char* name, bool first)
    {
        if (ChainGravityMember* member = Gravity(name))
            member->SetOneSided(first);
    }

    // A left/right pair hung alike; optionally each kept to its own side.
    void PairGravity(const char* left, const char* right, float strength, float angle, bool oneSided)
    {
        SetGravity(left, strength, angle);
        SetGravity(right, strength, angle);
        // False leaves the members' one-sided setting as it was; it does not switch it off.
        if (oneSided) {
            SetOneSided(left, true);
            SetOneSided(right, false);
        }
    }

    void SetExtra(const char* name, int32_t mode, float strength, float angle)
    {
        if (ChainGravityMember* member = Gravity(name))
            member->SetExtraGravity(mode, strength, angle);
    }

    // The first-variant chains of group: their limits by the limit member's mode (a for modes 0, 1, b for
    // 2, 3, c for 4, 5; a member in another mode is left alone), and the kind-5 value d.
    void SetGroupLimits(int32_t group, float a, float b, float c, float d)
    {
        // Walks the whole set because a group can hold several chains, while the lookup by name
        // returns a single one.
        for (int32_t i = 0; i < set.Count(); ++i) {
            DynObject* item = set.At(i);
            BoneChain* chain = item->AsChain();
            if (item->GetKind() != 100 || chain == nullptr || chain->GetGroup() != group)
                continue;
            if (auto* limits = Member<ChainLimitMember>(chain, 14)) {
                const int32_t mode = limits->GetMode();
                // Tested from the top: mode 3 fails the first test and passes the second, so it
                // takes b. With type 22's values (-0.8, -0.9, -0.8) that is -0.9.
                if (mode >= 0 && mode <= 5)
                    limits->SetLimits(mode >= 4 ? c : mode >= 2 ? b : a);
            }
            // Set even when the chain has no limit member, or has one in a mode outside 0 to 5.
            if (auto* member = Member<ChainValueMember>(chain, 5))
                member->SetValue(d);
        }
    }

    void SetSecondLimits(const char* name, float value)
    {
        if (auto* limits = Member<ChainLimitMember>(Chain(name), 14))
            limits->SetSecondLimits(value);
    }

private:
    BoneControllerSet& set;
};

} // namespace

// Call this before the models are set up: the names are read during Setup, so managers already
// built keep the tuning they have.
void BoneEffectManager::SetTunedEffectNames(const char* a, const char* b)
{
    g_tunedEffectA = a;
    g_tunedEffectB = b;
}

// Runs before TuneChains. Codes without a case, and outside the ranges in the default branch, keep
// what the description table gave them.
void BoneEffectManager::TuneKind2(int32_t typeCode)
{
    DynBodyFields* body = controllers.FindKind2();
    if (body == nullptr)
        return;
    switch (typeCode) {
    case 3:
    case 6:
    case 7:
        body->followFrame = 0;
        break;
    case 5:
        body->followFrame = 0;
        body->elevationOffset = 0.3141593f;
        break;
    case 26:
        body->elevationOffset = 0.0610865f;
        break;
    case 30:
        body->followFrame = 0;
        body->elevationOffset = 0.2617994f;
        break;
    case 31:
    case 32:
        body->elevationOffset = 0.2617994f;
        break;
    default:
        // 44 and 47 to 61 are treated alike; 45 and 46 fall between them and are left unchanged.
        if (typeCode == 44 || (typeCode >= 47 && typeCode <= 61)) {
            body->followFrame = 0;
            controllers.SetKind2Stiffness(0.6f);
        }
        break;
    }
}

void BoneEffectManager::TuneChains(int32_t typeCode, const char* typeName, const char* effectName)
{
    ChainTuner tune(controllers);
    // Every case returns, so the type name and effect name are looked at only for codes not listed
    // here.
    switch (typeCode) {
    case 18:
        if (auto* member = Member<ChainValueMember>(tune.Chain("HairFD"), 4))
            member->SetValue(0.35f);
        return;
    case 22:
        tune.PairGravity("hairBLE", "hairBRE", -1.2f, -0.2094395f, true);
        tune.PairGravity("hairSLE", "hairSRE", -1.1f, 0.3141593f, true);
        tune.SetGroupLimits(14, -0.8f, -0.9f, -0.8f, 0.2f);
        return;
    case 23:
        tune.PairGravity("hairBLG", "hairBRG", -1.7f, -0.4363323f, false);
        // These chains carry two pulls: the main one in kGravityMode and an extra one with its own
        // mode, strength and angle.
        tune.SetExtra("hairBLG", 3, -1.4f, -0.2094395f);
        tune.SetExtra("hairBRG", 3, -1.4f, -0.2094395f);
        tune.PairGravity("hairSLG", "hairSRG", -1.6f, 0.3490659f, false);
        tune.SetExtra("hairSLG", 2, -1.1f, -0.1745329f);
        tune.SetExtra("hairSRG", 2, -1.1f, -0.1745329f);
        // Gives the side pair the same setting as PairGravity with true; the back pair keeps the
        // one it had.
        tune.SetOneSided("hairSLG", true);
        tune.SetOneSided("hairSRG", false);
        return;
    case 24:
        // Only the second limits change here; the first limits and the gravity stay as built.
        tune.SetSecondLimits("skirtBLF", -1.7f);
        tune.SetSecondLimits("skirtBRF", -1.7f);
        tune.SetSecondLimits("skirtSLF", -2.4f);
        tune.SetSecondLimits("skirtSRF", -2.4f);
        return;
    case 26:
        tune.PairGravity("hairAE", "hairBE", -1.3f, 0.4363323f, true);
        tune.SetGroupLimits(14, -0.9f, -0.9f, -0.7f, 0.2f);
        return;
    case 29:
        tune.SetGroupLimits(36, -1.25f, -1.1f, -0.8f, 0.2f);
        return;
    case 30:
        tune.SetGroupLimits(36, -0.9f, -0.8f, -0.55f, 0.2f);
        return;
    case 34:
        tune.PairGravity("hairBLD", "hairBRD", -1.4f, -0.2271370f, false);
        tune.PairGravity("hairSLE", "hairSRE", -1.35f, 0.4886922f, true);
        return;
    default:
        break;
    }

    // The first match wins, so the order counts: an SLV, ZOR or TGR name is taken before the
    // effect name is compared, while BSW and NOM come after it.
    if (Begins(typeName, "SLV")) {
        if (EqualTuningName(typeName, "SLV18")) {
            tune.SetGravity("hairI", -1.2f, -0.2094395f);
        } else if (EqualTuningName(typeName, "SLV16")) {
            tune.PairGravity("hairSLF", "hairSRF", -1.35f, 0.4886922f, false);
        } else if (EqualTuningName(typeName, "SLV20")) {
            tune.PairGravity("hairSLH", "hairSRH", -1.35f, 0.4886922f, false);
        } else if (!EqualTuningName(typeName, "SLV19") && !EqualTuningName(typeName, "SLV13")) {
            // SLV19 and SLV13 skip the hair pull but still reach the group limits below, which
            // apply to every SLV name. SLV12 pulls at -1.35, the remaining names at -1.3.
            const float g = EqualTuningName(typeName, "SLV12") ? -1.35f : -1.3f;
            tune.PairGravity("hairSLG", "hairSRG", g, 0.4886922f, true);
        }
        tune.SetGroupLimits(36, -0.77f, -1.0f, -0.85f, 0.2f);
    } else if (Begins(typeName, "ZOR") && !EqualTuningName(typeName, "ZOR12") && !EqualTuningName(typeName, "ZOR01")) {
        // ZOR12 and ZOR01 do not come here; further down, only the effect name tests can still
        // match them.
        for (const char* name : {"clothLG", "clothRG"})
            if (auto* cloth = Member<ChainClothMember>(tune.Chain(name), 18))
                cloth->SetCloth(-1.9f, 0.6981317f, -0.2967060f);
        tune.SetGroupLimits(14, -1.1f, -1.2f, -1.0f, 0.2f);
        // This SetExtra belongs to the limit member and takes one value, unlike the tuner's own,
        // which sets a second gravity.
        for (const char* name : {"SkirtSLC", "SkirtSRC"})
            if (auto* limits = Member<ChainLimitMember>(tune.Chain(name), 14))
                limits->SetExtra(0.0f);
    } else if (Begins(typeName, "TGR")) {
        // Placed among the chains because it depends on the type name, which TuneKind2 is not
        // given.
        controllers.SetKind2Follow(0);
    } else if (EqualTuningName(effectName, g_tunedEffectA)) {
        // Picked by effect name, so models of different type names that share the key are tuned
        // alike.
        tune.PairGravity("hairBLF", "hairBRF", -1.35f, -0.2617994f, false);
        tune.PairGravity("hairSLF", "hairSRF", -1.4f, 0.4188790f, true);
    } else if (EqualTuningName(effectName, g_tunedEffectB)) {
        tune.SetGravity("hairBD", -1.35f, -0.2094395f);
        tune.SetGroupLimits(14, -0.8f, -1.3f, -1.0f, 0.2f);
    } else if (Begins(typeName, "BSW")) {
        // Differs from the second tuned name in its pull, -1.4 against -1.35, and leaves the group
        // limits as built.
        tune.SetGravity("hairBD", -1.4f, -0.2094395f);
    } else if (Begins(typeName, "NOM")) {
        tune.SetGravity("hairBD", -1.4f, -0.2094395f);
        tune.PairGravity("hairSLE", "hairSRE", -1.1f, 0.1570796f, true);
    }
}
