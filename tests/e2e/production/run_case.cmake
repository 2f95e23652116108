# Runs `yumetsu-cli new WORK/p --name game1` first when SETUP is set (then writes CHARACTERS, CP932
# bytes of a character file, when given), then yumetsu-cli ARGS in a fresh WORK folder ({work}
# stands for it), and fails unless the exit status is STATUS (default 0), standard output
# matches OUTPUT_REGEX and standard error matches ERROR_REGEX (each when given).
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(SETUP)
  execute_process(COMMAND ${PROGRAM} new ${WORK}/p --name game1 RESULT_VARIABLE status
    OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "setting up the project: exit status ${status}\n${errors}")
  endif()
  if(CHARACTERS)
    file(WRITE ${WORK}/p/project/settings/def.characters.txt "${CHARACTERS}")
  endif()
endif()
string(REPLACE "{work}" "${WORK}" args "${ARGS}")
separate_arguments(args UNIX_COMMAND "${args}")
execute_process(COMMAND ${PROGRAM} ${args}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${output}${errors}")
endif()
if(DEFINED OUTPUT_REGEX AND NOT output MATCHES "${OUTPUT_REGEX}")
  message(FATAL_ERROR "standard output does not match '${OUTPUT_REGEX}':\n${output}")
endif()
if(DEFINED ERROR_REGEX AND NOT errors MATCHES "${ERROR_REGEX}")
  message(FATAL_ERROR "standard error does not match '${ERROR_REGEX}':\n${errors}")
endif()
if(DEFINED MISSING AND EXISTS ${WORK}/${MISSING})
  message(FATAL_ERROR "${MISSING} was made")
endif()
