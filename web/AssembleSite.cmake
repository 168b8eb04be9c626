# Assembles the site in SITE_DIR from the page's sources, the game module and the fonts.
# Every file the page loads is named after its content ("shell.js" -> "shell.<hash>.js",
# the first 16 hex digits of its SHA-256), so a browser cache, a CDN or a service worker
# keyed on the address can never pair this page with another build's module, fonts or
# texts, and those files may be cached forever. The names a visitor types or a browser
# asks for by convention keep theirs: index.html, manifest.webmanifest, site.json, and the
# service worker sw.js, whose address must stay the same from build to build.
# index.html carries the version and the map of names; site.json holds both for tools
# (a service worker's list of what to cache). Files a previous assembly named and this
# one does not are removed.
# cmake -DSITE_DIR= -DSHELL_DIR= -DTABLE= -DMODULE_JS= -DMODULE_WASM= -DFONT_DIR= -DICON_DIR= -DVERSION_FILE=
#       -P AssembleSite.cmake
cmake_minimum_required(VERSION 3.21)
file(STRINGS ${VERSION_FILE} version LIMIT_COUNT 1)
set(staging ${SITE_DIR}.assembling)
file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging}/fonts)

set(names)  # logical names, in the order they were placed
set(site_json "{}")
string(JSON site_json SET "${site_json}" version "\"${version}\"")
string(JSON site_json SET "${site_json}" files "{}")
# Bytes of each file as the page reads it (uncompressed), for its loading bar.
string(JSON site_json SET "${site_json}" sizes "{}")

# Places `content` in the site as `name` with its hash in the name; `name` may hold a folder.
function(place name content)
  string(SHA256 hash "${content}")
  string(SUBSTRING ${hash} 0 16 hash)
  string(REGEX MATCH "^(.*)(\\.[^./]+)$" _ "${name}")
  set(hashed "${CMAKE_MATCH_1}.${hash}${CMAKE_MATCH_2}")
  file(WRITE ${staging}/${hashed} "${content}")
  string(JSON json SET "${site_json}" files "${name}" "\"${hashed}\"")
  file(SIZE ${staging}/${hashed} size)
  string(JSON json SET "${json}" sizes "${name}" "${size}")
  set(site_json "${json}" PARENT_SCOPE)
  set(hashed_${name} "${hashed}" PARENT_SCOPE)
endfunction()

