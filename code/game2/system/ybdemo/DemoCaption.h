#pragma once
// The cut-scene's captions (kind 1): the message set of the list's item for the game language, playing its
// group "DEMO" alongside the cut-scene. A list without such an item gives an object born finished.
#include <cstdint>

#include "game2/system/ybdemo/DemoObject.h"

class RslTable;

// The message sets as the captions use them; the message-window code stands behind it. Without one
// installed a cut-scene has no captions.
class DemoCaptionSets {
public:
    // The set of the list's message item for the game language (its message block and text image); null
    // when the list has no such item.
    virtual void* Build(RslTable* list) = 0;
    virtual void StartGroup(void* set, const char* group) = 0;
    // The set is still in the global list and playing.
    virtual bool IsPlaying(void* set) = 0;
    // 1 playing, 2 paused.
    virtual void SetPlayMode(void* set, int32_t mode) = 0;
    // Sets the time of every message set in the global list.
    virtual void SeekAll(uint32_t time) = 0;
    virtual void Destroy(void* set) = 0;

protected:
    ~DemoCaptionSets() = default;
};

class DemoCaption final : public DemoObject {
public:
    static void SetSets(DemoCaptionSets* sets);
    static DemoCaptionSets* Sets();

    explicit DemoCaption(RslTable* list);
    ~DemoCaption() override;

    void Seek(float time) override;
    void Update() override;
    bool Pause() override;
    bool Resume() override;

    void* set = nullptr;
};
