# One static library per folder of src/, one test executable per library.

# zymarta_library(<folder> [DEPS <targets>...])
# Builds every .cpp of src/<folder> into the target zy_<folder>.
function(zymarta_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(zy_${folder} STATIC ${sources})
  target_include_directories(zy_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(zy_${folder} PUBLIC ${ARG_DEPS})
endfunction()

# zymarta_test(<folder> [OWN_MAIN] [DEPS <targets>...])
# Builds every .cpp of tests/<folder> into test_<folder> and registers it with CTest.
# OWN_MAIN: the folder brings its own main() (widget tests start a QApplication first).
function(zymarta_test folder)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${folder} ${sources})
  target_include_directories(test_${folder} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${folder} PRIVATE ${ARG_DEPS} zy_testsupport GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(test_${folder} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(test_${folder} PRIVATE
    ZY_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  add_test(NAME ${folder} COMMAND test_${folder})
  set_tests_properties(${folder} PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
endfunction()
