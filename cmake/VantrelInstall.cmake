# Installs the public headers, the static libraries, the shared library, the
# CMake package (find_package(Vantrel), targets Vantrel::vantrel,
# Vantrel::platform, Vantrel::controls, Vantrel::sdl and Vantrel::testkit,
# static, and Vantrel::vantrel_shared) and the pkg-config files vantrel.pc,
# which links the shared library (the static archives, the test kit's
# included, with --static), and vantrel-sdl.pc, for programs that use the
# embedding backend and SDL. Included from the top-level CMakeLists.txt.
include(CMakePackageConfigHelpers)

set(VANTREL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel)

# Every public header lives in include/vantrel/ of the source tree and is
# installed as it stands there, so a program's include lines are the same in
# the tree and installed. The internal headers stay beside their sources.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vantrel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(TARGETS vantrel vantrel_textfile vantrel_platform vantrel_sdl vantrel_controls vantrel_testkit vantrel_shared
  EXPORT VantrelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT VantrelTargets
  NAMESPACE Vantrel::
  DESTINATION ${VANTREL_CMAKE_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VantrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VantrelConfig.cmake
  INSTALL_DESTINATION ${VANTREL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/VantrelConfig.cmake
  ${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
  DESTINATION ${VANTREL_CMAKE_DIR})

# vantrel.pc finds its prefix from its own place, so that the tree still works
# when installed with cmake --install --prefix somewhere else.
set(VANTREL_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(VANTREL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH VANTREL_PC_UP /vantrel-prefix/${VANTREL_PC_DIR} /vantrel-prefix)
  string(REGEX REPLACE "/$" "" VANTREL_PC_UP "${VANTREL_PC_UP}")
  set(VANTREL_PC_PREFIX "\${pcfiledir}/${VANTREL_PC_UP}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(VANTREL_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(VANTREL_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
foreach(module vantrel vantrel-sdl)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${module}.pc.in ${PROJECT_BINARY_DIR}/${module}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${module}.pc DESTINATION ${VANTREL_PC_DIR})
endforeach()
