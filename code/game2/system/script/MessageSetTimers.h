#pragma once
// The line timing of the message sets (talk, captions, system messages) as the script task advances it
// once per tick: the message list's owner hands out its sets' timing records and the draw of the sets.
#include <cstdint>

#include "game2/system/task/TaskManager.h"

enum MessageSetPlayState : int32_t { kMessageSetIdle = 0, kMessageSetPlaying = 1, kMessageSetEnded = 3 };
enum MessageLineState : int32_t { kMessageLineWaiting = 0, kMessageLineShowing = 1, kMessageLineClosing = 2 };

struct MessageLineTiming {
    int32_t state;
    int32_t holdTime;    // 1/6000 s; 0 = none
    int32_t displayTime; // 1/6000 s
    int32_t closingCounter;
};

struct MessageSetTiming {
    int32_t playState;
    int32_t timer; // 1/6000 s
    int32_t counter;
    MessageLineTiming* line; // the current line, or null
};

class MessageSetList {
public:
    virtual uint32_t Count() = 0;
    virtual MessageSetTiming* At(uint32_t i) = 0;
    virtual void ClearMessagePlaying() = 0;
    // The sets' draw, queued at draw priority 212 for each playing set.
    virtual TaskDrawCallback DrawCallback() = 0;
    // True while a cut-scene plays whose current part is not of kind 13; speed is its playback speed.
    virtual bool CutSceneTimesMessages(float* speed) = 0;

protected:
    ~MessageSetList() = default;
};

MessageSetList* GetMessageSetList();
void SetMessageSetList(MessageSetList* list);

// One tick of every set's timing, F display frames long.
void UpdateMessageSetTimers(int32_t frames);
