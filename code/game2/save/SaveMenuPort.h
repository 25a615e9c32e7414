#pragma once
// What the save system's storage sequences ask of the save menu: the menu routines of a mode, what the
// storage steps draw, the slot list's positions, and the player's answers. The menu owns the textures,
// texts and input; the sequences only say what to show and read the answers.
#include <cstdint>

enum class SaveMessageMark {
    None,
    Continue, // the button icon: the decide button goes on
    YesNo,    // the yes/no prompt
};

class SaveMenuPort {
public:
    // The menu update and draw installed for a mode: 4 slot list, 5 save menu, 6 save; the draw of 1 to 3
    // is the fade layer.
    virtual void Update(int32_t mode) = 0;
    virtual void Draw(int32_t mode) = 0;
    // The saving display (mode 6) or the creating display (mode 7; done: the done message).
    virtual void DrawStorage(int32_t mode, bool done) = 0;
    // Message n of the menu's text image, centred over the backdrop, with its mark.
    virtual void DrawMessage(int32_t message, SaveMessageMark mark) = 0;
    // Puts the slot list's per-slot display positions back to their start.
    virtual void ResetSlotPositions() = 0;
    // Whether the decide button went down this frame.
    virtual bool DecidePressed() = 0;
    // The error prompt: -1 while unanswered, then 1 yes or 0 no once, after which it asks afresh.
    virtual int32_t AskYesNo() = 0;

protected:
    ~SaveMenuPort() = default;
};
