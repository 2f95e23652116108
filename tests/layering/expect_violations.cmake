# cmake -DCHECKER=<check_layering.cmake> -DSOURCE_DIR=<tree> -DEXPECTED=<file> -P expect_violations.cmake
#
# Runs the layering check on a fixture tree and passes only when the check fails and reports
# exactly the offending includes listed in EXPECTED (one per line, in any order): an include
# it misses or one it reports wrongly both fail.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -P ${CHECKER}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the layering check passed on ${SOURCE_DIR}:\n${output}")
endif()

string(REGEX MATCHALL "[^\n]+: includes [^\n]+" reported "${output}")
file(STRINGS ${EXPECTED} expected)
list(SORT reported)
list(SORT expected)
if(NOT reported STREQUAL expected)
  string(REPLACE ";" "\n" reported_lines "${reported}")
  string(REPLACE ";" "\n" expected_lines "${expected}")
  message(FATAL_ERROR "reported:\n${reported_lines}\n\nexpected:\n${expected_lines}")
endif()
list(LENGTH reported count)
message(STATUS "the layering check refuses the ${count} planted includes and nothing else")
