# cmake -DSOURCE_DIR=<tree> -P check_layering.cmake
#
# Checks that every `#include "folder/..."` in the source tree points down the dependency order
# and that Qt is included only where widgets live. Prints one line per offending include
# ("file:line: includes X, which ... may not") and exits non-zero when there is any.
#
# The order, as data: each folder, the folders directly beneath it (what it may include, with
# everything beneath those), and whether it may include Qt. A file belongs to the longest folder
# of the table its path starts with, an include to the longest folder its path starts with;
# includes of no folder of the table (generated headers, system headers) are not checked.
# A module's tests (<folder>/tests/) may include what their module may, the module itself, its own
# test doubles (<folder>/testing/) and those of core/testing and of every folder beneath it.
cmake_minimum_required(VERSION 3.25)

set(layers
  # folder         | directly beneath                 | Qt
  "core            |                                  | no"
  "core/testing    | core                             | no"
  "media           | core                             | no"
  "registry        | media                            | no"
  "scenario        | registry                         | no"
  "production      | scenario                         | no"
  "editor/model    | production                       | no"
  "editor/model/testing | editor/model core/testing     | no"
  "editor/qt       | editor/model                     | qt"
  "platform        | core                             | no"
  "patchfiles      | core                             | no"
  "patchfiles/qt   | patchfiles                       | qt"
  "apps            | editor/qt platform patchfiles/qt | qt"
  # Generators, benchmarks and fuzz harnesses sit beside the programs: no widgets.
  "data            | production platform              | no"
  "bench           | editor/model platform patchfiles | no"
  # The benchmarks' baseline Qt programs: Qt and nothing of ours.
  "bench/qt        |                                  | qt"
  "fuzz            | editor/model patchfiles          | no")

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source tree> -P check_layering.cmake")
endif()

# Parse the table into FOLDERS, BENEATH_<id> and QT_<id> (id: the folder as an identifier).
set(FOLDERS)
foreach(row IN LISTS layers)
  string(REPLACE "|" ";" cells "${row}")
  list(GET cells 0 folder)
  list(GET cells 1 beneath)
  list(GET cells 2 qt)
  string(STRIP "${folder}" folder)
  string(STRIP "${beneath}" beneath)
  string(STRIP "${qt}" qt)
  string(MAKE_C_IDENTIFIER "${folder}" id)
  list(APPEND FOLDERS "${folder}")
  separate_arguments(BENEATH_${id} UNIX_COMMAND "${beneath}")
  set(QT_${id} "${qt}")
endforeach()

# ALLOWED_<id>: the folder itself and everything beneath it, following the table down.
foreach(folder IN LISTS FOLDERS)
  string(MAKE_C_IDENTIFIER "${folder}" id)
  set(reached "${folder}")
  set(pending ${BENEATH_${id}})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST reached)
      list(APPEND reached "${next}")
      string(MAKE_C_IDENTIFIER "${next}" next_id)
      list(APPEND pending ${BENEATH_${next_id}})
    endif()
  endwhile()
  set(ALLOWED_${id} ${reached})
endforeach()

# The folder of the table that path (relative, with "/") belongs to, or "" for none.
function(folder_of path out)
  set(best "")
  set(best_length 0)
  foreach(folder IN LISTS FOLDERS)
    string(LENGTH "${folder}" length)
    string(FIND "${path}/" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best "${folder}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(violations 0)
set(scanned 0)
foreach(folder IN LISTS FOLDERS)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false
    "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.cpp"
    "${SOURCE_DIR}/${folder}/*.cc")
  foreach(file IN LISTS files)
    folder_of("${file}" owner)
    if(NOT owner STREQUAL folder)
      continue()  # scanned with the longer folder it belongs to
    endif()
    math(EXPR scanned "${scanned} + 1")
    string(MAKE_C_IDENTIFIER "${owner}" owner_id)
    set(allowed ${ALLOWED_${owner_id}})
    set(who "${owner}")
    string(FIND "${file}" "${owner}/tests/" test_at)
    if(test_at EQUAL 0)
      foreach(below IN LISTS allowed)
        if("${below}/testing" IN_LIST FOLDERS)
          list(APPEND allowed "${below}/testing")
        endif()
      endforeach()
      list(APPEND allowed core/testing "${owner}/testing")
      set(who "${owner}/tests")
    endif()

    file(READ "${SOURCE_DIR}/${file}" content)
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      # The line number, for the message: that of the first line of the file equal to this one.
      string(FIND "${content}" "${line}" at)
      string(SUBSTRING "${content}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks number)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(target "${CMAKE_MATCH_1}")
        folder_of("${target}" target_folder)
        if(target_folder AND NOT target_folder IN_LIST allowed)
          message("${file}:${number}: includes \"${target}\" (${target_folder}), which ${who} may not")
          math(EXPR violations "${violations} + 1")
        endif()
      endif()
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt[A-Za-z]*|Q[A-Z][A-Za-z]*)" AND NOT QT_${owner_id} STREQUAL "qt")
        message("${file}:${number}: includes Qt (${CMAKE_MATCH_1}), which ${who} may not")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(scanned EQUAL 0)
  message(FATAL_ERROR "no source file found under ${SOURCE_DIR}")
endif()
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) break the layering (${scanned} files checked)")
endif()
message(STATUS "layering holds (${scanned} files checked)")
