# Level 1's ways, as a person takes them: the pointer held well to the side
# of the hero, nothing clicked: stairs where there were walls and steps, a
# way out of the tunnel's pit, a lift stepped off onto the cave's floor, and
# the drop to the door clear of the spikes (the case's fields are
# level_ways.cmake's).
include(${CMAKE_CURRENT_LIST_DIR}/level_ways.cmake)
set(cases
  "up the canopy's third flight of stairs and on past the raised floor, walking left|4700,2860|1 cursor 3800 2900|1500|-|0|2795|3250"
  "up the mound's stairs under the mine, walking right|1200,850|1 cursor 2400 850|1800|-|2300|780"
  "out of the tunnel's pit up the stairs at its far end|3100,760|1 cursor 3900 800|1200|-|3500|780"
  "off the chimney's lift onto the cave's floor, the pointer up and to the left|7830,1000|1 cursor 7830 1350 & 300 cursor 7500 1250|900|-|0|1105|7640"
  "up the gallery's stairs to the key's ledge, walking left|4700,1170|1 cursor 3700 1200|1500|-|0|1300"
  "down the downdraught to the door, clear of its spikes|8970,1250|1 cursor 9500 850|700|-|9300|780"
)
play_ways(1 "${cases}")
