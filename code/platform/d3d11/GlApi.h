/*
 * Keeps one macro list of GL functions and expands it wherever something is needed for each of
 * them. Here it declares the members of GlApi, one function pointer per entry; in GlApi::Load it
 * fills the same members by name. Because both come from the same list, a pointer cannot be
 * declared there without also being loaded. A context has to exist before Load can get usable
 * addresses, and Load has to run before any call through the table.
 */
#pragma once
// The OpenGL 4.5 core entry points the graphics layer calls, loaded by name from the context's
// provider into one table. The enumerants come from the system's core-profile header; the entry points
// are declared here and reached only through a GlApi.
#include <GL/glcorearb.h>

// X receives the return type, the name without its "gl" prefix and the parameter list. The
// parentheses around the parameters keep their commas from splitting them into further macro
// arguments. The name becomes both the member and, with "gl" put in front, the string to look up:
// DrawArrays is loaded from "glDrawArrays". Adding an entry makes it required, so Load then fails
// on a context without it; optional functions belong outside the list, as PolygonOffsetClamp does.
// Every line but the last must end in a backslash, and a // comment inside would swallow the lines
// after it.
#define KVZ_GL_ENTRY_POINTS(X)                                                                                  \
    X(GLenum, GetError, (void))                                                                                 \
    X(void, GetIntegerv, (GLenum pname, GLint * data))                                                          \
    X(const GLubyte*, GetString, (GLenum name))                                                                 \
    X(const GLubyte*, GetStringi, (GLenum name, GLuint index))                                                  \
    X(void, Enable, (GLenum cap))                                                                               \
    X(void, Disable, (GLenum cap))                                                                              \
    X(void, Enablei, (GLenum cap, GLuint index))                                                                \
    X(void, Disablei, (GLenum cap, GLuint index))                                                               \
    X(void, ClipControl, (GLenum origin, GLenum depth))                                                         \
    X(void, ProvokingVertex, (GLenum mode))                                                                     \
    X(void, FrontFace, (GLenum mode))                                                                           \
    X(void, CullFace, (GLenum mode))                                                                            \
    X(void, PolygonMode, (GLenum face, GLenum mode))                                                            \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units))                                                     \
    X(void, DepthFunc, (GLenum func))                                                                           \
    X(void, DepthMask, (GLboolean flag))                                                                        \
    X(void, StencilFuncSeparate, (GLenum face, GLenum func, GLint ref, GLuint mask))                            \
    X(void, StencilOpSeparate, (GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass))                       \
    X(void, StencilMaskSeparate, (GLenum face, GLuint mask))                                                    \
    X(void, BlendFuncSeparatei, (GLuint buf, GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha))   \
    X(void, BlendEquationSeparatei, (GLuint buf, GLenum modeRGB, GLenum modeAlpha))                             \
    X(void, ColorMaski, (GLuint index, GLboolean r, GLboolean g, GLboolean b, GLboolean a))                     \
    X(void, BlendColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha))                              \
    X(void, SampleMaski, (GLuint maskNumber, GLbitfield mask))                                                  \
    X(void, ViewportIndexedf, (GLuint index, GLfloat x, GLfloat y, GLfloat w, GLfloat h))                       \
    X(void, DepthRangeIndexed, (GLuint index, GLdouble n, GLdouble f))                                          \
    X(void, ScissorIndexed, (GLuint index, GLint left, GLint bottom, GLsizei width, GLsizei height))            \
    X(void, PixelStorei, (GLenum pname, GLint param))                                                           \
    X(void, CreateBuffers, (GLsizei n, GLuint * buffers))                                                       \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers))                                                  \
    X(void, NamedBufferStorage, (GLuint buffer, GLsizeiptr size, const void* data, GLbitfield flags))           \
    X(void, NamedBufferSubData, (GLuint buffer, GLintptr offset, GLsizeiptr size, const void* data))            \
    X(void, GetNamedBufferSubData, (GLuint buffer, GLintptr offset, GLsizeiptr size, void* data))               \
    X(void, CopyNamedBufferSubData,                                                                             \
        (GLuint readBuffer, GLuint writeBuffer, GLintptr readOffset, GLintptr writeOffset, GLsizeiptr size))    \
    X(void, BindBufferRange, (GLenum target, GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size))    \
    X(void, BindBufferBase, (GLenum target, GLuint index, GLuint buffer))                                       \
    X(void, CreateTextures, (GLenum target, GLsizei n, GLuint * textures))                                      \
    X(void, GenTextures, (GLsizei n, GLuint * textures))                                                        \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures))                                                \
    X(void, TextureStorage1D, (GLuint texture, GLsizei levels, GLenum internalformat, GLsizei width))           \
    X(void, TextureStorage2D,                                                                                   \
        (GLuint texture, GLsizei levels, GLenum internalformat, GLsizei width, GLsizei height))                 \
    X(void, TextureStorage3D,                                                                                   \
        (GLuint texture, GLsizei levels, GLenum internalformat, GLsizei width, GLsizei height, GLsizei depth))  \
    X(void, TextureStorage2DMultisample, (GLuint texture, GLsizei samples, GLenum internalformat,               \
                                             GLsizei width, GLsizei height, GLboolean fixedsamplelocations))    \
    X(void, TextureStorage3DMultisample, (GLuint texture, GLsizei samples, GLenum internalformat,               \
                                             GLsizei width, GLsizei height, GLsizei depth,                      \
                                             GLboolean fixedsamplelocations))                                   \
    X(void, TextureSubImage1D, (GLuint texture, GLint level, GLint xoffset, GLsizei width, GLenum format,       \
                                   GLenum type, const void* pixels))                                            \
    X(void, TextureSubImage2D, (GLuint texture, GLint level, GLint xoffset, GLint yoffset, GLsizei width,       \
                                   GLsizei height, GLenum format, GLenum type, const void* pixels))             \
    X(void, TextureSubImage3D,                                                                                  \
        (GLuint texture, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLsizei width,               \
            GLsizei height, GLsizei depth, GLenum format, GLenum type, const void* pixels))                     \
    X(void, CompressedTextureSubImage1D, (GLuint texture, GLint level, GLint xoffset, GLsizei width,            \
                                             GLenum format, GLsizei imageSize, const void* data))               \
    X(void, CompressedTextureSubImage2D,                                                                        \
        (GLuint texture, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,              \
            GLenum format, GLsizei imageSize, const void* data))                                                \
    X(void, CompressedTextureSubImage3D,                                                                        \
        (GLuint texture, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLsizei width,               \
            GLsizei height, GLsizei depth, GLenum format, GLsizei imageSize, const void* data))                  \
    X(void, GetTextureSubImage,                                                                                 \
        (GLuint texture, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLsizei width,               \
            GLsizei height, GLsizei depth, GLenum format, GLenum type, GLsizei bufSize, void* pixels))          \
    X(void, GetCompressedTextureSubImage,                                                                       \
        (GLuint texture, GLint level, GLint xoffset, GLint yoffset, GLint zoffset, GLsizei width,               \
            GLsizei height, GLsizei depth, GLsizei bufSize, void* pixels))                                      \
    X(void, TextureView, (GLuint texture, GLenum target, GLuint origtexture, GLenum internalformat,             \
                             GLuint minlevel, GLuint numlevels, GLuint minlayer, GLuint numlayers))             \
    X(void, TextureParameteri, (GLuint texture, GLenum pname, GLint param))                                     \
    X(void, TextureParameteriv, (GLuint texture, GLenum pname, const GLint* params))                            \
    X(void, CopyImageSubData,                                                                                   \
        (GLuint srcName, GLenum srcTarget, GLint srcLevel, GLint srcX, GLint srcY, GLint srcZ, GLuint dstName,  \
            GLenum dstTarget, GLint dstLevel, GLint dstX, GLint dstY, GLint dstZ, GLsizei srcWidth,             \
            GLsizei srcHeight, GLsizei srcDepth))                                                               \
    X(void, GenerateTextureMipmap, (GLuint texture))                                                            \
    X(void, BindTextureUnit, (GLuint unit, GLuint texture))                                                     \
    X(void, CreateSamplers, (GLsizei n, GLuint * samplers))                                                     \
    X(void, DeleteSamplers, (GLsizei count, const GLuint* samplers))                                            \
    X(void, SamplerParameteri, (GLuint sampler, GLenum pname, GLint param))                                     \
    X(void, SamplerParameterf, (GLuint sampler, GLenum pname, GLfloat param))                                   \
    X(void, SamplerParameterfv, (GLuint sampler, GLenum pname, const GLfloat* param))                           \
    X(void, BindSampler, (GLuint unit, GLuint sampler))                                                         \
    X(void, CreateFramebuffers, (GLsizei n, GLuint * framebuffers))                                             \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers))                                        \
    X(void, NamedFramebufferTexture, (GLuint framebuffer, GLenum attachment, GLuint texture, GLint level))      \
    X(void, NamedFramebufferTextureLayer,                                                                       \
        (GLuint framebuffer, GLenum attachment, GLuint texture, GLint level, GLint layer))                      \
    X(void, NamedFramebufferDrawBuffers, (GLuint framebuffer, GLsizei n, const GLenum* bufs))                   \
    X(void, NamedFramebufferReadBuffer, (GLuint framebuffer, GLenum src))                                       \
    X(GLenum, CheckNamedFramebufferStatus, (GLuint framebuffer, GLenum target))                                 \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer))                                               \
    X(void, ClearNamedFramebufferfv, (GLuint framebuffer, GLenum buffer, GLint drawbuffer, const GLfloat* value)) \
    X(void, ClearNamedFramebufferuiv, (GLuint framebuffer, GLenum buffer, GLint drawbuffer, const GLuint* value)) \
    X(void, ClearNamedFramebufferiv, (GLuint framebuffer, GLenum buffer, GLint drawbuffer, const GLint* value))   \
    X(void, ClearNamedFramebufferfi,                                                                            \
        (GLuint framebuffer, GLenum buffer, GLint drawbuffer, GLfloat depth, GLint stencil))                    \
    X(void, BlitNamedFramebuffer,                                                                               \
        (GLuint readFramebuffer, GLuint drawFramebuffer, GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1,    \
            GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter))                \
    X(void, CreateVertexArrays, (GLsizei n, GLuint * arrays))                                                   \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays))                                              \
    X(void, BindVertexArray, (GLuint array))                                                                    \
    X(void, EnableVertexArrayAttrib, (GLuint vaobj, GLuint index))                                              \
    X(void, DisableVertexArrayAttrib, (GLuint vaobj, GLuint index))                                             \
    X(void, VertexArrayAttribFormat, (GLuint vaobj, GLuint attribindex, GLint size, GLenum type,                \
                                         GLboolean normalized, GLuint relativeoffset))                          \
    X(void, VertexArrayAttribIFormat,                                                                           \
        (GLuint vaobj, GLuint attribindex, GLint size, GLenum type, GLuint relativeoffset))                     \
    X(void, VertexArrayAttribBinding, (GLuint vaobj, GLuint attribindex, GLuint bindingindex))                  \
    X(void, VertexArrayBindingDivisor, (GLuint vaobj, GLuint bindingindex, GLuint divisor))                     \
    X(void, VertexArrayVertexBuffer,                                                                            \
        (GLuint vaobj, GLuint bindingindex, GLuint buffer, GLintptr offset, GLsizei stride))                    \
    X(void, VertexArrayElementBuffer, (GLuint vaobj, GLuint buffer))                                            \
    X(GLuint, CreateShaderProgramv, (GLenum type, GLsizei count, const GLchar* const* strings))                 \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint * params))                                       \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei * length, GLchar * infoLog))           \
    X(void, DeleteProgram, (GLuint program))                                                                    \
    X(GLuint, GetUniformBlockIndex, (GLuint program, const GLchar* uniformBlockName))                           \
    X(void, UniformBlockBinding, (GLuint program, GLuint uniformBlockIndex, GLuint uniformBlockBinding))        \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name))                                          \
    X(void, ProgramUniform1i, (GLuint program, GLint location, GLint v0))                                       \
    X(void, CreateProgramPipelines, (GLsizei n, GLuint * pipelines))                                            \
    X(void, DeleteProgramPipelines, (GLsizei n, const GLuint* pipelines))                                       \
    X(void, BindProgramPipeline, (GLuint pipeline))                                                             \
    X(void, UseProgramStages, (GLuint pipeline, GLbitfield stages, GLuint program))                             \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                              \
    X(void, DrawElementsBaseVertex,                                                                             \
        (GLenum mode, GLsizei count, GLenum type, const void* indices, GLint basevertex))                       \
    X(void, Flush, (void))                                                                                      \
    X(GLsync, FenceSync, (GLenum condition, GLbitfield flags))                                                  \
    X(GLenum, ClientWaitSync, (GLsync sync, GLbitfield flags, GLuint64 timeout))                                \
    X(void, DeleteSync, (GLsync sync))

