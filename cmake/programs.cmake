add_executable(gloamby app/gloamby_main.cpp)
target_link_libraries(gloamby PRIVATE gloamby_game)
