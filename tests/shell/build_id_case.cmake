# SPDX-License-Identifier: MIT
# The build id that --version shows follows the commit at every build, and its header is left
# untouched while the id stays the same (nothing that includes it is rebuilt); without git it
# is the day.
#   cmake -DSCRIPT=cmake/build_id.cmake -DWORK=<scratch folder> -P build_id_case.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
set(repo "${WORK}/repo")
set(out "${WORK}/perchly_build_id.h")
file(MAKE_DIRECTORY "${repo}")
set(git git -c user.name=Test -c user.email=test@example.org -c commit.gpgsign=false)

function(run_in dir)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${dir}" RESULT_VARIABLE failed
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "${ARGN}: ${said}")
  endif()
endfunction()

function(build_from source)
  run_in("${WORK}" ${CMAKE_COMMAND} -DSOURCE=${source} -DOUT=${out} -P "${SCRIPT}")
endfunction()

function(expect_id id)
  file(READ "${out}" text)
  if(NOT text MATCHES "kBuildId\\[\\] = \"${id}\";")
    message(FATAL_ERROR "expected the id ${id}, the header says:\n${text}")
  endif()
endfunction()

function(head_of out_var)
  execute_process(COMMAND git describe --tags --always --dirty WORKING_DIRECTORY "${repo}"
                  OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out_var} "${id}" PARENT_SCOPE)
endfunction()

run_in("${repo}" ${git} init -q)
run_in("${repo}" ${git} commit -q --allow-empty -m first)
head_of(first)
build_from("${repo}")
expect_id("${first}")

# The same id again: the header keeps its old time.
run_in("${WORK}" touch -d @1000000000 "${out}")
build_from("${repo}")
file(TIMESTAMP "${out}" stamp "%s" UTC)
if(NOT stamp STREQUAL "1000000000")
  message(FATAL_ERROR "the header was written again though the id stayed ${first}")
endif()

# A new commit since the last build: the next build names it.
run_in("${repo}" ${git} commit -q --allow-empty -m second)
head_of(second)
if(second STREQUAL first)
  message(FATAL_ERROR "two commits gave one id: ${first}")
endif()
build_from("${repo}")
expect_id("${second}")

# No git above the folder: the day.
file(MAKE_DIRECTORY "${WORK}/plain")
set(ENV{GIT_CEILING_DIRECTORIES} "${WORK}")
build_from("${WORK}/plain")
string(TIMESTAMP today "%Y-%m-%d" UTC)
expect_id("${today}")
