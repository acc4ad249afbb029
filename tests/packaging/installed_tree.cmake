# The tree `cmake --install` writes into a temporary prefix, and the checks a
# packager runs on it. -DPREFIX=the prefix, -DAPP_ID=the application id,
# -DSRC=the source tree.
set(share ${PREFIX}/share)
set(failures "")
macro(fail text)
  string(APPEND failures "\n  ${text}")
endmacro()

# Every file the desktop and the game need, at the name the desktop looks for.
set(expected
  bin/gloamby
  share/gloamby/_Assets/_art/art_kxLogo.png
  share/gloamby/_Assets/_data/lvl1_Level1.dat
  share/gloamby/_Assets/_font/LICENSE-Comfortaa.txt
  share/gloamby/_Graphics/gfx_LoadTextures.lua
  share/gloamby/_GameObjects/obj_LoadAnimations.lua
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/man/man6/gloamby.6.gz
  share/doc/gloamby/copyright)
foreach(f ${expected})
  if(NOT EXISTS ${PREFIX}/${f})
    fail("missing ${f}")
  endif()
endforeach()
if(EXISTS ${PREFIX}/bin/gloamby-sim)
  fail("the developers' runner bin/gloamby-sim is installed")
endif()

# Each theme icon is a PNG of the size its directory names (width and height
# are the big-endian words at bytes 16..23).
foreach(n 32 48 64 128 256)
  set(icon ${share}/icons/hicolor/${n}x${n}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    fail("missing the ${n}x${n} icon")
    continue()
  endif()
  file(READ ${icon} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 magic)
  string(SUBSTRING "${head}" 32 8 wide)
  string(SUBSTRING "${head}" 40 8 high)
  math(EXPR wide "0x${wide}")
  math(EXPR high "0x${high}")
  if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT wide EQUAL n OR NOT high EQUAL n)
    fail("the ${n}x${n} icon is not a ${n} x ${n} PNG (${wide} x ${high})")
  endif()
endforeach()

# Every screenshot the metadata names is one of the committed pictures.
file(STRINGS ${share}/metainfo/${APP_ID}.metainfo.xml images REGEX "<image")
if(images STREQUAL "")
  fail("the metadata names no screenshot")
endif()
foreach(line ${images})
  string(REGEX MATCH "([^/>]+)</image>" _ "${line}")
  if(NOT EXISTS ${SRC}/docs/screenshots/${CMAKE_MATCH_1})
    fail("the metadata's screenshot ${CMAKE_MATCH_1} is not in docs/screenshots/")
  endif()
endforeach()

# The validators packagers and software centres run. Their findings are shown
# in full.
function(validate)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " cmd)
    set(failures "${failures}\n  ${cmd} failed (${rc}):\n${out}${err}" PARENT_SCOPE)
  endif()
endfunction()
validate(desktop-file-validate ${share}/applications/${APP_ID}.desktop)
validate(appstreamcli validate --no-net --explain ${share}/metainfo/${APP_ID}.metainfo.xml)

# The manual page renders without a warning from the formatter and shows its
# sections.
execute_process(COMMAND man --warnings -E UTF-8 -l ${share}/man/man6/gloamby.6.gz
  RESULT_VARIABLE rc OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
  fail("man -l gloamby.6.gz failed (${rc}): ${warnings}")
endif()
foreach(part "NAME" "SYNOPSIS" "OPTIONS" "CONTROLS" "FILES" "ENVIRONMENT" "--fullscreen" "--version")
  string(FIND "${page}" "${part}" at)
  if(at LESS 0)
    fail("the manual page does not show ${part}")
  endif()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "the installed tree under ${PREFIX}:${failures}")
endif()
