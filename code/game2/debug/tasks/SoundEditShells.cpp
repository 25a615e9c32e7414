/*
 * Both tasks only answer a kill request; beside them, each class's static handshake flips between
 * closed and open through one request and two polls.
 */
#include "game2/debug/tasks/SoundEditShells.h"

SoundEditHandshake MotionSEEdit::handshake;
SoundEditHandshake StageSEEdit::handshake;

bool SoundEditHandshake::Request(bool fromOpen)
{
    if ((open != 0) != fromOpen || phase != kIdle)
        return false;
    phase = kRequested;
    counter = 0;
    return true;
}

bool SoundEditHandshake::Poll(bool toOpen)
{
    if ((open != 0) == toOpen)
        return true;
    if (phase == kRequested) {
        phase = kFinishing;
        counter = 0;
        return false;
    }
    // The phase does not record a direction: the poll's own argument decides the new state, so
    // RequestOpen must be followed by PollOpen, not PollClose.
    if (phase == kFinishing) {
        open = toOpen ? 1 : 0;
        phase = kIdle;
        counter = 0;
        return true;
    }
    return false;
}

MotionSEEdit::MotionSEEdit() : Task(kClassIndex) {}

void MotionSEEdit::Update()
{
    HandleKillRequest();
}

StageSEEdit::StageSEEdit() : Task(kClassIndex) {}

void StageSEEdit::Update()
{
    HandleKillRequest();
}

Task* CreateMotionSEEdit()
{
    return new MotionSEEdit();
}

Task* CreateStageSEEdit()
{
    return new StageSEEdit();
}
