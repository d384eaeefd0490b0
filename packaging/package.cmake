# The Debian package (make package, or cpack -G DEB in a build folder): the program, its window
# module (/usr/lib/fernbook, where the program looks for it), desktop entry, AppStream metadata,
# icon, manual page, copyright file and changelog under /usr, with the libraries both link found
# by dpkg-shlibdeps (shlibdeps.cmake) and the programs it starts declared by hand. It has no
# maintainer scripts.

# The manual page, with this build's version, compressed as Debian keeps manual pages.
configure_file("${CMAKE_CURRENT_LIST_DIR}/fernbook.1.in" "${CMAKE_BINARY_DIR}/man/fernbook.1" @ONLY)
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/man/fernbook.1.gz"
  COMMAND gzip -9 -n -f -k "${CMAKE_BINARY_DIR}/man/fernbook.1"
  DEPENDS "${CMAKE_BINARY_DIR}/man/fernbook.1"
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS "${CMAKE_BINARY_DIR}/man/fernbook.1.gz")
install(FILES "${CMAKE_BINARY_DIR}/man/fernbook.1.gz" DESTINATION share/man/man1)

# The copyright file, written from the interface's lock file whenever it, the installed npm
# packages (npm rewrites node_modules/.package-lock.json at every install) or the generator
# change, so that it covers exactly the packages bundled into the interface.
find_program(NODE_EXECUTABLE node REQUIRED)
set(FRONTEND_DIR "${CMAKE_SOURCE_DIR}/frontend")
set(COPYRIGHT_DIR "${CMAKE_CURRENT_LIST_DIR}/copyright")
configure_file("${COPYRIGHT_DIR}/header.in" "${CMAKE_BINARY_DIR}/doc/copyright-header" @ONLY)
file(GLOB COPYRIGHT_INPUTS CONFIGURE_DEPENDS "${COPYRIGHT_DIR}/*.mjs" "${COPYRIGHT_DIR}/licenses/*")
list(APPEND COPYRIGHT_INPUTS "${CMAKE_BINARY_DIR}/doc/copyright-header" "${FRONTEND_DIR}/package-lock.json")
if(EXISTS "${FRONTEND_DIR}/node_modules/.package-lock.json")
  list(APPEND COPYRIGHT_INPUTS "${FRONTEND_DIR}/node_modules/.package-lock.json")
endif()
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/doc/copyright"
  COMMAND "${NODE_EXECUTABLE}" "${COPYRIGHT_DIR}/generate.mjs" "${CMAKE_BINARY_DIR}/doc/copyright-header"
          "${FRONTEND_DIR}" "${CMAKE_BINARY_DIR}/doc/copyright"
  DEPENDS ${COPYRIGHT_INPUTS}
  COMMENT "Writing the copyright file"
  VERBATIM)

# The release notes, compressed as Debian keeps a native package's changelog.
configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog" "${CMAKE_BINARY_DIR}/doc/changelog" COPYONLY)
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/doc/changelog.gz"
  COMMAND gzip -9 -n -f -k "${CMAKE_BINARY_DIR}/doc/changelog"
  DEPENDS "${CMAKE_BINARY_DIR}/doc/changelog"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(package_documents ALL
  DEPENDS "${CMAKE_BINARY_DIR}/doc/copyright" "${CMAKE_BINARY_DIR}/doc/changelog.gz")
install(FILES "${CMAKE_BINARY_DIR}/doc/copyright" "${CMAKE_BINARY_DIR}/doc/changelog.gz"
  DESTINATION share/doc/fernbook)

# What software centres list; its screenshot is published under the vendor's address.
configure_file("${CMAKE_CURRENT_LIST_DIR}/io.fernbook.Fernbook.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/metainfo/io.fernbook.Fernbook.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/metainfo/io.fernbook.Fernbook.metainfo.xml"
  DESTINATION share/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fernbook)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Personal bookkeeping: accounts, budgets and net worth")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Fernbook keeps one or more profiles, each with its own accounts, categories,\n\
budgets, planned expenses and transactions, in one SQLite database file. It\n\
imports bank statements, converts currencies with a daily rate table and shows\n\
dashboards, budgets and reports, in a window or in the browser.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Fernbook developers <${FERNBOOK_SUPPORT_EMAIL}>")
# The linked libraries' packages, without the ldconfig scripts CPack's own scan would add.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/shlibdeps.cmake")
# Beside the linked libraries: xdg-open (web pages, mail, folders), the software renderer
# WebKit needs without a GPU driver, and gdbus for showing the database in the file manager.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libglib2.0-bin")
include(CPack)
