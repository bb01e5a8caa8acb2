// The OpenGL calls the GPU painter makes: the common subset of OpenGL ES 3.0, WebGL 2
// (through emscripten) and desktop OpenGL 3.3 core, and the shader language's header.
#pragma once

#include <stdexcept>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

namespace engine::gl {

/// The first line of every shader, then the precision the shaders need.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

/// A context that cannot do what the painter needs: a shader that does not build, an
/// image it cannot draw into.
class GlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::gl
