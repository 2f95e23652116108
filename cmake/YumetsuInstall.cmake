# What `cmake --install` puts under the prefix: the programs in bin/, the program data folder
# (data/ of the source without its generators) in share/yumetsu/, where the programs look for
# it beside their own folder, and the desktop entry, icon and project file type where a Linux
# desktop finds them.
include(GNUInstallDirs)

set(yumetsu_programs yumetsu-cli patchFiles)
if(TARGET yumetsu)
  list(APPEND yumetsu_programs yumetsu)
endif()
install(TARGETS ${yumetsu_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/yumetsu
  PATTERN "gen" EXCLUDE
  PATTERN "desktop" EXCLUDE
  PATTERN "texts" EXCLUDE
  PATTERN "CMakeLists.txt" EXCLUDE
  PATTERN "regenerate" EXCLUDE
  PATTERN "*.cpp" EXCLUDE
  PATTERN "*.py" EXCLUDE
  PATTERN "*_texts.txt" EXCLUDE
  PATTERN "messages.txt" EXCLUDE
  PATTERN "commands.tsv" EXCLUDE
  PATTERN "*.lock" EXCLUDE)

set(desktop ${PROJECT_SOURCE_DIR}/data/desktop)
install(FILES ${desktop}/yumetsu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/yumetsu.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${desktop}/yumetsu-project.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
