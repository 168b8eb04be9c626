# Precompiled headers of the standard library (and of GoogleTest, for the tests): a build
# from nothing, as CI's, parses them once per target instead of once per file. Only
# headers that never change belong here; a project header would rebuild every file of the
# target whenever it changed. ccache caches no file compiled against a precompiled header
# (unless told to be sloppy about it), so a tree configured with a compiler launcher goes
# without them and leaves its rebuilds to the cache.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(OVERHEAT_PCH_DEFAULT OFF)
else()
  set(OVERHEAT_PCH_DEFAULT ON)
endif()
option(OVERHEAT_PCH "Precompile the standard library's headers" ${OVERHEAT_PCH_DEFAULT})

# The standard headers most of the game's files include.
set(OVERHEAT_STD_HEADERS <algorithm> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
    <limits> <map> <memory> <optional> <string> <string_view> <utility> <vector>)

# Each target compiles its own: GCC takes a precompiled header only into a file built with
# the same macros, and the targets differ in theirs.
function(overheat_precompile_std)
  if(NOT OVERHEAT_PCH)
    return()
  endif()
  foreach(target ${ARGN})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL INTERFACE_LIBRARY)
      target_precompile_headers(${target} PRIVATE ${OVERHEAT_STD_HEADERS})
    endif()
  endforeach()
endfunction()
