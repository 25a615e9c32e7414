#pragma once
// XML texts that nest one element inside the next, for the tests of how deep the readers go.
#include <cstdint>
#include <string>

// depth elements "e", each inside the one before; closed or left open.
inline std::string NestedXml(uint32_t depth, bool closed = true)
{
    std::string text;
    for (uint32_t i = 0; i < depth; ++i)
        text += "<e>";
    for (uint32_t i = 0; closed && i < depth; ++i)
        text += "</e>";
    return text;
}