# Binary files are copied and hashed by file, never read into a CMake string.
function(place_file name path)
  file(SHA256 ${path} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  string(REGEX MATCH "^(.*)(\\.[^./]+)$" _ "${name}")
  set(hashed "${CMAKE_MATCH_1}.${hash}${CMAKE_MATCH_2}")
  file(COPY_FILE ${path} ${staging}/${hashed})
  string(JSON json SET "${site_json}" files "${name}" "\"${hashed}\"")
  file(SIZE ${path} size)
  string(JSON json SET "${json}" sizes "${name}" "${size}")
  set(site_json "${json}" PARENT_SCOPE)
  set(hashed_${name} "${hashed}" PARENT_SCOPE)
endfunction()

place_file(overheat.js ${MODULE_JS})
place_file(overheat.wasm ${MODULE_WASM})
place_file(fonts/DejaVuSans.ttf ${FONT_DIR}/DejaVuSans.ttf)
place_file(fonts/DejaVuSans-Bold.ttf ${FONT_DIR}/DejaVuSans-Bold.ttf)
place_file(Tovam_translate.txt ${TABLE})
place_file(icon.svg ${SHELL_DIR}/icon.svg)
foreach(png icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
  place_file(${png} ${ICON_DIR}/${png})
endforeach()
place_file(page.css ${SHELL_DIR}/page.css)
place_file(a11y-mirror.js ${SHELL_DIR}/a11y-mirror.js)
place_file(canvas-player.js ${SHELL_DIR}/canvas-player.js)
place_file(save-storage.js ${SHELL_DIR}/save-storage.js)
place_file(tab-lock.js ${SHELL_DIR}/tab-lock.js)

# shell.js imports its modules by name: it names the hashed files, and its own hash then
# covers those names too.
file(READ ${SHELL_DIR}/shell.js shell)
foreach(module a11y-mirror.js canvas-player.js save-storage.js tab-lock.js)
  string(REPLACE "from './${module}'" "from './${hashed_${module}}'" stamped "${shell}")
  if(stamped STREQUAL shell)
    message(FATAL_ERROR "shell.js no longer imports './${module}': teach AssembleSite.cmake its import")
  endif()
  set(shell "${stamped}")
endforeach()
place(shell.js "${shell}")

# Stamps `text`: each name in `replacements` (pairs: the text as written, the name it
# stands for) must occur, and becomes the hashed name.
function(stamp text out)
  set(pairs ${ARGN})
  list(LENGTH pairs n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET pairs ${i} written)
    list(GET pairs ${j} name)
    string(REPLACE "${name}" "${hashed_${name}}" wanted "${written}")
    string(FIND "${text}" "${written}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the page no longer holds ${written}: teach AssembleSite.cmake its new form")
    endif()
    string(REPLACE "${written}" "${wanted}" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${SHELL_DIR}/manifest.webmanifest manifest)
stamp("${manifest}" manifest "\"src\": \"icon.svg\"" icon.svg "\"src\": \"icon-192.png\"" icon-192.png
  "\"src\": \"icon-512.png\"" icon-512.png "\"src\": \"icon-maskable-512.png\"" icon-maskable-512.png)
file(WRITE ${staging}/manifest.webmanifest "${manifest}")

file(READ ${SHELL_DIR}/index.html page)
stamp("${page}" page
  "<link rel=\"preload\" href=\"overheat.wasm\"" overheat.wasm
  "<link rel=\"preload\" href=\"fonts/DejaVuSans.ttf\"" fonts/DejaVuSans.ttf
  "<link rel=\"preload\" href=\"fonts/DejaVuSans-Bold.ttf\"" fonts/DejaVuSans-Bold.ttf
  "<link rel=\"preload\" href=\"Tovam_translate.txt\"" Tovam_translate.txt
  "<script defer src=\"overheat.js\">" overheat.js
  "<script type=\"module\" src=\"shell.js\">" shell.js
  "<link rel=\"stylesheet\" href=\"page.css\">" page.css
  "<link rel=\"icon\" href=\"icon.svg\"" icon.svg
  "<link rel=\"apple-touch-icon\" href=\"apple-touch-icon.png\"" apple-touch-icon.png)
string(JSON files_json GET "${site_json}" files)
string(REGEX REPLACE "[\n ]+" "" files_json "${files_json}")
string(JSON sizes_json GET "${site_json}" sizes)
string(REGEX REPLACE "[\n ]+" "" sizes_json "${sizes_json}")
set(marker "<script id=\"overheat-site\" type=\"application/json\">{\"version\":\"\",\"files\":{}}</script>")
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "index.html lacks ${marker}")
endif()
string(REPLACE "${marker}"
       "<script id=\"overheat-site\" type=\"application/json\">{\"version\":\"${version}\",\"files\":${files_json},\"sizes\":${sizes_json}}</script>"
       page "${page}")
string(REPLACE "<meta name=\"overheat-version\" content=\"\">" "<meta name=\"overheat-version\" content=\"${version}\">"
       page "${page}")
file(WRITE ${staging}/index.html "${page}")
file(WRITE ${staging}/site.json "${site_json}\n")
file(COPY_FILE ${SHELL_DIR}/sw.js ${staging}/sw.js)

# Into place: the content-named files first, the page that names them last, so a
# visitor during the copy gets the old page or the new one with all its files.
file(MAKE_DIRECTORY ${SITE_DIR}/fonts)
set(old_files)
if(EXISTS ${SITE_DIR}/site.json)
  file(READ ${SITE_DIR}/site.json old)
  string(JSON count ERROR_VARIABLE broken LENGTH "${old}" files)
  if(NOT broken AND count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON key MEMBER "${old}" files ${i})
      string(JSON value GET "${old}" files "${key}")
      list(APPEND old_files "${value}")
    endforeach()
  endif()
endif()
string(JSON count LENGTH "${site_json}" files)
math(EXPR last "${count} - 1")
set(new_files)
foreach(i RANGE ${last})
  string(JSON key MEMBER "${site_json}" files ${i})
  string(JSON value GET "${site_json}" files "${key}")
  list(APPEND new_files "${value}")
  file(COPY_FILE ${staging}/${value} ${SITE_DIR}/${value} ONLY_IF_DIFFERENT)
endforeach()
foreach(f manifest.webmanifest sw.js index.html)
  file(COPY_FILE ${staging}/${f} ${SITE_DIR}/${f} ONLY_IF_DIFFERENT)
endforeach()
# Always written: the build's record that the site is assembled.
file(COPY_FILE ${staging}/site.json ${SITE_DIR}/site.json)
foreach(f IN LISTS old_files)
  if(NOT f IN_LIST new_files)
    file(REMOVE ${SITE_DIR}/${f})
  endif()
endforeach()
# The names of sites assembled before files carried their hash.
file(REMOVE ${SITE_DIR}/overheat.js ${SITE_DIR}/overheat.wasm ${SITE_DIR}/shell.js ${SITE_DIR}/canvas-player.js
            ${SITE_DIR}/icon.svg ${SITE_DIR}/Tovam_translate.txt ${SITE_DIR}/fonts/DejaVuSans.ttf
            ${SITE_DIR}/fonts/DejaVuSans-Bold.ttf ${SITE_DIR}/stamp)
file(REMOVE_RECURSE ${staging})
