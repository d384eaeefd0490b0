# The Debian package (make package, or cpack -G DEB in a build folder): the program, its window
# module (/usr/lib/fernbook, where the program looks for it), desktop entry, icon and manual page
# under /usr, with the libraries both link found by dpkg-shlibdeps and the programs it starts
# declared by hand.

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
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the linked libraries: xdg-open (web pages, mail, folders), the software renderer
# WebKit needs without a GPU driver, and gdbus for showing the database in the file manager.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libglib2.0-bin")
include(CPack)
