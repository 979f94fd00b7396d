# Runs the program headless on an issue with a script, and checks its exit code and what it
# wrote on standard output.
#   -DPROGRAM=... -DDATA=... -DSCRIPT=... -DEXIT_CODE=N [-DSTDOUT_FILE=expected.txt]
execute_process(
  COMMAND "${PROGRAM}" --headless --data "${DATA}" --script "${SCRIPT}" --max-time 60
  RESULT_VARIABLE exit_code
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT exit_code STREQUAL EXIT_CODE)
  message(FATAL_ERROR "exit code ${exit_code}, expected ${EXIT_CODE}\n${errors}")
endif()
set(expected "")
if(STDOUT_FILE)
  file(READ "${STDOUT_FILE}" expected)
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "standard output was:\n${output}\nexpected:\n${expected}")
endif()
