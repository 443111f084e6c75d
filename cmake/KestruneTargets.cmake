# Helpers shared by every folder.

# Applies the project's warning set to a target of ours (never to third-party code).
function(kestrune_strict target)
  target_compile_options(${target} PRIVATE ${KESTRUNE_WARNINGS})
endfunction()

# kestrune_add_test(<name> SOURCES a.cpp b.cpp [LIBS extra...] [SCREEN screen.json] [TIMEOUT seconds])
# One GoogleTest executable, registered test by test with CTest, run offscreen with a UTF-8 locale.
# SCREEN gives the offscreen screens their sizes (Qt's offscreen configuration file); else 800 x 600.
# TIMEOUT is where CTest gives a test up as hung (300 s unless given): far beyond what a loaded two-core
# machine takes.
function(kestrune_add_test name)
  cmake_parse_arguments(T "" "SCREEN;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(platform "offscreen")
  if(T_SCREEN)
    set(platform "offscreen:configfile=${T_SCREEN}")
  endif()
  add_executable(${name} ${T_SOURCES})
  kestrune_strict(${name})
  target_link_libraries(${name} PRIVATE kestrune_testsupport GTest::gtest GTest::gmock GTest::gtest_main ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Every .xls is read by the reading program beside the executable.
  add_dependencies(${name} kestrune_xls)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 300
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform};LANG=C.UTF-8;LC_ALL=C.UTF-8;KESTRUNE_SOURCE_DIR=${PROJECT_SOURCE_DIR};KESTRUNE_BUILD_DIR=${CMAKE_BINARY_DIR}"
               TIMEOUT ${T_TIMEOUT})
endfunction()
