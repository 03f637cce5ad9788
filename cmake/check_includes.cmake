# Checks every quoted include of the rooms' source files: it names a header
# by its path from the project root, and a header of another room only when
# that header is one of the room's doors or the including room looks inside
# (tests, fuzz targets, benchmarks, models). The compiler already refuses a
# private header it cannot see; this check also catches the includes that
# would get past it by a path relative to the including file, and says
# which door to use. Fails listing every offending include.
#   cmake -DROOT=<project root> -DDOORS=<rooms/doors.txt>
#         [-DFILES=<file>;... -DAS_ROOM=<room>] -P check_includes.cmake
# With FILES, checks those files only, as if they were in AS_ROOM.

cmake_policy(VERSION 3.25)

file(STRINGS ${DOORS} table)
set(rooms "")
foreach(line ${table})
    string(REPLACE " " ";" fields "${line}")
    list(POP_FRONT fields room kind)
    list(APPEND rooms ${room})
    set(kind_${room} ${kind})
    set(doors_${room} ${fields})
endforeach()

# The room of a path from the root: its first folder.
function(room_of path out)
    string(REGEX MATCH "^[^/]+" first "${path}")
    set(${out} ${first} PARENT_SCOPE)
endfunction()

# Appends to `problems` what is wrong with `file` (in `room`) including `header`.
function(check_include file room header)
    set(problem "")
    if(NOT header MATCHES "/" OR header MATCHES "(^|/)\\.\\.?/")
        set(problem "\"${header}\" is no path from the project root")
    elseif(NOT EXISTS ${ROOT}/${header})
        set(problem "\"${header}\" names no file of the project")
    else()
        room_of(${header} target)
        if(NOT target IN_LIST rooms)
            set(problem "\"${header}\" is in no room")
        elseif(NOT target STREQUAL room AND NOT kind_${room} STREQUAL "looks-inside"
               AND NOT "*" IN_LIST doors_${target} AND NOT header IN_LIST doors_${target})
            list(JOIN doors_${target} ", " doors)
            if(doors STREQUAL "")
                set(doors "none")
            endif()
            set(problem "\"${header}\" is private to ${target}/ (its doors: ${doors})")
        endif()
    endif()
    if(NOT problem STREQUAL "")
        set(problems ${problems} "${file}: ${problem}" PARENT_SCOPE)
    endif()
endfunction()

set(problems "")
if(DEFINED FILES)
    set(files ${FILES})
else()
    set(files "")
    foreach(room ${rooms})
        file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${room}/*.cpp ${ROOT}/${room}/*.h)
        list(APPEND files ${found})
    endforeach()
endif()
foreach(file ${files})
    if(DEFINED AS_ROOM)
        set(room ${AS_ROOM})
        set(path ${file})
    else()
        room_of(${file} room)
        set(path ${ROOT}/${file})
    endif()
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
        check_include(${file} ${room} ${header})
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Includes that go through no door:\n  ${text}")
endif()
