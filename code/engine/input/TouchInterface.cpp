/*
 * Keeps a list of touch records, changes them as touches are reported and announces each reported
 * change to the listeners. The public operations find a record by id or by exact position, alter
 * it and pass it to Announce, which builds the event from the record's state. The private helpers
 * take no lock themselves and rely on the caller holding it, so listeners also run with the lock
 * held. Advance has to run regularly, since it ages the records and drops the released ones.
 */
#include "engine/input/TouchInterface.h"

std::atomic<int32_t> TouchIdCounter{1};

void TouchInterface::Reset()
{
    CriticalSectionLock hold(&lock);
    records.Clear();
}

void TouchInterface::GetTouches(Array<TouchEvent>& out)
{
    CriticalSectionLock hold(&lock);
    out.Clear();
    for (const TouchRecord& record : records)
        out.Append(EventOf(record));
}

HRESULT TouchInterface::AddTouchListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return listeners.Add(listener);
}

HRESULT TouchInterface::RemoveTouchListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return listeners.Remove(listener);
}

const TypeInfoRecord* TouchInterface::GetTypeInfo() const
{
    return &TouchInterfaceTypeInfo;
}

void TouchInterface::TouchDown(int32_t x, int32_t y)
{
    CriticalSectionLock hold(&lock);
    // A released record that is still listed matches too, which is how repeated taps are counted:
    // down, release and down again at (10, 20) before the record goes keeps the id and raises the
    // count from 1 to 2.
    TouchRecord* record = FindAt(x, y);
    if (record != nullptr)
        ++record->tapCount;
    else
        record = &Append(++TouchIdCounter, x, y);
    record->released = 0;
    record->x = record->previousX = x;
    record->y = record->previousY = y;
    // Time 0 on an unreleased record is what makes the announcement a TouchBegan.
    record->time = 0.0f;
    Announce(*record);
}

void TouchInterface::TouchDownById(int32_t id, int32_t x, int32_t y)
{
    CriticalSectionLock hold(&lock);
    TouchRecord* record = FindById(id);
    if (record == nullptr) {
        record = &Append(id, x, y);
    } else {
        record->x = x;
        record->y = y;
    }
    // ReleaseNotUpdated spares only marked records. A frame therefore clears the marks, reports
    // its touches by id and then releases the rest; MoveById sets no mark.
    record->updatedThisFrame = 1;
    Announce(*record);
}

void TouchInterface::MoveById(int32_t id, int32_t x, int32_t y)
{
    CriticalSectionLock hold(&lock);
    if (TouchRecord* record = FindById(id)) {
        record->x = x;
        record->y = y;
        Announce(*record);
    }
}

void TouchInterface::MoveFrom(int32_t oldX, int32_t oldY, int32_t x, int32_t y)
{
    CriticalSectionLock hold(&lock);
    if (TouchRecord* record = FindAt(oldX, oldY)) {
        record->x = x;
        record->y = y;
        Announce(*record);
    }
}

void TouchInterface::ReleaseById(int32_t id, int32_t x, int32_t y)
{
    CriticalSectionLock hold(&lock);
    if (TouchRecord* record = FindById(id))
        MarkReleased(*record, x, y);
}

void TouchInterface::ReleaseAt(int32_t oldX, int32_t oldY, int32_t x, int32_t y)
{
    CriticalSectionLock hold(&lock);
    TouchRecord* record = FindAt(oldX, oldY);
    // The record may already have been moved to the new point.
    if (record == nullptr)
        record = FindAt(x, y);
    if (record != nullptr)
        MarkReleased(*record, x, y);
}

void TouchInterface::ReleaseAll()
{
    CriticalSectionLock hold(&lock);
    for (uint32_t i = 0; i < records.count; ++i) {
        // Skipping released records avoids a second TouchEnded and a restart of their linger time.
        if (!records[i].released)
            MarkReleased(records[i], records[i].x, records[i].y);
    }
}

void TouchInterface::ReleaseNotUpdated()
{
    CriticalSectionLock hold(&lock);
    for (uint32_t i = 0; i < records.count; ++i) {
        if (!records[i].released && !records[i].updatedThisFrame)
            MarkReleased(records[i], records[i].x, records[i].y);
    }
}

void TouchInterface::ClearUpdateMarks()
{
    CriticalSectionLock hold(&lock);
    for (TouchRecord& record : records)
        record.updatedThisFrame = 0;
}

void TouchInterface::Advance(float dt)
{
    CriticalSectionLock hold(&lock);
    // Runs backwards because removal moves the last record into the gap: that record has already
    // been aged in this pass, so none is skipped or aged twice.
    for (uint32_t i = records.count; i-- > 0;) {
        TouchRecord& record = records[i];
        record.time += dt;
        // With a linger time of 0, a step of 0.016 removes a released record, while a step of 0
        // keeps it.
        if (record.released && record.time > lingerTime) {
            record = records[records.count - 1];
            records.PopBack();
        } else {
            record.previousX = record.x;
            record.previousY = record.y;
        }
    }
}

TouchRecord* TouchInterface::FindById(int32_t id)
{
    for (TouchRecord& record : records) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

TouchRecord* TouchInterface::FindAt(int32_t x, int32_t y)
{
    for (TouchRecord& record : records) {
        if (record.x == x && record.y == y)
            return &record;
    }
    return nullptr;
}

TouchRecord& TouchInterface::Append(int32_t id, int32_t x, int32_t y)
{
    return records.Append(TouchRecord{id, 1, 0, x, y, x, y, 0.0f, 0});
}

void TouchInterface::MarkReleased(TouchRecord& record, int32_t x, int32_t y)
{
    record.released = 1;
    record.x = x;
    record.y = y;
    // Restarts the time before announcing, so that the event reads TouchEnded and the linger time
    // counts from the release.
    record.time = 0.0f;
    Announce(record);
}

void TouchInterface::Announce(const TouchRecord& record)
{
    // The event lives on the stack: listeners must copy what they want to keep.
    TouchEvent event = EventOf(record);
    listeners.NotifyFirstToLast<const TouchEvent*>(&event);
}

TouchEvent TouchInterface::EventOf(const TouchRecord& record)
{
    int32_t kind;
    if (record.released)
        kind = record.time > 0.0f ? TouchLingering : TouchEnded;
    else
        kind = record.time > 0.0f ? TouchMoved : TouchBegan;
    return {record.id, kind, record.x, record.y, record.previousX, record.previousY, record.tapCount};
}
