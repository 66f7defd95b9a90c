/*
 * Draws into a framebuffer object with its own colour and depth storage, and copies the colour
 * back to memory. Create must succeed before Bind or ReadPixels has a picture to work on, and the
 * GL names it makes are held until the destructor. Create leaves the window's framebuffer bound,
 * while ReadPixels leaves this target bound.
 */
#include "render/RenderTarget.h"

#include <algorithm>
#include <cstring>

namespace render {

RenderTarget::~RenderTarget() {
  if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
  const GLuint buffers[] = {_color, _depth};
  glDeleteRenderbuffers(2, buffers);
}

bool RenderTarget::Create(int width, int height, std::string& error) {
  _width = width;
  _height = height;
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  GLuint buffers[2];
  glGenRenderbuffers(2, buffers);
  _color = buffers[0];
  _depth = buffers[1];
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  // The check applies to whichever framebuffer is bound, so it must come before the unbind. A
  // width or height of 0 shows up here as incomplete.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "the off-screen picture of " + std::to_string(width) + "x" + std::to_string(height) +
            " cannot be made (framebuffer status " + std::to_string(status) + ")";
    return false;
  }
  return true;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void RenderTarget::BindWindow() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::FinishFrame() {
  glFinish();
}

void RenderTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
  const size_t row = size_t(_width) * 4;
  rgba.resize(row * size_t(_height));
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads from the bottom row up.
  std::vector<uint8_t> swap(row);
  // Row y trades places with row height - 1 - y, up to the middle: with 5 rows, 0 swaps with 4 and
  // 1 with 3, and row 2 stays.
  for (int y = 0; y < _height / 2; ++y) {
    uint8_t* a = rgba.data() + size_t(y) * row;
    uint8_t* b = rgba.data() + size_t(_height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

}  // namespace render
