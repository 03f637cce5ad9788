# Runs calc-cli --raw over the shared table of inputs and compares its output
# with the expected texts byte for byte. Both builds compare against the same
# file, so passing on both proves that they agree.
#   cmake -DCLI=<calc-cli> [-DEMULATOR=<wine-exec>] -DINPUTS=<file> -DEXPECTED=<file>
#         -DACTUAL=<file> -P cli_table.cmake
execute_process(
    COMMAND ${EMULATOR} ${CLI} --raw
    INPUT_FILE ${INPUTS}
    OUTPUT_FILE ${ACTUAL}
    RESULT_VARIABLE status)
# Some inputs fail on purpose, so the exit status is 1.
if(NOT status EQUAL 1)
    message(FATAL_ERROR "calc-cli --raw exited with '${status}', expected 1")
endif()
file(READ ${EXPECTED} expected HEX)
file(READ ${ACTUAL} actual HEX)
if(NOT expected STREQUAL actual)
    execute_process(COMMAND diff ${EXPECTED} ${ACTUAL})
    message(FATAL_ERROR "calc-cli --raw output differs from ${EXPECTED}; it is in ${ACTUAL}")
endif()
