# One function per kind of deliverable, so every library is built the same way.
# Sources are the folder's *.cpp files; tests are the folder's tests/*.cpp files.

function(qz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-multichar)
  if(QZ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# qz_library(NAME [LINKS libs...] [SOURCES extra...]): a shared library from the calling folder.
function(qz_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${sources} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  qz_warnings(${name})
  qz_tests(${name})
endfunction()

# qz_tests(TARGET [LINKS libs...]): one test program of the folder's tests/*.cpp, linked to TARGET.
function(qz_tests target)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT tests)
    return()
  endif()
  set(test_target ${target}_tests)
  add_executable(${test_target} ${tests})
  target_link_libraries(${test_target} PRIVATE ${target} ${ARG_LINKS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  set_target_properties(${test_target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "$ORIGIN/../bin")
  target_compile_definitions(${test_target} PRIVATE
    QZ_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    QZ_BIN_DIR="${QZ_BIN_DIR}")
  qz_warnings(${test_target})
  gtest_discover_tests(${test_target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
