/*
 * Moves one line of text leftwards across the screen until it is ended. Start binds a message set
 * and selects the group, Update shifts x and wraps it by the measured width, and Draw puts the
 * line down twice for its shadow. OnKill gives the set back, and g_caption follows the newest
 * caption created.
 */
#include "game2/ui/messages/SysTelop.h"

#include "game2/ui/messages/MessageSet.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

SysTelop* g_caption = nullptr;

uint32_t Rgba(const uint8_t (&c)[4])
{
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
}

} // namespace

SysTelop::SysTelop() : Task(kRegistryEntry) {}

Task* SysTelop::Create()
{
    g_caption = new SysTelop;
    return g_caption;
}

SysTelop* SysTelop::Instance()
{
    return g_caption;
}

int32_t SysTelop::CurrentState()
{
    return g_caption != nullptr ? g_caption->state : kEnded;
}

bool SysTelop::Start(const char* label, RslTable* item)
{
    if (state != kCreated || item == nullptr)
        return false;
    void* block = item->GetItemData(0);
    if (block == nullptr)
        return false;
    const int32_t set = MessageSet::Create(block, item->GetItemSize(0));
    if (set == 0)
        return false;
    const int32_t index = MessageSet::FindGroupIndex(set, label);
    void* image = item->GetItemData(1);
    if (index < 0 || image == nullptr) {
        // messageSet is not assigned yet, so OnKill could not free this set.
        MessageSet::Destroy(set);
        return false;
    }
    MessageSet::SetTextImage(MessageSet::FindRecord(set), image, item->GetItemSize(1));
    messageSet = set;
    group = index;
    message = 0;
    frameCount = 0;
    state = kRunning;
    return true;
}

void SysTelop::Terminate()
{
    state = kEnded;
    Kill();
}

void SysTelop::Update()
{
    if (state != kRunning)
        return;
    float count = 0, width = 0;
    MessageSet::MeasureLine(messageSet, group, message, 0, &count, &width);
    x -= kStep;
    ++frameCount;
    // With a width of 200, x = -200 still stays; the 517th update reaches -202 and puts it back to
    // 832.
    if (float(x) < -width)
        x = kStartX;
}

void SysTelop::Draw()
{
    if (state != kRunning)
        return;
    MessageSet::DrawLine(messageSet, group, message, 0, float(x), kShadowY, Rgba(shadowColour), kMessageAlignLeft,
                         false);
    MessageSet::DrawLine(messageSet, group, message, 0, float(x - 1), kShadowY - 1.0f, Rgba(textColour),
                         kMessageAlignLeft, false);
}

void SysTelop::OnKill()
{
    MessageSet::Destroy(messageSet);
    messageSet = 0;
    // A newer caption may have taken the pointer, and it must keep it.
    if (g_caption == this)
        g_caption = nullptr;
}
