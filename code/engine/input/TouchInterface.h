#pragma once
// Touch points. The device reports touches through the update operations below; every change is
// announced at once to the touch listeners, and GetTouches lists the current records. Records, listeners
// and announcements are guarded by the interface's own lock. No device of this system offers touches.
#include <atomic>

#include "engine/core/CriticalSection.h"
#include "engine/input/InputInterface.h"
#include "engine/input/InputListenerList.h"

struct TouchRecord {
    int32_t id;
    int32_t tapCount;
    int32_t released; // 0 or 1
    int32_t previousX;
    int32_t previousY;
    int32_t x;
    int32_t y;
    // Seconds since the last change.
    float time;
    uint8_t updatedThisFrame;
};

enum TouchEventKind : int32_t {
    TouchBegan = 0,     // not released, time 0
    TouchMoved = 1,     // not released, time above 0
    TouchEnded = 2,     // released, time 0
    TouchLingering = 3, // released, time above 0
};

struct TouchEvent {
    int32_t id;
    int32_t kind;
    int32_t x;
    int32_t y;
    int32_t previousX;
    int32_t previousY;
    int32_t tapCount;
};

// Called with (target, event).
using TouchListenerFunction = void (*)(void* target, const TouchEvent* event);

// Touch ids of the process: incremented before each use, so the first id handed out is 2.
extern std::atomic<int32_t> TouchIdCounter;

class TouchInterface : public InputInterface {
public:
    explicit TouchInterface(InputDevice* owner) : InputInterface(owner, IID_TouchInterface) {}

    bool IsActive() override { return false; }
    // Removes every record.
    void Reset() override;
    // One event per record.
    void GetTouches(Array<TouchEvent>& out);
    HRESULT AddTouchListener(const InputListener& listener);
    HRESULT RemoveTouchListener(const InputListener& listener);
    const TypeInfoRecord* GetTypeInfo() const override;

    // A touch at a point: a record already at exactly that point counts one tap more, otherwise a new
    // record with a fresh id begins.
    void TouchDown(int32_t x, int32_t y);
    // A touch reported by id, new or moved; marks the record updated for this frame.
    void TouchDownById(int32_t id, int32_t x, int32_t y);
    // Moves the record of the id, or the one at the old point; its time keeps running.
    void MoveById(int32_t id, int32_t x, int32_t y);
    void MoveFrom(int32_t oldX, int32_t oldY, int32_t x, int32_t y);
    // Releases the record of the id, or the one at the old point (else at the new point).
    void ReleaseById(int32_t id, int32_t x, int32_t y);
    void ReleaseAt(int32_t oldX, int32_t oldY, int32_t x, int32_t y);
    // Releases every record not yet released.
    void ReleaseAll();
    // Releases every record neither updated in this frame nor released yet.
    void ReleaseNotUpdated();
    void ClearUpdateMarks();
    // Ages every record by dt; a released record older than the linger time goes (the last record takes
    // its place), every other record's position becomes its previous position.
    void Advance(float dt);

    // Seconds a released touch stays listed. Nothing sets it: released touches go at the next Advance.
    float lingerTime = 0.0f;

private:
    TouchRecord* FindById(int32_t id);
    TouchRecord* FindAt(int32_t x, int32_t y);
    TouchRecord& Append(int32_t id, int32_t x, int32_t y);
    void MarkReleased(TouchRecord& record, int32_t x, int32_t y);
    void Announce(const TouchRecord& record);
    static TouchEvent EventOf(const TouchRecord& record);

    Array<TouchRecord> records;
    CriticalSection lock;
    InputListenerList listeners;
};
