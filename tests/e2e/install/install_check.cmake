# Installs the build into a fresh prefix and checks that a desktop finds the programs, their
# data folder, the desktop entry, its icon and the project file type, and that the installed
# yumetsu-cli finds its data beside itself: it draws the demo's scene chart with the
# installed pictures, pixel for pixel as the golden drawn from the source tree.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
  OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(prefix ${WORK}/prefix)
foreach(file
    bin/yumetsu-cli bin/patchFiles
    share/yumetsu/res/n000.ymg share/yumetsu/res/init/yumerun.configuration
    share/yumetsu/demo/demo/demo.rpj
    share/applications/yumetsu.desktop
    share/icons/hicolor/scalable/apps/yumetsu.svg
    share/mime/packages/yumetsu-project.xml)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
foreach(file share/yumetsu/res/make_editor_pictures.cpp share/yumetsu/gen share/yumetsu/messages.txt)
  if(EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install holds the source file ${file}")
  endif()
endforeach()

file(READ ${prefix}/share/applications/yumetsu.desktop entry)
foreach(line "Exec=yumetsu %f" "Icon=yumetsu" "MimeType=application/x-yumetsu-project;")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()
file(READ ${prefix}/share/mime/packages/yumetsu-project.xml types)
if(NOT types MATCHES "type=\"application/x-yumetsu-project\"" OR NOT types MATCHES "pattern=\"\\*\\.rpj\"")
  message(FATAL_ERROR "the project file type is not declared for *.rpj")
endif()

# The installed program, with no data folder named in its environment.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=YUMETSU_DATA_DIR
    ${prefix}/bin/yumetsu-cli view ${prefix}/share/yumetsu/demo/demo/demo.rpj ${WORK}/out.png
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed yumetsu-cli view failed: ${errors}")
endif()
foreach(picture out golden)
  set(source ${WORK}/out.png)
  if(picture STREQUAL golden)
    set(source ${GOLDEN})
  endif()
  execute_process(COMMAND ${prefix}/bin/yumetsu-cli image convert ${source} ${WORK}/${picture}.bmp
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot convert ${source}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/out.bmp ${WORK}/golden.bmp
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the installed program draws the demo's scene chart differently")
endif()
