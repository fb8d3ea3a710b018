// Force-included into Dear ImGui's OpenGL backend in the browser build only. Before drawing the
// UI the backend asks for the GL state it changes, to put it back after. Chromium keeps the
// bindings, the viewport and what is enabled in the page, but answers the scissor box and the
// blend functions only once its GPU process has drawn everything sent before: each frame stood
// still there until its world was drawn. Those are answered here with what the backend itself
// last set (GL's initial values before that). Putting them back is then a no-op, which the
// renderer allows: it sets its scissor box, and its blend function wherever it blends, before
// every use of them, and never changes the blend equation from GL's initial one.
#pragma once

#include <GLES3/gl3.h>

#include <string.h>

static GLint quadtrailImGuiScissor[4] = {0, 0, 0, 0};
/// GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA
static GLint quadtrailImGuiBlendFunc[4] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
/// GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA
static GLint quadtrailImGuiBlendEquation[2] = {GL_FUNC_ADD, GL_FUNC_ADD};

static inline void QuadtrailImGuiScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
  const GLint box[4] = {x, y, width, height};
  memcpy(quadtrailImGuiScissor, box, sizeof box);
  glScissor(x, y, width, height);
}

static inline void QuadtrailImGuiBlendFuncSeparate(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha) {
  const GLint func[4] = {(GLint)srcRgb, (GLint)dstRgb, (GLint)srcAlpha, (GLint)dstAlpha};
  memcpy(quadtrailImGuiBlendFunc, func, sizeof func);
  glBlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
}

static inline void QuadtrailImGuiBlendFunc(GLenum src, GLenum dst) {
  QuadtrailImGuiBlendFuncSeparate(src, dst, src, dst);
}

static inline void QuadtrailImGuiBlendEquationSeparate(GLenum rgb, GLenum alpha) {
  quadtrailImGuiBlendEquation[0] = (GLint)rgb;
  quadtrailImGuiBlendEquation[1] = (GLint)alpha;
  glBlendEquationSeparate(rgb, alpha);
}

static inline void QuadtrailImGuiBlendEquation(GLenum mode) { QuadtrailImGuiBlendEquationSeparate(mode, mode); }

static inline void QuadtrailImGuiGetIntegerv(GLenum name, GLint* values) {
  switch (name) {
    case GL_SCISSOR_BOX: memcpy(values, quadtrailImGuiScissor, sizeof quadtrailImGuiScissor); break;
    case GL_BLEND_SRC_RGB: *values = quadtrailImGuiBlendFunc[0]; break;
    case GL_BLEND_DST_RGB: *values = quadtrailImGuiBlendFunc[1]; break;
    case GL_BLEND_SRC_ALPHA: *values = quadtrailImGuiBlendFunc[2]; break;
    case GL_BLEND_DST_ALPHA: *values = quadtrailImGuiBlendFunc[3]; break;
    case GL_BLEND_EQUATION_RGB: *values = quadtrailImGuiBlendEquation[0]; break;
    case GL_BLEND_EQUATION_ALPHA: *values = quadtrailImGuiBlendEquation[1]; break;
    default: glGetIntegerv(name, values);
  }
}

#define glScissor QuadtrailImGuiScissor
#define glBlendFunc QuadtrailImGuiBlendFunc
#define glBlendFuncSeparate QuadtrailImGuiBlendFuncSeparate
#define glBlendEquation QuadtrailImGuiBlendEquation
#define glBlendEquationSeparate QuadtrailImGuiBlendEquationSeparate
#define glGetIntegerv QuadtrailImGuiGetIntegerv
