# Installing: `cmake --install build --prefix P` (or `make install PREFIX=P`)
# and the Debian package (`make package`). Nothing here knows the prefix: the
# game finds its data at ../share/gloamby beside its executable, so one build
# serves /usr, /usr/local or a tree moved anywhere.
include(GNUInstallDirs)

set(GLOAMBY_HOMEPAGE "https://gloamby.org/" CACHE STRING "The game's home page")
set(GLOAMBY_SCREENSHOT_URL "${GLOAMBY_HOMEPAGE}screenshots/" CACHE STRING
    "Where docs/screenshots/ is published, for the AppStream metadata")
set(GLOAMBY_DATA_DIR ${CMAKE_INSTALL_DATADIR}/gloamby)

# Installing (and so packaging) needs only the game, not the tests and
# benchmarks of the whole build: `make install` and `make package` build it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
install(TARGETS gloamby RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The runtime tree: the assets and the two scripts the game runs, in their
# directories, exactly as the game opens them relative to its root.
install(DIRECTORY _Assets DESTINATION ${GLOAMBY_DATA_DIR})
install(FILES _Graphics/gfx_LoadTextures.lua DESTINATION ${GLOAMBY_DATA_DIR}/_Graphics)
install(FILES _GameObjects/obj_LoadAnimations.lua DESTINATION ${GLOAMBY_DATA_DIR}/_GameObjects)

# The desktop's files, each named by the application id.
set(_pkg ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/gloamby.desktop.in ${_pkg}/${GLOAMBY_APP_ID}.desktop @ONLY)
configure_file(packaging/gloamby.metainfo.xml.in ${_pkg}/${GLOAMBY_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/gloamby.6.in ${_pkg}/gloamby.6 @ONLY)
install(FILES ${_pkg}/${GLOAMBY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pkg}/${GLOAMBY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32x32 48x48 64x64 128x128 256x256)
  install(FILES packaging/icons/${size}/gloamby.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
          RENAME ${GLOAMBY_APP_ID}.png)
endforeach()
install(FILES packaging/icons/scalable/gloamby.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${GLOAMBY_APP_ID}.svg)

# Manual pages are kept compressed (gzip -n: no name or time stamp inside, so
# the same page gives the same bytes).
add_custom_command(OUTPUT ${_pkg}/gloamby.6.gz
  COMMAND gzip -9nc ${_pkg}/gloamby.6 > ${_pkg}/gloamby.6.gz
  DEPENDS ${_pkg}/gloamby.6 VERBATIM)
add_custom_target(gloamby_manpage ALL DEPENDS ${_pkg}/gloamby.6.gz)
install(FILES ${_pkg}/gloamby.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gloamby RENAME copyright)

# The Debian package: gloamby_<version>_amd64.deb, its library dependencies
# found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gloamby)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "underwater action game with a soft-bodied starfish")
# The long description; CPack indents it under the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Steer a soft, five-armed starfish with the mouse: shoot out an arm, grip
the rock and reel yourself in, through three levels and a tutorial, past
sharks, jellyfish, mines and locked doors, racing the clock for the
best-time tables while your own MP3 files play.]])
set(CPACK_PACKAGE_CONTACT "The Gloamby developers <gloamby@gloamby.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GLOAMBY_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The box that reports a start-up failure is drawn by SDL with the X server's
# core fonts; without them it cannot open and only standard error remains.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xfonts-base)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(GLOAMBY_TESTS)
  # An install into a prefix of the build tree, then the packager's checks on
  # it and the installed game started from "/" under Xvfb.
  set(_prefix ${CMAKE_BINARY_DIR}/installtest/prefix)
  add_test(NAME packaging.install
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${_prefix}
            -P ${PROJECT_SOURCE_DIR}/tests/packaging/install_prefix.cmake)
  set_tests_properties(packaging.install PROPERTIES FIXTURES_SETUP installed_tree)
  add_test(NAME packaging.tree
    COMMAND ${CMAKE_COMMAND} -DPREFIX=${_prefix} -DAPP_ID=${GLOAMBY_APP_ID}
            -DSRC=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/tests/packaging/installed_tree.cmake)
  add_test(NAME packaging.smoke
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/packaging/installed_smoke.py ${_prefix} ${GLOAMBY_APP_ID})
  add_test(NAME packaging.no_data
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/packaging/installed_smoke.py --no-data ${_prefix})
  set_tests_properties(packaging.tree packaging.smoke packaging.no_data
    PROPERTIES FIXTURES_REQUIRED installed_tree)
  set_tests_properties(packaging.smoke packaging.no_data
    PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
  # As for the window smoke test: the system's X and GL drivers keep their
  # allocations to the end, so the sanitizer build leaves leaks to the
  # headless suite here.
  if(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    set_tests_properties(packaging.smoke packaging.no_data PROPERTIES
      ENVIRONMENT "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0")
  endif()
endif()
