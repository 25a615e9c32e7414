#pragma once
// The tutorial message window's globals that the rest of the game reads. The window sets its exists flag
// when it is created and clears it when it ends; the pages-showing flag is up while its panels show. The
// combat lesson raises the stun-lesson flag while it waits for a hit on the practice target (the first boss
// then reels at every damaging hit); the gym lesson raises the gym-done flag when it ends. All read 0 while
// no window has been made. Main thread only.
#include <cstdint>

struct TutorialWindowFlags {
    static uint8_t windowExists;
    static uint8_t pagesShowing;
    static uint8_t stunLesson;
    static uint8_t gymTutorialDone;
};

// What opens the tutorial message window: its settings and the maker the window's code installs. Without
// a maker a request opens nothing.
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
