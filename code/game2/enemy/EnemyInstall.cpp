/*
 * Runs the enemy framework's installers one after another and adapts the HitSpark effect to the
 * maker interface through which shots ask for sparks.
 */
#include "game2/enemy/EnemyInstall.h"

#include "game2/boss/BossClasses.h"
#include "game2/effect/HitSpark.h"
#include "game2/enemy/BulletHitList.h"
#include "game2/enemy/EnemyEffectMakers.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/enemy/ZakoServices.h"

namespace {

// The spark where a shot ends: its two counts are the streaks and their fade frames.
class HitSparkOfPlay final : public HitSparkMaker {
public:
    Task* Spawn(const Vec3& at, const Vec3& direction, float scale, uint32_t colour, int32_t streaks,
                int32_t fadeFrames) override
    {
        // A negative count is held at 0 before the conversion: -1 cast straight to uint32_t would
        // ask for 4294967295 streaks.
        return HitSpark::Spawn(at, direction, scale, colour, uint32_t(streaks < 0 ? 0 : streaks), fadeFrames);
    }
};

} // namespace

void InstallEnemies()
{
    // Static because the slot is handed just the address, and shots use the maker long after this
    // call has returned.
    static HitSparkOfPlay sparks;
    InstallEnemyPlayer();
    InstallZakoBulletLists();
    InstallEnemyServices();
    InstallZakoVoices();
    InstallZakoStateRoster();
    InstallZakoDamageAndEntranceStates();
    InstallBossClasses();
    SetHitSparkMaker(&sparks);
}
