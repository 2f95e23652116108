# Runs `yumetsu-cli view PROJECT ARGS {WORK}/out.png`, checks with `image info` that the picture
# is WIDTH × HEIGHT, and, when GOLDEN is given, that its pixels equal the golden PNG's (both are
# converted to bitmaps and compared byte for byte, so only the pixels count, not how the PNG
# encoder packed them).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_cli)
  execute_process(COMMAND ${PROGRAM} ${ARGV}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "yumetsu-cli ${ARGV}: exit status ${status}\n${output}${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

separate_arguments(args UNIX_COMMAND "${ARGS}")
run_cli(view ${PROJECT} ${args} ${WORK}/out.png)
run_cli(image info ${WORK}/out.png)
if(NOT output MATCHES "\nwidth: ${WIDTH}\nheight: ${HEIGHT}\n")
  message(FATAL_ERROR "expected a ${WIDTH} x ${HEIGHT} picture:\n${output}")
endif()
if(GOLDEN)
  run_cli(image convert ${WORK}/out.png ${WORK}/out.bmp)
  run_cli(image convert ${GOLDEN} ${WORK}/golden.bmp)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/out.bmp ${WORK}/golden.bmp
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "the pixels of ${WORK}/out.png differ from ${GOLDEN}")
  endif()
endif()
