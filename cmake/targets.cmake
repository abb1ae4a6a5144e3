# The three kinds of target. The build folder has the shape of an installation: bin/ and share/kestrevon/.

set(KV_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
set(KV_DATA_DIR ${PROJECT_BINARY_DIR}/share/kestrevon)
file(MAKE_DIRECTORY ${KV_BIN_DIR} ${KV_DATA_DIR})

# kv_library(NAME SOURCES pattern... [LINKS target...]). Files named main.cpp or *_main.cpp belong to programs and are
# left out.
function(kv_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_SOURCES})
    list(FILTER sources EXCLUDE REGEX "[/_]main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# kv_program(NAME main.cpp library...)
function(kv_program name main)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
    # A batch file starts dozens of programs, and loading the C++ library would be most of each one's time.
    target_link_options(${name} PRIVATE $<$<CONFIG:Release>:-static-libstdc++ -static-libgcc>)
    install(TARGETS ${name} DESTINATION bin)
endfunction()

# kv_quick_start(PROGRAM [library name...]): loading shared libraries is a third of the life of a program that a batch
# file starts once for each character, so a release links it statically where the archives for that are installed.
include(CheckCXXSourceCompiles)
function(kv_quick_start name)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static)
    set(CMAKE_REQUIRED_LIBRARIES ${ARGN})
    set(CMAKE_REQUIRED_QUIET ON)
    string(MAKE_C_IDENTIFIER "KV_LINKS_STATICALLY_${ARGN}" possible)
    check_cxx_source_compiles("int main() {}" ${possible})
    if(${possible} AND CMAKE_BUILD_TYPE STREQUAL "Release")
        target_link_options(${name} PRIVATE -static)
        target_link_libraries(${name} PRIVATE ${ARGN})
    endif()
endfunction()

# kv_tests(NAME library...): one test program from every source below the current folder.
function(kv_tests name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest_main)
    target_precompile_headers(${name} REUSE_FROM test_support)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    add_dependencies(test_programs ${name})
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# kv_tests_without_unnamed_files(NAME FILTER): the tests of NAME that FILTER picks, run once more as on a file system
# that makes no file without a name. A filter that picks none fails.
function(kv_tests_without_unnamed_files name filter)
    add_test(NAME ${name}.WithoutUnnamedFiles COMMAND ${name} --gtest_filter=${filter})
    set_tests_properties(${name}.WithoutUnnamedFiles PROPERTIES ENVIRONMENT KV_UNNAMED_FILES=0 TIMEOUT 300
                         FAIL_REGULAR_EXPRESSION "\\] 0 tests from")
endfunction()

install(DIRECTORY ${KV_DATA_DIR} DESTINATION share)
