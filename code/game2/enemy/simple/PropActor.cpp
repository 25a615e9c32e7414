/*
 * Keeps the spawn entry's motion id and enforces it on each think: when another motion is current,
 * the requested one is started again, beside a level ground plane set at the actor's height.
 */
#include "game2/enemy/simple/PropActor.h"

void PropActor::TakeSpawnFields(const ActorSpawnFields& fields)
{
    SimpleActor::TakeSpawnFields(fields);
    requestedMotion = fields.motionId;
}

bool PropActor::Think()
{
    groundContact.normal = {0.0f, 1.0f, 0.0f};
    groundContact.plane[0] = 0.0f;
    groundContact.plane[1] = 1.0f;
    groundContact.plane[2] = 0.0f;
    groundContact.plane[3] = position.y;
    if (requestedMotion != -1 && requestedMotion != motionId)
        PlayMotion(requestedMotion, true, 0, false, 1.0f);
    return true;
}
