// Fuzz target of the XML event tokenizer: any bytes, taken two at a time as UTF-16 units (low byte
// first), as a document. The tokenizer stays inside the text, every name and value it reports is a
// terminated text, and a failure leaves a code that has a message.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/XmlTokenizer.h"

namespace {

// Reads every unit of what it is given, answering each start event with the handler of the other parity
// so that the element handlers change at every level.
struct Handler : XmlHandler {
    Handler* other = nullptr;
    uint32_t units = 0;

    XmlHandler* OnEvent(XmlTokenizer&, int32_t event, const WideString& element, const char16_t* attribute,
        const char16_t* value) override
    {
        if (event < kStartElement || event > kEndElement || element.CStr() == nullptr)
            abort();
        for (const char16_t* text : {attribute, value})
            for (const char16_t* at = text; at != nullptr && *at != 0; ++at)
                ++units;
        return event == kStartElement ? other : nullptr;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char16_t> units(size / 2);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    const WideString text(units.data(), uint32_t(units.size()));

    Handler even, odd;
    even.other = &odd;
    odd.other = &even;
    XmlTokenizer tokenizer(text);
    const bool parsed = tokenizer.Parse(&even);
    if (parsed != (tokenizer.ErrorCode() == 0) || (!parsed && tokenizer.GetErrorText() == nullptr))
        abort();
    if (tokenizer.Position() < 0 || uint32_t(tokenizer.Position()) > text.Length())
        abort();
    if (tokenizer.Parse(&even) || tokenizer.ErrorCode() != XmlTokenizer::kNotInitialized)
        abort();
    return 0;
}
