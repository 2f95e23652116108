# The update utility's CP932 texts, generated from data/texts/patchfiles_texts.txt.
yumetsu_embed_texts(${target} texts/patchfiles_texts.txt patchfiles_texts.h patchfiles_texts)

# The dialogs live in their own library so that the logic above stays free of Qt.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
file(GLOB patchfiles_qt_sources CONFIGURE_DEPENDS ${dir}/qt/*.cpp)
add_library(yumetsu_patchfiles_qt STATIC ${patchfiles_qt_sources})
target_link_libraries(yumetsu_patchfiles_qt PUBLIC ${target} Qt6::Widgets)

if(YUMETSU_TESTS)
  file(GLOB patchfiles_qt_tests CONFIGURE_DEPENDS ${dir}/qt/tests/*.cpp)
  add_executable(patchfiles_qt_tests ${patchfiles_qt_tests})
  target_link_libraries(patchfiles_qt_tests PRIVATE yumetsu_patchfiles_qt yumetsu_testing
    GTest::gtest GTest::gtest_main)
  gtest_discover_tests(patchfiles_qt_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;YUMETSU_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endif()
