# Each subsystem folder src/<name>/ gives two libraries:
#   qv_<name>_core  from src/<name>/*.cpp      (standard C++ only, no Qt)
#   qv_<name>_ui    from src/<name>/ui/*.cpp  (windows and Qt services, with their .ui forms)
# Files are picked up by glob, so adding a file needs no CMake edit.

function(qv_core_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")  # the executable's own
  set(target qv_${name}_core)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

function(qv_ui_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/ui/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/ui/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/ui/*.ui
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/ui/*.qrc)
  set(target qv_${name}_ui)
  set(qt Qt6::Widgets Qt6::PrintSupport Qt6::Multimedia)
  list(FILTER srcs INCLUDE REGEX ".*\\.(cpp|h|ui|qrc)$")
  set(has_cpp ${srcs})
  list(FILTER has_cpp INCLUDE REGEX ".*\\.cpp$")
  if(has_cpp)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC qv_${name}_core ${ARG_DEPS} ${qt})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE qv_${name}_core ${ARG_DEPS} ${qt})
  endif()
endfunction()
