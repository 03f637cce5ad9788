# Tries the rooms' doors from outside (see CMakeLists.txt beside this file).
#   cmake -DBUILD=<build tree> -DROOT=<project root> -DDOORS=<rooms/doors.txt>
#         -DWORK=<scratch folder> -P doors_test.cmake
cmake_policy(VERSION 3.25)

# Builds `target`; `expect_failure` says whether it must fail, and then
# with `header` named in the compiler's message.
function(expect_build target expect_failure header)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${target}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expect_failure AND status EQUAL 0)
        message(FATAL_ERROR "${target} compiled, though it includes a private header")
    elseif(expect_failure AND NOT output MATCHES "${header}")
        message(FATAL_ERROR "${target} failed, but not for ${header}:\n${output}")
    elseif(NOT expect_failure AND NOT status EQUAL 0)
        message(FATAL_ERROR "${target} did not compile:\n${output}")
    endif()
endfunction()

# Runs the include check on a shell file with `line` as its one include;
# `refusal` is the check's expected complaint ("" when it must pass).
function(expect_check name line refusal)
    set(file ${WORK}/${name}.cpp)
    file(WRITE ${file} "${line}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -DDOORS=${DOORS}
            -DFILES=${file} -DAS_ROOM=shell -P ${ROOT}/cmake/check_includes.cmake
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(refusal STREQUAL "" AND NOT status EQUAL 0)
        message(FATAL_ERROR "the check refused ${line}:\n${output}")
    elseif(NOT refusal STREQUAL "" AND status EQUAL 0)
        message(FATAL_ERROR "the check let ${line} pass")
    elseif(NOT refusal STREQUAL "" AND NOT output MATCHES "${refusal}")
        message(FATAL_ERROR "the check refused ${line}, but not saying '${refusal}':\n${output}")
    endif()
endfunction()

expect_build(room_probe_use_the_door FALSE "")
expect_build(room_probe_reach_into_plan TRUE "engine/plan/plan_build.h")

expect_check(door "#include \"engine/expression.h\"" "")
expect_check(private "#include \"engine/plan/plan_build.h\"" "private to engine/")
expect_check(relative "#include \"../engine/plan/plan_build.h\"" "no path from the project root")
expect_check(bare "#include \"plan_build.h\"" "no path from the project root")
expect_check(missing "#include \"engine/plan/no_such_header.h\"" "names no file")
expect_check(spaced "  #  include \"mathlib/log/elementary_log.h\"" "private to mathlib/")
