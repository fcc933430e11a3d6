# `cmake --install` gives a game that runs from anywhere: the two programs, the baked packs beside them under
# share/brazemire/assets, and the desktop entry with its icon. The packs are baked (or brought up to date) into the
# build tree's assets folder first, the one the built program reads, so an install never ships stale content.
include(GNUInstallDirs)

install(TARGETS brazemire brazemire-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(BRAZEMIRE_BAKED_ASSETS "${CMAKE_BINARY_DIR}/../assets")
install(CODE "
    execute_process(
        COMMAND \"$<TARGET_FILE:brazemire-bake>\" --content \"${CMAKE_SOURCE_DIR}/content\"
                --out \"${BRAZEMIRE_BAKED_ASSETS}\"
        RESULT_VARIABLE baked)
    if(NOT baked EQUAL 0)
        message(FATAL_ERROR \"Baking the game's packs failed; nothing was installed from them.\")
    endif()
")
install(DIRECTORY "${BRAZEMIRE_BAKED_ASSETS}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/brazemire/assets
        PATTERN ".bake-*" EXCLUDE)

install(FILES apps/brazemire/desktop/brazemire.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES apps/brazemire/desktop/brazemire.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
