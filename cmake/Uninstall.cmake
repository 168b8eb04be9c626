# Removes what the last install wrote, as its install_manifest.txt lists it, and then the
# folders that only the game used once they are empty. Folders shared with other software
# (bin/, share/applications/, ...) stay. The manifest holds paths without DESTDIR: an
# install staged under a DESTDIR is removed with the same DESTDIR in the environment.
# [DESTDIR=<stage>] cmake -DMANIFEST=<build>/install_manifest.txt -P Uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (install from this build tree first)")
endif()
file(STRINGS "${MANIFEST}" files)
set(own_folders)
foreach(file IN LISTS files)
  set(file "$ENV{DESTDIR}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  get_filename_component(name "${folder}" NAME)
  if(name STREQUAL "overheat")
    list(APPEND own_folders "${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES own_folders)
foreach(folder IN LISTS own_folders)
  file(GLOB left "${folder}/*")
  if(left STREQUAL "")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
