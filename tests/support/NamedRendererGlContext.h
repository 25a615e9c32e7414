#pragma once
// The null driver's GL context under a renderer name that the test chooses, keeping the anisotropy each
// sampler object was last given: for tests of what a device decides from the driver it runs on. Every
// other entry point is the null driver's. The name and the record are the process's: one such context at
// a time.
#include "platform/d3d11/GlApi.h"
#include "platform/d3d11/NullGlContext.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

class NamedRendererGlContext final : public GlContextHost {
public:
    // Current on the calling thread; the record starts empty.
    explicit NamedRendererGlContext(std::string renderer) : inner(NullGlContext::Create())
    {
        Renderer() = std::move(renderer);
        Anisotropy().clear();
    }

    // GL_TEXTURE_MAX_ANISOTROPY as last set on each sampler object, by the object's name.
    static std::map<GLuint, GLfloat>& Anisotropy()
    {
        static std::map<GLuint, GLfloat> values;
        return values;
    }

    bool MakeCurrent() override { return inner->MakeCurrent(); }
    void* GetProcAddress(const char* name) override
    {
        if (std::strcmp(name, "glGetString") == 0)
            return reinterpret_cast<void*>(&GetString);
        if (std::strcmp(name, "glSamplerParameterf") == 0)
            return reinterpret_cast<void*>(&SamplerParameterf);
        return inner->GetProcAddress(name);
    }
    bool IsCurrent() override { return inner->IsCurrent(); }
    void ReleaseCurrent() override { inner->ReleaseCurrent(); }
    std::unique_ptr<GlContextHost> CreateShared() override { return inner->CreateShared(); }
    bool AcceptsWindow(void* window) override { return inner->AcceptsWindow(window); }
    bool MakeCurrentWithWindow(void* window) override { return inner->MakeCurrentWithWindow(window); }
    void SwapWindow(void* window, int interval) override { inner->SwapWindow(window, interval); }

private:
    static std::string& Renderer()
    {
        static std::string name;
        return name;
    }

    static const GLubyte* KHRONOS_APIENTRY GetString(GLenum name)
    {
        return name == GL_RENDERER ? reinterpret_cast<const GLubyte*>(Renderer().c_str()) : nullptr;
    }

    static void KHRONOS_APIENTRY SamplerParameterf(GLuint sampler, GLenum name, GLfloat value)
    {
        if (name == GL_TEXTURE_MAX_ANISOTROPY)
            Anisotropy()[sampler] = value;
    }

    std::unique_ptr<NullGlContext> inner;
};
