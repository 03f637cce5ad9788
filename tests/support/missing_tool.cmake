# Fails a test whose tool is not installed, naming what to install.
#   cmake -DMESSAGE=<what is missing and how to get it> -P missing_tool.cmake
message(FATAL_ERROR "${MESSAGE}")
