#pragma once

namespace app {

/// Samples per pixel of the visible window: 4 where a graphics processor draws, 0 where the
/// drawing falls to the processor (no render node under /dev/dri, or LIBGL_ALWAYS_SOFTWARE set to
/// anything but 0). There every sample is filled by the CPU, and the driver's 4-sample buffers
/// alone cost about 80 ms of the window's start, over half of the time to its first frame.
int WindowMultisamples(bool renderNodeFound, const char* alwaysSoftware);

/// True when a render node (`/dev/dri/renderD*`) exists, that is a graphics processor to draw.
bool RenderNodeFound();

}  // namespace app
