# What `cmake --install` puts under the prefix, and the Debian package CPack
# makes of it (`./duna.sh package`). Everything the installed programs read at
# run time is compiled in or comes from Qt's own installed folders, so no path
# of the build tree is needed after installation.

include(GNUInstallDirs)

set(DUNA_APP_ID pl.orvi.duna)
set(DUNA_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(DUNA_PACKAGE_MAINTAINER "Orvi Duna <duna@orvi.pl>"
  CACHE STRING "Maintainer field of the Debian package")
# A native package: the version is the project's, with no Debian revision.
set(DUNA_PACKAGE_VERSION ${PROJECT_VERSION})
# The day this version was released, for the changelog and the AppStream file.
set(DUNA_RELEASE_DATE 2026-12-12)
set(DUNA_RELEASE_DATE_RFC "Sat, 12 Dec 2026 12:00:00 +0100")

find_program(DUNA_GZIP gzip REQUIRED)

# Debian wants man pages and the changelog compressed with gzip -9n, which
# leaves out the name and time stamp so that two builds give the same bytes.
function(duna_gzip_file src dest)
  add_custom_command(OUTPUT ${dest}
    COMMAND ${DUNA_GZIP} -9nc ${src} > ${dest}
    DEPENDS ${src} VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY DUNA_GZIPPED ${dest})
endfunction()

function(duna_install_packaging)
  set(programs "")
  foreach(p duna duna-sim duna-cli)
    # A placeholder target (add_custom_target) has no program to install.
    if(TARGET ${p})
      get_target_property(type ${p} TYPE)
      if(type STREQUAL "EXECUTABLE")
        list(APPEND programs ${p})
      endif()
    endif()
  endforeach()
  install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  set(generated ${CMAKE_BINARY_DIR}/packaging)
  file(MAKE_DIRECTORY ${generated})
  # Man pages: packaging/man/<program>.1 in English, <program>.pl.1 in Polish;
  # a program whose page is not written yet is installed without one.
  foreach(p IN LISTS programs)
    foreach(lang en pl)
      if(lang STREQUAL "en")
        set(src ${DUNA_PACKAGING_DIR}/man/${p}.1)
        set(dest ${CMAKE_INSTALL_MANDIR}/man1)
      else()
        set(src ${DUNA_PACKAGING_DIR}/man/${p}.${lang}.1)
        set(dest ${CMAKE_INSTALL_MANDIR}/${lang}/man1)
      endif()
      if(EXISTS ${src})
        set(gz ${generated}/${p}.${lang}.1.gz)
        duna_gzip_file(${src} ${gz})
        install(FILES ${gz} DESTINATION ${dest} RENAME ${p}.1.gz)
      endif()
    endforeach()
  endforeach()

  # The man pages follow --help: a CTest test, so that an option added to a
  # program fails the ordinary tests until its man page entries are written.
  # Once is enough; the sanitizer build would only check the same texts again.
  set(helped ${programs})
  list(REMOVE_ITEM helped duna)
  if(NOT DUNA_SANITIZE AND helped)
    add_test(NAME ManPages.CoverEveryHelpOption
      COMMAND ${DUNA_PACKAGING_DIR}/check-man-pages.sh ${CMAKE_BINARY_DIR} ${DUNA_PACKAGING_DIR}/man ${helped})
  endif()

  configure_file(${DUNA_PACKAGING_DIR}/changelog.in ${generated}/changelog @ONLY)
  duna_gzip_file(${generated}/changelog ${generated}/changelog.gz)
  get_property(gzipped DIRECTORY PROPERTY DUNA_GZIPPED)
  add_custom_target(duna_packaging_files ALL DEPENDS ${gzipped})

  set(doc ${CMAKE_INSTALL_DATADIR}/doc/orvi-duna)
  install(FILES ${DUNA_PACKAGING_DIR}/copyright ${generated}/changelog.gz DESTINATION ${doc})
  install(FILES ${DUNA_PACKAGING_DIR}/${DUNA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(DUNA_PROVIDED_BINARIES "")
  foreach(p IN LISTS programs)
    string(APPEND DUNA_PROVIDED_BINARIES "\n    <binary>${p}</binary>")
  endforeach()
  configure_file(${DUNA_PACKAGING_DIR}/${DUNA_APP_ID}.metainfo.xml.in
    ${generated}/${DUNA_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${generated}/${DUNA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  foreach(size 48 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/ikona-${size}.png
      DESTINATION ${icons}/${size}x${size}/apps RENAME ${DUNA_APP_ID}.png)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/resources/ikona.svg
    DESTINATION ${icons}/scalable/apps RENAME ${DUNA_APP_ID}.svg)
endfunction()

duna_install_packaging()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvi-duna)
set(CPACK_PACKAGE_VERSION ${DUNA_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT ${DUNA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "database and serial link of a Duna fiscal cash register")
# CPack indents every line of the long description and turns an empty line into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Orvi Duna prepares and maintains the programmable tables of a Polish
Duna fiscal cash register (goods, cashiers, discounts, payment forms,
VAT rates, header and footer) in a base file, and talks to the register
over a serial line: it uploads and downloads tables, makes the register
print its reports and reads out its sales.

The package also holds duna-sim, a simulated register on a
pseudo-terminal for training and demonstrations. The interface is Polish.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binaries; Qt's Polish translation is read at start-up,
# which no linker sees.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
# Printing asks for "Courier New"; fontconfig gives its metric twin from this
# package, and a fallback font of other widths without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
