#include "console/gx/GxShaderTemplates.h"

#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxStateBlock.h"
#include "console/os/OsReport.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Stream.h"

const char* const kGxTemplatePatterns[3] = {
    "Shaders/VertexShaderTemplate.%s",
    "Shaders/GeometryShaderTemplate.%s",
    "Shaders/PixelShaderTemplate.%s",
};
const char* const kGxTemplateKind = "hlsl";

void GxLoadShaderTemplates()
{
    GxStateBlock& state = GxState();
    for (uint32_t stage = GxStageVertex; stage <= GxStagePixel; ++stage) {
        state.templates[stage].reset();
        const String name = String::Format(kGxTemplatePatterns[stage], kGxTemplateKind);
        RefPtr<File> file = FileSystem::Open(name, kOpenRead);
        if (!file) {
            // Without its template a stage's every shader is empty and nothing it draws shows: the person
            // running the program must learn which file is not beside it.
            OsUserReport("%s: the shader template is missing, so the stage's shaders cannot be made", name.CStr());
            continue;
        }
        const String text = Stream::ReadAllText(*file);
        // An empty text (an empty file, or one whose read fails) makes every shader of the stage empty,
        // which the shader cache keeps as failed without a word: said here, once, by the file's name.
        if (text.Length() == 0)
            OsUserReport("%s: the shader template is empty or cannot be read, so the stage's shaders cannot be made",
                         name.CStr());
        auto parsed = std::make_unique<StringTemplate>();
        // A text that does not parse in full keeps what was read before the fault, as generators expect
        // a template for every stage whose file exists.
        parsed->Parse(text);
        state.templates[stage] = std::move(parsed);
    }
    GxResetPipelineState();
}
