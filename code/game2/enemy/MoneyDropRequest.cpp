/*
 * Staggers money pickups through a sorted list of requests whose length sets how long a newcomer
 * waits. The constructor takes its delay from the live count and links itself in. UpdateAll then
 * steps each request through waiting, spawning and watching its pickup, and deletes it once the
 * pickup's handle is no longer valid.
 */
#include "game2/enemy/MoneyDropRequest.h"

#include "game2/enemy/EnemyEffectMakers.h"
#include "game2/system/main/GameSystem.h"

namespace {

// The list's head. Never freed: deleting it at exit would delete requests, and kill their pickups, after
// the task system is gone.
GcNode* Head()
{
    static GcNode* head = new GcNode();
    return head;
}

} // namespace

int32_t MoneyDropRequest::liveCount = 0;

MoneyDropRequest::MoneyDropRequest(const Vec3& at, int32_t money, int32_t limit, uint8_t homeIn)
    : position(at), amount(money), delay(GetNextDelay()), coinLimit(limit), flag(homeIn)
{
    // The delay was taken before this request is counted: the first two requests get 0, the third
    // and fourth 6000, the fifth 12000.
    LinkSorted(Head(), kPriority);
    ++liveCount;
}

MoneyDropRequest::~MoneyDropRequest()
{
    // The pointer keeps its address after the pickup has ended, so the handle decides whether it
    // may be used.
    if (moneyHandle.IsValid())
        moneyTask->Kill();
    --liveCount;
    moneyTask = nullptr;
}

void MoneyDropRequest::UpdateAll()
{
    for (GcNode* node = Head()->Next(); node != nullptr;) {
        // Read before Step, because deleting the request takes its node off the list.
        GcNode* next = node->Next();
        auto* request = static_cast<MoneyDropRequest*>(node);
        if (request->Step())
            delete request;
        node = next;
    }
}

void MoneyDropRequest::DeleteAll()
{
    while (GcNode* node = Head()->Next())
        delete node;
}

void MoneyDropRequest::SetAllVisible(uint8_t shown)
{
    for (GcNode* node = Head()->Next(); node != nullptr; node = node->Next())
        static_cast<MoneyDropRequest*>(node)->visible = shown;
}

int32_t MoneyDropRequest::GetNextDelay()
{
    return (liveCount >> 1) * kSecond;
}

MoneyDropRequest* MoneyDropRequest::First()
{
    return static_cast<MoneyDropRequest*>(Head()->Next());
}

bool MoneyDropRequest::Step()
{
    if (delay > 0) {
        // A frame is worth 100 units, so a delay of 6000 runs out after 60 frames.
        delay -= GameFrame.frames * 100;
    } else {
        delay = 0;
        if (moneyTask == nullptr && spawned == 0) {
            moneyTask = GetMoneyMaker().Spawn(position, amount, coinLimit, flag);
            if (moneyTask != nullptr) {
                moneyHandle = TaskHandle(moneyTask);
                spawned = 1;
            }
        }
    }
    return spawned == 1 && !moneyHandle.IsValid();
}
