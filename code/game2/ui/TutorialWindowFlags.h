#pragma once
// The tutorial message window's globals that the rest of the interface reads. The window sets its exists
// flag when it is created and clears it when it ends; while no window has been made it reads 0. The battle
// tutorial raises the stun-lesson flag while its lesson on stunning an enemy runs (the first boss then
// reels at every damaging hit). Main thread only.
#include <cstdint>

struct TutorialWindowFlags {
    static uint8_t windowExists;
    static uint8_t stunLesson;
};

// What opens the tutorial message window: its settings and the maker the window's code installs. Until
// that code exists no maker is installed and a request opens nothing.
struct TutorialMessageRequest {
    int32_t mode = 0;
    int32_t index = -1;
    const char* listName = "";
    const char* label = "";
    // 1: the window holds the game while it shows.
    uint8_t wait = 0;
};

class TutorialMessageMaker {
public:
    // Creates, initialises and starts the window; false when it cannot be made.
    virtual bool Open(const TutorialMessageRequest& request) = 0;

protected:
    ~TutorialMessageMaker() = default;
};

TutorialMessageMaker* GetTutorialMessageMaker();
void SetTutorialMessageMaker(TutorialMessageMaker* maker);
