# Runs GENERATOR with a fresh folder WORK/out as its argument and fails unless the files it
# writes are exactly the files under EXPECTED, byte for byte (empty folders are not compared:
# the shipped copies keep only files).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GENERATOR} ${WORK}/out RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR}: exit status ${status}\n${errors}")
endif()
file(GLOB_RECURSE made LIST_DIRECTORIES false RELATIVE ${WORK}/out ${WORK}/out/*)
file(GLOB_RECURSE shipped LIST_DIRECTORIES false RELATIVE ${EXPECTED} ${EXPECTED}/*)
list(SORT made)
list(SORT shipped)
if(NOT made STREQUAL shipped)
  message(FATAL_ERROR "the files differ:\nmade: ${made}\nshipped: ${shipped}")
endif()
foreach(file IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/out/${file} ${EXPECTED}/${file}
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${file} differs from the shipped copy")
  endif()
endforeach()
