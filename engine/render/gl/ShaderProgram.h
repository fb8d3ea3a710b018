// Builds the renderer's shader programs from the bodies every pass keeps beside its code.
#pragma once

#include <initializer_list>
#include <string>

namespace engine::gl {

/// The one line that differs between desktop GL and GLES 3.0 / WebGL 2: the shader bodies keep to
/// what all three accept, so a phone or browser build swaps only this.
inline constexpr const char* kVersionLine = "#version 330 core\n";

/// A linked program from VERTEX and FRAGMENT bodies, with PRELUDE (defines, shared code) between
/// the version line and each body. 0 with ERROR set (naming WHAT and the driver's log) on failure;
/// call with a current GL context.
unsigned LinkProgram(const char* what, const char* vertex, const char* fragment, std::string& error,
                     std::initializer_list<const char*> prelude = {});

}  // namespace engine::gl
