// Fuzz target of the CSV reader: any bytes as text, under every flag combination and two separators.
// Parsing ends, stays inside the data (the sanitizers watch), and what it keeps is whole: every kept
// record has the field count of the first.
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/files/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    for (uint32_t flags = 0; flags < 8; ++flags) {
        for (char separator : {',', '\t'}) {
            CsvReader reader;
            reader.flags = flags;
            reader.separator = separator;
            reader.Parse(reinterpret_cast<const char*>(copy.bytes()), copy.size());
            for (const StringArray& record : reader.records)
                if (int32_t(record.Count()) != reader.expectedFields)
                    abort();
        }
    }
    return 0;
}
