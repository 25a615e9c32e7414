#pragma once
// How stage interfaces are bound by HLSL semantic.
#include <cstdint>
#include <string>

// A semantic split into its upper-case name and its trailing index: "TEXCOORD3" is {"TEXCOORD", 3}.
struct Semantic {
    std::string name;
    uint32_t index = 0;
};

// False for an empty text or one that is all digits.
bool ParseSemantic(const std::string& text, Semantic& out);

// The fixed location of a stage-to-stage varying, the same in every stage so that stages compiled
// apart meet: TEXCOORD0-15 at 0-15, COLOR0-1 at 16-17, then NORMAL0, POSITION0, TANGENT0, BINORMAL0 and
// FOG0 at 18-22. False for any other semantic.
bool VaryingLocation(const Semantic& semantic, uint32_t& location);
