// The coconut job's stage texts: where the trees stand, how tall they are, which of their four nut places
// carry a coconut, and where the bees start and how they patrol. Keywords are found anywhere in a line by
// plain, case-sensitive search; statement lines skip comments, the two lines after "NUT_BEGIN" do not.
// Values from the text are bounded so that no position arithmetic can overflow.
#include <cstdlib>
#include <cstring>

#include "game2/jobmission/CocoSprite.h"
#include "game2/jobmission/CocollectJob.h"
#include "game2/system/data/AdjParamText.h"

namespace {

constexpr const char* kCocoStageNames[CocollectJob::kStages] = {
    "Lisk/AdjParam/Cocollect_STG01.txt",
    "Lisk/AdjParam/Cocollect_STG02.txt",
    "Lisk/AdjParam/Cocollect_STG03.txt",
    "Lisk/AdjParam/Cocollect_STG04.txt",
};

constexpr const char* kCocoStatementSplit = " \t,\n\r";
constexpr const char* kCocoNutSplit = "\t ,\"";
// Text values are held to this size; the cursor to kCocoCursorLimit.
constexpr long kCocoValueLimit = 100000;
constexpr long kCocoCursorLimit = 1000000;

bool CocoHas(const char* line, const char* keyword)
{
    return memmem(line, strnlen(line, AdjParamText::kLineSize), keyword, strlen(keyword)) != nullptr;
}

// A piece that is no number reads as 0, as a failed "%d" leaves a cleared value.
int32_t CocoValue(const char* piece)
{
    char* end = nullptr;
    const long value = std::strtol(piece, &end, 10);
    if (end == piece)
        return 0;
    return int32_t(value < -kCocoValueLimit ? -kCocoValueLimit : value > kCocoValueLimit ? kCocoValueLimit : value);
}

// Up to count integers from the pieces of line split at separators, skipping the first skip pieces; the
// places without a piece keep their values.
void CocoValues(const char* line, const char* separators, int32_t skip, int32_t* values, int32_t count)
{
    AdjParamText::Line copy;
    std::strncpy(copy, line, sizeof copy - 1);
    copy[sizeof copy - 1] = 0;
    char* save = nullptr;
    int32_t piece = 0, stored = 0;
    for (char* token = strtok_r(copy, separators, &save); token != nullptr && stored < count;
         token = strtok_r(nullptr, separators, &save), ++piece)
        if (piece >= skip)
            values[stored++] = CocoValue(token);
}

// The value after a keyword: the line's second piece, -1 without one.
int32_t CocoSecond(const char* line)
{
    int32_t value = -1;
    CocoValues(line, kCocoStatementSplit, 1, &value, 1);
    return value;
}

class CocoStageReader {
public:
    explicit CocoStageReader(AdjParamText& text) : reader(text) {}

    // The next line of the text, comments skipped when statement; false once the text is exhausted.
    bool Next(bool statement)
    {
        const char* got = reader.ReadLine();
        if (got == nullptr)
            return false;
        std::memcpy(line, got, sizeof line);
        if (statement)
            reader.NextLine(line);
        return true;
    }

    bool Read(int32_t& length)
    {
        if (!Next(false) || !reader.SkipToStageBegin(line))
            return false;
        while (Next(true)) {
            if (CocoHas(line, "#SPACE")) {
                const long moved = long(cursor) + CocoSecond(line);
                cursor = int32_t(moved < -kCocoCursorLimit ? -kCocoCursorLimit : moved > kCocoCursorLimit ? kCocoCursorLimit : moved);
            }
            if (CocoHas(line, "TREE_BEGIN") && !ReadTree())
                return false;
            if (CocoHas(line, "ENEMY_BEGIN") && !ReadEnemies())
                return false;
            if (CocoHas(line, "STAGE_END")) {
                length = cursor;
                return true;
            }
        }
        return false;
    }

private:
    bool ReadTree()
    {
        int32_t height = -1, type = -1;
        int32_t flags[4] = {};
        for (;;) {
            if (!Next(true))
                return false;
            if (CocoHas(line, "TREE_END"))
                break;
            if (CocoHas(line, "#HEIGHT")) {
                const int32_t read = CocoSecond(line);
                height = read < -1 ? -1 : read > CocoTree::kMaxHeight ? CocoTree::kMaxHeight : read;
            }
            if (CocoHas(line, "#TYPE"))
                type = CocoSecond(line);
            if (CocoHas(line, "NUT_BEGIN")) {
                int32_t pair[2] = {};
                for (int32_t half = 0; half < 2; ++half) {
                    if (!Next(false))
                        return false;
                    pair[0] = pair[1] = 0;
                    CocoValues(line, kCocoNutSplit, 0, pair, 2);
                    flags[2 * half] = pair[0];
                    flags[2 * half + 1] = pair[1];
                }
                if (!Next(false) || !CocoHas(line, "NUT_END"))
                    return false;
            }
        }
        auto* tree = new CocoTree(float(cursor), CocollectJob::kGroundY, height, type);
        for (int32_t k = 0; k < 4; ++k) {
            if (flags[k] == 0)
                continue;
            const int32_t side = k % 2;
            const float x = float(cursor + (side == 0 ? -6 : 6));
            const float y = float(208 - 16 * height - 9 + 6 * k);
            tree->nuts[k] = new CocoNut(x, y, side);
        }
        return true;
    }

    bool ReadEnemies()
    {
        CocoBee* bee = nullptr;
        for (;;) {
            if (!Next(true))
                return false;
            if (CocoHas(line, "#ENM_BEE_END"))
                return true;
            if (CocoHas(line, "#TYPE")) {
                // Only the two bee types exist; the lines of any other belong to no bee.
                const int32_t type = CocoSecond(line);
                bee = type == 0 || type == 1 ? new CocoBee(type == 0 ? CocoSprite::kBeeZero : CocoSprite::kBeeOne) : nullptr;
                if (bee != nullptr)
                    bee->Initialize();
            }
            if (CocoHas(line, "#START_POS") && bee != nullptr) {
                int32_t place[2] = {};
                CocoValues(line, kCocoStatementSplit, 1, place, 2);
                bee->Place(float(place[0] * 16 + cursor), float((13 - place[1]) * 16));
            }
            if (CocoHas(line, "#MOVE") && bee != nullptr) {
                int32_t step[2] = {};
                CocoValues(line, kCocoStatementSplit, 1, step, 2);
                bee->AddMove(step[0], step[1]);
            }
        }
    }

    AdjParamText& reader;
    AdjParamText::Line line = {};
    int32_t cursor = 0;
};

} // namespace

const char* CocollectJob::StageTextName(int32_t stage)
{
    return kCocoStageNames[stage < 0 ? 0 : stage >= kStages ? kStages - 1 : stage];
}

bool CocollectJob::ReadStage()
{
    reader->SetName(StageTextName(CurrentStage()));
    reader->Open();
    CocoStageReader text(*reader);
    int32_t length = 0;
    if (!text.Read(length))
        return false;
    stageLength = length;
    return true;
}
