#include "SampleJob.h"

#include <cstdint>
#include <cstdio>
#include <vector>
#include <string>

#include "SampleImages.h"
#include "SteakSheets.h"
#include "support/game2/SampleGameNames.h"
#include "support/ravav/RslWriter.h"

namespace {

// The job font's sheet: rows of 22 cells of 7 x 7 (digits and signs, again, the letters A to V, W to Z with
// "+", "-" and ".", then the letters again), each sign's 5 x 7 pattern in its cell; below them the pad
// buttons' 11 x 11 icons (row 65 on, 12 a row), each a round button. The two the jobs' words name carry their
// button's letter cut out of the round: the confirm button's A (icon 1) and the second button's B (icon 3).
Bytes JobFontSheet()
{
    constexpr uint16_t kWidth = 156, kHeight = 88;
    constexpr int32_t kCell = 7;
    constexpr const char* kRows[] = {"0123456789:*=$_>/!^()'", "0123456789:*=$_>/!^()'", "ABCDEFGHIJKLMNOPQRSTUV",
                                     "WXYZ+-  .", "ABCDEFGHIJKLMNOPQRSTUV", "WXYZ+-"};
    std::vector<uint8_t> alpha(size_t(kWidth) * kHeight, 0);
    for (int32_t row = 0; row < 6; ++row)
        for (int32_t column = 0; kRows[row][column] != '\0'; ++column)
            for (const Glyph& glyph : kGlyphs) {
                if (glyph.c != kRows[row][column])
                    continue;
                for (int32_t y = 0; y < 7; ++y)
                    for (int32_t x = 0; x < 5; ++x)
                        if ((glyph.rows[y] >> (4 - x)) & 1)
                            alpha[size_t(row * kCell + y) * kWidth + size_t(column * kCell + 1 + x)] = 0xFF;
            }
    constexpr int32_t kIcon = 11, kIconTop = 65, kIcons = 18;
    for (int32_t icon = 0; icon < kIcons; ++icon) {
        const int32_t left = (icon % 12) * kIcon, top = kIconTop + (icon / 12) * kIcon;
        for (int32_t y = 0; y < kIcon; ++y)
            for (int32_t x = 0; x < kIcon; ++x) {
                const int32_t dx = 2 * x - (kIcon - 1), dy = 2 * y - (kIcon - 1);
                if (dx * dx + dy * dy <= (kIcon - 1) * (kIcon - 1) && top + y < kHeight)
                    alpha[size_t(top + y) * kWidth + size_t(left + x)] = 0xFF;
            }
    }
    constexpr struct {
        int32_t icon;
        char letter;
    } kLettered[] = {{1, 'A'}, {3, 'B'}};
    for (const auto& lettered : kLettered)
        for (const Glyph& glyph : kGlyphs) {
            if (glyph.c != lettered.letter)
                continue;
            const int32_t left = (lettered.icon % 12) * kIcon + 3, top = kIconTop + (lettered.icon / 12) * kIcon + 2;
            for (int32_t y = 0; y < 7; ++y)
                for (int32_t x = 0; x < 5; ++x)
                    if ((glyph.rows[y] >> (4 - x)) & 1)
                        alpha[size_t(top + y) * kWidth + size_t(left + x)] = 0;
        }
    return RgbaImage(kWidth, kHeight, [&alpha](int x, int y) {
        return std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, alpha[size_t(y) * kWidth + size_t(x)]};
    });
}

} // namespace

namespace sample_job {

void AddJobArea(ScriptAssembler& program, ScriptCode& setUp)
{
    constexpr uint16_t I = 2, F = 4, S = 5;
    const uint16_t area = program.ImportCount();
    program.AddImport("StageSetEventAreaCircle", I, {F, F, F, F, I, I, S});
    const uint16_t operate = program.ImportCount();
    program.AddImport("SetPcOperate", I, {I});
    const uint16_t startJob = program.ImportCount();
    program.AddImport("SetSubMission", I, {I, I});
    const uint16_t jobRuns = program.ImportCount();
    program.AddImport("SubMissionProcessing", I, {});
    const uint16_t waitFrame = program.ImportCount();
    program.AddImport("WaitVsync", I, {I});
    const uint16_t setBit = program.ImportCount();
    program.AddImport("SetEventBit", I, {I});
    const uint16_t statusShown = program.ImportCount();
    program.AddImport("SetVisiblePcStatus", I, {I});
    const uint16_t function = program.AddString("JobStart");
    // An area of kind 1 runs its function as soon as the player stands in it; once.
    constexpr int32_t kOnEntry = 1, kOnce = 1;
    setUp.Float(sample_game::kJobArea.x).Float(0.0f).Float(sample_game::kJobArea.z).Float(sample_game::kJobAreaRadius)
        .Int32(kOnEntry).Int32(kOnce).String(function).CallImport(area).EndStatement();

    ScriptCode& job = program.AddFunction("JobStart", I, {I}).code;
    job.Int32(0).CallImport(operate).EndStatement();
    // The job plays in its own picture: the player's status display is put away first.
    job.Int32(0).CallImport(statusShown).EndStatement();
    job.Int32(sample_game::kJobType).Int32(sample_game::kJobLevel).CallImport(startJob).EndStatement();
    // Polled once a frame: the poll that finds the job ended also ends its task.
    constexpr uint16_t kNot = 3;
    const uint32_t poll = job.Here();
    job.Int32(0).CallImport(waitFrame).EndStatement();
    job.CallImport(jobRuns).Op(kNot).Skip().JumpTo(poll);
    job.Int32(sample_game::kJobDoneBit).CallImport(setBit).EndStatement();
    // Play comes back with the player's status display, its map among it.
    job.Int32(1).CallImport(statusShown).EndStatement();
    job.Int32(1).CallImport(operate).EndStatement().Return();
}

void AddJobData(VfsWriter& data)
{
    RslWriter textures;
    const std::vector<Bytes> sheets = sample_steak::SteakSheets();
    for (size_t i = 0; i < sheets.size(); ++i)
        textures.Item("SM07_" + std::to_string(i) + ".BIN", sheets[i]);
    textures.Item("2x_SM_FONT.BIN", JobFontSheet());
    const Bytes list = RslWriter().Table("TEXTURE", textures).Build(true);
    char path[48];
    std::snprintf(path, sizeof path, "SubMission/SM%02d/SM%02d.rsl", int(sample_game::kJobType), int(sample_game::kJobType));
    // The sheets are mostly clear or of one colour: the archive keeps them packed.
    constexpr uint32_t kZstd = 3;
    data.AddFile(path, std::string(list.begin(), list.end()), kZstd);
}

} // namespace sample_job
