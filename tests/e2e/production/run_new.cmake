# Creates the project game1 with `yumetsu-cli new WORK --name game1 --named-folder --guide` in a
# fresh WORK folder and checks, against the golden files in DIR:
#   - the printed project file and the made tree (tree.txt);
#   - the project (dump.txt, WORK's folder written as {work}): the guide's initial chart;
#   - `resave` writes the made project back byte for byte (its title screen's two-line
#     explanation included);
#   - a second `new` into the folder is refused and changes nothing;
#   - `config --entry start`, then `config` without an entry, write the configuration copied
#     from data/res/init (config_start.txt, config_no_entry.txt) and print "status 0".
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(project ${WORK}/game1)

function(expect_status what status expected)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "${what}: exit status ${status}, expected ${expected}")
  endif()
endfunction()

function(tree_of folder out)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${folder} ${folder}/*)
  list(SORT entries)
  list(JOIN entries "\n" text)
  set(${out} "${text}\n" PARENT_SCOPE)
endfunction()

function(compare_text what actual golden)
  set(expected "")
  if(EXISTS ${DIR}/${golden})
    file(READ ${DIR}/${golden} expected)
  endif()
  if(NOT actual STREQUAL expected)
    file(WRITE ${WORK}/${golden}.actual "${actual}")
    message(FATAL_ERROR "${what} differs from ${golden} (see ${WORK}/${golden}.actual)")
  endif()
endfunction()

execute_process(COMMAND ${PROGRAM} new ${WORK} --name game1 --named-folder --guide
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
expect_status("new" "${status}" 0)
if(NOT output STREQUAL "${project}/game1.rpj\n")
  message(FATAL_ERROR "new printed '${output}'\n${errors}")
endif()
tree_of(${project} tree)
compare_text("the made tree" "${tree}" tree.txt)

execute_process(COMMAND ${PROGRAM} dump ${project}/game1.rpj
  OUTPUT_VARIABLE dump ERROR_VARIABLE errors RESULT_VARIABLE status)
expect_status("dump" "${status}" 0)
string(REPLACE "/" "\\" stored "${WORK}")
string(REPLACE "${stored}" "{work}" dump "${dump}")
compare_text("the project" "${dump}" dump.txt)

execute_process(COMMAND ${PROGRAM} resave ${project}/game1.rpj ${WORK}/resaved.rpj
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
expect_status("resave" "${status}" 0)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${project}/game1.rpj ${WORK}/resaved.rpj
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the made project does not resave byte for byte")
endif()

execute_process(COMMAND ${PROGRAM} new ${WORK} --name game1 --named-folder
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
expect_status("new into a project's folder" "${status}" 1)
if(NOT errors MATCHES "すでにプロジェクトファイル")
  message(FATAL_ERROR "the second new does not name the existing project:\n${errors}")
endif()
tree_of(${project} again)
if(NOT again STREQUAL tree)
  message(FATAL_ERROR "the refused new changed the folder")
endif()

function(check_config golden)
  execute_process(COMMAND ${PROGRAM} config ${project}/game1.rpj ${ARGN}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  expect_status("config ${ARGN}" "${status}" 0)
  if(NOT output STREQUAL "status 0\n")
    message(FATAL_ERROR "config printed '${output}'\n${errors}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${project}/game/yumerun.configuration
    ${DIR}/${golden} RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "the configuration differs from ${golden}")
  endif()
endfunction()
check_config(config_start.txt --entry start)
check_config(config_no_entry.txt)
