# Run by CPack before it builds the package (CPACK_PRE_BUILD_SCRIPTS), on the staged files:
# puts the packages of the libraries that the program and its window module link in front of
# the hand-written dependencies, as CPACK_DEBIAN_PACKAGE_SHLIBDEPS would. CPack's own scan is
# left off because it also adds maintainer scripts that run ldconfig as soon as a shared object
# lies under /usr/lib; the window module there is loaded by its path, never through the
# linker's cache, so the package needs no scripts at all.
set(staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB binaries "${staged}/bin/*" "${staged}/lib/fernbook/*.so")
if(NOT binaries)
  message(FATAL_ERROR "shlibdeps: no program or module under ${staged}")
endif()

# dpkg-shlibdeps reads debian/control in its working folder, even an empty one.
set(scratch "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${scratch}")
file(WRITE "${scratch}/debian/control" "")
execute_process(
  COMMAND dpkg-shlibdeps -O --ignore-missing-info ${binaries}
  WORKING_DIRECTORY "${scratch}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${scratch}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "shlibdeps: dpkg-shlibdeps failed (${status}):\n${errors}")
endif()
if(NOT output MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "shlibdeps: no dependencies in the output of dpkg-shlibdeps:\n${output}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
