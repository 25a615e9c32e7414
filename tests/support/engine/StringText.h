#pragma once
// Between the engine's String and the standard string: test inputs written as standard strings, results
// compared as standard strings (both keep embedded zero characters).
#include <cstdint>
#include <string>

#include "engine/core/String.h"

inline String S(const std::string& s)
{
    return String(s.data(), uint32_t(s.size()));
}

inline std::string Text(const String& s)
{
    return std::string(s.CStr(), s.Length());
}
