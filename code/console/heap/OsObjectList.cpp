/*
 * Keeps a doubly linked list whose links live inside the listed objects, so no call allocates.
 * Each function reaches the links through the list's stored offset, which must therefore be set by
 * OsListInit first. The head's previous and the tail's next are null, and the count follows each
 * insertion and removal.
 */
#include "console/heap/OsObjectList.h"

namespace {

OsListLink* LinkOf(const OsObjectList* list, const void* object)
{
    return reinterpret_cast<OsListLink*>(static_cast<uint8_t*>(const_cast<void*>(object)) + list->linkOffset);
}

} // namespace

void OsListInit(OsObjectList* list, uint16_t linkOffset)
{
    list->head = nullptr;
    list->tail = nullptr;
    list->count = 0;
    list->linkOffset = linkOffset;
}

void OsListAppend(OsObjectList* list, void* object)
{
    // The object must not be in a list already, since its links are overwritten.
    OsListLink* link = LinkOf(list, object);
    link->previous = list->tail;
    link->next = nullptr;
    if (list->tail != nullptr)
        LinkOf(list, list->tail)->next = object;
    else
        list->head = object;
    list->tail = object;
    ++list->count;
}

void OsListInsert(OsObjectList* list, void* before, void* object)
{
    if (before == nullptr) {
        OsListAppend(list, object);
        return;
    }
    OsListLink* link = LinkOf(list, object);
    OsListLink* beforeLink = LinkOf(list, before);
    link->previous = beforeLink->previous;
    link->next = before;
    if (beforeLink->previous != nullptr)
        LinkOf(list, beforeLink->previous)->next = object;
    else
        list->head = object;
    beforeLink->previous = object;
    ++list->count;
}

void OsListRemove(OsObjectList* list, void* object)
{
    OsListLink* link = LinkOf(list, object);
    if (link->previous != nullptr)
        LinkOf(list, link->previous)->next = link->next;
    else
        list->head = link->next;
    if (link->next != nullptr)
        LinkOf(list, link->next)->previous = link->previous;
    else
        list->tail = link->previous;
    // Once cleared, the object no longer leads anywhere, so a loop that removes while walking must
    // fetch the next object first.
    link->previous = nullptr;
    link->next = nullptr;
    --list->count;
}

void* OsListNext(const OsObjectList* list, const void* object)
{
    return object == nullptr ? list->head : LinkOf(list, object)->next;
}

void* OsListPrev(const OsObjectList* list, const void* object)
{
    return object == nullptr ? list->tail : LinkOf(list, object)->previous;
}

void* OsListGetNth(const OsObjectList* list, uint32_t n)
{
    void* object = list->head;
    // Walks from the head, so the cost grows with n; in a list of three, n = 2 gives the tail and
    // n = 3 null.
    for (uint32_t i = 0; object != nullptr && i < n; ++i)
        object = LinkOf(list, object)->next;
    return object;
}
