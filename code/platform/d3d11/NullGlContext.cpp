/*
 * Stands in for a GL driver with a table of functions that GetProcAddress looks up by name. Entry
 * points whose answers matter to a caller have a small function of their own; the rest share a
 * template that ignores its arguments and returns zero. No GL state is kept: the contexts share
 * one counter for object names, and being current is just a pointer held per thread.
 */
#include "platform/d3d11/NullGlContext.h"

#include "platform/d3d11/GlApi.h"

#include <atomic>
#include <cstring>
#include <type_traits>

namespace {

// Per thread, as in GL, so contexts on different threads do not displace one another.
thread_local const NullGlContext* currentContext = nullptr;

// Object names of every kind come from one counter: no two live objects share a name, as with a driver.
std::atomic<GLuint> nextName{1};

// Serves the Gen and Create calls that take just a count and an array. Counting starts at 1
// because GL reserves name 0 for "no object"; a first request for two names yields 1 and 2.
void KHRONOS_APIENTRY NewNames(GLsizei n, GLuint* names)
{
    for (GLsizei i = 0; i < n; ++i)
        names[i] = nextName++;
}

// What the device asks of a driver: the limits it needs and the anisotropic filtering that a sampler
// description may ask for.
constexpr const char* kExtensions[] = {"GL_ARB_texture_filter_anisotropic"};

void KHRONOS_APIENTRY GetIntegerv(GLenum name, GLint* data)
{
    switch (name) {
    case GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS:
        *data = 192;
        break;
    case GL_MAX_UNIFORM_BUFFER_BINDINGS:
        *data = 84;
        break;
    case GL_MAX_VIEWPORTS:
        *data = 16;
        break;
    case GL_MAX_SAMPLES:
        *data = 8;
        break;
    case GL_NUM_EXTENSIONS:
        *data = GLint(std::size(kExtensions));
        break;
    // A limit not listed above reads as 0, so a new query by the device may need its own case
    // here.
    default:
        *data = 0;
        break;
    }
}

// The valid indexes are those below the GL_NUM_EXTENSIONS answer, as both come from the size of
// kExtensions.
const GLubyte* KHRONOS_APIENTRY GetStringi(GLenum name, GLuint index)
{
    if (name != GL_EXTENSIONS || index >= std::size(kExtensions))
        return nullptr;
    return reinterpret_cast<const GLubyte*>(kExtensions[index]);
}

void KHRONOS_APIENTRY CreateTextures(GLenum, GLsizei n, GLuint* names) { NewNames(n, names); }

// The sources are not looked at. The name is nonzero because glCreateShaderProgramv returns 0 for
// failure.
GLuint KHRONOS_APIENTRY CreateShaderProgramv(GLenum, GLsizei, const GLchar* const*) { return nextName++; }

// Each program reports itself linked, whatever its source; other queries, such as the log length,
// give 0.
void KHRONOS_APIENTRY GetProgramiv(GLuint, GLenum name, GLint* value)
{
    *value = name == GL_LINK_STATUS ? GL_TRUE : 0;
}

// The log is an empty but terminated string, so a caller may print it without checking the length.
void KHRONOS_APIENTRY GetProgramInfoLog(GLuint, GLsizei size, GLsizei* length, GLchar* log)
{
    if (length)
        *length = 0;
    if (log && size > 0)
        *log = '\0';
}

// The compiler found nothing in use, so nothing is bound.
GLuint KHRONOS_APIENTRY GetUniformBlockIndex(GLuint, const GLchar*) { return GL_INVALID_INDEX; }
GLint KHRONOS_APIENTRY GetUniformLocation(GLuint, const GLchar*) { return -1; }

GLenum KHRONOS_APIENTRY CheckNamedFramebufferStatus(GLuint, GLenum) { return GL_FRAMEBUFFER_COMPLETE; }

// Nothing was drawn: what is read back is zero.
void KHRONOS_APIENTRY GetNamedBufferSubData(GLuint, GLintptr, GLsizeiptr size, void* data)
{
    std::memset(data, 0, size_t(size));
}

void KHRONOS_APIENTRY GetTextureSubImage(GLuint, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum,
    GLenum, GLsizei size, void* pixels)
{
    // The size is that of the caller's buffer, so all of it is cleared, however small the region
    // asked for.
    std::memset(pixels, 0, size_t(size));
}

void KHRONOS_APIENTRY GetCompressedTextureSubImage(GLuint, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei,
    GLsizei size, void* pixels)
{
    std::memset(pixels, 0, size_t(size));
}

// Every fence is signalled as soon as it is placed.
int fenceToken;
// All fences share the address of one static as their handle. It only has to be non-null, since
// glFenceSync returns 0 on failure, and is not meant to be followed.
GLsync KHRONOS_APIENTRY FenceSync(GLenum, GLbitfield) { return reinterpret_cast<GLsync>(&fenceToken); }
GLenum KHRONOS_APIENTRY ClientWaitSync(GLsync, GLbitfield, GLuint64) { return GL_ALREADY_SIGNALED; }

// Every other entry point does nothing and answers 0.
template <class F>
struct Ignore;
// Matching on the pointer type gives each entry point a stub with its exact parameters and calling
// convention, so a call through GlApi stays well formed.
template <class R, class... Args>
struct Ignore<R(KHRONOS_APIENTRY*)(Args...)> {
    static R KHRONOS_APIENTRY Call(Args...)
    {
        // A void entry point has no value to build; the others return zero or null, and zero is
        // also GL_NO_ERROR.
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

struct Entry {
    const char* name;
    void* proc;
};

// An entry point of the type GlApi holds for it: a function of another signature does not compile.
template <class F>
void* Proc(F function)
{
    // F is always spelled out from the GlApi member, so the signature is checked before this cast
    // discards it.
    return reinterpret_cast<void*>(function);
}
#define KVZ_NULL_ANSWER(name, function) {"gl" #name, Proc<decltype(GlApi::name)>(function)}

const Entry kAnswering[] = {
    KVZ_NULL_ANSWER(GetIntegerv, GetIntegerv),
    KVZ_NULL_ANSWER(GetStringi, GetStringi),
    KVZ_NULL_ANSWER(CreateBuffers, NewNames),
    KVZ_NULL_ANSWER(CreateTextures, CreateTextures),
    KVZ_NULL_ANSWER(GenTextures, NewNames),
    KVZ_NULL_ANSWER(CreateSamplers, NewNames),
    KVZ_NULL_ANSWER(CreateFramebuffers, NewNames),
    KVZ_NULL_ANSWER(CreateVertexArrays, NewNames),
    KVZ_NULL_ANSWER(CreateProgramPipelines, NewNames),
    KVZ_NULL_ANSWER(CreateShaderProgramv, CreateShaderProgramv),
    KVZ_NULL_ANSWER(GetProgramiv, GetProgramiv),
    KVZ_NULL_ANSWER(GetProgramInfoLog, GetProgramInfoLog),
    KVZ_NULL_ANSWER(GetUniformBlockIndex, GetUniformBlockIndex),
    KVZ_NULL_ANSWER(GetUniformLocation, GetUniformLocation),
    KVZ_NULL_ANSWER(CheckNamedFramebufferStatus, CheckNamedFramebufferStatus),
    KVZ_NULL_ANSWER(GetNamedBufferSubData, GetNamedBufferSubData),
    KVZ_NULL_ANSWER(GetTextureSubImage, GetTextureSubImage),
    KVZ_NULL_ANSWER(GetCompressedTextureSubImage, GetCompressedTextureSubImage),
    KVZ_NULL_ANSWER(FenceSync, FenceSync),
    KVZ_NULL_ANSWER(ClientWaitSync, ClientWaitSync),
};
#undef KVZ_NULL_ANSWER

// Built from the list of GL entry points, so an entry added to that list gets a stub without a
// change here.
const Entry kIgnoring[] = {
#define KVZ_GL_IGNORE(ret, name, params) {"gl" #name, Proc<decltype(GlApi::name)>(Ignore<decltype(GlApi::name)>::Call)},
    KVZ_GL_ENTRY_POINTS(KVZ_GL_IGNORE)
#undef KVZ_GL_IGNORE
    {"glPolygonOffsetClamp",
        Proc<decltype(GlApi::PolygonOffsetClamp)>(Ignore<decltype(GlApi::PolygonOffsetClamp)>::Call)},
};

} // namespace

std::unique_ptr<NullGlContext> NullGlContext::Create()
{
    std::unique_ptr<NullGlContext> context(new NullGlContext);
    context->MakeCurrent();
    return context;
}

NullGlContext::~NullGlContext()
{
    // Keeps this thread from holding a dangling pointer. Only the destroying thread's pointer can
    // be cleared, so a context should be released on other threads first.
    if (currentContext == this)
        currentContext = nullptr;
}

bool NullGlContext::MakeCurrent()
{
    currentContext = this;
    return true;
}

void* NullGlContext::GetProcAddress(const char* name)
{
    // The answering table is searched first because the generated one can hold the same names,
    // whose stubs would return zeros instead.
    for (const Entry& entry : kAnswering)
        if (std::strcmp(entry.name, name) == 0)
            return entry.proc;
    for (const Entry& entry : kIgnoring)
        if (std::strcmp(entry.name, name) == 0)
            return entry.proc;
    // Null for an unknown name, which tells the caller that the entry point is not there.
    return nullptr;
}

bool NullGlContext::IsCurrent() { return currentContext == this; }

void NullGlContext::ReleaseCurrent() { currentContext = nullptr; }

// The new context is not made current, unlike one from Create. Nothing needs to be shared
// explicitly, as names already come from one counter. Plain new is used because make_unique cannot
// reach the private constructor.
std::unique_ptr<GlContextHost> NullGlContext::CreateShared() { return std::unique_ptr<GlContextHost>(new NullGlContext); }

bool NullGlContext::MakeCurrentWithWindow(void* window)
{
    // A refused window leaves the current context unchanged; an accepted one is not stored, since
    // nothing is ever drawn to it.
    if (!window)
        return false;
    currentContext = this;
    return true;
}
