# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Desktop integration: the menu entry, the icon and the AppStream metadata beside the program.
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/com.larkwell.tidings.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/com.larkwell.tidings.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/com.larkwell.tidings.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The licence travels with the program, where the about dialog says the texts are.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../LICENSES/GPL-3.0-or-later.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tidings)
