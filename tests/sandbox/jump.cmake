# At rest on the floor, a sweep of the cursor upward across the hero makes it
# jump; the same passes without the sweep stay on the floor.
include(${SRC}/sandbox_common.cmake)
sandbox_run(rest 900)
sandbox_hero_range(803 900 calmLow calmHigh)
sandbox_run(jump 900)
sandbox_hero(799 x rest)
sandbox_expect_between("height before the sweep" ${rest} 40 60)
sandbox_hero_range(803 900 low high)
sandbox_plus(${rest} 25 jumped)
sandbox_expect_between("highest point after the sweep" ${high} ${jumped} 320)
sandbox_plus(${rest} 5 calm)
sandbox_expect_between("highest point without the sweep" ${calmHigh} 0 ${calm})
