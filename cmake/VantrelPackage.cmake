# The Debian package libvantrel-dev, made from the build tree with
# `cpack -G DEB`: everything `cmake --install` puts in place (the shared
# library, the five static libraries, the headers, the CMake package, the
# pkg-config files and the copyright file in the machine-readable form
# Debian reads, share/doc/libvantrel-dev/copyright) under /usr. One package for building games against
# Vantrel; its Depends are the runtime libraries dpkg-shlibdeps finds
# libvantrel.so linked against (SDL2, SDL2_ttf, SDL2_image, fontconfig and the
# C++ runtime, with their versions) and the -dev packages whose pkg-config
# files vantrel.pc and find_package(Vantrel) resolve. Included from the
# top-level CMakeLists.txt when Vantrel is the top-level project.
set(VANTREL_PACKAGE_CONTACT "Vantrel maintainers <maintainers@vantrel.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")

configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libvantrel-dev)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libvantrel-dev)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VANTREL_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "windows and their controls on a game's page-flipped 2D screen, on SDL2")
# The long description, in lines as the control file keeps them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Vantrel puts windows with frames, title bars and controls on a 2D game's"
  "screen, or in a program's own SDL2 window and renderer. This package holds"
  "the shared library libvantrel.so, the static libraries (the test kit for a"
  "game's own UI tests among them), the headers, the CMake package"
  "(find_package(Vantrel)) and the pkg-config modules vantrel and vantrel-sdl.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-dev, libsdl2-ttf-dev, libsdl2-image-dev, libfontconfig-dev, pkg-config")

include(CPack)
