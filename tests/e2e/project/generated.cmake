# Runs GENERATOR twice with the same arguments into the folder WORK and fails unless both runs
# give the same bytes, PROGRAM dumps the project, and PROGRAM resave writes it back byte for
# byte (a generated project is valid and in canonical form).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(run first second)
  execute_process(COMMAND ${GENERATOR} --scenes 60 --commands 25 --seed 7 ${WORK}/gen.rpj
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "make_project: exit status ${status}\n${errors}")
  endif()
  file(RENAME ${WORK}/gen.rpj ${WORK}/${run}.rpj)
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.rpj ${WORK}/second.rpj
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "two runs with the same arguments differ")
endif()
execute_process(COMMAND ${PROGRAM} dump ${WORK}/first.rpj RESULT_VARIABLE status OUTPUT_QUIET
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dump: exit status ${status}\n${errors}")
endif()
execute_process(COMMAND ${PROGRAM} resave ${WORK}/first.rpj ${WORK}/resaved.rpj
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "resave: exit status ${status}\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.rpj ${WORK}/resaved.rpj
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "a generated project does not resave byte for byte")
endif()
