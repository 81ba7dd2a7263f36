# tornel_levels_pay(FOLDER OUT): the screws every level file in FOLDER pays together when
# each is won once (a level pays the capacities of the boxes it closes, at most all of its
# boxes). The game server refuses a score no player could have earned; configuring again
# whenever a level file changes keeps the bound true to the shipped levels.
function(tornel_levels_pay folder out)
  file(GLOB levels CONFIGURE_DEPENDS "${folder}/level_*.json")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${levels})
  set(total 0)
  foreach(level ${levels})
    file(READ "${level}" text)
    string(JSON boxes LENGTH "${text}" boxes)
    math(EXPR last "${boxes} - 1")
    foreach(i RANGE ${last})
      string(JSON capacity GET "${text}" boxes ${i} capacity)
      math(EXPR total "${total} + ${capacity}")
    endforeach()
  endforeach()
  set(${out} ${total} PARENT_SCOPE)
endfunction()
