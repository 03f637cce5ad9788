# Rooms and their doors. Every top folder is a room, and every include names
# a header by its path from the project root ("engine/expression.h"). A
# room's own targets see the whole room; every other target sees only the
# headers the room names as its doors, so that an include of another room's
# private header does not compile. Both views are folders of links in the
# build tree:
#   rooms/<room>/doors/<room>/<header>  the doors
#   rooms/<room>/all/<room>             the whole room
#
# calc_room(<room> [DOORS <header>...] [OPEN] [LOOKS_INSIDE]) makes the two
# views and two interface targets:
#   calc_<room>_doors      the doors, for the room's front library to put in
#                          its PUBLIC interface;
#   calc_<room>_internals  the whole room, linked PRIVATE by the room's own
#                          targets and by the tests and models that are
#                          meant to look inside.
# OPEN: every header of the room is a door (what several rooms share, the
# models). LOOKS_INSIDE: the room's files may include other rooms' private
# headers, through those rooms' internals targets (tests, fuzz targets,
# benchmarks, models). The table goes to rooms/doors.txt for the include
# check (cmake/check_includes.cmake).

set(CALC_ROOMS_DIR ${CMAKE_BINARY_DIR}/rooms)
file(REMOVE_RECURSE ${CALC_ROOMS_DIR})
file(MAKE_DIRECTORY ${CALC_ROOMS_DIR})
file(WRITE ${CALC_ROOMS_DIR}/doors.txt "")

function(calc_room room)
    cmake_parse_arguments(ARG "OPEN;LOOKS_INSIDE" "" "DOORS" ${ARGN})
    set(views ${CALC_ROOMS_DIR}/${room})
    file(MAKE_DIRECTORY ${views}/all ${views}/doors)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${room} ${views}/all/${room} SYMBOLIC)
    foreach(door ${ARG_DOORS})
        if(NOT door MATCHES "^${room}/" OR NOT EXISTS ${PROJECT_SOURCE_DIR}/${door})
            message(FATAL_ERROR "calc_room(${room}): ${door} is no header of the room")
        endif()
        get_filename_component(folder ${views}/doors/${door} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${door} ${views}/doors/${door} SYMBOLIC)
    endforeach()
    add_library(calc_${room}_internals INTERFACE)
    target_include_directories(calc_${room}_internals INTERFACE ${views}/all)
    add_library(calc_${room}_doors INTERFACE)
    if(ARG_OPEN)
        target_include_directories(calc_${room}_doors INTERFACE ${views}/all)
        set(ARG_DOORS "*")
    else()
        target_include_directories(calc_${room}_doors INTERFACE ${views}/doors)
    endif()
    set(kind closed)
    if(ARG_LOOKS_INSIDE)
        set(kind looks-inside)
    endif()
    string(JOIN " " line ${room} ${kind} ${ARG_DOORS})
    file(APPEND ${CALC_ROOMS_DIR}/doors.txt "${line}\n")
endfunction()

# After every room: a step of every build that checks each source file's
# includes against the doors (cmake/check_includes.cmake), again whenever a
# source file changes.
function(calc_check_includes)
    file(STRINGS ${CALC_ROOMS_DIR}/doors.txt table)
    set(sources "")
    foreach(line ${table})
        string(REGEX MATCH "^[^ ]+" room "${line}")
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/${room}/*.cpp ${PROJECT_SOURCE_DIR}/${room}/*.h)
        list(APPEND sources ${found})
    endforeach()
    set(stamp ${CALC_ROOMS_DIR}/includes.checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DDOORS=${CALC_ROOMS_DIR}/doors.txt
                -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources} ${CALC_ROOMS_DIR}/doors.txt ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
        COMMENT "Checking every include against the rooms' doors")
    add_custom_target(calc_include_check ALL DEPENDS ${stamp})
endfunction()
