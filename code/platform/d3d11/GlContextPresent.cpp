// The immediate context's share of presenting: the back buffer goes to the window's framebuffer.
#include "platform/d3d11/GlDeviceContext.h"

#include "platform/d3d11/GlObjects.h"

void GlDeviceContext::PresentTexture(GlTexture& texture, int width, int height)
{
    const GLuint read = scratchFramebuffers[0];
    AttachSubresource(read, texture, 0);
    gl.NamedFramebufferReadBuffer(read, GL_COLOR_ATTACHMENT0);
    // A blit obeys the scissor test and would encode again into an sRGB-capable window: the back
    // buffer's values are shown as they are.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_FRAMEBUFFER_SRGB);
    const GLint w = GLint(texture.width), h = GLint(texture.height);
    // Sizes differ only while the buffers were given another size than the window's; the stretch is
    // filtered.
    gl.BlitNamedFramebuffer(read, 0, 0, 0, w, h, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.NamedFramebufferTexture(read, GL_COLOR_ATTACHMENT0, 0, 0);
    gl.Enable(GL_FRAMEBUFFER_SRGB);
    ApplyRasterizer();
}

void GlDeviceContext::ReadPresented(GlTexture& texture, std::vector<uint8_t>& rgba)
{
    const GLsizei w = GLsizei(texture.width), h = GLsizei(texture.height);
    rgba.resize(size_t(w) * size_t(h) * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.GetTextureSubImage(texture.name, 0, 0, 0, 0, w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE, GLsizei(rgba.size()),
                          rgba.data());
}
