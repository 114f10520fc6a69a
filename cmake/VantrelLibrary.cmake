# vantrel_library(TARGET NAME SOURCES...): one of Vantrel's static libraries,
# known as Vantrel::NAME in the tree and in the installed package, its public
# headers by the paths they are installed under (include/vantrel/...), the
# source root for its internal ones, and the build's warning flags, which
# never reach a consumer.
function(vantrel_library target name)
  add_library(${target} STATIC ${ARGN})
  add_library(Vantrel::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  target_include_directories(${target}
    PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:vantrel_warnings>)
endfunction()
