# Small helpers so that every subsystem declares its targets the same way.
# Core targets must never link Qt; zettlix_core_library refuses Qt dependencies.

set(ZETTLIX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Werror=return-type)

function(_zettlix_reject_qt target)
    foreach(dep IN LISTS ARGN)
        if(dep MATCHES "^Qt" OR dep MATCHES "_qt$")
            message(FATAL_ERROR "core target ${target} must not depend on ${dep}")
        endif()
    endforeach()
endfunction()

# zettlix_core_library(<name> SOURCES ... [DEPS ...])
function(zettlix_core_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    _zettlix_reject_qt(${name} ${ARG_DEPS})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${ZETTLIX_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zettlix_qt_library(<name> SOURCES ... [DEPS ...])
function(zettlix_qt_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE -Wall -Wextra -Werror=return-type)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Widgets)
endfunction()

# zettlix_module(<name> SOURCES ... [DEPS ...])
# A part of the window program that it loads on first use (<name>.so), built beside the
# program and installed beside it, where the program looks for it.
function(zettlix_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE -Wall -Wextra -Werror=return-type)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Core)
    set_target_properties(${name} PROPERTIES PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # Everything it uses is linked, so that the package's dependencies cover it; every library
    # named stays, so the C library does too where the module calls it only through Qt.
    target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--no-as-needed)
    install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/zettlix
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

# zettlix_test(<name> SOURCES ... [DEPS ...] [QT])
# A GoogleTest executable (or a Qt Test one with QT), registered with CTest.
function(zettlix_test name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test zettlix_test_fakes)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C;TZ=Europe/Berlin;HOME=${CMAKE_CURRENT_BINARY_DIR}/home-${name};QT_PLUGIN_PATH=${PROJECT_BINARY_DIR}/bin"
            LABELS qt)
    else()
        _zettlix_reject_qt(${name} ${ARG_DEPS})
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} zettlix_test_fakes zettlix_gtest_main)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "LC_ALL=C;TZ=Europe/Berlin;HOME=${CMAKE_CURRENT_BINARY_DIR}/home-${name}"
            LABELS core)
    endif()
endfunction()
