#pragma once
// The console's intrusive object list: a doubly linked list threaded through a {previous, next} pointer
// pair that lies at a fixed offset inside every listed object. The list itself does not lock.
#include <cstdint>

struct OsListLink {
    void* previous;
    void* next;
};

struct OsObjectList {
    void* head;
    void* tail;
    uint16_t count;
    uint16_t linkOffset; // place of the OsListLink inside each listed object
};

// Empty, with the given link offset.
void OsListInit(OsObjectList* list, uint16_t linkOffset);
// Inserts object before the listed object before, or at the end when before is null.
void OsListInsert(OsObjectList* list, void* before, void* object);
// Inserts at the end.
void OsListAppend(OsObjectList* list, void* object);
// Unlinks a listed object and clears its links.
void OsListRemove(OsObjectList* list, void* object);
// The object after object, or the head for null; null past the end.
void* OsListNext(const OsObjectList* list, const void* object);
// The object before object, or the tail for null; null before the start.
void* OsListPrev(const OsObjectList* list, const void* object);
// The object at 0-based index n, or null past the end.
void* OsListGetNth(const OsObjectList* list, uint32_t n);
