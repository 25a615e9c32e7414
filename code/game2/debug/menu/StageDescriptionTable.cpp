#include "game2/debug/menu/StageDescriptionTable.h"

#include "game2/stage/StageTable.h"

namespace {

// One note per row of the stage table, in its order: the two number pairs of the stage's name.
const char* const kStageDescriptions[kStageTableRows] = {
    "area 00, part 00", // STG0000
    "area 00, part 02", // STG0002
    "area 00, part 03", // STG0003
    "area 00, part 05", // STG0005
    "area 00, part 06", // STG0006
    "area 00, part 07", // STG0007
    "area 00, part 08", // STG0008
    "area 00, part 09", // STG0009
    "area 00, part 10", // STG0010
    "area 00, part 11", // STG0011
    "area 00, part 12", // STG0012
    "area 00, part 13", // STG0013
    "area 01, part 00", // STG0100
    "area 01, part 01", // STG0101
    "area 02, part 00", // STG0200
    "area 02, part 01", // STG0201
    "area 02, part 02", // STG0202
    "area 03, part 00", // STG0300
    "area 03, part 01", // STG0301
    "area 03, part 02", // STG0302
    "area 03, part 03", // STG0303
    "area 03, part 04", // STG0304
    "area 03, part 05", // STG0305
    "area 04, part 00", // STG0400
    "area 04, part 01", // STG0401
    "area 04, part 02", // STG0402
    "area 05, part 00", // STG0500
    "area 05, part 01", // STG0501
    "area 05, part 02", // STG0502
    "area 06, part 01", // STG0601
    "area 06, part 02", // STG0602
    "area 06, part 03", // STG0603
    "area 06, part 04", // STG0604
    "area 07, part 00", // STG0700
    "area 08, part 00", // STG0800
    "area 08, part 01", // STG0801
    "area 08, part 02", // STG0802
    "area 08, part 03", // STG0803
    "area 09, part 00", // STG0900
    "area 09, part 01", // STG0901
    "area 10, part 00", // STG1000
    "area 10, part 01", // STG1001
    "area 11, part 00", // STG1100
    "area 12, part 00", // STG1200
    "area 12, part 01", // STG1201
    "area 12, part 02", // STG1202
    "area 13, part 00", // STG1300
    "area 13, part 01", // STG1301
    "area 14, part 00", // STG1400
    "area 14, part 01", // STG1401
    "area 14, part 02", // STG1402
    "area 14, part 03", // STG1403
    "area 14, part 04", // STG1404
    "area 15, part 00", // STG1500
    "area 15, part 10", // STG1510
    "area 15, part 11", // STG1511
    "area 15, part 12", // STG1512
    "area 15, part 13", // STG1513
    "area 15, part 14", // STG1514
    "area 15, part 15", // STG1515
    "area 15, part 16", // STG1516
    "area 30, part 00", // STG3000
    "area 30, part 01", // STG3001
    "area 30, part 02", // STG3002
    "area 30, part 03", // STG3003
    "area 30, part 04", // STG3004
    "area 30, part 05", // STG3005
    "area 31, part 00", // STG3100
    "area 40, part 00", // STG4000
    "area 40, part 01", // STG4001
    "area 40, part 02", // STG4002
    "area 40, part 03", // STG4003
    "area 70, part 00", // STG7000
    "area 70, part 01", // STG7001
    "area 31, part 07", // STG3107
    "area 31, part 04", // STG3104
    "area 30, part 10", // STG3010
    "area 31, part 01", // STG3101
    "area 31, part 03", // STG3103
    "area 31, part 05", // STG3105
    "area 31, part 06", // STG3106
    "area 31, part 08", // STG3108
    "area 30, part 12", // STG3012
    "area 31, part 02", // STG3102
    "area 05, part 03", // STG0503
    "area 40, part 04", // STG4004
    "area 50, part 00", // STG5000
    "area 50, part 01", // STG5001
    "area 02, part 05", // STG0205
    "area 02, part 06", // STG0206
    "area 75, part 00", // STG7500
};

} // namespace

const char* StageDescriptionOf(const char* text)
{
    const int32_t index = FindStageIndex(text);
    return index >= 0 ? kStageDescriptions[index] : nullptr;
}
