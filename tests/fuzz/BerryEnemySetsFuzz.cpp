// Fuzz target of the shooting mini-game's spawn schedule: any bytes as schedule text. Parsing ends, reads
// only inside the text (the sanitizers watch) and makes exactly one record per LF, so no line layout can
// make more records than the text has lines.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "game2/jobmission/berry/BerryEnemySets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    const char* text = reinterpret_cast<const char*>(copy.bytes());
    const std::vector<BerryEnemySet> records = ParseBerryEnemySets(text, uint32_t(copy.size()));
    if (records.size() != size_t(std::count(text, text + copy.size(), '\n')))
        abort();
    return 0;
}
