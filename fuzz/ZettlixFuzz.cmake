# Helpers for fuzz targets: each target is one source defining LLVMFuzzerTestOneInput.
# zettlix_fuzz_replay_test registers its checked-in corpus as a plain CTest test (any compiler);
# zettlix_fuzz_target builds the libFuzzer executable (clang, ZETTLIX_FUZZ).

set(ZETTLIX_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

# zettlix_fuzz_replay_test(<name> TARGET_SOURCE <file> CORPUS <dir> DEPS ...)
function(zettlix_fuzz_replay_test name)
    cmake_parse_arguments(ARG "" "TARGET_SOURCE;CORPUS" "DEPS" ${ARGN})
    add_executable(${name} ${ZETTLIX_FUZZ_DIR}/ReplayMain.cpp ${ARG_TARGET_SOURCE})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "LC_ALL=C;TZ=Europe/Berlin" LABELS core)
endfunction()

# zettlix_fuzz_target(<name> TARGET_SOURCE <file> DEPS ...)
function(zettlix_fuzz_target name)
    cmake_parse_arguments(ARG "" "TARGET_SOURCE" "DEPS" ${ARGN})
    add_executable(${name} ${ARG_TARGET_SOURCE})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${ZETTLIX_FUZZ_FLAGS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined,float-divide-by-zero)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
