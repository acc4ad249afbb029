# --overview draws the whole level and keeps only the level's own box: a wide
# level spans the picture's width less a small margin, and the picture has
# the level's proportions (its grid, in cells, from the level's source).
file(MAKE_DIRECTORY ${OUT})
file(REMOVE ${OUT}/level1.png)
execute_process(COMMAND ${SIM} --overview ${OUT}/level1.png --level 1 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT}/level1.png)
  message(FATAL_ERROR "the overview of level 1 failed with status ${rc}")
endif()
# A PNG's header chunk holds its width and height, big-endian, at bytes 16..23.
file(READ ${OUT}/level1.png ihdr OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING ${ihdr} 0 8 wide)
string(SUBSTRING ${ihdr} 8 8 high)
math(EXPR wide "0x${wide}")
math(EXPR high "0x${high}")
file(STRINGS levels/level1.lvl size REGEX "^size ")
string(REGEX MATCH "size ([0-9]+) ([0-9]+)" size "${size}")
math(EXPR expected "${wide} * ${CMAKE_MATCH_2} / ${CMAKE_MATCH_1}")
math(EXPR low "${expected} - 2")
math(EXPR up "${expected} + 2")
if(wide LESS 990 OR wide GREATER 1010 OR high LESS low OR high GREATER up)
  message(FATAL_ERROR "the overview is ${wide} x ${high}; expected about 1004 x ${expected}")
endif()
