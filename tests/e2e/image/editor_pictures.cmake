# Checks the chart view's own pictures (RES = data/res) against PICTURES, "|"-separated entries
# "name=WIDTHxHEIGHT": each is shipped as RES/name.ymg and PROGRAM's `image info` reads it as
# a 24-bit picture of that size with an 8-bit alpha plane (the overlays and arrow ends are
# mostly transparent); and every .ymg shipped in RES is one of them.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
string(REPLACE "|" ";" entries "${PICTURES}")
set(expected)
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^([a-z0-9]+)=([0-9]+)x([0-9]+)$")
    message(FATAL_ERROR "malformed entry ${entry}")
  endif()
  set(name ${CMAKE_MATCH_1}.ymg)
  set(width ${CMAKE_MATCH_2})
  set(height ${CMAKE_MATCH_3})
  set(size "width: ${width}\nheight: ${height}\nbits per pixel: 24\nalpha: yes \\(8-bit\\)\n")
  list(APPEND expected ${name})
  execute_process(COMMAND ${PROGRAM} image info ${RES}/${name} OUTPUT_VARIABLE info
    ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT info MATCHES "${size}")
    message(FATAL_ERROR "${name} is no 24-bit ${width} x ${height} picture with alpha:\n${info}${errors}")
  endif()
endforeach()
file(GLOB shipped RELATIVE ${RES} ${RES}/*.ymg)
foreach(name IN LISTS shipped)
  if(NOT name IN_LIST expected)
    message(FATAL_ERROR "${name} is shipped in ${RES} but is no picture of the chart view")
  endif()
endforeach()
