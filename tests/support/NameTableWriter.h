#pragma once
// Writes sorted name table files: header text, records {i, i+1, i+2, i+3} and extra pairs {i, 2i} and
// {3i, 4i} for record i, then the names as given, each zero-terminated. Values are little-endian, or
// byte-swapped for a stream that carries its swap flag.
#include <cstdint>
#include <string>
#include <vector>

inline void AppendNameTableWord(std::vector<uint8_t>& out, uint32_t value, bool swapped)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (swapped ? 24 - 8 * i : 8 * i)));
}

inline std::vector<uint8_t> NameTableFile(const std::string& header, const std::vector<std::string>& names,
                                          bool swapped = false)
{
    std::vector<uint8_t> out;
    AppendNameTableWord(out, uint32_t(header.size()), swapped);
    out.insert(out.end(), header.begin(), header.end());
    const uint32_t n = uint32_t(names.size());
    AppendNameTableWord(out, n, swapped);
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t k = 0; k < 4; ++k)
            AppendNameTableWord(out, i + k, swapped);
    for (uint32_t i = 0; i < n; ++i) {
        AppendNameTableWord(out, i, swapped);
        AppendNameTableWord(out, 2 * i, swapped);
    }
    for (uint32_t i = 0; i < n; ++i) {
        AppendNameTableWord(out, 3 * i, swapped);
        AppendNameTableWord(out, 4 * i, swapped);
    }
    std::string block;
    for (const std::string& name : names)
        block += name + '\0';
    AppendNameTableWord(out, uint32_t(block.size()), swapped);
    out.insert(out.end(), block.begin(), block.end());
    return out;
}
