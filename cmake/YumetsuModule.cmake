# yumetsu_module(NAME [DIR folder] [DEPENDS lib...])
#
# One library per module: every .cpp directly in the folder (tests excluded) is compiled into
# the library `yumetsu_<NAME>`; every tests/*_test.cpp goes into one GoogleTest program
# `<NAME>_tests` registered with CTest. A module without sources yet is an interface library,
# so later work only adds files.
function(yumetsu_module name)
  cmake_parse_arguments(M "" "DIR" "DEPENDS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${name})
  endif()
  set(dir ${PROJECT_SOURCE_DIR}/${M_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  set(target yumetsu_${name})
  set(deps)
  foreach(d IN LISTS M_DEPENDS)
    list(APPEND deps yumetsu_${d})
  endforeach()

  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${deps})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} INTERFACE ${deps})
  endif()

  # Optional per-module additions (generated sources, system libraries).
  if(EXISTS ${dir}/module.cmake)
    include(${dir}/module.cmake)
  endif()

  if(YUMETSU_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${target} yumetsu_testing GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "YUMETSU_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()
