# libvantrel.so: the whole public API, platform and controls included, in one
# shared library for C programs and other languages. It is made of the same
# objects as the static libraries, which are therefore position independent
# and keep every name hidden that the public headers do not declare. Included
# from the top-level CMakeLists.txt after the libraries are defined.
set_target_properties(vantrel vantrel_textfile vantrel_platform vantrel_sdl vantrel_controls PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

add_library(vantrel_shared SHARED
  $<TARGET_OBJECTS:vantrel_textfile> $<TARGET_OBJECTS:vantrel_platform> $<TARGET_OBJECTS:vantrel> $<TARGET_OBJECTS:vantrel_sdl>
  $<TARGET_OBJECTS:vantrel_controls>)
add_library(Vantrel::vantrel_shared ALIAS vantrel_shared)
# The test kit too, so that other languages' tests reach it.
set_target_properties(vantrel_testkit PROPERTIES POSITION_INDEPENDENT_CODE ON
  C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_sources(vantrel_shared PRIVATE $<TARGET_OBJECTS:vantrel_testkit>)
set_target_properties(vantrel_shared PROPERTIES
  OUTPUT_NAME vantrel
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR}
  EXPORT_NAME vantrel_shared
  LINKER_LANGUAGE CXX)
target_include_directories(vantrel_shared PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_link_libraries(vantrel_shared
  PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_IMAGE PkgConfig::FONTCONFIG
  $<BUILD_INTERFACE:vantrel_warnings>)
# Every name the library uses must be found when it is linked, not at load.
target_link_options(vantrel_shared PRIVATE -Wl,--no-undefined)
