#pragma once
// A live player on the town's bike (a full "BIKE" table), over any actor fixture: the player is in its
// bike state with every button up; the bike's sounds and effects go to the trace.
#include "game2/model/Model.h"
#include "game2/player/Bike.h"
#include "game2/player/PlayerThinkFixture.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/BikeTableWriter.h"
#include "support/game2/FakeBikeParts.h"
#include "support/game2/FakeEffectMaker.h"

template <class Base>
class BikeRiderOn : public PlayerFixtureOn<Base> {
protected:
    BikeRiderOn()
    {
        BikeTableDesc desc{FullBikeMotionNames()};
        listBytes = BikeStageList(desc);
        this->stage.stageList = RslTable::Open(listBytes.data(), uint32_t(listBytes.size()));
        this->stage.stageId = 72;
        this->player.bike = new Bike(0.0f, 0.0f, 0.0f, 0.0f);
        bike = this->player.bike;
        EXPECT_TRUE(bike->LoadResources());
        this->player.mainState = this->player.previousMainState = 5;
        this->ReleaseAll();
    }
    ~BikeRiderOn() override { this->ReleaseAll(); }

    // The rider's and the bike's motions have both run out.
    void EndBoth()
    {
        this->EndMotion();
        bike->model->ResetMotionState();
    }

    FakeBikeParts sounds{this->trace};
    FakeEffectMaker effects{this->trace};
    Bytes listBytes;
    Bike* bike = nullptr;
};
