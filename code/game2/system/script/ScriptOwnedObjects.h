#pragma once
// The script model objects that script commands create on behalf of an instance, as an instance's unload
// releases them and the play tick steps them. Their owner installs the service; without one an instance
// owns no models. The event-area circles and event cameras are the script runtime's own (EventAreaCircle.h,
// EventCamera.h).
#include <cstdint>

class ScriptOwnedObjects {
public:
    // Deletes every script model object the instance owns.
    virtual void ReleaseModels(int32_t ownerId) = 0;
    // Once per play tick, after the trigger lists: every script-side object's own step.
    virtual void StepObjects() = 0;
    // The play draw's pass over the script-side objects.
    virtual void DrawObjects() = 0;

protected:
    ~ScriptOwnedObjects() = default;
};

ScriptOwnedObjects* GetScriptOwnedObjects();
void SetScriptOwnedObjects(ScriptOwnedObjects* objects);

// An event holds the game: the revealing screen transition is busy (waitSwitch picks the shorter test
// that "IsFadeInWait" asks), or a walk-in event camera runs.
bool TestEventActive(bool waitSwitch);

// The play tick's script pass: unless objectsOnly, the four trigger lists (event-area circles, event
// cameras, model-node event cameras, proximity objects) stepped with the player's position and their
// finished entries deleted; then the script-side objects' step.
void RunScriptTriggerPass(bool objectsOnly);
