/*
 * Logs each bus operation as one string in a shared list, so a test can check the order of
 * creates, appends, clears and destroys across buses. CreateEffect hands out the tokens, and the
 * append and destroy lines print the same number, which ties an effect's lines together.
 */
#pragma once
// Auxiliary effect buses that record every call as a line of text; each effect made is a numbered token.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game2/sound/AuxEffectBuses.h"

class FakeAuxEffectBuses final : public AuxEffectBuses {
public:
    void* CreateEffect(uint32_t type, const float parameters[6]) override
    {
        // A type outside 1 to 4 gets null, with no log line and no token used up, so the numbering
        // has no gaps.
        if (type < 1 || type > 4)
            return nullptr;
        char line[160];
        snprintf(line, sizeof line, "create %u %g %g %g %g %g %g", type, parameters[0], parameters[1], parameters[2],
                 parameters[3], parameters[4], parameters[5]);
        calls.push_back(line);
        // The count is raised first, so the first token is 1 and can't be mistaken for null. It is
        // a number in pointer form and must not be dereferenced.
        return reinterpret_cast<void*>(uintptr_t(++made));
    }
    void AppendEffect(uint32_t bus, void* effect) override
    {
        calls.push_back("append " + std::to_string(bus) + " #" + std::to_string(uintptr_t(effect)));
    }
    void ClearEffects(uint32_t bus) override { calls.push_back("clear " + std::to_string(bus)); }
    void DestroyEffect(void* effect) override { calls.push_back("destroy #" + std::to_string(uintptr_t(effect))); }

    std::vector<std::string> calls;
    uint32_t made = 0;
};
