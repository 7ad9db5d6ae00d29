# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch prefix and checks that the desktop integration is there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
file(GLOB window_library ${PREFIX}/lib*/tidings/*tidings_window*)
if(NOT window_library)
  message(FATAL_ERROR "not installed: the window library")
endif()
foreach(path bin/tidings share/applications/com.larkwell.tidings.desktop
        share/icons/hicolor/scalable/apps/com.larkwell.tidings.svg
        share/metainfo/com.larkwell.tidings.metainfo.xml share/doc/tidings/GPL-3.0-or-later.txt)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/com.larkwell.tidings.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=tidings")
  message(FATAL_ERROR "the menu entry starts '${exec}'")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
                          ${PREFIX}/share/metainfo/com.larkwell.tidings.metainfo.xml
                  RESULT_VARIABLE valid OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "AppStream metadata does not validate:\n${out}")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
