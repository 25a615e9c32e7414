#pragma once
// The reader that takes its settings from a scene's parameter text besides the stage's draw parameters and
// the shadow colour: the film-noise filter. Its subsystem stands behind it.
class SceneParamReaders {
public:
    // The scene's parameter text of length bytes, its "#EOF" within them.
    virtual void ReadFilterParams(const char* text, int32_t length) = 0;

protected:
    ~SceneParamReaders() = default;
};
