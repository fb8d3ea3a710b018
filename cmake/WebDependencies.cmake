# The browser build's libraries (Emscripten). Bullet, SQLite and Dear ImGui are compiled here from
# Debian's source packages, which scripts/web-sources.sh unpacks into QUADTRAIL_WEB_SOURCES; the
# header-only ones are Debian's headers as they are; OpenAL, WebGL 2 and the page's events are
# Emscripten's own. Nothing is downloaded: Emscripten's ports stay off.
set(QUADTRAIL_WEB_SOURCES ${PROJECT_SOURCE_DIR}/build/web-sources CACHE PATH
  "Bullet, SQLite and Dear ImGui sources (scripts/web-sources.sh)")
foreach(part bullet/src/btBulletDynamicsAll.cpp sqlite/sqlite3.c imgui/imgui.cpp)
  if(NOT EXISTS ${QUADTRAIL_WEB_SOURCES}/${part})
    message(FATAL_ERROR "${QUADTRAIL_WEB_SOURCES}/${part} is missing: run scripts/web-sources.sh")
  endif()
endforeach()

# Emscripten's tools run under Node and find Debian's Node modules (acorn, terser's parts) here.
set(QUADTRAIL_NODE_PATH /usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${QUADTRAIL_NODE_PATH})
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_CXX_LINKER_LAUNCHER})
enable_language(C)

# Debian's header-only libraries, seen through a folder of their own so that no other header of
# the host system reaches a WebAssembly compile.
set(WEB_HEADERS ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(lib glm nlohmann spdlog fmt CLI stb)
  if(NOT EXISTS ${WEB_HEADERS}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${WEB_HEADERS}/${lib} SYMBOLIC)
  endif()
endforeach()
function(quadtrail_header_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${WEB_HEADERS} ${ARGN})
endfunction()
quadtrail_header_library(glm::glm)
quadtrail_header_library(nlohmann_json::nlohmann_json)
quadtrail_header_library(CLI11::CLI11)
quadtrail_header_library(fmt::fmt)
# Engine headers name fmt in targets that do not link it: every compile sees fmt header-only.
add_compile_definitions(FMT_HEADER_ONLY)
quadtrail_header_library(spdlog::spdlog)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY
  SPDLOG_NO_THREAD_ID)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# What libc++ 13 lacks of C++20 (engine/compat/web/): seen by every compile of the build.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/engine/compat/web)
# The coroutine types are found in std::experimental, through engine/compat/web/coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Third-party code builds with its own warnings, ours stay errors.
add_library(quadtrail_web_sqlite STATIC ${QUADTRAIL_WEB_SOURCES}/sqlite/sqlite3.c)
target_include_directories(quadtrail_web_sqlite SYSTEM PUBLIC ${QUADTRAIL_WEB_SOURCES}/sqlite)
# The page has one thread; SQLite's file locking has nothing to guard there.
target_compile_definitions(quadtrail_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
add_library(SQLite::SQLite3 ALIAS quadtrail_web_sqlite)

set(BULLET_SRC ${QUADTRAIL_WEB_SOURCES}/bullet/src)
add_library(quadtrail_web_bullet STATIC ${BULLET_SRC}/btLinearMathAll.cpp ${BULLET_SRC}/btBulletCollisionAll.cpp
  ${BULLET_SRC}/btBulletDynamicsAll.cpp)
target_include_directories(quadtrail_web_bullet SYSTEM PUBLIC ${BULLET_SRC})
target_compile_options(quadtrail_web_bullet PRIVATE -w)
set(BULLET_INCLUDE_DIRS ${BULLET_SRC})
set(BULLET_LIBRARIES quadtrail_web_bullet)

set(IMGUI_SRC ${QUADTRAIL_WEB_SOURCES}/imgui)
add_library(quadtrail_web_imgui STATIC ${IMGUI_SRC}/imgui.cpp ${IMGUI_SRC}/imgui_draw.cpp ${IMGUI_SRC}/imgui_tables.cpp
  ${IMGUI_SRC}/imgui_widgets.cpp ${IMGUI_SRC}/backends/imgui_impl_opengl3.cpp)
target_include_directories(quadtrail_web_imgui SYSTEM PUBLIC ${IMGUI_SRC} ${IMGUI_SRC}/backends)
target_compile_definitions(quadtrail_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_compile_options(quadtrail_web_imgui PRIVATE -w)
set_source_files_properties(${IMGUI_SRC}/backends/imgui_impl_opengl3.cpp PROPERTIES COMPILE_OPTIONS
  "-include;${PROJECT_SOURCE_DIR}/engine/compat/web/ImGuiGlState.h")

# Emscripten's OpenAL plays through Web Audio; its headers are in Emscripten's own system folder.
set(OPENAL_INCLUDE_DIR "")
set(OPENAL_LIBRARY -lopenal)
