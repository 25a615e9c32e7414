#pragma once
// Decides what a control code (below ' ') does in a text: the text writer hands it every such code while
// printing (Process) and while measuring (CalcRect). The base gives the tab and the newline their meaning
// and ignores every other code; a derived processor gives codes a markup of its own. Stateless.
#include <cstdint>

namespace mw::ut {

template <typename CharT>
class TextWriterBase;

// What a text writer does after a control code.
enum Operation : uint32_t {
    OPERATION_DEFAULT = 0,
    OPERATION_NO_CHAR_SPACE = 1, // no character space before the next character
    OPERATION_CHAR_SPACE = 2,    // a character space is due before the next character
    OPERATION_NEXT_LINE = 3,     // the line ends here
    OPERATION_END_DRAW = 4,      // the text ends here
};

struct Rect {
    float left, top, right, bottom;
};

// Handed to the processor with every control code. str is the text just after the code; the processor
// may move it on past characters it consumes. Flag bit 0 set: no character space is due.
template <typename CharT>
struct PrintContext {
    TextWriterBase<CharT>* writer;
    const CharT* str;
    float xOrigin;
    float yOrigin;
    uint32_t flags;
};

template <typename CharT>
class TagProcessorBase {
public:
    TagProcessorBase() = default;
    virtual ~TagProcessorBase() = default;

    // Tab: the cursor moves to the next tab stop (OPERATION_NO_CHAR_SPACE). Newline: the cursor moves to
    // the start of the next line (OPERATION_NEXT_LINE). Anything else: nothing (OPERATION_DEFAULT).
    virtual Operation Process(uint16_t code, PrintContext<CharT>* context);
    // As Process, and fills the rectangle a tab or newline covers; other codes leave it as given.
    virtual Operation CalcRect(Rect* pRect, uint16_t code, PrintContext<CharT>* context);

private:
    static void ProcessTab(PrintContext<CharT>* context);
    static void ProcessLinefeed(PrintContext<CharT>* context);
};

extern template class TagProcessorBase<char>;
extern template class TagProcessorBase<char16_t>;

} // namespace mw::ut
