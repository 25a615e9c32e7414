/*
 * Builds boss actors from a numeric kind and plugs that ability into the actor factory.
 * InstallBossClasses hands the factory one static maker object; an order then goes through its
 * Make to NewBossOfKind, which looks the kind up in a constant table and calls the matching
 * constructor. Make scales the new boss's life afterwards. The same table and the maker's address
 * answer the census checks, which hold only once the maker is installed.
 */
#include "game2/boss/BossClasses.h"

#include "engine/core/ServiceCensus.h"
#include "game2/boss/ASTBoss.h"
#include "game2/boss/BatBoss.h"
#include "game2/boss/BikeJPYBoss.h"
#include "game2/boss/BreathBoss.h"
#include "game2/boss/CEWBoss.h"
#include "game2/boss/DSLBoss.h"
#include "game2/boss/DSRBoss.h"
#include "game2/boss/FannelBoss.h"
#include "game2/boss/GSRBoss.h"
#include "game2/boss/GYNBoss.h"
#include "game2/boss/JPYBoss.h"
#include "game2/boss/VersusFighter.h"
#include "game2/boss/LEZBoss.h"
#include "game2/boss/MGNBoss.h"
#include "game2/boss/MOEBoss.h"
#include "game2/boss/POPBoss.h"
#include "game2/boss/RKTBoss.h"
#include "game2/boss/SDPBoss.h"
#include "game2/boss/SKEBoss.h"
#include "game2/boss/SPUBoss.h"
#include "game2/enemy/EnemyBaseServices.h"
#include "game2/system/actors/ActorClassMaker.h"

namespace {

// One instance per class gives every constructor the same plain signature, which lets the table
// hold them as constants. The object comes from new and passes to the caller.
template <class Boss>
Actor* NewBoss()
{
    return new Boss();
}

struct BossMaker {
    int32_t kind;
    Actor* (*make)();
};

// Each boss class by the actor kind that makes it.
constexpr BossMaker kBossMakers[] = {
    {SKEBoss::kKind, NewBoss<SKEBoss>},
    {SPUBoss::kKind, NewBoss<SPUBoss>},
    {DSLBoss::kKind, NewBoss<DSLBoss>},
    {DSRBoss::kKind, NewBoss<DSRBoss>},
    {GSRBoss::kKind, NewBoss<GSRBoss>},
    {POPBoss::kKind, NewBoss<POPBoss>},
    {JPYBoss::kKind, NewBoss<JPYBoss>},
    {GYNBoss::kKind, NewBoss<GYNBoss>},
    {MGNBoss::kKind, NewBoss<MGNBoss>},
    {MOEBoss::kKind, NewBoss<MOEBoss>},
    {LEZBoss::kKind, NewBoss<LEZBoss>},
    {CEWBoss::kKind, NewBoss<CEWBoss>},
    {FannelBoss::kKind, NewBoss<FannelBoss>},
    {BatBoss::kKind, NewBoss<BatBoss>},
    {BreathBoss::kKind, NewBoss<BreathBoss>},
    {ASTBoss::kKind, NewBoss<ASTBoss>},
    {RKTBoss::kKind, NewBoss<RKTBoss>},
    {VersusFighter::kKind, NewBoss<VersusFighter>},
    {SDPBoss::kKind, NewBoss<SDPBoss>},
    {BikeJPYBoss::kKind, NewBoss<BikeJPYBoss>},
};

// Searches from the top, so the first row wins if a kind appears twice. The result points into a
// static table and stays valid.
const BossMaker* FindBossMaker(int32_t kind)
{
    for (const BossMaker& maker : kBossMakers)
        if (maker.kind == kind)
            return &maker;
    return nullptr;
}

// The classes by kind, with the order's life scale applied after construction (the first boss is made
// easier once the story is cleared).
class BossClassesOfPlay final : public BossClassMaker {
public:
    Actor* Make(const ActorOrder& order) override
    {
        Actor* boss = NewBossOfKind(order.kind);
        if (boss != nullptr)
            boss->life *= order.lifeScale;
        return boss;
    }
};

// Static because the factory keeps using its address after installation, and FightInstalled
// compares against that address.
BossClassesOfPlay g_bosses;

// A kind's fight is in the game when the actor manager's boss maker is this one and it has a class for the kind.
template <int32_t Kind>
bool FightInstalled()
{
    return &GetBossClassMaker() == &g_bosses && FindBossMaker(Kind) != nullptr;
}

// These rows are not derived from kBossMakers, so a new kind has to be added in both places.
const CensusEntry g_fights[] = {
    {"BossFight.18", FightInstalled<18>},
    {"BossFight.19", FightInstalled<19>},
    {"BossFight.20", FightInstalled<20>},
    {"BossFight.21", FightInstalled<21>},
    {"BossFight.22", FightInstalled<22>},
    {"BossFight.23", FightInstalled<23>},
    {"BossFight.24", FightInstalled<24>},
    {"BossFight.25", FightInstalled<25>},
    {"BossFight.26", FightInstalled<26>},
    {"BossFight.27", FightInstalled<27>},
    {"BossFight.28", FightInstalled<28>},
    {"BossFight.29", FightInstalled<29>},
    {"BossFight.30", FightInstalled<30>},
    {"BossFight.31", FightInstalled<31>},
    {"BossFight.32", FightInstalled<32>},
    {"BossFight.33", FightInstalled<33>},
    {"BossFight.34", FightInstalled<34>},
    {"BossFight.35", FightInstalled<35>},
    {"BossFight.36", FightInstalled<36>},
    {"BossFight.37", FightInstalled<37>},
};

} // namespace

// Life is left unscaled on this route; the scale belongs to an ActorOrder and is applied by Make.
Actor* NewBossOfKind(int32_t kind)
{
    const BossMaker* maker = FindBossMaker(kind);
    return maker != nullptr ? maker->make() : nullptr;
}

void InstallBossClasses()
{
    SetBossClassMaker(&g_bosses);
}
