# A player's tour of the game through the runner, by scripted mouse and keys
# only: the opening by its timers, options (music up one step, saved on the
# way out), credits, the three best-time pages both ways round, level select
# with level 2 still locked, level 1 with its controls picture (F1), pause,
# CONTINUE, pause, QUITLVL; then level 1 again from the level select, played
# to the chest by the level's replay, a name typed into the best-time table,
# and the EXIT button, which ends the run. A picture of each screen is kept in
# OUT/screens.
#
# The replay counts passes from the level's start, so its frame numbers are
# moved by the pass in which the menus start the level, measured by a short
# run of the menus alone. A run of the replay by --level 1 gives the pass and
# the level time at the chest that the tour must match.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${OUT})
# Each run keeps its own per-user files.
file(MAKE_DIRECTORY ${OUT}/data ${OUT}/screens ${OUT}/replay-data ${OUT}/menus-data)
set(ENV{XDG_DATA_HOME} ${OUT}/data)
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(seed 5)
set(name_typed Tourist)

function(run_sim what)
  execute_process(COMMAND ${SIM} --seed ${seed} ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the runner exited with ${rc} (${what})")
  endif()
endfunction()

# "frame state" of the last line of a state file.
function(last_state file out)
  file(STRINGS ${file} lines REGEX "^\\{\"frame\":")
  list(GET lines -1 last)
  if(NOT last MATCHES "^\\{\"frame\":([0-9]+),\"gameState\":([0-9]+)")
    message(FATAL_ERROR "no state in the last line of ${file}")
  endif()
  set(${out} "${CMAKE_MATCH_1};${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# The seconds the level clock had counted when the chest was touched.
function(pending_time line out)
  if(NOT line MATCHES "\"pendingTime\":([0-9]+)")
    message(FATAL_ERROR "no pending time in: ${line}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The replay by itself, from the level's start.
set(ENV{XDG_DATA_HOME} ${OUT}/replay-data)
run_sim("level 1 replay" --level 1 --input ${root}/replays/level1.txt
        --until-state 9,10,11,14 --frames 60000 --state ${OUT}/replay.json --state-every 250)
set(ENV{XDG_DATA_HOME} ${OUT}/data)
last_state(${OUT}/replay.json end)
list(GET end 0 replay_end)
list(GET end 1 replay_state)
if(NOT replay_state EQUAL 11)
  message(FATAL_ERROR "replays/level1.txt ends in state ${replay_state} at pass ${replay_end}, "
                      "not at the name entry; the tour needs a qualifying finish")
endif()
file(STRINGS ${OUT}/replay.json lines REGEX "^\\{\"frame\":${replay_end},")
pending_time("${lines}" replay_time)

# Button centres of the layout file: left + width / 2, top - height / 2.
set(script "1 cursor 512 384\n")
function(click frame x y)
  math(EXPR down "${frame} + 2")
  math(EXPR up "${frame} + 3")
  set(script "${script}${frame} cursor ${x} ${y}\n${down} button left down\n${up} button left up\n" PARENT_SCOPE)
endfunction()
click(1060 512 288)   # OPTIONS
click(1080 756 470)   # UPMUSIC: 0.5 -> 0.6
click(1110 512 92)    # BACKMAIN, saves the settings
click(1120 512 208)   # CREDITS
click(1310 912 40)    # BACKMAIN
click(1320 512 368)   # HIGHSCORE
click(1350 874 280)   # NEXT -> page 2
click(1380 874 281)   # NEXT -> page 3
click(1410 874 280)   # NEXT -> page 1 again
click(1420 150 280)   # BACK -> page 3
click(1430 912 40)    # BACKMAIN
click(1440 512 448)   # NEWGAME
click(1470 512 368)   # LEVEL2: locked, nothing happens
click(1490 512 448)   # LEVEL1
# F1 (released) shows the controls picture and hides it again.
set(script "${script}1540 keyup 112\n1560 keyup 112\n")
# The pause buttons stand around the view centre (vx, vy), wherever the level
# has put the view: a long move pins the pointer to the view's upper-left
# corner (vx - 512, vy + 384), from where the buttons are a known move away.
function(pause_click frame dy)
  math(EXPR a "${frame} + 2")
  math(EXPR b "${frame} + 4")
  math(EXPR c "${frame} + 5")
  set(script "${script}${frame} mouse -5000 -5000\n${a} mouse 512 ${dy}\n${b} button left down\n${c} button left up\n" PARENT_SCOPE)
endfunction()
set(script "${script}1600 keydown 27\n")
pause_click(1610 284)  # CONTINUE at (vx, vy + 100)
set(script "${script}1630 keydown 27\n")
pause_click(1640 484)  # QUITLVL at (vx, vy - 100)
click(1660 512 448)   # NEWGAME
click(1690 512 448)   # LEVEL1
set(menus_end 1700)

# The pass in which the menus start the level a second time.
file(WRITE ${OUT}/menus.txt "${script}")
set(ENV{XDG_DATA_HOME} ${OUT}/menus-data)
run_sim("menus alone" --frames ${menus_end} --input ${OUT}/menus.txt --state ${OUT}/menus.json
        --state-every 1)
set(ENV{XDG_DATA_HOME} ${OUT}/data)
file(STRINGS ${OUT}/menus.json lines REGEX "^\\{\"frame\":[0-9]+,\"gameState\":8,")
set(shift 0)
foreach(line ${lines})
  string(REGEX MATCH "^\\{\"frame\":([0-9]+)" _ "${line}")
  if(CMAKE_MATCH_1 GREATER 1690)
    set(shift ${CMAKE_MATCH_1})
    break()
  endif()
endforeach()
if(shift EQUAL 0)
  message(FATAL_ERROR "the second LEVEL1 click started no level by pass ${menus_end}")
endif()

# The replay's command for pass P of the level is the tour's for P + shift.
file(STRINGS ${root}/replays/level1.txt replay_lines)
foreach(line ${replay_lines})
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT line MATCHES "^[ \t]*([0-9]+)(.*)$")
    message(FATAL_ERROR "replays/level1.txt: no frame number in '${line}'")
  endif()
  math(EXPR f "${CMAKE_MATCH_1} + ${shift}")
  set(script "${script}${f}${CMAKE_MATCH_2}\n")
endforeach()

# At the chest: the name entry; the first letter typed replaces the preset
# name, Enter puts it into level 1's table and shows that page.
math(EXPR chest "${replay_end} + ${shift}")
math(EXPR f "${chest} + 20")
string(LENGTH ${name_typed} n)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(SUBSTRING ${name_typed} ${i} 1 letter)
  string(HEX ${letter} hex)
  math(EXPR code "0x${hex}")
  set(script "${script}${f} char ${code}\n")
  math(EXPR f "${f} + 1")
endforeach()
math(EXPR enter "${chest} + 40")
set(script "${script}${enter} char 13\n")
math(EXPR back "${chest} + 70")
click(${back} 912 40)  # BACKMAIN
math(EXPR exit "${chest} + 100")
click(${exit} 512 128) # EXIT
file(WRITE ${OUT}/input.txt "${script}")

math(EXPR shot_level "${shift} + 200")
math(EXPR shot_name "${chest} + 10")
math(EXPR shot_typed "${chest} + 35")
math(EXPR shot_table "${chest} + 60")
set(shots 300 800 1050 1100 1300 1340 1370 1400 1460 1480 1550 1590 1605 1620 1635 1680
          ${shot_level} ${shot_name} ${shot_typed} ${shot_table})
string(REPLACE ";" "," shot_list "${shots}")
math(EXPR frames "${exit} + 100")
run_sim("the tour" --frames ${frames} --input ${OUT}/input.txt --state ${OUT}/state.json
        --state-every 1 --screenshot-at ${shot_list} --out ${OUT}/screens)

# A character at F is handled in pass F + 1, a click at F in pass F + 4.
math(EXPR before_chest "${chest} - 1")
math(EXPR typed "${chest} + 28")
math(EXPR entered "${enter} + 1")
math(EXPR at_back "${back} + 4")
math(EXPR at_exit "${exit} + 10")
# frame:state pairs along the tour; after EXIT no pass runs.
set(pairs 490:0 510:1 990:1 1010:2 1070:3 1110:3 1120:2 1130:4 1300:4 1320:2 1330:5
          1360:6 1390:7 1420:5 1430:7 1440:2 1450:13 1480:13 1500:8 1600:8 1610:12
          1620:8 1640:12 1650:2 1670:13 1700:8 ${before_chest}:8 ${chest}:11
          ${typed}:11 ${entered}:5 ${at_back}:2 ${at_exit}:none)
# The hero wherever the replay alone recorded him, on the tour's clock.
file(STRINGS ${OUT}/replay.json replay_lines REGEX "\"hero\":")
set(hero_frames "")
set(hero_want "")
foreach(line ${replay_lines})
  string(REGEX MATCH "^\\{\"frame\":([0-9]+)" _ "${line}")
  math(EXPR f "${CMAKE_MATCH_1} + ${shift}")
  string(REGEX MATCH "\"hero\":\\{\"x\":[^,]*,\"y\":[^,]*" hero "${line}")
  list(APPEND hero_frames ${f})
  list(APPEND hero_want "${hero}")
endforeach()
if(NOT hero_frames)
  message(FATAL_ERROR "the replay alone recorded no hero")
endif()

# Only the lines of the passes looked at.
set(wanted ${hero_frames})
foreach(pair ${pairs})
  string(REPLACE ":" ";" p ${pair})
  list(GET p 0 frame)
  list(APPEND wanted ${frame})
endforeach()
string(REPLACE ";" "|" wanted "${wanted}")
file(STRINGS ${OUT}/state.json lines REGEX "^\\{\"frame\":(${wanted}),")
function(line_at frame out)
  foreach(line ${lines})
    if(line MATCHES "^\\{\"frame\":${frame},")
      set(${out} "${line}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()
foreach(pair ${pairs})
  string(REPLACE ":" ";" p ${pair})
  list(GET p 0 frame)
  list(GET p 1 want)
  line_at(${frame} line)
  set(got none)
  if(line MATCHES "^\\{\"frame\":[0-9]+,\"gameState\":([0-9]+)")
    set(got ${CMAKE_MATCH_1})
  endif()
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "after pass ${frame} the state is ${got}, expected ${want}")
  endif()
endforeach()

# The fish swim from the end of the opening.
line_at(1450 line)
if(NOT line MATCHES "\"fish\":5[,}]")
  message(FATAL_ERROR "expected 5 fish on the level choice: ${line}")
endif()
# The level started through the menus plays exactly as the one started
# alone: the hero in the same places, the chest in the same pass, the same
# time on the clock.
list(LENGTH hero_frames n)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  list(GET hero_frames ${i} f)
  list(GET hero_want ${i} want)
  line_at(${f} line)
  string(REGEX MATCH "\"hero\":\\{\"x\":[^,]*,\"y\":[^,]*" got "${line}")
  if(NOT got STREQUAL want)
    math(EXPR level_pass "${f} - ${shift}")
    message(FATAL_ERROR "pass ${level_pass} of the level: through the menus ${got}, "
                        "the replay alone ${want}")
  endif()
endforeach()
line_at(${chest} line)
pending_time("${line}" tour_time)
if(NOT tour_time EQUAL replay_time)
  message(FATAL_ERROR "the level through the menus took ${tour_time} s to the chest, "
                      "the replay alone ${replay_time} s")
endif()
line_at(${typed} line)
if(NOT line MATCHES "\"nameText\":\"${name_typed}\"")
  message(FATAL_ERROR "the name entry does not show '${name_typed}': ${line}")
endif()

file(GLOB settings ${OUT}/data/*/*/Settings.txt)
if(NOT settings)
  message(FATAL_ERROR "leaving the options wrote no settings under ${OUT}/data")
endif()
file(READ ${settings} saved)
# The finish unlocked level 2.
if(NOT saved MATCHES "^2\n60\n")
  message(FATAL_ERROR "expected levels 1-2 and music at 60 in the settings:\n${saved}")
endif()

# The name with the level time, in level 1's table (the file's first ten
# lines), as "%-10s%d".
file(GLOB best ${OUT}/data/*/*/highscores.txt)
if(NOT best)
  message(FATAL_ERROR "the name entry wrote no best-time file under ${OUT}/data")
endif()
file(STRINGS ${best} table)
list(SUBLIST table 0 10 level1)
string(LENGTH ${name_typed} n)
math(EXPR pad "10 - ${n}")
string(REPEAT " " ${pad} blanks)
list(FIND level1 "${name_typed}${blanks}${replay_time}" rank)
if(rank EQUAL -1)
  string(REPLACE ";" "\n" shown_table "${table}")
  message(FATAL_ERROR "no '${name_typed}' with ${replay_time} s in level 1's table:\n${shown_table}")
endif()

foreach(f ${shots})
  string(LENGTH "000000${f}" n)
  math(EXPR start "${n} - 6")
  string(SUBSTRING "000000${f}" ${start} 6 padded)
  if(NOT EXISTS ${OUT}/screens/frame_${padded}.png)
    message(FATAL_ERROR "no picture of pass ${f}")
  endif()
endforeach()
