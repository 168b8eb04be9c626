# The portable libraries, shared by the desktop and the WebAssembly builds.
# Arrows run downwards only: scene -> game -> platform, kit -> platform.
set(OVERHEAT_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
# A package's binary must not know this checkout (cmake/Install.cmake tells an installed
# game where its own assets are).
option(OVERHEAT_CHECKOUT_ASSETS "Let the game fall back on this checkout's assets folder (off for packages)" ON)

# A static library of every .cpp under the given src/ folders, linked to `deps`.
# A folder that holds no sources yet gives an interface library, so the graph stays whole.
function(overheat_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${OVERHEAT_ROOT}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX ${pattern})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${OVERHEAT_ROOT}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${OVERHEAT_ROOT}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

function(overheat_add_libraries)
  # The engine layer without its desktop and web backends.
  overheat_library(overheat_platform DIRS platform EXCLUDE "/platform/(desktop|web)/")
  target_compile_definitions(overheat_platform PRIVATE
                             $<$<BOOL:${OVERHEAT_CHECKOUT_ASSETS}>:OVERHEAT_ASSETS_DIR="${OVERHEAT_ROOT}/assets">)
  overheat_library(overheat_kit DIRS kit DEPS overheat_platform)
  overheat_library(overheat_game DIRS core formulas combat visuals shop monetisation ui localisation analytics
                   DEPS overheat_platform)
  overheat_library(overheat_scene DIRS scene DEPS overheat_game overheat_kit)
endfunction()
