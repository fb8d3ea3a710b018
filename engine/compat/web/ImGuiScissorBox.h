// Force-included into Dear ImGui's OpenGL backend in the browser build only. The backend asks for
// the scissor box to put it back after drawing the UI; Chromium answers that one query (unlike
// the bindings and the viewport, which it keeps in the page) only once its GPU process has drawn
// everything sent before it, so each frame stood still until its world was drawn. Here the box
// is the one the backend last set: the renderer sets its own before every use of it.
#pragma once

#include <GLES3/gl3.h>

#include <string.h>

static GLint quadtrailImGuiScissor[4] = {0, 0, 0, 0};

static inline void QuadtrailImGuiSetScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
  quadtrailImGuiScissor[0] = x;
  quadtrailImGuiScissor[1] = y;
  quadtrailImGuiScissor[2] = width;
  quadtrailImGuiScissor[3] = height;
  glScissor(x, y, width, height);
}

static inline void QuadtrailImGuiGetIntegerv(GLenum name, GLint* values) {
  if (name == GL_SCISSOR_BOX)
    memcpy(values, quadtrailImGuiScissor, sizeof quadtrailImGuiScissor);
  else
    glGetIntegerv(name, values);
}

#define glScissor QuadtrailImGuiSetScissor
#define glGetIntegerv QuadtrailImGuiGetIntegerv
