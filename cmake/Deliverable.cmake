# One function per kind of deliverable, so every library is built the same way.
# Sources are the folder's *.cpp files; tests are the folder's tests/*.cpp files.

function(qz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-multichar)
  if(QZ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# qz_version_record(TARGET TYPE DESCRIPTION [VERSION a.b.c.d] [SELF_REGISTER]): stamps the
# build's version record (the project version unless VERSION gives the deliverable's own,
# company, description) into the ELF section ".qzversion" of TARGET. TYPE is 1 for a program,
# 2 for a library or module; SELF_REGISTER marks a server module with "OLESelfRegister".
# Every deliverable calls it.
function(qz_version_record target type description)
  cmake_parse_arguments(ARG "SELF_REGISTER" "VERSION" "" ${ARGN})
  if(ARG_VERSION)
    string(REPLACE "." ";" parts ${ARG_VERSION})
    list(APPEND parts 0 0 0)
    list(GET parts 0 MAJOR)
    list(GET parts 1 MINOR)
    list(GET parts 2 PATCH)
    list(GET parts 3 TWEAK)
  else()
    foreach(part MAJOR MINOR PATCH TWEAK)
      set(${part} ${PROJECT_VERSION_${part}})
      if(NOT ${part})
        set(${part} 0)
      endif()
    endforeach()
  endif()
  math(EXPR QZ_RECORD_MS "(${MAJOR} << 16) | ${MINOR}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR QZ_RECORD_LS "(${PATCH} << 16) | ${TWEAK}" OUTPUT_FORMAT HEXADECIMAL)
  set(QZ_RECORD_VERSION "${MAJOR}.${MINOR}.${PATCH}.${TWEAK}")
  set(QZ_RECORD_NAME ${target})
  set(QZ_RECORD_TYPE ${type})
  set(QZ_RECORD_DESCRIPTION ${description})
  set(QZ_RECORD_EXTRA "")
  if(ARG_SELF_REGISTER)
    set(QZ_RECORD_EXTRA "\"OLESelfRegister\" \"\\0\" \"\" \"\\0\"")
  endif()
  set(record ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.cpp)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VersionRecord.cpp.in ${record} @ONLY)
  target_sources(${target} PRIVATE ${record})
endfunction()

# qz_library(NAME [DESCRIPTION text] [LINKS libs...] [SOURCES extra...]): a shared library
# from the calling folder.
function(qz_library name)
  cmake_parse_arguments(ARG "" "DESCRIPTION" "LINKS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${sources} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if(NOT ARG_DESCRIPTION)
    set(ARG_DESCRIPTION ${name})
  endif()
  qz_version_record(${name} 2 "${ARG_DESCRIPTION}")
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
  if(QZ_SANITIZE MATCHES "address")
    target_sources(${test_target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/LsanSuppressions.cpp)
  endif()
  # A program's tests run the program; a library's link it.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    add_dependencies(${test_target} ${target})
  else()
    target_link_libraries(${test_target} PRIVATE ${target})
  endif()
  target_link_libraries(${test_target} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  set_target_properties(${test_target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "$ORIGIN/../bin")
  target_compile_definitions(${test_target} PRIVATE
    QZ_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    QZ_BIN_DIR="${QZ_BIN_DIR}"
    QZ_VERSION_TEXT="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
  qz_warnings(${test_target})
  qz_discover_tests(${test_target})
endfunction()

# qz_discover_tests(TARGET): each case of the test program is a ctest test, run offscreen in
# the build folder. The slowest takes about 12 s under the sanitizers: a hang fails after
# two minutes, under its own name, and the run goes on.
function(qz_discover_tests target)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()
