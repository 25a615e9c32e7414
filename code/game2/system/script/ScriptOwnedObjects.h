#pragma once
// The objects script commands create on behalf of an instance (script model objects, event-area circles,
// event cameras), as an instance's unload releases them and the script's event test asks after them. Their
// owners install the service; without one an instance owns nothing.
#include <cstdint>

class ScriptOwnedObjects {
public:
    // Deletes every script model object the instance owns.
    virtual void ReleaseModels(int32_t ownerId) = 0;
    // Deletes every event-area circle, event camera and model-tracking event camera the instance owns.
    virtual void ReleaseEventObjects(int32_t ownerId) = 0;
    // True while an event camera of the walk-in kind (3) is active: the script's event is running.
    virtual bool WalkInCameraActive() = 0;
    // Once per play tick: the trigger lists tested against the player and their finished entries deleted,
    // then every script-side object's step; objectsOnly runs only the objects' step.
    virtual void RunTriggerPass(bool objectsOnly) = 0;

protected:
    ~ScriptOwnedObjects() = default;
};

ScriptOwnedObjects* GetScriptOwnedObjects();
void SetScriptOwnedObjects(ScriptOwnedObjects* objects);

// An event holds the game: the revealing screen transition is busy (waitSwitch picks the shorter test
// that "IsFadeInWait" asks), or a walk-in event camera runs.
bool TestEventActive(bool waitSwitch);
