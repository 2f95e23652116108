# Copies the fixture project FIXTURE into WORK (fresh) and runs PROGRAM there once per step.
#   STEPS     command lines separated by "|" ("{dir}" stands for DIR); every step but the last
#             must exit with 0
#   STATUS    the exit status of the last step (default 0)
#   EXPECTED  optional golden file for the standard output of the last step
#   ERRORS    optional regular expression the standard error of the last step must match
#   FILES     "written=golden" pairs separated by "|": written (below WORK) must equal golden
#             (below DIR) byte for byte
#   ABSENT    files below WORK, separated by "|", that must not exist
file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/ DESTINATION ${WORK})
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
string(REPLACE "|" ";" steps "${STEPS}")
list(LENGTH steps count)
set(index 0)
foreach(step IN LISTS steps)
  math(EXPR index "${index} + 1")
  string(REPLACE "{dir}" "${DIR}" step "${step}")
  separate_arguments(args UNIX_COMMAND "${step}")
  execute_process(COMMAND ${PROGRAM} ${args}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  set(wanted 0)
  if(index EQUAL count)
    set(wanted ${STATUS})
  endif()
  if(NOT status EQUAL wanted)
    message(FATAL_ERROR "'${step}': exit status ${status}, expected ${wanted}\n${output}${errors}")
  endif()
endforeach()
file(WRITE ${WORK}/stdout.txt "${output}")
if(EXPECTED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/stdout.txt ${DIR}/${EXPECTED}
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "the output (${WORK}/stdout.txt) differs from ${EXPECTED}\n${errors}")
  endif()
endif()
if(ERRORS AND NOT errors MATCHES "${ERRORS}")
  message(FATAL_ERROR "standard error does not match '${ERRORS}':\n${errors}")
endif()
string(REPLACE "|" ";" pairs "${FILES}")
foreach(pair IN LISTS pairs)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 written)
  list(GET parts 1 golden)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${written} ${DIR}/${golden}
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${written} differs from ${golden}")
  endif()
endforeach()
string(REPLACE "|" ";" absent "${ABSENT}")
foreach(name IN LISTS absent)
  if(EXISTS ${WORK}/${name})
    message(FATAL_ERROR "${name} should not have been written")
  endif()
endforeach()
