#pragma once
// The tutorial window's maker as tests see it: every request is kept, and an accepted one raises the
// window's exists flag as the window does. Installs itself while it lives.
#include <string>
#include <vector>

#include "game2/ui/TutorialWindowFlags.h"

class FakeTutorialMessageMaker final : public TutorialMessageMaker {
public:
    struct Kept {
        int32_t mode;
        int32_t index;
        std::string listName;
        std::string label;
        uint8_t wait;
    };

    FakeTutorialMessageMaker() { SetTutorialMessageMaker(this); }
    ~FakeTutorialMessageMaker()
    {
        SetTutorialMessageMaker(nullptr);
        TutorialWindowFlags::windowExists = 0;
    }

    bool Open(const TutorialMessageRequest& request) override
    {
        requests.push_back({request.mode, request.index, request.listName, request.label, request.wait});
        if (refuse)
            return false;
        TutorialWindowFlags::windowExists = 1;
        return true;
    }

    std::vector<Kept> requests;
    bool refuse = false;
};
