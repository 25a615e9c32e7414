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

// Each class's fight, by its kind.
const CensusEntry g_fight18("BossFight.18", [] { return SKEBoss::kFightBuilt; });
const CensusEntry g_fight19("BossFight.19", [] { return SPUBoss::kFightBuilt; });
const CensusEntry g_fight20("BossFight.20", [] { return DSLBoss::kFightBuilt; });
const CensusEntry g_fight21("BossFight.21", [] { return DSRBoss::kFightBuilt; });
const CensusEntry g_fight22("BossFight.22", [] { return GSRBoss::kFightBuilt; });
const CensusEntry g_fight23("BossFight.23", [] { return POPBoss::kFightBuilt; });
const CensusEntry g_fight24("BossFight.24", [] { return JPYBoss::kFightBuilt; });
const CensusEntry g_fight25("BossFight.25", [] { return GYNBoss::kFightBuilt; });
const CensusEntry g_fight26("BossFight.26", [] { return MGNBoss::kFightBuilt; });
const CensusEntry g_fight27("BossFight.27", [] { return MOEBoss::kFightBuilt; });
const CensusEntry g_fight28("BossFight.28", [] { return LEZBoss::kFightBuilt; });
const CensusEntry g_fight29("BossFight.29", [] { return CEWBoss::kFightBuilt; });
const CensusEntry g_fight30("BossFight.30", [] { return FannelBoss::kFightBuilt; });
const CensusEntry g_fight31("BossFight.31", [] { return BatBoss::kFightBuilt; });
const CensusEntry g_fight32("BossFight.32", [] { return BreathBoss::kFightBuilt; });
const CensusEntry g_fight33("BossFight.33", [] { return ASTBoss::kFightBuilt; });
const CensusEntry g_fight34("BossFight.34", [] { return RKTBoss::kFightBuilt; });
const CensusEntry g_fight35("BossFight.35", [] { return VersusFighter::kFightBuilt; });
const CensusEntry g_fight36("BossFight.36", [] { return SDPBoss::kFightBuilt; });
const CensusEntry g_fight37("BossFight.37", [] { return BikeJPYBoss::kFightBuilt; });

} // namespace

Actor* NewBossOfKind(int32_t kind)
{
    switch (kind) {
    case SKEBoss::kKind: return new SKEBoss();
    case SPUBoss::kKind: return new SPUBoss();
    case DSLBoss::kKind: return new DSLBoss();
    case DSRBoss::kKind: return new DSRBoss();
    case GSRBoss::kKind: return new GSRBoss();
    case POPBoss::kKind: return new POPBoss();
    case JPYBoss::kKind: return new JPYBoss();
    case GYNBoss::kKind: return new GYNBoss();
    case MGNBoss::kKind: return new MGNBoss();
    case MOEBoss::kKind: return new MOEBoss();
    case LEZBoss::kKind: return new LEZBoss();
    case CEWBoss::kKind: return new CEWBoss();
    case FannelBoss::kKind: return new FannelBoss();
    case BatBoss::kKind: return new BatBoss();
    case BreathBoss::kKind: return new BreathBoss();
    case ASTBoss::kKind: return new ASTBoss();
    case RKTBoss::kKind: return new RKTBoss();
    case VersusFighter::kKind: return new VersusFighter();
    case SDPBoss::kKind: return new SDPBoss();
    case BikeJPYBoss::kKind: return new BikeJPYBoss();
    default: return nullptr;
    }
}

void InstallBossClasses()
{
    static BossClassesOfPlay bosses;
    SetBossClassMaker(&bosses);
}
