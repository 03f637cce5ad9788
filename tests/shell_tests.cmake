# The Windows program's tests under Wine: the dialog inside a test process,
# and whole sessions of Calc.exe driven from outside. All of them share one
# desktop and one settings key, so they take turns.

# The prefix of the run gets the fonts that give the dialog its 396 x 257.
add_test(NAME shell_prefix_fonts
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/shell_fonts.sh)
set_tests_properties(shell_prefix_fonts PROPERTIES FIXTURES_SETUP shell_fonts)

add_executable(shell_dialog_test
    shell_fixture.cpp shell_resources_test.cpp shell_dialog_test.cpp shell_label_test.cpp
    shell_settings_test.cpp)
target_link_libraries(shell_dialog_test PRIVATE calc_shell_win calc_resources version
                      ${CALC_GTEST_MAIN})
gtest_discover_tests(shell_dialog_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES RESOURCE_LOCK calc_desktop FIXTURES_REQUIRED shell_fonts)
