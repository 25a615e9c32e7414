#pragma once
// The gym's services in the running game: the job factory builds the stamina training for job type 8 and
// the muscle training for type 9; the gym's view of the player and the display; and the system message
// that announces an improved stat, which the message windows' owner installs.
#include <cstdint>

class GymWorld;

// The message window that tells the player a stat improved.
class GymMessages {
public:
    // Creates and starts the system message of the key, taken from the "TALK" item of the stage's
    // "SYS_MESSAGE" list in the current language (only on the gym stage); false when none started.
    virtual bool Start(const char* key) = 0;
    // True while the started message's task lives.
    virtual bool Running() = 0;

protected:
    ~GymMessages() = default;
};

GymMessages& GetGymMessages();
// Null puts the default back: no message starts.
void SetGymMessages(GymMessages* messages);

GymWorld& GetGymWorld();
// Null puts the do-nothing default back.
void SetGymWorld(GymWorld* world);

void InstallGymTrainings();
