# Runs elementary_digest and compares its digests with the stored ones. Both
# builds compare against the same file, so passing on both proves that they
# give the same bits on every one of its arguments. The file is the native
# build's output; after a deliberate change to a function's results (checked
# against MPFR with elementary_accuracy first), regenerate it from there.
#   cmake -DTOOL=<elementary_digest> [-DEMULATOR=<wine-exec>] -DEXPECTED=<file>
#         -DACTUAL=<file> -P elementary_digest.cmake
execute_process(
    COMMAND ${EMULATOR} ${TOOL}
    OUTPUT_FILE ${ACTUAL}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "elementary_digest exited with '${status}'")
endif()
file(READ ${EXPECTED} expected)
file(READ ${ACTUAL} actual)
string(REPLACE "\r\n" "\n" actual "${actual}")
if(NOT expected STREQUAL actual)
    execute_process(COMMAND diff ${EXPECTED} ${ACTUAL})
    message(FATAL_ERROR "elementary digests differ from ${EXPECTED}; they are in ${ACTUAL}")
endif()
