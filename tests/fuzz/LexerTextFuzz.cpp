// Fuzz target of the lexer: any bytes as source text, scanned by whatever scanner its character calls
// for. Every scanner moves on or ends the scan, so the loop ends, and reads stay inside the text (the
// sanitizers watch).
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/core/Lexer.h"

namespace {

class QuietLexer : public Lexer {
protected:
    void OnError(const char*) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    QuietLexer lexer;
    lexer.SetText(String(reinterpret_cast<const char*>(copy.bytes()), copy.size()));
    const char* const markers[] = {"*/", "\n", "END"};
    // Each pass consumes at least one byte, or the text has ended.
    for (uint32_t passes = 0; lexer.current != -1; ++passes) {
        if (passes > copy.size() + 1)
            abort();
        const uint32_t before = lexer.position;
        const int32_t c = lexer.current;
        if (c == '"')
            lexer.ReadString('"', true);
        else if (c == '\'')
            lexer.ReadCharLiteral(true);
        else if (c == '/')
            lexer.SkipTo(markers, 3, (before & 1) != 0, true);
        else if (c >= '0' && c <= '9')
            lexer.ReadNumber(uint32_t(c) & 0x1F, true);
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
            lexer.ReadIdentifier(false);
        if (lexer.position == before)
            lexer.Advance(true);
    }
    return 0;
}
