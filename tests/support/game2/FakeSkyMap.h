#pragma once
// The sky-map controller as the test sets it: its state, selection and whether it still moves to it; the
// flights it is asked for are recorded as lines of text.
#include <cstdio>
#include <string>
#include <vector>

#include "game2/stage/SkyMapLink.h"

class FakeSkyMap final : public SkyMapLink {
public:
    int32_t State() override { return state; }
    void Enter(int32_t destination) override { calls.push_back("enter " + std::to_string(destination)); }
    int32_t SelectedDestination() override { return selected; }
    bool MovingToSelection() override { return moving; }
    void Leave(const Vec3& eye, const Vec3& target) override
    {
        char text[96];
        snprintf(text, sizeof text, "leave %g,%g,%g %g,%g,%g", eye.x, eye.y, eye.z, target.x, target.y, target.z);
        calls.push_back(text);
    }

    int32_t state = 0;
    int32_t selected = 0;
    bool moving = false;
    std::vector<std::string> calls;
};
