// Engine text layout of a page, which a menu or message window does when its text changes: about 1,200
// characters of prose with colour, bold and italic markup, wrapped at 600 pixels, in the distribution's
// scalable font through FreeType (glyphs cached after the first pass). of_frame is one layout's share of a
// 16.7 ms frame in thread CPU time (under the emulator several times what a player's machine takes).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/FrameBudget.h"
#include "common/ThreadClock.h"
#include "engine/files/FileSystem.h"
#include "engine/text/TextLayout.h"
#include "support/InstalledFont.h"
#include "support/engine/MemoryArchive.h"

namespace {

std::string Page()
{
    static const char* const sentences[] = {
        "The gate to the harbour opens at dawn, and the guards change at the <b>third bell</b>. ",
        "Take the alley past the noodle stand; the <font color=#ffcc00>yellow door</font> is unlocked. ",
        "Nobody in this town remembers the old lighthouse keeper, or <i>says</i> they do not. ",
        "Bring back the parts before the race starts, or the bike stays in the workshop. ",
    };
    std::string page;
    for (int i = 0; page.size() < 1200; ++i)
        page += sentences[i % 4];
    return page;
}

void TextLayoutPage(benchmark::State& state)
{
    const std::vector<uint8_t> font = InstalledFont();
    if (font.empty()) {
        state.SkipWithError("no free scalable font installed");
        return;
    }
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    archive->Add("fonts/sans.ttf", font);
    RefPtr<FontEngine> engine = new FontEngine();
    RefPtr<FaceKey> face = engine->OpenFace(String("fonts/sans.ttf"), 0, true);
    if (!face) {
        state.SkipWithError("the font did not open");
        return;
    }
    const String page(Page().c_str());
    bench::ThreadTimer layout;
    int32_t lines = 0;
    for (auto _ : state) {
        layout.Time([&] {
            RefPtr<TextLayout> text(new TextLayout(engine.Get()));
            text->Layout(page, 600);
            lines = text->LineNumber() + 1;
        });
    }
    state.counters["lines"] = double(lines);
    state.counters["layout_us"] = layout.Seconds() * 1e6 / double(state.iterations());
    state.counters["of_frame"] = layout.Seconds() / double(state.iterations()) / bench::kFrameSeconds;
    engine.Reset();
    archive.Reset();
    FileSystem::Shutdown();
}
BENCHMARK(TextLayoutPage)->Unit(benchmark::kMicrosecond);

} // namespace
