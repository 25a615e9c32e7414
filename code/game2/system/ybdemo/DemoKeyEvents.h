#pragma once
// The key events of a cut-scene: while the event tracks hold an input window open, the task shows the
// prompt of the awaited input and tests the pad for it each frame; when it is made, the tracks take their
// after-input values and the whole cut-scene jumps to the next whole frame at full speed. With no window
// open the prompts are cleared: the battle icon every frame, the key guide once the window that put it up
// has closed (the key guide is the heads-up display's input prompt, which the player's own shows put up
// too). Run by the cut-scene task at the end of each update. Main thread only.
#include <cstdint>

class DemoEventTracks;

// The cut-scene task, the player's prompts and the pad counters the key events use. The pad's button
// records are read from the pad layer itself.
class DemoKeyEventHost {
public:
    // --- the cut-scene task ---
    virtual void SetKeyEventCode(int32_t code) = 0;
    virtual bool KeyEventArmed() = 0;
    virtual void SetKeyEventArmed(bool armed) = 0;
    // The task's seek request with the fraction of a frame the jump skips.
    virtual void RequestSeek(float fraction) = 0;
    // Every cut-scene object seeks to time (hundredths of a frame).
    virtual void SeekObjects(float time) = 0;
    virtual void SetSpeed(float speed) = 0;

    // --- the game around it ---
    virtual bool HasMainTask() = 0;
    // The actor manager and the player exist.
    virtual bool HasPlayer() = 0;
    // The player's battle icon task killed, its attached effect fading out.
    virtual void ClearPrompts() = 0;
    virtual void ShowBattleIcon(int32_t kind) = 0;
    virtual void ShowBattleIconValues(int32_t first, int32_t second) = 0;
    // Creates the player's battle icon when missing, then lets it disappear.
    virtual void HideBattleIcon() = 0;
    virtual void ShowKeyGuide(int32_t guide) = 0;
    virtual void CloseKeyGuide() = 0;
    virtual void ResetPadInput() = 0;

    // --- pad counters ---
    virtual int32_t PressCount(int32_t which) = 0;
    virtual void SetShakeGain(float gain) = 0;
    // The gesture state of stick 0 or 1 (7: none).
    virtual int32_t GestureState(int32_t stick) = 0;

protected:
    ~DemoKeyEventHost() = default;
};

namespace DemoKeyEvents {

// One frame of the key-event handling.
void Update(DemoEventTracks& tracks, DemoKeyEventHost& host);

} // namespace DemoKeyEvents
