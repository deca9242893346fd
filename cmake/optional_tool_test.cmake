# trajecta_add_tool_test(NAME <name> TOOLS <tool>... [INSTALL <how>]
#                        [FILES <file>... [MADE_BY <how>]]
#                        [ENVIRONMENT <var>=<value>...]
#                        COMMAND <command> [<arg>...])
#
# A test that needs a tool a machine may lack. Where one of TOOLS (a name
# looked up on the PATH, or a full path) or of FILES is missing, the test
# is skipped (status 77), saying which is missing and INSTALL or MADE_BY,
# how to get it; otherwise COMMAND runs in its place, in ENVIRONMENT.
# REQUIRES: a POSIX sh (the tests that use it are POSIX only).
function(trajecta_add_tool_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;INSTALL;MADE_BY" "TOOLS;FILES;ENVIRONMENT;COMMAND")
  if(NOT arg_NAME OR NOT arg_COMMAND)
    message(FATAL_ERROR "trajecta_add_tool_test: NAME and COMMAND are required")
  endif()
  set(guard "")
  foreach(tool IN LISTS arg_TOOLS)
    if(IS_ABSOLUTE "${tool}")
      set(found "test -x '${tool}'")
    else()
      set(found "command -v '${tool}' >/dev/null")
    endif()
    string(APPEND guard "${found} || { echo 'SKIPPED: no ${tool}: ${arg_INSTALL}'; exit 77; }; ")
  endforeach()
  foreach(file IN LISTS arg_FILES)
    string(APPEND guard "test -e '${file}' || { echo 'SKIPPED: no ${file}: ${arg_MADE_BY}'; exit 77; }; ")
  endforeach()
  add_test(NAME ${arg_NAME} COMMAND sh -c "${guard}exec \"$@\"" sh ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES SKIP_RETURN_CODE 77)
  if(arg_ENVIRONMENT)
    set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()
