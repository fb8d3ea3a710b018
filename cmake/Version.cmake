# The version and the commit a build came from, for --version: read when CMake configures, so a
# tree that is not a git checkout (a source tarball) says "unknown".
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse --short=12 HEAD
  OUTPUT_VARIABLE QUADTRAIL_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE QUADTRAIL_GIT_FAILED)
if(QUADTRAIL_GIT_FAILED OR NOT QUADTRAIL_COMMIT)
  set(QUADTRAIL_COMMIT unknown)
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildVersion.h.in ${PROJECT_BINARY_DIR}/generated/BuildVersion.h @ONLY)
