/*
 * Gives the actor pass its vehicle routines through one static object, which
 * InstallVehicleRoutines hooks into ActorPortSet. For the bike stage, a probe build finds the
 * player's bike, wraps it in the kept view, lets VehicleHitBody read it there and copies the
 * finished body into the caller's probe. For other stages the body is built without a bike.
 */
#include "game2/player/VehicleRoutines.h"

#include "game2/model/SineTable.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/stage/StageObject.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"

Model* BikeHitBodyView::BikeModel() { return bike->model; }
int32_t BikeHitBodyView::Counter() { return bike->stillCount; }
bool BikeHitBodyView::Upgraded() { return bike->boosting != 0; }
Vec3 BikeHitBodyView::StoredPoint() { return bike->prevPosition; }
float BikeHitBodyView::MotionValue(int32_t index)
{
    // The bike's own travel (Bike::Drive) negated into the body's frame.
    const SineTable& table = GeometrySineTable();
    const float s = table.Sin(bike->TravelHeading());
    const float c = table.Cos(bike->TravelHeading());
    // Index 0 is the sideways part, any other index the forward part. Where the sine is 0 and the
    // cosine 1, lateral 2 and throttle 5 give -2 and -5.
    return index == 0 ? -(bike->lateral * c + bike->throttle * s) : -(bike->throttle * c - bike->lateral * s);
}
float BikeHitBodyView::Gauge() const { return bike->boostGauge; }
void BikeHitBodyView::SetGauge(float value) { bike->boostGauge = value; }

namespace {

Bike* PlayersBike()
{
    ActorManager* manager = ActorManager::Instance();
    Player* player = manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
    return player != nullptr ? player->bike : nullptr;
}

class VehicleRoutines final : public ActorRoutinesLink {
public:
    int32_t StageVehicleState() override
    {
        return CurrentStageSpecialState != nullptr ? CurrentStageSpecialState->State() : 0;
    }
    bool BuildVehicleProbe(int32_t stage, VehicleProbe* probe) override
    {
        // The probe hands the street objects the bike's gauge through the view, which therefore outlives
        // this call; it is aimed anew at every build.
        Bike* bike = stage == VehicleHitBody::kBikeStage ? PlayersBike() : nullptr;
        // Aimed even when there is no bike, so no pointer from an earlier build stays behind. The
        // view's accessors use the bike unchecked, which is why Build gets null instead of a view
        // over nothing.
        view = BikeHitBodyView(bike);
        VehicleHitBody body;
        if (!body.Build(stage, bike != nullptr ? &view : nullptr))
            return false;
        // Reached only after a successful build; a failed one leaves the caller's probe unwritten.
        body.ToProbe(probe);
        return true;
    }

private:
    BikeHitBodyView view{nullptr};
};

VehicleRoutines g_routines;

} // namespace

void InstallVehicleRoutines()
{
    ActorPortSet.routines = &g_routines;
}
