# GoogleTest for the Windows cross-build: the build machine's libraries are Linux ones, so
# GoogleTest and GoogleMock are built here from Debian's sources with the cross compiler. The
# targets carry the names that find_package(GTest) gives on Linux.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(GTest_FOUND FALSE)
    if(GTest_FIND_REQUIRED)
        message(FATAL_ERROR "GoogleTest sources not found in ${GTEST_SOURCE_DIR} (package googletest)")
    endif()
    return()
endif()

if(NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
# GoogleTest 1.11 and later name their aliases themselves.
if(NOT TARGET GTest::gtest_main)
    foreach(library gtest gtest_main gmock gmock_main)
        add_library(GTest::${library} ALIAS ${library})
    endforeach()
endif()
set(GTest_FOUND TRUE)
