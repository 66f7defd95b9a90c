#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/Gl.h"

namespace render {

/// An off-screen picture to draw into (colour and depth), for screenshots: it needs no visible
/// window. Use it only while its GL context is current.
class RenderTarget {
 public:
  RenderTarget() = default;
  /// Frees the buffers.
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Makes a target of `width` x `height` pixels; on failure returns false with the reason.
  bool Create(int width, int height, std::string& error);
  /// Draws into this target from now on.
  void Bind() const;
  /// Draws into the window again.
  static void BindWindow();
  /// Width in pixels.
  int Width() const { return _width; }
  /// Height in pixels.
  int Height() const { return _height; }
  /// Reads the picture as RGBA bytes, rows from the top (as image files store them).
  void ReadPixels(std::vector<uint8_t>& rgba) const;
  /// Ends a frame drawn into the target: waits until the driver has drawn it. Off-screen frames
  /// have no buffer swap to pace them, and unfinished the driver queues every frame, with the
  /// memory it holds, until the read-back.
  static void FinishFrame();

 private:
  GLuint _framebuffer = 0, _color = 0, _depth = 0;
  int _width = 0, _height = 0;
};

}  // namespace render
