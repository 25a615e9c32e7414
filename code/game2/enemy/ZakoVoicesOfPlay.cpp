// The grunts' voices as the program plays them: the kind's voice for the playable character's voice set
// and the grunt's motion group, at the grunt, paced by the attack coordinator's voice gate.
#include "game2/actor/Actor.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoCombatTables.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr int32_t kVoiceGateOpen = 30;

class ZakoVoicesOfPlay final : public ZakoVoices {
public:
    void PlayVoice(Zako& grunt, int32_t kind, bool force) override
    {
        // The second playable character hears its own set; the hero and the third share the first.
        const int32_t set = Actor::PlayerCharacter() == 1 ? 1 : 0;
        const int32_t voice = ZakoVoiceId(kind, set, grunt.motionGroup);
        if (voice < 0)
            return;
        if (!force) {
            if (Attackers.voiceGate < kVoiceGateOpen)
                return;
            Attackers.voiceGate = 0;
        }
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play3D(voice, 0, grunt.position.x, grunt.position.y, grunt.position.z);
    }
};

} // namespace

void InstallZakoVoices()
{
    static ZakoVoicesOfPlay voices;
    SetZakoVoices(&voices);
}
