# Checks the transition masks new games receive (INIT = data/res/init) against the registry
# file that names them: every line "id<TAB>description" of default/def.mask.txt has its picture
# res/g/gn/m/ + the id in four digits + ".ymg" (where a game keeps the mask of that id, since
# INIT/res/ becomes game/res/), an 8-bit picture of the new game's view size as PROGRAM's
# `image info` reads it; and every shipped mask picture is registered.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
file(READ ${INIT}/default/def.mask.txt text)  # CP932: only the ASCII ids are looked at
string(REGEX MATCHALL "\n[0-9]+\t" lines "\n${text}")
if(NOT lines)
  message(FATAL_ERROR "def.mask.txt registers no mask")
endif()
set(registered)
foreach(line IN LISTS lines)
  string(REGEX MATCH "[0-9]+" id "${line}")
  string(LENGTH "${id}" digits)
  set(name "${id}")
  while(digits LESS 4)
    set(name "0${name}")
    math(EXPR digits "${digits} + 1")
  endwhile()
  set(picture res/g/gn/m/${name}.ymg)
  list(APPEND registered ${picture})
  if(NOT EXISTS ${INIT}/${picture})
    message(FATAL_ERROR "mask ${id} is registered, but ${picture} is not shipped")
  endif()
  execute_process(COMMAND ${PROGRAM} image info ${INIT}/${picture} OUTPUT_VARIABLE info
    ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT info MATCHES "width: 800\nheight: 600\nbits per pixel: 8\n")
    message(FATAL_ERROR "${picture} is no 8-bit 800 x 600 picture:\n${info}${errors}")
  endif()
endforeach()
file(GLOB shipped RELATIVE ${INIT} ${INIT}/res/g/gn/m/*)
foreach(picture IN LISTS shipped)
  if(NOT picture IN_LIST registered)
    message(FATAL_ERROR "${picture} is shipped but def.mask.txt does not register it")
  endif()
endforeach()
