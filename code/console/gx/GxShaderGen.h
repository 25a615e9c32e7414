#pragma once
// The shader generators: they walk a pipeline key and render, in a fixed order, the blocks of the stage
// templates that implement exactly the fixed-function features the key uses, setting the variables those
// blocks read. The templates hold all HLSL text; the generators only choose blocks and values.
#include <cstdint>

#include "engine/core/String.h"

class StringTemplate;
struct GxStateBlock;
struct GxVertexShaderKey;
struct GxPixelShaderKey;

// What a generator needs from a template. Variables belong to the whole template and keep their values
// from one generation to the next; a nested block must be rendered before the block that holds it.
class GxShaderTemplateWriter {
public:
    virtual ~GxShaderTemplateWriter() = default;
    // Empties the accumulated outputs of the body and every block.
    virtual void Clear() = 0;
    virtual void Set(const char* name, const char* value) = 0;
    // Appends one instance of the block at the dotted path to its output.
    virtual void Render(const char* path) = 0;
    // The accumulated output of a block, without rendering it.
    virtual String BlockText(const char* path) = 0;
    // Renders the body and returns its text.
    virtual String RenderBody() = 0;

    void SetNumber(const char* name, int32_t value);
};

// The writer over a parsed text template.
class GxTextTemplateWriter final : public GxShaderTemplateWriter {
public:
    explicit GxTextTemplateWriter(StringTemplate& text) : text(text) {}
    void Clear() override;
    void Set(const char* name, const char* value) override;
    void Render(const char* path) override;
    String BlockText(const char* path) override;
    String RenderBody() override;

private:
    StringTemplate& text;
};

// Fills the vertex source from the vertex key and, for points, lines and line strips, the geometry
// source; otherwise the geometry source is emptied. A stage without a template generates empty text.
void GxGenerateVertexShader(GxShaderTemplateWriter* vertexTemplate, GxShaderTemplateWriter* geometryTemplate,
                            const GxVertexShaderKey& key, String& vertexSource, String& geometrySource);
// Fills the pixel source from the pixel key; the vertex key says which interpolants exist.
void GxGeneratePixelShader(GxShaderTemplateWriter* pixelTemplate, const GxVertexShaderKey& vertexKey,
                           const GxPixelShaderKey& pixelKey, String& pixelSource);

// The same over the state block's templates, in the form the pipeline selection calls
// (GxSetShaderGenerators). The geometry source follows the primitive in the key.
void GxGenerateVertexSources(GxStateBlock& state, const GxVertexShaderKey& key, bool withGeometry,
                             String& vertexSource, String& geometrySource);
// The pixel half reads the state block's current vertex key, which the selection has just derived.
void GxGeneratePixelSource(GxStateBlock& state, const GxPixelShaderKey& key, String& pixelSource);

// Hands the two functions above to the pipeline selection (GxSetShaderGenerators); the emulation's
// start-up calls it before the first pipeline is built.
void GxInstallShaderGenerators();
