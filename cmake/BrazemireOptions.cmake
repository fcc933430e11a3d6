# Compiler settings that every target of the project shares.

option(BRAZEMIRE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(BRAZEMIRE_WERROR "Treat warnings as errors" ON)

find_program(BRAZEMIRE_CCACHE ccache)
if(BRAZEMIRE_CCACHE)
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
    add_link_options(-fsanitize=address,undefined)
endif()

# brazemire_library(NAME SOURCES... [LINKS ...]) declares one layer or module as a static library whose
# headers are included as <folder/File.h> from src/.
function(brazemire_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE brazemire_warnings ${ARG_PRIVATE_LINKS})
endfunction()

# brazemire_test(NAME SOURCES... LINKS ...) builds one GoogleTest executable and registers its tests.
function(brazemire_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gmock GTest::gtest_main brazemire_warnings)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    if(BRAZEMIRE_SANITIZE)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitize/LeakSuppressions.cpp)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "BRAZEMIRE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()
