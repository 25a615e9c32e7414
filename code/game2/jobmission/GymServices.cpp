/*
 * Holds the gym's two replaceable services, each in a slot with a do-nothing default, and
 * registers the makers of the two training jobs. Callers fetch a service through its getter at
 * each use, so a replacement takes effect from the next call.
 */
#include "game2/jobmission/GymServices.h"

#include "engine/core/ServiceCensus.h"
#include "game2/jobmission/GymWorld.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/MuscleJob.h"
#include "game2/jobmission/StaminaJob.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoGymWorld final : public GymWorld {
public:
    bool HasPlayer() override { return false; }
    float StaminaValue() override { return 0.0f; }
    void SetStaminaValue(float) override {}
    float MuscleFactor() override { return 0.0f; }
    void SetMuscleFactor(float) override {}
    void SetPlayerControl(bool) override {}
    void ShowPlayerWeapons() override {}
    void StopPlayerBladeHum() override {}
    void RefreshHudMuscleValue() override {}
};

// With this default the training runner's wait for the message ends at its first check, since
// nothing is ever running.
class NoGymMessages final : public GymMessages {
public:
    bool Start(const char*) override { return false; }
    bool Running() override { return false; }
};

// Constant initialization makes the slots usable by static initializers in other source files,
// whatever their order.
constinit ServiceSlot<GymWorld, NoGymWorld> g_world;
constinit ServiceSlot<GymMessages, NoGymMessages> g_messages;
const CensusEntry g_censusWorld{"GymWorld", [] { return g_world.Installed(); }};
const CensusEntry g_censusMessages{"GymMessages", [] { return g_messages.Installed(); }};

} // namespace

GymWorld& GetGymWorld()
{
    return g_world.Get();
}

void SetGymWorld(GymWorld* world)
{
    g_world.Set(world);
}

GymMessages& GetGymMessages()
{
    return g_messages.Get();
}

void SetGymMessages(GymMessages* messages)
{
    g_messages.Set(messages);
}

// Installs the world but not the messages, which need their own SetGymMessages call.
void InstallGymTrainings()
{
    SetJobMaker(StaminaJob::kJobType, &StaminaJob::Make);
    SetJobMaker(MuscleJob::kJobType, &MuscleJob::Make);
    SetGymWorld(&GymWorldOfPlay());
}
