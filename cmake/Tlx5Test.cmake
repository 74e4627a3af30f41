# One place pins the test environment: offscreen Qt, a private XDG tree, fixed time zone and language.
set(TLX5_TEST_HOME ${CMAKE_BINARY_DIR}/testhome)
set(TLX5_TEST_ENV
    QT_QPA_PLATFORM=offscreen
    TZ=Europe/Zurich
    LANG=C.UTF-8
    LC_ALL=C.UTF-8
    XDG_CONFIG_HOME=${TLX5_TEST_HOME}/config
    XDG_STATE_HOME=${TLX5_TEST_HOME}/state
    XDG_DATA_HOME=${TLX5_TEST_HOME}/data
    XDG_RUNTIME_DIR=${TLX5_TEST_HOME}/runtime
    TLX5_SOURCE_DIR=${CMAKE_SOURCE_DIR}
    TLX5_PYTHON=/usr/bin/python3
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0)

# tlx5_add_test(name SOURCES ... LIBS ...): a GoogleTest executable whose cases run as separate CTest tests.
function(tlx5_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} tlx5_testsupport GTest::gtest GTest::gmock)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT 300)
    # The discovery hands its properties on as one flat list, which would leave each test the first
    # variable of the environment only: the environment is set on the tests it found, after it.
    set(environment ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
    file(WRITE ${environment} "if(${name}_TESTS)\n"
        "    set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${TLX5_TEST_ENV}]==])\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment})
endfunction()
