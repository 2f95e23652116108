# Runs yumetsu-cli ARGS in the fixture folder DIR and fails unless it exits with STATUS
# (default 1), writes nothing to standard output nor into the scratch folder, and says on
# standard error what matches ERROR_REGEX. "{work}" in ARGS stands for WORK, a fresh scratch folder.
if(NOT DEFINED STATUS)
  set(STATUS 1)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "{work}" "${WORK}" args "${ARGS}")
separate_arguments(args UNIX_COMMAND "${args}")
execute_process(COMMAND ${PROGRAM} ${args}
  WORKING_DIRECTORY ${DIR}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${output}${errors}")
endif()
if(NOT output STREQUAL "")
  message(FATAL_ERROR "unexpected output: ${output}")
endif()
if(NOT errors MATCHES "${ERROR_REGEX}")
  message(FATAL_ERROR "standard error does not say '${ERROR_REGEX}':\n${errors}")
endif()
file(GLOB left ${WORK}/* ${WORK}/.*)
if(left)
  message(FATAL_ERROR "a failed job left files behind: ${left}")
endif()
