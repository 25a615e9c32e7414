// Fuzz target of the delta reader: the input's first byte picks how much of the rest is the old file, the
// remainder is the delta. Applying ends, stays inside the streams (the sanitizers watch) and never writes
// more than the commands could carry: every command holds at most 1,052,688 bytes and takes at least
// one byte of the delta.
#include <cstdint>
#include <cstdlib>

#include "engine/files/DeltaCodec.h"
#include "engine/files/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 0x100000)
        return 0;
    const uint32_t oldLength = uint32_t(data[0]) * uint32_t(size - 1) / 255;
    RefPtr<MemoryStream> oldFile(new MemoryStream(oldLength + 1));
    oldFile->Write(data + 1, oldLength);
    oldFile->Seek(0, SeekStart);
    const uint32_t deltaLength = uint32_t(size - 1) - oldLength;
    RefPtr<MemoryStream> delta(new MemoryStream(deltaLength + 1));
    delta->Write(data + 1 + oldLength, deltaLength);
    delta->Seek(0, SeekStart);
    RefPtr<MemoryStream> output(new MemoryStream(uint32_t(64)));
    DeltaCodec codec;
    codec.Apply(RefPtr<File>(oldFile.Get()), RefPtr<File>(output.Get()), RefPtr<File>(delta.Get()));
    if (uint64_t(output->length) > uint64_t(deltaLength) * DeltaCodec::kMaxPiece)
        abort();
    if (oldFile->length != oldLength)
        abort(); // the old file is only read
    return 0;
}
