// Builds the renderer's shader programs from the sources in Shaders.h.
#pragma once

#include <string>

#include "engine/render/gl/Shaders.h"

namespace engine::gl {

/// SOURCE compiled under kGlslVersion and linked. 0 with ERROR set (naming the program and the
/// driver's log) on failure; call with a current GL context.
unsigned LinkProgram(const ShaderSource& source, std::string& error);

}  // namespace engine::gl
