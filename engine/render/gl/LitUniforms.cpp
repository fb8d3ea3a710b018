// Uniform names of the lit shader (Shaders.h) by field.
#include "engine/render/gl/LitUniforms.h"

#include <GL/glew.h>

namespace engine::gl {

// Fills the struct by position, so the names must keep the order in which LitUniforms declares its
// fields; a name that is not active in the program gives -1, which glUniform calls silently
// ignore.
LitUniforms LookUpLitUniforms(unsigned program) {
  auto loc = [&](const char* name) { return glGetUniformLocation(program, name); };
  return {loc("uModel"),      loc("uViewProj"),  loc("uNormalMatrix"), loc("uColour"),        loc("uEmissive"),
          loc("uSurface"),    loc("uCameraPos"), loc("uAmbient"),      loc("uSunCount"),      loc("uSunDir"),
          loc("uSunColour"),  loc("uLampCount"), loc("uLampPosRange"), loc("uLampSpot"),      loc("uLampColour"),
          loc("uFogColour"),  loc("uFog"),       loc("uShadowed"),     loc("uLightViewProj"), loc("uShadowMap"),
          loc("uShadowTexel")};
}

}  // namespace engine::gl
