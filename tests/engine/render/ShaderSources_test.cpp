// Every program the renderer links compiles as OpenGL ES 3.0 / WebGL 2 GLSL (#version 300 es),
// checked by Khronos' reference compiler, glslangValidator (Debian's glslang-tools).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/gl/Shaders.h"
#include "support/ScratchFolder.h"

namespace {

constexpr const char* kEsVersion = "#version 300 es";

class EsShaders : public ::testing::Test {
 protected:
  /// glslangValidator's verdict on TEXT as a stage named by EXTENSION ("vert" or "frag"):
  /// empty when it compiles, else the compiler's log.
  std::string Check(const std::string& name, const char* extension, const std::string& text) {
    const auto source = folder.path() / (name + "." + extension);
    const auto log = folder.path() / (name + "." + extension + ".log");
    std::ofstream(source) << text;
    const std::string command = "glslangValidator '" + source.string() + "' > '" + log.string() + "' 2>&1";
    if (std::system(command.c_str()) == 0) return {};
    std::ostringstream out;
    out << std::ifstream(log).rdbuf();
    return "glslangValidator rejects " + name + "." + extension + " (installed? scripts/install-deps.sh):\n" +
           out.str() + "\n" + text;
  }

  test_support::ScratchFolder folder;
};

TEST_F(EsShaders, EveryProgramCompilesUnderTheEsVersionLine) {
  ASSERT_FALSE(engine::gl::kAllShaders.empty());
  int n = 0;
  for (const engine::gl::ShaderSource* s : engine::gl::kAllShaders) {
    const std::string name = "program" + std::to_string(n++);
    EXPECT_EQ(Check(name, "vert", engine::gl::ShaderText(kEsVersion, *s, false)), "") << s->what;
    EXPECT_EQ(Check(name, "frag", engine::gl::ShaderText(kEsVersion, *s, true)), "") << s->what;
  }
}

TEST_F(EsShaders, TheCheckRejectsWhatOnlyDesktopGlAccepts) {
  // A fragment stage without a default float precision, and one with GLSL 1.20's texture2D.
  EXPECT_NE(Check("noPrecision", "frag", std::string(kEsVersion) + "\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"),
            "");
  EXPECT_NE(Check("oldTexture", "frag",
                  std::string(kEsVersion) + "\nprecision highp float;\nuniform sampler2D s;\nout vec4 c;\n"
                                            "void main() { c = texture2D(s, vec2(0.0)); }\n"),
            "");
}

}  // namespace