// Looks an entry point up by its full name ("glDrawArrays"); null when the context lacks it.
using GlProcLookup = void* (*)(const char* name, void* user);

// Holds plain addresses and owns no GL object, so destroying a table releases nothing. Every
// pointer is null until Load runs. If Load returns false, the entry points that were found are set
// and the missing ones are null, so the table is only partly usable. Loading again overwrites
// every slot, including with null where the new lookup finds nothing. PolygonOffsetClamp has to be
// tested before each use even after a successful load, because Load reports only on the required
// functions.
struct GlApi {
// Turns an entry such as DepthMask with the parameter list (GLboolean flag) into a member pointer
// DepthMask that takes a GLboolean and returns void. KHRONOS_APIENTRY gives the pointer the
// calling convention of the GL library, which on 32-bit Windows differs from the compiler's
// default; without it such calls would corrupt the stack. The types come from the list alone: Load
// casts whatever address it gets to the declared type, so a wrong parameter in the list compiles
// without complaint and only goes wrong when the function is called.
#define KVZ_GL_DECLARE(ret, name, params) ret(KHRONOS_APIENTRY* name) params = nullptr;
    // The semicolon is part of the declaring macro, so the list needs no separators and none
    // follows here. Members appear in list order, but nothing depends on it, since each one is
    // loaded by its own name. The macro is undefined straight after use to keep it out of the
    // files that include this header.
    KVZ_GL_ENTRY_POINTS(KVZ_GL_DECLARE)
#undef KVZ_GL_DECLARE

    // Entry points that an extension provides; null when the context lacks it.
    void(KHRONOS_APIENTRY* PolygonOffsetClamp)(GLfloat factor, GLfloat units, GLfloat clamp) = nullptr;

    // Fills every entry point; false when one of the required ones is missing.
    bool Load(GlProcLookup lookup, void* user);
};
