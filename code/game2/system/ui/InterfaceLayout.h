#pragma once
// What the shared interface pieces leave to the interface code: a label's own draw call and the balloon's
// layout around its label. The interface code installs its implementation once; until then (null) labels
// drawn directly and balloons that need a layout draw without it.
class PopupBalloon;
class TextLabel;

class InterfaceLayout {
public:
    // Draws the label by itself, not through the system-text task.
    virtual void DrawLabel(const TextLabel& label, bool outline, bool clip, bool batch) = 0;
    // Fills the balloon's three pieces around its label's width.
    virtual void LayOutBalloon(PopupBalloon& balloon) = 0;

protected:
    ~InterfaceLayout() = default;
};

InterfaceLayout* GetInterfaceLayout();
void SetInterfaceLayout(InterfaceLayout* layout);
