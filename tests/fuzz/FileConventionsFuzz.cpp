// Fuzz target of the middleware's file conventions: any bytes as a small file of that shape (a block
// with a table of references to linked records). A refused image must be left as it was; an accepted one
// must convert once (converting again changes nothing) and every entry and record it names must lie
// inside it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "mw/db/DbReport.h"
#include "mw/snd/BinaryFile.h"
#include "mw/snd/FileConverter.h"
#include "support/mw/LinkedRecordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mw::snd;
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    const uint32_t length = uint32_t(size);
    const ConvertResult result = ConvertFileImage(copy.bytes(), length, WalkLinkedRecordFile);
    if (result == ConvertResult::kRefused) {
        if (size != 0 && memcmp(copy.bytes(), data, size) != 0)
            __builtin_trap();
        return 0;
    }
    const std::vector<uint8_t> converted(copy.bytes(), copy.bytes() + size);
    if (ConvertFileImage(copy.bytes(), length, WalkLinkedRecordFile) != ConvertResult::kAlreadyConverted ||
        memcmp(copy.bytes(), converted.data(), size) != 0)
        __builtin_trap();

    // Read it as a reader would: the block's table, each entry's record, each record's next one.
    BinaryFileHeader header;
    memcpy(&header, copy.bytes(), sizeof header);
    BinaryBlockEntry block;
    memcpy(&block, copy.bytes() + sizeof header, sizeof block);
    const FileSpan image(copy.bytes(), size);
    const FileSpan span(copy.bytes() + block.offset, block.size);
    const uint8_t* body = copy.bytes() + block.offset + 8;
    for (uint32_t i = 0;; ++i) {
        const auto* ref = static_cast<const DataRef*>(TableEntry(body, i, sizeof(DataRef), span));
        if (ref == nullptr)
            break;
        const void* record = ResolveDataRef(*ref, body, 0, span, kLinkedRecordSize);
        if (record != nullptr && !Within(copy.bytes(), size, record, kLinkedRecordSize))
            __builtin_trap();
        if (record != nullptr) {
            DataRef next;
            memcpy(&next, static_cast<const uint8_t*>(record) + 8, sizeof next);
            const void* following = ResolveDataRef(next, body, 1, image, kLinkedRecordSize);
            if (following != nullptr && !Within(copy.bytes(), size, following, kLinkedRecordSize))
                __builtin_trap();
        }
    }
    return 0;
}
