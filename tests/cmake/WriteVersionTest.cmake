# The version script against source folders of every kind a build meets: a plain copy
# without git, a copy unpacked inside another repository, a checkout of its own (clean
# and modified), a `git archive` with its commit written in, and a commit named by hand.
# cmake -DSCRIPT=<WriteVersion.cmake> -DSCRATCH=<empty folder> -P WriteVersionTest.cmake
find_program(GIT git REQUIRED)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})

function(git dir)
  execute_process(COMMAND ${GIT} -C ${dir} -c user.name=t -c user.email=t@t.invalid -c init.defaultBranch=main ${ARGN}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE err)
  if(failed)
    message(FATAL_ERROR "git ${ARGN} in ${dir}: ${err}")
  endif()
  set(git_out "${out}" PARENT_SCOPE)
endfunction()

# Runs the script on `source` (extra -D arguments after it); sets `version` and `failed`.
function(stamp source)
  execute_process(COMMAND ${CMAKE_COMMAND} -DNUMBER=1.2.3 -DSOURCE_DIR=${source} -DOUTPUT_DIR=${source}/out ${ARGN}
                          -P ${SCRIPT}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  set(failed ${result} PARENT_SCOPE)
  set(version "")
  if(EXISTS ${source}/out/version.txt)
    file(READ ${source}/out/version.txt version)
    string(STRIP "${version}" version)
  endif()
  set(version "${version}" PARENT_SCOPE)
endfunction()

function(expect source want)
  stamp(${source} ${ARGN})
  if(failed)
    message(FATAL_ERROR "${source}: the script failed")
  endif()
  if(NOT version STREQUAL want)
    message(FATAL_ERROR "${source} ${ARGN}: version \"${version}\", expected \"${want}\"")
  endif()
  file(READ ${source}/out/BuildVersion.cpp code)
  string(FIND "${code}" "Full() { return \"${want}\"; }" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${source}: BuildVersion.cpp does not say ${want}:\n${code}")
  endif()
endfunction()

# A plain copy: the release number alone.
file(MAKE_DIRECTORY ${SCRATCH}/plain/cmake)
expect(${SCRATCH}/plain 1.2.3)
# commit.txt as the repository holds it (not substituted) names nothing...
file(WRITE ${SCRATCH}/plain/cmake/commit.txt "$Format:%h$\n")
expect(${SCRATCH}/plain 1.2.3)
# ...and as `git archive` writes it, the archived commit.
file(WRITE ${SCRATCH}/plain/cmake/commit.txt "abc1234\n")
expect(${SCRATCH}/plain 1.2.3+abc1234)

# Unpacked inside someone else's repository: never that repository's commit.
file(MAKE_DIRECTORY ${SCRATCH}/outer/overheat)
git(${SCRATCH}/outer init -q)
file(WRITE ${SCRATCH}/outer/readme "outer\n")
git(${SCRATCH}/outer add readme)
git(${SCRATCH}/outer commit -q -m outer)
expect(${SCRATCH}/outer/overheat 1.2.3)

# A checkout of its own: its commit, then marked when a tracked file changes.
file(MAKE_DIRECTORY ${SCRATCH}/checkout)
git(${SCRATCH}/checkout init -q)
file(WRITE ${SCRATCH}/checkout/game.txt "one\n")
git(${SCRATCH}/checkout add game.txt)
git(${SCRATCH}/checkout commit -q -m one)
git(${SCRATCH}/checkout rev-parse --short HEAD)
set(head ${git_out})
expect(${SCRATCH}/checkout 1.2.3+${head})
# An unchanged result leaves the generated source alone, so nothing is rebuilt.
file(TIMESTAMP ${SCRATCH}/checkout/out/BuildVersion.cpp before "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
expect(${SCRATCH}/checkout 1.2.3+${head})
file(TIMESTAMP ${SCRATCH}/checkout/out/BuildVersion.cpp after "%s")
if(NOT before STREQUAL after)
  message(FATAL_ERROR "an unchanged version rewrote BuildVersion.cpp")
endif()
file(WRITE ${SCRATCH}/checkout/game.txt "two\n")
expect(${SCRATCH}/checkout 1.2.3+${head}.dirty)

# Named by hand: used as given; anything but a hash is refused.
expect(${SCRATCH}/plain 1.2.3+0123abcd -DCOMMIT=0123abcd)
stamp(${SCRATCH}/plain "-DCOMMIT=1.0; rm -rf")
if(NOT failed)
  message(FATAL_ERROR "a commit that is not a hash was accepted")
endif()
