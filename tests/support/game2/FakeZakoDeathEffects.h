#pragma once
// The cut body and the cut faces' flash of a grunt's death for tests: each call written to a trace
// ("cut-body 214 2 BODYR/BLD08@300 BODYL/BLD07@0", "section-flash 4080FFFF"); neither makes a task.
// Installed while it lives.
#include <cstdio>
#include <string>

#include "game2/enemy/ZakoDeathEffects.h"
#include "support/CallTrace.h"

class FakeZakoDeathEffects final : public CutBodyMaker, public SectionFlashMaker {
public:
    explicit FakeZakoDeathEffects(CallTrace& calls) : trace(calls)
    {
        SetCutBodyMaker(this);
        SetSectionFlashMaker(this);
    }
    ~FakeZakoDeathEffects()
    {
        SetCutBodyMaker(nullptr);
        SetSectionFlashMaker(nullptr);
    }
    FakeZakoDeathEffects(const FakeZakoDeathEffects&) = delete;
    FakeZakoDeathEffects& operator=(const FakeZakoDeathEffects&) = delete;

    Task* Create(Model*, int32_t lifeTime, const ZakoCutPiece* pieces, int32_t count) override
    {
        std::string line = "cut-body " + std::to_string(lifeTime) + " " + std::to_string(count);
        for (int32_t i = 0; i < count; ++i) {
            line += std::string(" ") + (pieces[i].top != nullptr ? pieces[i].top : "-") + "/" +
                    (pieces[i].blood != nullptr ? pieces[i].blood : "-") + "@" + std::to_string(pieces[i].delay);
        }
        trace.Add(line);
        return nullptr;
    }
    Task* Spawn(Model*, const Vec3&, uint32_t colour, Actor*) override
    {
        char text[40];
        std::snprintf(text, sizeof text, "section-flash %08X", unsigned(colour));
        trace.Add(text);
        return nullptr;
    }

private:
    CallTrace& trace;
};
