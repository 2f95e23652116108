# yumetsu_module(NAME [DIR folder] [DEPENDS lib...] [QT])
#
# One library per module: every .cpp directly in the folder (tests excluded) is compiled into
# the library `yumetsu_<NAME>`; every tests/*_test.cpp goes into one GoogleTest program
# `<NAME>_tests` registered with CTest. A module without sources yet is an interface library,
# so later work only adds files. A QT module holds widgets: it links Qt Widgets with the
# meta-object compiler on and without Qt's keyword macros, and its tests link QtTest and run
# on the offscreen platform.
function(yumetsu_module name)
  cmake_parse_arguments(M "QT" "DIR" "DEPENDS" ${ARGN})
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

  if(M_QT)
    find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_link_libraries(${target} PUBLIC Qt6::Widgets)
    # Qt's lower-case keywords (slots, signals, emit) are macros that break our headers.
    target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
  endif()

  # Optional per-module additions (generated sources, system libraries).
  if(EXISTS ${dir}/module.cmake)
    include(${dir}/module.cmake)
  endif()

  if(YUMETSU_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${target} yumetsu_testing GTest::gtest GTest::gtest_main)
    set(environment "YUMETSU_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    if(M_QT)
      set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
      target_link_libraries(${name}_tests PRIVATE Qt6::Test)
      string(APPEND environment ";QT_QPA_PLATFORM=offscreen")
    endif()
    # Listing the tests of a sanitized program on a loaded machine can take longer than the
    # default five seconds; a slow listing must not fail the run.
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      PROPERTIES ENVIRONMENT "${environment}")
  endif()
endfunction()

# The build-time converter of UTF-8 text tables into CP932 byte arrays.
add_executable(embed_texts ${PROJECT_SOURCE_DIR}/data/gen/embed_texts.cpp)
set_target_properties(embed_texts PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

# yumetsu_embed_texts(TARGET INPUT HEADER NAMESPACE)
# Generates generated/<HEADER> from the UTF-8 table INPUT (relative to data/) and makes TARGET
# depend on it. Include it as "<HEADER>".
function(yumetsu_embed_texts target input header namespace)
  set(out ${PROJECT_BINARY_DIR}/generated/${header})
  add_custom_command(OUTPUT ${out}
    COMMAND embed_texts ${PROJECT_SOURCE_DIR}/data/${input} ${out} ${namespace}
    DEPENDS embed_texts ${PROJECT_SOURCE_DIR}/data/${input}
    COMMENT "Embedding ${input} as CP932")
  string(MAKE_C_IDENTIFIER ${header} stem)
  add_custom_target(gen_${stem} DEPENDS ${out})
  add_dependencies(${target} gen_${stem})
endfunction()

# The build-time converters of the message table and of the command catalog table.
add_executable(embed_messages ${PROJECT_SOURCE_DIR}/data/gen/embed_messages.cpp)
add_executable(embed_commands ${PROJECT_SOURCE_DIR}/data/gen/embed_commands.cpp)
set_target_properties(embed_messages embed_commands
  PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

# yumetsu_embed_table(TOOL TARGET INPUT HEADER NAMESPACE)
# Runs the generator TOOL (embed_messages or embed_commands) on INPUT (relative to data/) into
# generated/<HEADER> and makes TARGET depend on it. Include it as "<HEADER>".
function(yumetsu_embed_table tool target input header namespace)
  set(out ${PROJECT_BINARY_DIR}/generated/${header})
  add_custom_command(OUTPUT ${out}
    COMMAND ${tool} ${PROJECT_SOURCE_DIR}/data/${input} ${out} ${namespace}
    DEPENDS ${tool} ${PROJECT_SOURCE_DIR}/data/${input}
    COMMENT "Embedding ${input} as CP932")
  string(MAKE_C_IDENTIFIER ${header} stem)
  add_custom_target(gen_${stem} DEPENDS ${out})
  add_dependencies(${target} gen_${stem})
endfunction()
