#pragma once
// The particle emission's 15-bit generator, scripted: while an instance lives, Next hands out its values in
// order, then repeats the last one (0 when none were given), and counts the draws.
#include <cstdint>
#include <vector>

class ScriptedParticleRandom {
public:
    explicit ScriptedParticleRandom(std::vector<int32_t> values = {})
    {
        Values() = std::move(values);
        Draws() = 0;
    }
    ~ScriptedParticleRandom()
    {
        Values().clear();
        Draws() = 0;
    }
    ScriptedParticleRandom(const ScriptedParticleRandom&) = delete;
    ScriptedParticleRandom& operator=(const ScriptedParticleRandom&) = delete;

    static int32_t Next()
    {
        const std::vector<int32_t>& values = Values();
        const size_t at = Draws()++;
        if (values.empty())
            return 0;
        return at < values.size() ? values[at] : values.back();
    }
    static size_t DrawCount() { return Draws(); }

private:
    static std::vector<int32_t>& Values()
    {
        static std::vector<int32_t> values;
        return values;
    }
    static size_t& Draws()
    {
        static size_t draws = 0;
        return draws;
    }
};
