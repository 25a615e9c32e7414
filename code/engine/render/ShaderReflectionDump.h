#pragma once
// Text dumps of any Direct3D-style shader reflection: the shader's counts, each constant buffer with its
// variables and their types (members nested 2 spaces deeper), the bound resources and the input
// parameters, enumerations by their Direct3D enumerator names. Each part writes its lines at the
// builder's indent and leaves the indent as it found it.
#include <cstdint>

#include "engine/core/StringBuilder.h"
#include "platform/d3dcompiler/D3DReflect.h"

// Dumps into a builder of its own and discards the text (no caller writes it out); 0. DumpShaderReflectionTo
// is the same into a caller's builder.
int32_t DumpShaderReflection(ID3D11ShaderReflection* reflection);
int32_t DumpShaderReflectionTo(ID3D11ShaderReflection* reflection, StringBuilder& text);
int32_t DumpConstantBuffer(uint32_t index, ID3D11ShaderReflectionConstantBuffer* buffer, StringBuilder& text);
int32_t DumpShaderVariable(uint32_t index, ID3D11ShaderReflectionVariable* variable, StringBuilder& text);
int32_t DumpShaderType(ID3D11ShaderReflectionType* type, StringBuilder& text);
