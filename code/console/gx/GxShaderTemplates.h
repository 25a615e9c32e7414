#pragma once
// The three HLSL template files that the shader generators render: one StringTemplate per stage, parsed
// once at start-up and kept in the state block for the life of the process.
#include "console/gx/GxShaderCache.h"

// The file of a stage's template: "Shaders/<Stage>ShaderTemplate.<kind>".
extern const char* const kGxTemplatePatterns[3];
// The only template kind.
extern const char* const kGxTemplateKind;

// Loads the vertex, geometry and pixel templates into the state block (a stage whose file does not open
// has none; that is not reported), then resets the pipeline state.
void GxLoadShaderTemplates();
