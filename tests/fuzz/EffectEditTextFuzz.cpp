// Fuzz target of the effect editor's text files: any bytes as its settings file and as its list of effect
// names. Every name the list gives is one the editor may turn into a path inside its folder: 1 to 31
// characters, none of them a separator or a control character, and no "..".
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game2/debug/editor/EffectEditFiles.h"

namespace effect_edit_text_fuzz {

bool SafeName(const std::string& name)
{
    if (name.empty() || name.size() > size_t(kEffectEditNameMax) || name.find("..") != std::string::npos)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

} // namespace effect_edit_text_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly size bytes, so the sanitizer sees any read past them.
    const std::vector<char> text(data, data + size);
    ParseEffectEditSettings(text.data(), text.size(), kEffectEditDefaultBackground);
    for (const std::string& name : ParseEffectEditList(text.data(), text.size())) {
        if (!effect_edit_text_fuzz::SafeName(name))
            __builtin_trap();
        std::string path;
        if (!EffectEditPath("/tool", name.c_str(), ".HEF", &path) || path.find("/tool/EFFEDIT/") != 0)
            __builtin_trap();
    }
    return 0;
}
