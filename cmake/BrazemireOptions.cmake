# Compiler settings that every target of the project shares.

option(BRAZEMIRE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(BRAZEMIRE_WERROR "Treat warnings as errors" ON)
option(BRAZEMIRE_PRECOMPILED_HEADERS "Compile the headers most sources share once, ahead of the sources" ON)

find_program(BRAZEMIRE_CCACHE ccache)
if(BRAZEMIRE_CCACHE AND BRAZEMIRE_PRECOMPILED_HEADERS)
    # ccache keeps a compile that uses a precompiled header only when it may overlook the macros and the time
    # stamps of the header, whose contents it hashes all the same.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${BRAZEMIRE_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${BRAZEMIRE_CCACHE})
elseif(BRAZEMIRE_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${BRAZEMIRE_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${BRAZEMIRE_CCACHE})
endif()

find_program(BRAZEMIRE_MOLD mold)
if(BRAZEMIRE_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

add_library(brazemire_warnings INTERFACE)
target_compile_options(brazemire_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
    -Wimplicit-fallthrough -Wno-missing-field-initializers
    $<$<BOOL:${BRAZEMIRE_WERROR}>:-Werror>)

# Reals are computed in the order written: no fused multiply-add behind our back.
add_compile_options(-ffp-contract=off)

if(BRAZEMIRE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # Every checked spot keeps a record of its own, which a position-independent program relocates each time it
    # starts: linked at a fixed address, a program of this build starts in half the time and takes a third less
    # disk. Its debug information is kept compressed, which saves a sixth more.
    add_link_options(-fsanitize=address,undefined -no-pie -gz)
endif()

# The standard headers most sources include, and for tests GoogleTest and GoogleMock too, are compiled once
# into a precompiled header that every library (brazemire_shared_headers) or every test
# (brazemire_shared_test_headers) uses. The compiler takes a precompiled header only where the macros it was
# made with are defined alike, so the two owners link only what all their users have; a target whose own
# definitions change the standard headers compiles a copy of its own. Every source still includes what it
# uses, which a build with BRAZEMIRE_PRECOMPILED_HEADERS=OFF shows.
set(BRAZEMIRE_SHARED_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set> <string>
    <string_view> <utility> <vector>)
set(BRAZEMIRE_SHARED_TEST_HEADERS
    ${BRAZEMIRE_SHARED_HEADERS} <chrono> <fstream> <sstream> <thread> <gmock/gmock.h> <gtest/gtest.h>)
if(BRAZEMIRE_PRECOMPILED_HEADERS)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/shared_headers/SharedHeaders.cpp CONTENT "")
    add_library(brazemire_shared_headers OBJECT ${PROJECT_BINARY_DIR}/shared_headers/SharedHeaders.cpp)
    target_link_libraries(brazemire_shared_headers PRIVATE brazemire_warnings)
    target_precompile_headers(brazemire_shared_headers PRIVATE ${BRAZEMIRE_SHARED_HEADERS})
    add_library(brazemire_shared_test_headers OBJECT ${PROJECT_BINARY_DIR}/shared_headers/SharedHeaders.cpp)
    target_link_libraries(brazemire_shared_test_headers PRIVATE GTest::gmock GTest::gtest brazemire_warnings)
    target_precompile_headers(brazemire_shared_test_headers PRIVATE ${BRAZEMIRE_SHARED_TEST_HEADERS})
endif()

# brazemire_use_shared_headers(TARGET LIBRARY|TEST [OWN]) gives TARGET the precompiled shared headers of a library
# or of a test; OWN compiles them for TARGET alone.
function(brazemire_use_shared_headers target kind)
    if(NOT BRAZEMIRE_PRECOMPILED_HEADERS)
        return()
    endif()
    if(kind STREQUAL "TEST")
        set(owner brazemire_shared_test_headers)
        set(headers ${BRAZEMIRE_SHARED_TEST_HEADERS})
    else()
        set(owner brazemire_shared_headers)
        set(headers ${BRAZEMIRE_SHARED_HEADERS})
    endif()
    if("OWN" IN_LIST ARGN)
        target_precompile_headers(${target} PRIVATE ${headers})
    else()
        target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
endfunction()

# brazemire_without_shared_headers(SOURCES...) compiles these sources of the calling folder without the
# precompiled headers. GCC 12 leaves the standard library's own diagnostic pragmas out of a precompiled header,
# and with them the silencing of its false array-bounds alarm about a string it moves, which some sources meet.
function(brazemire_without_shared_headers)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# brazemire_library(NAME SOURCES... [LINKS ...] [OWN_PRECOMPILED_HEADERS]) declares one layer or module as a
# static library whose headers are included as <folder/File.h> from src/.
function(brazemire_library name)
    cmake_parse_arguments(ARG "OWN_PRECOMPILED_HEADERS" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE brazemire_warnings ${ARG_PRIVATE_LINKS})
    if(ARG_OWN_PRECOMPILED_HEADERS)
        brazemire_use_shared_headers(${name} LIBRARY OWN)
    else()
        brazemire_use_shared_headers(${name} LIBRARY)
    endif()
endfunction()

# brazemire_test(NAME SOURCES... LINKS ... [OWN_PRECOMPILED_HEADERS]) builds one GoogleTest executable and
# registers its tests.
function(brazemire_test name)
    cmake_parse_arguments(ARG "OWN_PRECOMPILED_HEADERS" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gmock GTest::gtest_main brazemire_warnings)
    if(ARG_OWN_PRECOMPILED_HEADERS)
        brazemire_use_shared_headers(${name} TEST OWN)
    else()
        brazemire_use_shared_headers(${name} TEST)
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    if(BRAZEMIRE_SANITIZE)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitize/LeakSuppressions.cpp)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "BRAZEMIRE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()
