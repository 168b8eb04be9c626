# A package is compiled as Debian compiles its own: with every hardening flag of
# dpkg-buildflags (stack protector, fortified functions, read-only relocations bound at
# start) and the build folder mapped out of the binary, which has no business knowing
# where it was built. Its binary is stripped (CPACK_STRIP_FILES), so the debug information
# of dpkg-buildflags' -g would be made only to be thrown away, at a third of the build's
# time: it is left out, the way dpkg-buildflags offers (DEB_*_MAINT_STRIP).
option(OVERHEAT_DPKG_BUILDFLAGS "Compile with the flags of dpkg-buildflags, as the Debian package is" OFF)
if(OVERHEAT_DPKG_BUILDFLAGS)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
                            ${DPKG_BUILDFLAGS} --get ${kind} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL LDFLAGS)
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
