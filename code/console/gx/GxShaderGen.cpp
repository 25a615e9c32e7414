/*
 * Connects the shader generators to the stage templates in the state block and to the pipeline
 * selection. A template writer holds only a reference to a StringTemplate, so variables and
 * accumulated output stay in the template after the writer is gone. The selection calls the vertex
 * and pixel functions, which wrap the stage's template in a writer for the length of one call;
 * without a vertex or pixel template the source is emptied.
 */
#include "console/gx/GxShaderGen.h"

#include <cstdio>

#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxStateBlock.h"
#include "engine/core/TextTemplate.h"

void GxShaderTemplateWriter::SetNumber(const char* name, int32_t value)
{
    // Sixteen bytes hold the longest value, -2147483648, which is eleven characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    Set(name, text);
}

void GxTextTemplateWriter::Clear()
{
    text.Reset();
}

void GxTextTemplateWriter::Set(const char* name, const char* value)
{
    text.SetVariable(String(name), String(value));
}

void GxTextTemplateWriter::Render(const char* path)
{
    text.EmitBlock(path);
}

String GxTextTemplateWriter::BlockText(const char* path)
{
    const TemplateNode* block = text.FindBlock(path);
    return block != nullptr ? block->output.ToString() : String();
}

String GxTextTemplateWriter::RenderBody()
{
    return text.GetText();
}

void GxGenerateVertexSources(GxStateBlock& state, const GxVertexShaderKey& key, bool /*withGeometry*/,
                             String& vertexSource, String& geometrySource)
{
    StringTemplate* vertexText = state.templates[GxStageVertex].get();
    StringTemplate* geometryText = state.templates[GxStageGeometry].get();
    if (vertexText == nullptr) {
        vertexSource = String();
        geometrySource = String();
        return;
    }
    GxTextTemplateWriter vertex(*vertexText);
    // A missing geometry template does not stop the vertex stage: the generator is called with a
    // null geometry writer.
    if (geometryText == nullptr) {
        GxGenerateVertexShader(&vertex, nullptr, key, vertexSource, geometrySource);
        return;
    }
    GxTextTemplateWriter geometry(*geometryText);
    GxGenerateVertexShader(&vertex, &geometry, key, vertexSource, geometrySource);
}

void GxGeneratePixelSource(GxStateBlock& state, const GxPixelShaderKey& key, String& pixelSource)
{
    StringTemplate* pixelText = state.templates[GxStagePixel].get();
    if (pixelText == nullptr) {
        pixelSource = String();
        return;
    }
    GxTextTemplateWriter pixel(*pixelText);
    GxGeneratePixelShader(&pixel, state.vertexKey, key, pixelSource);
}

void GxInstallShaderGenerators()
{
    GxSetShaderGenerators(GxGenerateVertexSources, GxGeneratePixelSource);
}
