# An export whose file cannot be written names the file and the reason, never a bare path: a
# folder stands where game/rld/終章.rld belongs. Every other file is written, the status is 1.
#   PROGRAM  yumetsu-cli     FIXTURE  tests/e2e/rld/project     WORK  a scratch folder
file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/ DESTINATION ${WORK})
file(MAKE_DIRECTORY ${WORK}/game/rld/終章.rld/inside)
execute_process(COMMAND ${PROGRAM} export ${WORK}/rldtest.rpj RESULT_VARIABLE status
  OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1\n${err}")
endif()
if(NOT out STREQUAL "game\\rld\\序章.rld: 5 records\ngame\\rld\\defChara.rld: 6 records\ngame\\rld\\start.rld: 2 records\n")
  message(FATAL_ERROR "unexpected output:\n${out}")
endif()
if(NOT err MATCHES "yumetsu-cli export: [^\n]*\\\\game\\\\rld\\\\終章\\.rld\nアクセスが拒否されました")
  message(FATAL_ERROR "the failure does not name the file and the reason:\n${err}")
endif()
