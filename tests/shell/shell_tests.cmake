# The Windows program's tests under Wine: the dialog inside a test process,
# and whole sessions of Calc.exe driven from outside. All of them share one
# desktop and one settings key, so they take turns.

# The prefix of the run gets the fonts that give the dialog its 396 x 257.
add_test(NAME shell_prefix_fonts
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/shell_fonts.sh)
set_tests_properties(shell_prefix_fonts PROPERTIES FIXTURES_SETUP shell_fonts)

# The dialog, its labels and its settings, window texts at their limits,
# registry data of every type and size, and F1 with command lines longer
# than the help path (a probe runs the program's openHelp, a recorder
# stands in for the browser).
add_executable(shell_help_probe helpers/shell_help_probe.cpp)
target_link_libraries(shell_help_probe PRIVATE calc_shell_win calc_shell_internals)
add_executable(shell_help_recorder helpers/shell_help_recorder.cpp)
add_executable(shell_dialog_test
    shell_fixture.cpp shell_resources_test.cpp shell_dialog_test.cpp shell_label_test.cpp
    shell_settings_test.cpp shell_settings_data_test.cpp shell_window_text_test.cpp
    shell_help_launch_test.cpp shell_wide_text_test.cpp)
target_link_libraries(shell_dialog_test PRIVATE calc_shell_win calc_shell_internals calc_resources
                      calc_resources_doors calc_models calc_tests_internals version ${CALC_GTEST_MAIN})
target_compile_definitions(shell_dialog_test PRIVATE CALC_VERSION="${PROJECT_VERSION}")
add_dependencies(shell_dialog_test shell_help_probe shell_help_recorder)
gtest_discover_tests(shell_dialog_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES RESOURCE_LOCK calc_desktop FIXTURES_REQUIRED shell_fonts)

# The window's texts must not depend on the system code page, which Wine
# takes from the locale: the suite above runs under C.UTF-8 (code page
# 1252, set by scripts/test-windows), the whole of it again under a Russian
# locale (1251), and the wide texts under a Chinese one (936, two
# bytes a character).
set(CALC_LOCALES ${CMAKE_CURRENT_BINARY_DIR}/locales)
add_test(NAME shell_locales
    COMMAND bash -c ". \"$0\" && wine_make_locales \"$1\" ru_RU.UTF-8 zh_CN.UTF-8"
            ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh ${CALC_LOCALES})
set_tests_properties(shell_locales PROPERTIES FIXTURES_SETUP shell_locales)
set(CALC_RUSSIAN_LOCALE "LOCPATH=${CALC_LOCALES};LC_ALL=ru_RU.UTF-8")
set(CALC_CHINESE_LOCALE "LOCPATH=${CALC_LOCALES};LC_ALL=zh_CN.UTF-8")
gtest_discover_tests(shell_dialog_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_PREFIX ru_RU.
    PROPERTIES RESOURCE_LOCK calc_desktop FIXTURES_REQUIRED "shell_fonts;shell_locales"
               ENVIRONMENT "${CALC_RUSSIAN_LOCALE}")
gtest_discover_tests(shell_dialog_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_PREFIX zh_CN. TEST_FILTER "WideTexts.*"
    PROPERTIES RESOURCE_LOCK calc_desktop FIXTURES_REQUIRED "shell_fonts;shell_locales"
               ENVIRONMENT "${CALC_CHINESE_LOCALE}")

# The dialog with a process-wide operator new that can be made to fail.
add_executable(shell_memory_test shell_fixture.cpp shell_memory_test.cpp)
target_link_libraries(shell_memory_test PRIVATE calc_shell_win calc_shell_internals calc_resources
                      calc_resources_doors calc_tests_internals ${CALC_GTEST_MAIN})
gtest_discover_tests(shell_memory_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES RESOURCE_LOCK calc_desktop FIXTURES_REQUIRED shell_fonts)

# Whole sessions of Calc.exe, each on a private display in a private copy of
# one prepared prefix: real keystrokes and drags, the registry from a clean
# start, F1 through the shell's association.
if(NOT Python3_FOUND)
    add_test(NAME shell_sessions
        COMMAND ${CMAKE_COMMAND}
            "-DMESSAGE=the session tests need python3: apt-get install python3 (or run scripts/test as root)"
            -P ${PROJECT_SOURCE_DIR}/tests/support/missing_tool.cmake)
    return()
endif()
add_executable(shell_probe helpers/shell_probe.cpp)
target_link_libraries(shell_probe PRIVATE calc_resources_doors)
set(CALC_SESSION_TEST ${CMAKE_CURRENT_SOURCE_DIR}/shell_session_test.py)
set(CALC_TEMPLATE_PREFIX ${CMAKE_CURRENT_BINARY_DIR}/shell_template_prefix)
add_test(NAME shell_session_template
    COMMAND ${Python3_EXECUTABLE} ${CALC_SESSION_TEST} --probe $<TARGET_FILE:shell_probe>
            make-template ${CALC_TEMPLATE_PREFIX})
add_test(NAME shell_session_template_removal
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CALC_TEMPLATE_PREFIX})
set_tests_properties(shell_session_template PROPERTIES FIXTURES_SETUP shell_template)
set_tests_properties(shell_session_template_removal PROPERTIES FIXTURES_CLEANUP shell_template)
foreach(scenario first-start keyboard drag minimised options-type help no-display)
    add_test(NAME shell_session_${scenario}
        COMMAND ${Python3_EXECUTABLE} ${CALC_SESSION_TEST} --calc $<TARGET_FILE:Calc>
                --probe $<TARGET_FILE:shell_probe> --template ${CALC_TEMPLATE_PREFIX} ${scenario})
    set_tests_properties(shell_session_${scenario} PROPERTIES
        FIXTURES_REQUIRED shell_template TIMEOUT 180)
endforeach()
# The scenarios that read the Russian texts back and open help from a folder
# of no single code page, under the other two locales.
foreach(locale ru_RU zh_CN)
    foreach(scenario keyboard help)
        add_test(NAME shell_session_${scenario}.${locale}
            COMMAND ${Python3_EXECUTABLE} ${CALC_SESSION_TEST} --calc $<TARGET_FILE:Calc>
                    --probe $<TARGET_FILE:shell_probe> --template ${CALC_TEMPLATE_PREFIX}
                    ${scenario})
        set_tests_properties(shell_session_${scenario}.${locale} PROPERTIES
            FIXTURES_REQUIRED "shell_template;shell_locales" TIMEOUT 180
            ENVIRONMENT "LOCPATH=${CALC_LOCALES};LC_ALL=${locale}.UTF-8")
    endforeach()
endforeach()
