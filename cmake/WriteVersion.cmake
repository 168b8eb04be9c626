# Writes BuildVersion.cpp and version.txt for the build's version (see Version.cmake).
# cmake -DNUMBER=0.1.0 -DSOURCE_DIR=<source> -DOUTPUT_DIR=<dir> [-DCOMMIT=<hash>] -P WriteVersion.cmake
# The commit: COMMIT when given; else git's, when SOURCE_DIR is the top of a checkout
# (a source archive unpacked inside some other repository must not take that one's);
# else the one `git archive` wrote into commit.txt; else none.
set(commit "${COMMIT}")
set(dirty FALSE)
if(commit STREQUAL "")
  find_program(GIT git)
  if(GIT)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${SOURCE_DIR}" source)
    endif()
    if(NOT failed AND top STREQUAL source)
      execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short HEAD
                      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      # Tracked files changed since that commit: the build is not the commit alone.
      execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} diff --quiet HEAD --
                      RESULT_VARIABLE changed OUTPUT_QUIET ERROR_QUIET)
      if(changed EQUAL 1)
        set(dirty TRUE)
      endif()
    endif()
  endif()
endif()
if(commit STREQUAL "" AND EXISTS ${SOURCE_DIR}/cmake/commit.txt)
  file(STRINGS ${SOURCE_DIR}/cmake/commit.txt archived LIMIT_COUNT 1)
  if(archived MATCHES "^[0-9a-f]+$")
    set(commit "${archived}")
  endif()
endif()
if(NOT commit MATCHES "^[0-9a-f]*$")
  message(FATAL_ERROR "OVERHEAT_COMMIT must be a hexadecimal commit hash, not \"${commit}\"")
endif()

set(full "${NUMBER}")
if(NOT commit STREQUAL "")
  string(APPEND full "+${commit}")
  if(dirty)
    string(APPEND full ".dirty")
  endif()
endif()
if(dirty)
  set(modified true)
else()
  set(modified false)
endif()

set(source "// Generated at build time by cmake/WriteVersion.cmake: do not edit.
#include \"app/Version.h\"

namespace Version {
const char* Number() { return \"${NUMBER}\"; }
const char* Commit() { return \"${commit}\"; }
bool Modified() { return ${modified}; }
const char* Full() { return \"${full}\"; }
}  // namespace Version
")
file(MAKE_DIRECTORY ${OUTPUT_DIR})
# file(CONFIGURE) writes only when the text differs, keeping the old file's time.
file(CONFIGURE OUTPUT ${OUTPUT_DIR}/BuildVersion.cpp CONTENT "${source}")
file(CONFIGURE OUTPUT ${OUTPUT_DIR}/version.txt CONTENT "${full}\n")
