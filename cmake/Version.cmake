# The game's version: the release number of project(VERSION) and, in a build from a git
# checkout, its commit. `overheat_version` is the one library that holds them
# (src/app/Version.h); version.txt beside its source gives the same text to the page.
set(OVERHEAT_COMMIT "" CACHE STRING
    "Commit of a build from a source archive without .git (a checkout finds its own)")
set(OVERHEAT_VERSION_DIR ${CMAKE_BINARY_DIR}/version)
set(OVERHEAT_VERSION_FILE ${OVERHEAT_VERSION_DIR}/version.txt)

# Runs at every build (a commit moves without CMake knowing); the script rewrites its
# files only when the text changes, so an unchanged commit relinks nothing.
add_custom_target(overheat_version_stamp
  COMMAND ${CMAKE_COMMAND} -DNUMBER=${PROJECT_VERSION} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DOUTPUT_DIR=${OVERHEAT_VERSION_DIR} -DCOMMIT=${OVERHEAT_COMMIT}
          -P ${CMAKE_CURRENT_LIST_DIR}/WriteVersion.cmake
  BYPRODUCTS ${OVERHEAT_VERSION_DIR}/BuildVersion.cpp ${OVERHEAT_VERSION_FILE}
  COMMENT "Stamping the version"
  VERBATIM)
add_library(overheat_version STATIC ${OVERHEAT_VERSION_DIR}/BuildVersion.cpp)
add_dependencies(overheat_version overheat_version_stamp)
target_include_directories(overheat_version PUBLIC ${PROJECT_SOURCE_DIR}/src)
