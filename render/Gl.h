#pragma once
// The renderer's only GL header. It sticks to OpenGL ES 3.0 and GLSL ES 3.00, which is exactly
// what WebGL2 offers, so the same calls run natively on Mesa and in the browser; defining
// MO_GL_HEADER picks another header with the same functions (a loader, say).
#ifdef MO_GL_HEADER
#include MO_GL_HEADER
#else
#include <GLES3/gl3.h>
#endif
