// Fuzz target of the sorted name table loader: any bytes as a table file, in both byte orders. Every
// indexed name must lie inside the table's block and every lookup must end.
#include <cstdint>
#include <cstring>

#include "engine/files/MemoryStream.h"
#include "engine/text/NameTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool swapped : {false, true}) {
        MemoryStream stream(const_cast<uint8_t*>(data), uint32_t(size), uint32_t(size), false);
        stream.byteSwap = swapped;
        RefPtr<NameTable> table(new NameTable());
        table->Load(stream);
        if (table->NameCount() > table->Count())
            __builtin_trap();
        for (uint32_t i = 0; i < table->NameCount(); ++i)
            table->Find(table->Name(i), -1);
        table->Find("name", -1);
    }
    return 0;
}
