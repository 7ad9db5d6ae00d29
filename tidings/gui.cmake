# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The window program: the "Tidings" QML module (screens, widgets and their view models) in
# a library that the tidings executable and the UI tests link.
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui Qml Quick QuickControls2 Svg LinguistTools)

qt_add_library(tidings_gui STATIC)
qt_add_qml_module(tidings_gui
  URI Tidings
  VERSION 1.0
  RESOURCE_PREFIX /qt/qml
  OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/Tidings
  SOURCES
    app.h app.cpp
    home.h home.cpp
    translations.h translations.cpp
    screens/news_status.h screens/news_status.cpp
    screens/feed_list_model.h screens/feed_list_model.cpp
    screens/find_feeds_model.h screens/find_feeds_model.cpp
    widgets/story_actions.h widgets/story_actions.cpp
    widgets/story_list_model.h widgets/story_list_model.cpp
    widgets/story_pictures.h widgets/story_pictures.cpp
  QML_FILES
    screens/Main.qml screens/HomeScreen.qml screens/NewsScreen.qml screens/StoriesScreen.qml
    screens/FeedsScreen.qml
    widgets/StoryList.qml widgets/DismissibleStory.qml widgets/StoryTile.qml
    widgets/FeedErrorsNote.qml widgets/FeedTile.qml widgets/FindFeedsField.qml widgets/FoundFeedTile.qml
)
set_source_files_properties(${PROJECT_SOURCE_DIR}/data/com.larkwell.tidings.svg
  PROPERTIES QT_RESOURCE_ALIAS images/app_icon.svg)
set_source_files_properties(${PROJECT_SOURCE_DIR}/data/app_image.svg
  PROPERTIES QT_RESOURCE_ALIAS images/app_image.svg)
qt_add_resources(tidings_gui tidings_images
  PREFIX /qt/qml/Tidings
  FILES ${PROJECT_SOURCE_DIR}/data/com.larkwell.tidings.svg ${PROJECT_SOURCE_DIR}/data/app_image.svg)
# The generated type registration includes the headers by their bare names.
target_include_directories(tidings_gui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} screens widgets)
target_link_libraries(tidings_gui PUBLIC tidings_core trellis trellisplugin Qt6::Gui Qt6::Quick
  Qt6::QuickControls2 Qt6::Svg)

# Translations: "cmake --build build --target update_translations" writes the texts of the
# window into translations/*.ts for translators; installed .qm files are found at start.
include(GNUInstallDirs)
qt_add_lupdate(tidings_gui TS_FILES ${PROJECT_SOURCE_DIR}/translations/tidings.ts)
target_compile_definitions(tidings_gui PRIVATE
  TIDINGS_TRANSLATIONS_DIR="${CMAKE_INSTALL_FULL_DATADIR}/tidings/translations")

# The executable loads the window library only when it opens the window; see window_entry.cpp.
include(GNUInstallDirs)
add_library(tidings_window MODULE window_entry.cpp)
target_link_libraries(tidings_window PRIVATE tidings_gui tidings_guiplugin)
set_target_properties(tidings_window PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_dependencies(tidings tidings_window)
target_compile_definitions(tidings PRIVATE TIDINGS_WITH_GUI
  TIDINGS_WINDOW_INSTALL_DIR="${CMAKE_INSTALL_FULL_LIBDIR}/tidings")
install(TARGETS tidings_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tidings)

include(${CMAKE_CURRENT_LIST_DIR}/../data/install.cmake)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/gui_tests ${CMAKE_CURRENT_BINARY_DIR}/gui_tests)
