// The enemy framework's services as the program installs them.
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/enemy/MoneyDropRequest.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoServices.h"

namespace {

// Forwards each service to the grunt voices, the money drop requests or the attack coordinator,
// and holds no state of its own.
class EnemyServicesOfPlay final : public EnemyServices {
public:
    void ClashVoice(Actor* grunt, int32_t voice, bool force) override
    {
        // An actor that AsZako answers with null for makes no sound.
        if (Zako* zako = AsZako(grunt))
            GetZakoVoices().PlayVoice(*zako, voice, force);
    }
    void RequestMoneyDrop(const Vec3& position, int32_t amount, int32_t coinLimit, bool flag) override
    {
        // The pointer is not kept here, so this class never deletes a single request.
        new MoneyDropRequest(position, amount, coinLimit, flag ? 1 : 0);
    }
    void UpdateMoneyDrops() override { MoneyDropRequest::UpdateAll(); }
    void DeleteMoneyDrops() override { MoneyDropRequest::DeleteAll(); }
    void ForgetAttacker(const Actor* actor) override
    {
        if (const Zako* grunt = AsZako(actor))
            Attackers.RemoveGrunt(grunt);
    }
};

} // namespace

void InstallEnemyServices()
{
    // Static storage keeps the object alive after the return, since only its address is handed
    // over.
    static EnemyServicesOfPlay services;
    SetEnemyServices(&services);
}
