# The horsegame executable and the game's entry point in its library.
#
# The executable is small on purpose: `prefs`, `save`, --help, --version and
# option errors run from what is compiled into it here (the preference store,
# the save code, the folder services) with SQLite, fmt and the C++ runtime
# only, so a command starts in a few milliseconds. Playing the game and
# `validate` open the game's library with dlopen (app/GameLibrary.h); the
# app/ sources they need are built into that library instead. Sources are
# listed rather than taken from the library's targets, so the library's own
# layout may change without touching this file.
set(HORSE_COMMAND_SOURCES
  app/main.cpp
  app/Options.cpp
  app/Commands.cpp
  app/cmd_prefs.cpp
  app/cmd_save.cpp
  app/GameLibrary.cpp  # after the commands: `validate` is listed after them in --help
  src/platform/core/AsideName.cpp
  src/platform/core/ContentFolder.cpp
  src/platform/core/DataFolder.cpp
  src/platform/core/FileRead.cpp
  src/platform/core/Log.cpp
  src/platform/app/DataFolderLock.cpp
  src/platform/content/JsonDoc.cpp
  src/platform/render/QualityLevels.cpp
  src/platform/prefs/PreferenceStore.cpp
  src/platform/nrbf/NrbfReader.cpp
  src/platform/nrbf/NrbfWriter.cpp
  src/platform/nrbf/SaveFile.cpp
  src/platform/nrbf/SaveJson.cpp
  src/platform/nrbf/SaveValue.cpp
  src/foundation/BrixPlayerPrefs.cpp)
list(TRANSFORM HORSE_COMMAND_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)

# What the library runs when the executable opens it.
set(HORSE_GAME_ENTRY_SOURCES
  app/GameMain.cpp
  app/GameLoop.cpp
  app/GameBoot.cpp
  app/ScenarioRun.cpp
  app/SdlEvents.cpp
  app/cmd_validate.cpp
  app/Options.cpp
  app/Commands.cpp)
list(TRANSFORM HORSE_GAME_ENTRY_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)

add_executable(horsegame ${HORSE_COMMAND_SOURCES})
target_include_directories(horsegame PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
  ${CMAKE_CURRENT_SOURCE_DIR}/app)
target_link_libraries(horsegame PRIVATE fmt::fmt nlohmann_json::nlohmann_json glm::glm
  PkgConfig::SQLITE3 Threads::Threads ${CMAKE_DL_LIBS})
target_compile_definitions(horsegame PRIVATE HORSE_VERSION="${PROJECT_VERSION}"
  HORSE_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}" GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
  HORSE_GAME_LIBRARY="$<TARGET_FILE_NAME:horsecore>")
# Its copies of the engine's code stay its own: nothing it defines is offered
# to the library it opens, which keeps its own.
target_compile_options(horsegame PRIVATE -fvisibility=hidden)
# The library is opened by its full name, found from the executable's own
# folder (beside it in the build folder, then where the install rules put
# it), so the executable needs no RUNPATH of its own.
file(RELATIVE_PATH horse_library_from_bin ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/horsegame)
target_compile_definitions(horsegame PRIVATE HORSE_LIBRARY_FROM_BIN="${horse_library_from_bin}")
set_target_properties(horsegame PROPERTIES SKIP_BUILD_RPATH ON)
add_dependencies(horsegame horsecore)

target_sources(horsecore PRIVATE ${HORSE_GAME_ENTRY_SOURCES})
target_include_directories(horsecore PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app)
