# The Debian package: the three programs, their manual pages in English and
# Russian, bash completion for trajecta, the README and the manuals it
# links (docs/), the changelog, the copyright file and the example programs.
#   cmake --build --preset release --target package
# writes build/release/trajecta_<version>_amd64.deb.
include(GNUInstallDirs)

set(deb_source ${PROJECT_SOURCE_DIR}/packaging/debian)
set(deb_build ${PROJECT_BINARY_DIR}/debian)
set(deb_maintainer "trajecta maintainers <maintainers@users.noreply.c-seed-38b2305f.example>")
set(deb_doc ${CMAKE_INSTALL_DATADIR}/doc/trajecta)

find_program(GZIP_PROGRAM gzip REQUIRED)

# Compressed as Debian keeps them: at the highest level, without the file's
# name or time in the header, so that the same source gives the same bytes.
set(deb_compressed)
function(deb_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  set(deb_compressed ${deb_compressed} ${output} PARENT_SCOPE)
endfunction()

# Manual pages, man1 and ru/man1, with the project's version.
set(TRAJECTA_MAN_PAGES)
foreach(language . ru)
  foreach(program trajecta trajecta2 trajecta1)
    set(page ${deb_build}/man/${language}/${program}.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${language}/${program}.1 ${page} @ONLY)
    list(APPEND TRAJECTA_MAN_PAGES ${page})
    deb_gzip(${page} ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  endforeach()
endforeach()

# The changelog in Debian's format, made from CHANGELOG.md.
add_custom_command(OUTPUT ${deb_build}/changelog
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${deb_build}/changelog
          -DPACKAGE=trajecta -DMAINTAINER=${deb_maintainer} -P ${deb_source}/changelog.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${deb_source}/changelog.cmake VERBATIM)
deb_gzip(${deb_build}/changelog ${deb_build}/changelog.gz)
deb_gzip(${PROJECT_SOURCE_DIR}/README.md ${deb_build}/README.md.gz)
# The manuals beside the README, as its links have them (docs/NAME.md.gz),
# and their pictures, which are compressed already.
file(GLOB deb_manuals CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
file(GLOB deb_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
set(deb_manuals_compressed)
file(MAKE_DIRECTORY ${deb_build}/docs)
foreach(manual ${deb_manuals})
  get_filename_component(name ${manual} NAME)
  deb_gzip(${manual} ${deb_build}/docs/${name}.gz)
  list(APPEND deb_manuals_compressed ${deb_build}/docs/${name}.gz)
endforeach()
add_custom_target(debian_files ALL DEPENDS ${deb_compressed})

install(TARGETS trajecta trajecta2 trajecta1 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/completion/trajecta
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${deb_build}/changelog.gz ${deb_build}/README.md.gz ${deb_source}/copyright
  DESTINATION ${deb_doc})
install(FILES ${deb_manuals_compressed} ${deb_pictures} DESTINATION ${deb_doc}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${deb_doc}/examples)
install(FILES ${deb_source}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME trajecta)
# The editor page, where the WebAssembly build has made it.
install(FILES ${PROJECT_SOURCE_DIR}/build/wasm/trajecta-studio.html DESTINATION ${CMAKE_INSTALL_DATADIR}/trajecta
  OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trajecta)
set(CPACK_PACKAGE_VENDOR "the trajecta authors")
set(CPACK_PACKAGE_CONTACT ${deb_maintainer})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${deb_maintainer})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "converter of Н33 milling-controller programs into cutter paths
The control programs of the Н33 milling controller (blocks of N, X, Y, Z,
I, J, T and G words, increments in hundredths of a millimetre) are turned
into the path of the cutter centre: an AutoLISP drawing script for
AutoCAD R14, a DXF R12 drawing that every CAD opens, and an HTML page that
shows the path in three views in any browser.
.
trajecta2 and trajecta1, the two editions, ask for one program in an
operator dialogue with Russian texts; trajecta converts any number of
programs from the command line and sums up each.")
include(CPack)
