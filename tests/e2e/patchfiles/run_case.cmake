# Runs patchFiles ARGS on a copy of the fixture case CASE (its patch, install and outside
# folders) in the scratch folder WORK, with the writable folders rooted in WORK/home, and
# fails unless the exit status is STATUS (default 0), standard output and standard error
# equal CASE/stdout.txt and CASE/stderr.txt ("{work}" standing for WORK), and the listing of
# the install and outside folders equals CASE/tree.txt ("path: content" per file, a line
# break added when the content does not end with one; "path/" per folder; sorted). With WAIT_FOR (a path, "{work}" allowed) the test also waits up to
# five seconds for that file and compares its content with WAIT_CONTENT.
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
foreach(folder patch install outside)
  if(EXISTS ${CASE}/${folder})
    file(COPY ${CASE}/${folder} DESTINATION ${WORK})
  endif()
endforeach()

separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env YUMETSU_HOME=${WORK}/home ${PROGRAM} ${args}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
string(REPLACE "${WORK}" "{work}" output "${output}")
string(REPLACE "${WORK}" "{work}" errors "${errors}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${output}${errors}")
endif()

function(expect_text what actual golden)
  file(READ ${golden} expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what} differs from ${golden}:\n--- got ---\n${actual}--- expected ---\n${expected}")
  endif()
endfunction()
expect_text("standard output" "${output}" ${CASE}/stdout.txt)
expect_text("standard error" "${errors}" ${CASE}/stderr.txt)

set(listing "")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${WORK} ${WORK}/install/* ${WORK}/outside/*)
list(SORT entries)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${WORK}/${entry})
    string(APPEND listing "${entry}/\n")
  else()
    file(READ ${WORK}/${entry} content)
    string(APPEND listing "${entry}: ${content}")
    if(NOT content MATCHES "\n$")
      string(APPEND listing "\n")
    endif()
  endif()
endforeach()
expect_text("the resulting tree" "${listing}" ${CASE}/tree.txt)

if(WAIT_FOR)
  string(REPLACE "{work}" "${WORK}" wait_for "${WAIT_FOR}")
  foreach(attempt RANGE 50)
    if(EXISTS ${wait_for})
      file(READ ${wait_for} content)
      if(content STREQUAL WAIT_CONTENT)
        return()
      endif()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
  endforeach()
  message(FATAL_ERROR "${wait_for} did not appear with '${WAIT_CONTENT}'")
endif()
