# Copies the shipped demo project (DEMO) into a fresh WORK folder, writes its configuration
# and exports its scenarios as scripts/run does, and fails unless the export prints the
# golden list DIR/demo_export.txt and leaves the chart checks without findings.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${DEMO} DESTINATION ${WORK})
get_filename_component(name ${DEMO} NAME)
set(project ${WORK}/${name}/demo.rpj)
foreach(step "config;${project};--entry;start" "export;${project}" "check;${project}")
  execute_process(COMMAND ${PROGRAM} ${step} OUTPUT_VARIABLE output ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${step}: exit status ${status}\n${output}${errors}")
  endif()
  list(GET step 0 command)
  set(${command}_output "${output}")
endforeach()
file(READ ${DIR}/demo_export.txt expected)
if(NOT export_output STREQUAL expected)
  message(FATAL_ERROR "export printed:\n${export_output}")
endif()
if(NOT config_output STREQUAL "status 0\n")
  message(FATAL_ERROR "config printed: ${config_output}")
endif()
