# The Windows zip: the two editions, the command line trajecta, the studio
# page where the wasm build has written it, and the operator's README,
# written with CR LF line ends and a UTF-8 byte-order mark so that Notepad
# shows it.
#   cmake --build --preset windows --target package
install(TARGETS trajecta2 trajecta1 trajecta RUNTIME DESTINATION .)

file(READ ${PROJECT_SOURCE_DIR}/docs/operator/README.txt operator_readme)
string(REPLACE "\n" "\r\n" operator_readme "${operator_readme}")
string(ASCII 239 187 191 utf8_mark)
file(WRITE ${PROJECT_BINARY_DIR}/README.txt "${utf8_mark}${operator_readme}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/operator/README.txt)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
# The studio page, where the wasm build has written it.
install(FILES ${PROJECT_SOURCE_DIR}/build/wasm/trajecta-studio.html DESTINATION . OPTIONAL)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME trajecta)
set(CPACK_PACKAGE_VENDOR "the trajecta authors")
set(CPACK_PACKAGE_FILE_NAME trajecta-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
