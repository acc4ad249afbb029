cmake_minimum_required(VERSION 3.25)
# Start-up with one thing missing or broken in a copy of the runtime tree:
# the game goes on where it can and says once what is wrong, or stops with
# status 1 naming the file it cannot do without.
#   cmake -DSIM=gloamby-sim -DROOT=<repository> -DWORK=<scratch dir> -DCASE=<case> -P startup.cmake
set(tree ${WORK}/${CASE})
file(REMOVE_RECURSE ${tree})
file(MAKE_DIRECTORY ${tree}/_Graphics ${tree}/_GameObjects)
file(COPY ${ROOT}/_Assets DESTINATION ${tree})
file(COPY ${ROOT}/_Graphics/gfx_LoadTextures.lua DESTINATION ${tree}/_Graphics)
file(COPY ${ROOT}/_GameObjects/obj_LoadAnimations.lua DESTINATION ${tree}/_GameObjects)
# The per-user data directory lives in the scratch tree, never the real one.
set(data ${tree}/userdata)
file(MAKE_DIRECTORY ${data})

set(frames 1300)
set(expect_status 0)
set(expect_menu TRUE)  # the main menu (state 2) is reached by the splash timers
set(once "")           # a text that must be on standard error exactly once
set(input ${ROOT}/tests/startup/options_twice.txt)

if(CASE STREQUAL "intact")
elseif(CASE STREQUAL "missing_image")
  file(REMOVE ${tree}/_Assets/_art/art_kxLogo.png)
  set(once "art_kxLogo.png")
elseif(CASE STREQUAL "missing_sounds")
  file(REMOVE_RECURSE ${tree}/_Assets/_sound)
elseif(CASE STREQUAL "missing_font")
  file(REMOVE ${tree}/_Assets/_font/font_zubfont.ttf)
  set(once "font_zubfont.ttf")
  set(input ${ROOT}/tests/startup/best_times.txt) # the tables are texts
elseif(CASE STREQUAL "missing_buttons")
  file(REMOVE ${tree}/_Assets/_data/Buttons.txt)
  set(input "")
elseif(CASE STREQUAL "broken_texture_script")
  file(WRITE ${tree}/_Graphics/gfx_LoadTextures.lua "function LoadTextures( this is not Lua\n")
  set(expect_status 1)
  set(expect_menu FALSE)
elseif(CASE STREQUAL "unwritable_user_data")
  # A file where the directory should be binds root too.
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data} "not a directory\n")
  set(once "cannot save the settings")
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()

set(args --frames ${frames} --state ${WORK}/${CASE}.json --state-every 10)
if(input)
  list(APPEND args --input ${input})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${data} HOME=${data}
          SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${SIM} ${args}
  WORKING_DIRECTORY ${tree}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 120)
if(NOT status STREQUAL "${expect_status}")
  message(FATAL_ERROR "${CASE}: status ${status}, expected ${expect_status}\n${err}")
endif()

if(CASE STREQUAL "broken_texture_script")
  if(NOT err MATCHES "_Graphics/gfx_LoadTextures.lua")
    message(FATAL_ERROR "${CASE}: the failure does not name the script:\n${err}")
  endif()
  return()
endif()

if(once)
  string(REPLACE "\n" ";" errlines "${err}")
  list(FILTER errlines INCLUDE REGEX "${once}")
  list(LENGTH errlines n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${CASE}: \"${once}\" reported ${n} times, expected once:\n${err}")
  endif()
endif()

# The states the run went through, from the state lines.
file(STRINGS ${WORK}/${CASE}.json lines)
set(states "")
foreach(line IN LISTS lines)
  string(JSON s GET "${line}" gameState)
  list(APPEND states ${s})
endforeach()
list(REMOVE_DUPLICATES states)
if(expect_menu AND NOT 2 IN_LIST states)
  message(FATAL_ERROR "${CASE}: the main menu was never reached (states ${states})\n${err}")
endif()
set(options FALSE)
if(input STREQUAL "${ROOT}/tests/startup/options_twice.txt")
  set(options TRUE)
endif()
if(options AND NOT 3 IN_LIST states)
  message(FATAL_ERROR "${CASE}: the options screen was never reached (states ${states})\n${err}")
endif()
if(options)
  # The volume step was taken whether or not it could be saved.
  list(GET lines 0 first)
  list(GET lines -1 last)
  string(JSON before GET "${first}" frontEnd effectVolume)
  string(JSON after GET "${last}" frontEnd effectVolume)
  if(NOT after GREATER before)
    message(FATAL_ERROR "${CASE}: the effect volume stayed at ${before}\n${err}")
  endif()
endif()

set(saved ${data}/Gloamby/Gloamby/Settings.txt)
if(CASE STREQUAL "intact")
  if(NOT EXISTS ${saved})
    message(FATAL_ERROR "${CASE}: the settings were not saved to ${saved}\n${err}")
  endif()
  if(err MATCHES "cannot|Couldn't|missing")
    message(FATAL_ERROR "${CASE}: an intact tree reported a problem:\n${err}")
  endif()
endif()
