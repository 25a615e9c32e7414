/*
 * Assembles a block from the public fields, which a test fills before calling Build. Build lays
 * down the headers first and gathers the reflection tables and their names in separate buffers, so
 * that the offsets inside the reflection section count from its own start. The gathered bytes are
 * appended once the section header is filled, and the total size is stored last. Build also
 * records where the parts ended up, which is why it is not const.
 */
#pragma once
// Writes GLSL compiler output blocks as the shader reflection reads them: a 144-byte header (magic,
// total size at +68, section count at +76), 144-byte section headers, a program-code section naming the
// stage and a reflection section whose header gives the record tables and the string pool.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class GlslcOutputWriter {
public:
    struct Block {
        std::string name;
        uint32_t size;
        int32_t binding[6];
    };
    struct Uniform {
        std::string name;
        uint32_t type;
        int32_t block; // -1: none
        uint32_t offset;
        uint32_t stageMask;
        int32_t binding[6];
        uint32_t kind; // 1 sampler, 3 texture, 0 other
        bool isArray = false;
        uint32_t arrayCount = 0;
        uint32_t arrayStride = 0;
    };
    struct Input {
        std::string name;
        uint32_t type;
        uint32_t location;
    };
    struct Storage {
        std::string name;
        int32_t binding[6];
        uint32_t stageMask;
    };

    static constexpr uint32_t kMagic = 0x19866891;

    bool programCode = true;
    uint32_t stage = 0;
    bool reflection = true;
    std::vector<Block> blocks;
    std::vector<Uniform> uniforms;
    std::vector<Input> inputs;
    std::vector<Storage> storage;

    // Byte offsets of the parts in the last block built, for tests that damage them.
    uint32_t reflectionHeaderAt = 0;
    // Absolute in the returned bytes, so adding uniformTableAt or poolAt to it gives the absolute
    // place of those parts. With both sections present it is 144 + 2 * 144 = 432.
    uint32_t reflectionDataAt = 0;
    uint32_t uniformTableAt = 0; // from the reflection data
    uint32_t poolAt = 0;         // from the reflection data

    std::vector<uint8_t> Build()
    {
        std::vector<uint8_t> out(144, 0);
        const uint32_t sections = (programCode ? 1 : 0) + (reflection ? 1 : 0);
        Put(out, 0, kMagic);
        Put(out, 76, sections);
        // All section headers get their room before any section data, since the data offsets
        // stored below are taken from the size of out.
        out.resize(144 + 144 * sections, 0);
        uint32_t header = 144;
        if (programCode) {
            // This section has no bytes of its own: its offset is the end of the headers, the same
            // value the reflection section gets when both are present.
            Put(out, header + 4, uint32_t(out.size()));
            Put(out, header + 8, 0);
            Put(out, header + 44, stage);
            header += 144;
        }
        // Without a reflection section the recorded offsets keep the values of an earlier Build,
        // or zero.
        if (reflection) {
            reflectionHeaderAt = header;
            reflectionDataAt = uint32_t(out.size());
            std::vector<uint8_t> data;
            // The leading zero byte makes offset 0 the empty string, so the first name added lands
            // at 1; after "ab" the next one lands at 4.
            std::string pool(1, '\0');
            auto name = [&](const std::string& text) {
                uint32_t at = uint32_t(pool.size());
                pool += text;
                pool.push_back('\0');
                return at;
            };
            // Reserves zeroed records and returns an offset, not a pointer, because later tables
            // resize data and may move it. An empty table still gets a valid offset, equal to that
            // of the table after it.
            auto table = [&](uint32_t count, uint32_t size) {
                uint32_t at = uint32_t(data.size());
                data.resize(data.size() + count * size, 0);
                return at;
            };
            const uint32_t blockAt = table(uint32_t(blocks.size()), 108);
            for (size_t i = 0; i < blocks.size(); ++i) {
                uint32_t r = blockAt + uint32_t(i) * 108;
                Put(data, r, name(blocks[i].name));
                Put(data, r + 40, blocks[i].size);
                for (int s = 0; s < 6; ++s)
                    Put(data, r + 52 + 4 * s, uint32_t(blocks[i].binding[s]));
            }
            uniformTableAt = table(uint32_t(uniforms.size()), 164);
            for (size_t i = 0; i < uniforms.size(); ++i) {
                const Uniform& u = uniforms[i];
                uint32_t r = uniformTableAt + uint32_t(i) * 164;
                Put(data, r, name(u.name));
                // The stored length counts the closing zero: "tex" gives 4. Of the four record
                // kinds only uniforms carry it.
                Put(data, r + 4, uint32_t(u.name.size() + 1));
                Put(data, r + 40, u.type);
                // A block of -1 is stored as 0xFFFFFFFF.
                Put(data, r + 44, uint32_t(u.block));
                Put(data, r + 48, u.offset);
                Put(data, r + 52, u.arrayCount);
                Put(data, r + 56, u.arrayStride);
                Put(data, r + 68, u.stageMask);
                for (int s = 0; s < 6; ++s)
                    Put(data, r + 72 + 4 * s, uint32_t(u.binding[s]));
                Put(data, r + 96, u.kind);
                // The flag is a single byte at an odd offset; Put would write over the three bytes
                // after it.
                data[r + 101] = u.isArray ? 1 : 0;
            }
            const uint32_t inputAt = table(uint32_t(inputs.size()), 92);
            for (size_t i = 0; i < inputs.size(); ++i) {
                uint32_t r = inputAt + uint32_t(i) * 92;
                Put(data, r, name(inputs[i].name));
                Put(data, r + 40, inputs[i].type);
                Put(data, r + 48, inputs[i].location);
            }
            const uint32_t storageAt = table(uint32_t(storage.size()), 108);
            for (size_t i = 0; i < storage.size(); ++i) {
                uint32_t r = storageAt + uint32_t(i) * 108;
                Put(data, r, name(storage[i].name));
                for (int s = 0; s < 6; ++s)
                    Put(data, r + 48 + 4 * s, uint32_t(storage[i].binding[s]));
                Put(data, r + 72, storage[i].stageMask);
            }
            // The pool can be placed only now, as filling the tables is what adds the names to it.
            // Name offsets in the records count from here, not from the start of the data.
            poolAt = uint32_t(data.size());
            data.insert(data.end(), pool.begin(), pool.end());

            // This offset is absolute, while the table and pool offsets below count from it.
            Put(out, header + 4, reflectionDataAt);
            Put(out, header + 8, 3);
            Put(out, header + 44, uint32_t(blocks.size()));
            Put(out, header + 48, blockAt);
            Put(out, header + 52, uint32_t(uniforms.size()));
            Put(out, header + 56, uniformTableAt);
            Put(out, header + 60, uint32_t(inputs.size()));
            Put(out, header + 64, inputAt);
            Put(out, header + 76, uint32_t(storage.size()));
            Put(out, header + 80, storageAt);
            Put(out, header + 104, poolAt);
            // The writes above stay within the 144-byte section header, so out has not grown and
            // the data lands exactly at reflectionDataAt.
            out.insert(out.end(), data.begin(), data.end());
        }
        Put(out, 68, uint32_t(out.size()));
        return out;
    }

    // Copies the value in the host's byte order. A write past the end grows the buffer with zeros
    // instead of failing.
    static void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
    {
        if (bytes.size() < at + 4)
            bytes.resize(at + 4, 0);
        memcpy(bytes.data() + at, &value, 4);
    }
};
