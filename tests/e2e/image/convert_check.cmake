# Runs yumetsu-cli once per step in the fixture folder DIR and compares the file RESULT that
# the steps wrote with the golden file EXPECTED byte for byte.
#   STEPS: command lines separated by "|"; "{work}" stands for WORK, a fresh scratch folder.
#   The standard output of the last step is kept as {work}/stdout.txt.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "|" ";" steps "${STEPS}")
foreach(step IN LISTS steps)
  string(REPLACE "{work}" "${WORK}" step "${step}")
  separate_arguments(args UNIX_COMMAND "${step}")
  execute_process(COMMAND ${PROGRAM} ${args}
    WORKING_DIRECTORY ${DIR}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "'${step}': exit status ${status}\n${output}${errors}")
  endif()
  file(WRITE ${WORK}/stdout.txt "${output}")
endforeach()
string(REPLACE "{work}" "${WORK}" result "${RESULT}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${result} ${EXPECTED}
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${result} differs from ${EXPECTED}")
endif()
