// Fuzz target of the message lists: any bytes as a ".RSL" list whose language item holds a message block
// and its text image. A set made from it must answer every lookup, measure, start and step inside its
// buffer, and a group label it reports must find that group again.
#include <cstdint>

#include "FuzzInput.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/messages/MessageSet.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

void Walk(int32_t set, const FuzzCopy& buffer)
{
    const int32_t groups = MessageSet::GetGroupCount(set);
    for (int32_t g = 0; g < groups && g < 64; ++g) {
        const GdlgGroup* group = MessageSet::HolderOf(set)->GetGroup(g);
        if (group == nullptr || !buffer.Inside(group, sizeof *group))
            __builtin_trap();
        if (group->name != 0 && MessageSet::FindGroupIndex(set, group->Name()) > g)
            __builtin_trap();
        const int32_t messages = MessageSet::GetMessageCount(set, g);
        for (int32_t m = -1; m <= messages && m < 64; ++m) {
            const int32_t lines = MessageSet::GetLineCount(set, g, m);
            uint32_t start = 0, duration = 0;
            MessageSet::GetMessageTiming(set, g, m, &start, &duration);
            for (int32_t l = -1; l <= lines && l < 64; ++l) {
                const char16_t* text = MessageSet::GetLineText(set, g, m, l);
                if (text != nullptr && !buffer.HoldsWideText(text))
                    __builtin_trap();
                float count = 0, width = 0;
                MessageSet::MeasureLine(set, g, m, l, &count, &width);
                if (count < 0 || width < 0)
                    __builtin_trap();
            }
        }
        if (group->name != 0)
            MessageSet::StartGroup(set, group->Name());
        else
            MessageSet::StartGroupAt(set, g, 0, true);
        for (int step = 0; step < 4; ++step)
            MessageSet::StepAll();
        MessageSet::Stop(set);
        MessageSet::StepAll();
        MessageSet::StepAll();
        if (!MessageSet::IsIdle(set))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    GameSystem.gameLanguage = 1;
    RslTable* list = RslTable::Open(copy.bytes(), copy.size());
    const int32_t set = CreateMessageSetFromItem(FindLanguageMessageItem(list));
    if (set != 0)
        Walk(set, copy);
    MessageSet::DestroyAll();
    return 0;
}
