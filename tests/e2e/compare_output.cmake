# Runs PROGRAM with the arguments ARGS (one string, split like a shell line) in the folder
# DIR, with INPUT (optional) on standard input, and fails unless the exit status is
# STATUS (default 0) and standard output equals the golden file EXPECTED byte for byte.
# The output is kept in OUTPUT for a look after a failure.
separate_arguments(args UNIX_COMMAND "${ARGS}")
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
if(INPUT)
  set(input_option INPUT_FILE ${INPUT})
endif()
execute_process(COMMAND ${PROGRAM} ${args}
  WORKING_DIRECTORY ${DIR}
  ${input_option}
  OUTPUT_FILE ${OUTPUT}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}")
endif()
