# Writes OUTPUT: the script SCRIPT with the WebAssembly module MODULE put
# in it as base64, in place of its one "__MODULE_BASE64__".
#   cmake -DMODULE=... -DSCRIPT=... -DOUTPUT=... -P bundle.cmake
cmake_minimum_required(VERSION 3.25)
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w 0 ${MODULE} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "bundle.cmake: base64 of ${MODULE} failed")
endif()
file(READ ${SCRIPT} script)
string(FIND "${script}" "__MODULE_BASE64__" at)
if(at LESS 0)
  message(FATAL_ERROR "bundle.cmake: ${SCRIPT} has no __MODULE_BASE64__")
endif()
string(REPLACE "__MODULE_BASE64__" "${encoded}" script "${script}")
file(WRITE ${OUTPUT}.new "${script}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
