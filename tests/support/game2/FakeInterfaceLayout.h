#pragma once
// The interface code's label draw and balloon layout, recording the calls in one log; installs itself
// while it lives.
#include <string>

#include "game2/system/ui/InterfaceLayout.h"
#include "game2/system/ui/TextLabel.h"

class FakeInterfaceLayout final : public InterfaceLayout {
public:
    FakeInterfaceLayout() { SetInterfaceLayout(this); }
    ~FakeInterfaceLayout() { SetInterfaceLayout(nullptr); }
    void DrawLabel(const TextLabel& label, bool outline, bool clip, bool batch) override
    {
        log += std::string("label:") + (label.text != nullptr ? label.text : "") + (outline ? "+outline" : "") +
               (clip ? "+clip" : "") + (batch ? "+batch" : "") + " ";
    }
    void LayOutBalloon(PopupBalloon&) override { log += "layout "; }
    std::string log;
};
