#pragma once
// A published actor manager with a player whose body is a plain actor at the origin, and the grunt's
// state roster, bullet lists and effects as fakes. Each test starts the C-runtime sequence from seed 7 and
// runs at time scale 1, one frame per tick.
#include <memory>
#include <vector>

#include "game2/enemy/Zako.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeAiState.h"
#include "support/game2/FakeZako.h"
#include "support/game2/FakeZakoServices.h"
#include "support/game2/RecordingActor.h"

class ZakoFixture : public ActorManagerFixture {
protected:
    ZakoFixture()
    {
        player = BuildPlayer();
        player->actor = &body;
        CrtSrand(7);
        DaRidiziVude::gameTimeScale = 1.0f;
    }
    ~ZakoFixture() override
    {
        DaRidiziVude::gameTimeScale = 1.0f;
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
    }

    // The player's body stands at at, its aim point 10 above.
    void PutPlayer(const Vec3& at, float yaw = 0.0f)
    {
        body.position = at;
        body.navelPosition = {at.x, at.y + 10.0f, at.z};
        body.rotation.y = yaw;
    }

    FakeActor* player = nullptr;
    RecordingActor body{"hero", 1};
    FakeZakoStateRoster roster;
    FakeZakoEffects effects{trace};
};
