# The commands that write a project file, on a damaged file, a read-only one and one whose lock
# was left behind. damaged.rpj is sample.rpj with its node block's idRoot set to 5 and its id
# counter to 3 (both mended on reading).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run expected_status)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "${ARGN}: exit status ${status}, expected ${expected_status}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_in text pattern what)
  string(FIND "${text}" "${pattern}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: '${pattern}' not found in:\n${text}")
  endif()
endfunction()

# A mended project: each mend is printed, check names each as a finding, and the status is 1.
file(COPY_FILE ${DIR}/damaged.rpj ${WORK}/game.rpj)
run(1 check ${WORK}/game.rpj)
expect_in("${out}" "\t0\t\troot\t" "check")
expect_in("${out}" "\t10\t\tid-counter\t" "check")
expect_in("${err}" "11 に上げました" "check")

# The first resave over it keeps the damaged file beside it; the saved one reads back sound.
run(1 resave ${WORK}/game.rpj)
expect_in("${err}" "game.rpj.damaged" "resave")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/game.rpj.damaged
  ${DIR}/damaged.rpj RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "game.rpj.damaged is not the damaged file")
endif()
run(0 resave ${WORK}/game.rpj ${WORK}/again.rpj)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/game.rpj ${WORK}/again.rpj
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the mended file does not come back as it was saved")
endif()

# A lock whose holder is gone is taken over with a note, and removed when the command ends.
file(WRITE ${WORK}/again.rpj.lock "4242\nelsewhere\n")
run(0 msgid ${WORK}/again.rpj assign)
expect_in("${err}" "4242@elsewhere" "msgid assign")
if(EXISTS ${WORK}/again.rpj.lock)
  message(FATAL_ERROR "the lock file was left behind")
endif()

# A read-only project file is refused and left as it is.
file(CHMOD ${WORK}/again.rpj PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
file(SHA256 ${WORK}/again.rpj before)
run(1 resave ${WORK}/again.rpj)
expect_in("${err}" "読み取り専用" "resave of a read-only file")
run(1 msgid ${WORK}/again.rpj renumber)
file(SHA256 ${WORK}/again.rpj after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the read-only file was changed")
endif()
