/*
 * Keeps one slot for each service a grunt calls on, and pairs each slot with a fallback class
 * whose methods do nothing or return null. The getters hand out a reference from the slot, so
 * callers use a service without first asking whether it was installed. The setters pass their
 * pointer to the same slot, and the census entries report by name whether it is filled.
 */
#include "game2/enemy/ZakoServices.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// Without the state roster every entry is empty and the machine runs nothing.
class NoZakoStateRoster final : public ZakoStateRoster {
public:
    // Clears member as well, so a caller that reads it does not take the empty entry for a state
    // it has to delete.
    AiState* MakeState(Zako&, int32_t, bool* member) override
    {
        *member = false;
        return nullptr;
    }
};

class NoZakoBulletLists final : public ZakoBulletLists {
public:
    BulletHitList* Create(int32_t) override { return nullptr; }
    void Update(BulletHitList*) override {}
    void Free(BulletHitList*) override {}
};

// ShowQuestionMark still runs its course with this one: the grunt keeps a null mark, and
// RemoveQuestionMark later hands that null to FadeQuestionMark, which ignores it.
class NoZakoEffects final : public ZakoEffects {
public:
    Task* CreateQuestionMark(const Vec3&) override { return nullptr; }
    void MoveQuestionMark(Task*, const Vec3&) override {}
    void FadeQuestionMark(Task*, int32_t) override {}
    void EmitNoGuard(Actor&) override {}
    void StartGlow(Actor&, int32_t, uint32_t) override {}
};

class NoZakoVoices final : public ZakoVoices {
public:
    void PlayVoice(Zako&, int32_t, bool) override {}
};

// constinit has the slots ready before any constructor runs at program start, so code that
// installs a service that early does not find an unbuilt slot.
constinit ServiceSlot<ZakoStateRoster, NoZakoStateRoster> g_roster;
constinit ServiceSlot<ZakoStateRoster, NoZakoStateRoster> g_otherStates;
constinit ServiceSlot<ZakoBulletLists, NoZakoBulletLists> g_bullets;
constinit ServiceSlot<ZakoEffects, NoZakoEffects> g_effects;
constinit ServiceSlot<ZakoVoices, NoZakoVoices> g_voices;
const CensusEntry g_rosterCensus("ZakoStateRoster", [] { return g_roster.Installed(); });
const CensusEntry g_otherStatesCensus("ZakoDamageAndEntranceStates", [] { return g_otherStates.Installed(); });
const CensusEntry g_bulletsCensus("ZakoBulletLists", [] { return g_bullets.Installed(); });
const CensusEntry g_effectsCensus("ZakoEffects", [] { return g_effects.Installed(); });
const CensusEntry g_voicesCensus("ZakoVoices", [] { return g_voices.Installed(); });

} // namespace

ZakoStateRoster& GetZakoStateRoster()
{
    return g_roster.Get();
}

ZakoStateRoster& GetZakoDamageAndEntranceStates()
{
    return g_otherStates.Get();
}

void SetZakoDamageAndEntranceStates(ZakoStateRoster* states)
{
    g_otherStates.Set(states);
}

ZakoBulletLists& GetZakoBulletLists()
{
    return g_bullets.Get();
}

ZakoEffects& GetZakoEffects()
{
    return g_effects.Get();
}

void SetZakoStateRoster(ZakoStateRoster* roster)
{
    g_roster.Set(roster);
}

void SetZakoBulletLists(ZakoBulletLists* lists)
{
    g_bullets.Set(lists);
}

void SetZakoEffects(ZakoEffects* effects)
{
    g_effects.Set(effects);
}

ZakoVoices& GetZakoVoices()
{
    return g_voices.Get();
}

void SetZakoVoices(ZakoVoices* voices)
{
    g_voices.Set(voices);
}
