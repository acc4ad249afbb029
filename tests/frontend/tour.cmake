# A player's tour of the menus through the runner, by scripted mouse and keys
# only: the opening by its timers, options (music up one step, saved on the
# way out), credits, the three best-time pages both ways round, level select
# with level 2 still locked, level 1, pause, CONTINUE, pause, QUITLVL, and the
# EXIT button, which ends the run. A picture of each screen is kept in
# OUT/screens.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data ${OUT}/screens)
set(ENV{XDG_DATA_HOME} ${OUT}/data)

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
click(1660 512 128)   # EXIT
file(WRITE ${OUT}/input.txt "${script}")

set(shots 300 800 1050 1100 1300 1340 1370 1400 1460 1480 1590 1620)
string(REPLACE ";" "," shot_list "${shots}")
execute_process(
  COMMAND ${SIM} --frames 3000 --seed 5 --input ${OUT}/input.txt --state ${OUT}/state.json
          --state-every 10 --screenshot-at ${shot_list} --out ${OUT}/screens
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the runner exited with ${rc}")
endif()

file(STRINGS ${OUT}/state.json lines)
function(state_at frame out)
  foreach(line ${lines})
    if(line MATCHES "^\\{\"frame\":${frame},\"gameState\":([0-9]+)")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} none PARENT_SCOPE)
endfunction()
# frame:state pairs along the tour; after EXIT no pass runs.
foreach(pair 490:0 510:1 990:1 1010:2 1070:3 1110:3 1120:2 1130:4 1300:4 1320:2 1330:5
             1360:6 1390:7 1420:5 1430:7 1440:2 1450:13 1480:13 1500:8 1600:8 1610:12
             1620:8 1640:12 1650:2 1670:none)
  string(REPLACE ":" ";" p ${pair})
  list(GET p 0 frame)
  list(GET p 1 want)
  state_at(${frame} got)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "after pass ${frame} the state is ${got}, expected ${want}")
  endif()
endforeach()
# The fish swim from the end of the opening.
foreach(line ${lines})
  if(line MATCHES "^\\{\"frame\":1450,.*\"fish\":([0-9]+)")
    set(fish ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT fish EQUAL 5)
  message(FATAL_ERROR "expected 5 fish on the level choice, found '${fish}'")
endif()

file(GLOB settings ${OUT}/data/*/*/Settings.txt)
if(NOT settings)
  message(FATAL_ERROR "leaving the options wrote no settings under ${OUT}/data")
endif()
file(READ ${settings} saved)
if(NOT saved MATCHES "^1\n60\n")
  message(FATAL_ERROR "expected level 1 only and music at 60 in the settings:\n${saved}")
endif()
foreach(f ${shots})
  string(LENGTH "000000${f}" n)
  math(EXPR start "${n} - 6")
  string(SUBSTRING "000000${f}" ${start} 6 padded)
  if(NOT EXISTS ${OUT}/screens/frame_${padded}.png)
    message(FATAL_ERROR "no picture of pass ${f}")
  endif()
endforeach()
