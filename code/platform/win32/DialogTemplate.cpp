#include "platform/win32/DialogTemplate.h"

#include <cstddef>
#include <cstring>

namespace win32window {
namespace {

// Reads WORD by WORD from the template; the layout packs WORDs and aligns each item to a DWORD from the
// template's start.
class TemplateReader {
public:
    explicit TemplateReader(const void* start) : start(static_cast<const uint8_t*>(start)) {}

    template <typename T>
    T Read()
    {
        T value;
        std::memcpy(&value, start + offset, sizeof(T));
        offset += sizeof(T);
        return value;
    }
    WORD Word() { return Read<WORD>(); }
    void Skip(size_t bytes) { offset += bytes; }
    void AlignToDword() { offset = (offset + 3) & ~size_t(3); }

    // A zero-terminated text of at most kMaxTemplateText units.
    bool Text(std::u16string& out)
    {
        out.clear();
        for (WORD unit = Word(); unit != 0; unit = Word()) {
            if (out.size() == kMaxTemplateText)
                return false;
            out.push_back(char16_t(unit));
        }
        return true;
    }
    // The 0x0000 (none), 0xFFFF + ordinal or text form of a menu, class or title. ordinal stays 0 for
    // the other forms.
    bool TextOrOrdinal(std::u16string& text, WORD& ordinal)
    {
        ordinal = 0;
        text.clear();
        const WORD first = Word();
        if (first == 0)
            return true;
        if (first == 0xFFFF) {
            ordinal = Word();
            return true;
        }
        offset -= sizeof(WORD);
        return Text(text);
    }

private:
    const uint8_t* start;
    size_t offset = 0;
};

bool KnownClass(WORD ordinal)
{
    return ordinal == kDialogClassButton || ordinal == kDialogClassEdit || ordinal == kDialogClassStatic;
}

} // namespace

bool ReadDialogTemplate(const DLGTEMPLATE* dialogTemplate, DialogLayout& out)
{
    if (dialogTemplate == nullptr)
        return false;
    TemplateReader reader(dialogTemplate);
    out = DialogLayout{};
    out.dialog = reader.Read<DLGTEMPLATE>();
    std::u16string name;
    WORD ordinal = 0;
    if (!reader.TextOrOrdinal(name, ordinal) || !name.empty() || ordinal != 0) // menu
        return false;
    if (!reader.TextOrOrdinal(name, ordinal) || !name.empty() || ordinal != 0) // window class
        return false;
    if (!reader.Text(out.title))
        return false;
    if (out.dialog.style & DS_SETFONT) {
        out.pointSize = reader.Word();
        if (!reader.Text(out.faceName))
            return false;
    }
    for (WORD i = 0; i < out.dialog.cdit; ++i) {
        reader.AlignToDword();
        DialogItemLayout item{};
        item.item = reader.Read<DLGITEMTEMPLATE>();
        if (!reader.TextOrOrdinal(name, item.classOrdinal) || !name.empty() || !KnownClass(item.classOrdinal))
            return false;
        WORD titleOrdinal = 0;
        if (!reader.TextOrOrdinal(item.title, titleOrdinal))
            return false;
        // Creation data: a byte count, then that many bytes, which no control here reads.
        reader.Skip(reader.Word());
        out.items.push_back(std::move(item));
    }
    return true;
}

} // namespace win32window

template <typename T>
void DialogTemplateWriter::Put(const T& value)
{
    const auto* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

void DialogTemplateWriter::Text(const char16_t* text)
{
    for (; *text != 0; ++text)
        Put(WORD(*text));
    Put(WORD(0));
}

DialogTemplateWriter::DialogTemplateWriter(DWORD style, short cx, short cy, const char16_t* title, WORD pointSize,
                                           const char16_t* face)
{
    Put(DLGTEMPLATE{style | DS_SETFONT, 0, 0, 0, 0, cx, cy});
    Put(WORD(0)); // no menu
    Put(WORD(0)); // the dialog class
    Text(title);
    Put(pointSize);
    Text(face);
}

void DialogTemplateWriter::AddItem(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classOrdinal,
                                   const char16_t* title)
{
    bytes.resize((bytes.size() + 3) & ~size_t(3));
    Put(DLGITEMTEMPLATE{style, 0, x, y, cx, cy, id});
    Put(WORD(0xFFFF));
    Put(classOrdinal);
    Text(title);
    Put(WORD(0)); // no creation data
    WORD count = 0;
    std::memcpy(&count, bytes.data() + offsetof(DLGTEMPLATE, cdit), sizeof(count));
    ++count;
    std::memcpy(bytes.data() + offsetof(DLGTEMPLATE, cdit), &count, sizeof(count));
}

const DLGTEMPLATE* DialogTemplateWriter::Template()
{
    aligned.assign((bytes.size() + 3) / 4, 0);
    std::memcpy(aligned.data(), bytes.data(), bytes.size());
    return reinterpret_cast<const DLGTEMPLATE*>(aligned.data());
}
