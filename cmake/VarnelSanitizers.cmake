# Sanitizer and fuzzing builds. Both go to a build folder of their own (scripts/test.sh uses
# build-sanitize), since every object is compiled differently:
#   VARNEL_SANITIZE  every target with AddressSanitizer and UndefinedBehaviorSanitizer; any report
#                    ends the process, so a test that trips one fails.
#   VARNEL_FUZZ      also the libFuzzer targets of tests/fuzz; the project's code is instrumented for
#                    coverage as well, which the ordinary test executables of the same folder ignore.
# Qt comes from the system and is not instrumented; tests/sanitizers holds the suppressions it needs.
option(VARNEL_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VARNEL_FUZZ "Build the libFuzzer targets too (clang only; implies VARNEL_SANITIZE)" OFF)

if(VARNEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VARNEL_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(VARNEL_SANITIZE ON CACHE BOOL "" FORCE)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VARNEL_SANITIZE)
    # -O1 and line tables only: the sanitizers' recommended level, and what their reports need for file
    # and line, with less to compile and link than full debug information.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
                        -O1 $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
    add_link_options(-fsanitize=address,undefined)
    set(VARNEL_SANITIZER_SUPPRESSIONS_DIR ${CMAKE_CURRENT_LIST_DIR}/../tests/sanitizers)
    cmake_path(NORMAL_PATH VARNEL_SANITIZER_SUPPRESSIONS_DIR)
    # Given to every test of a sanitizer build (and, through the environment, to what it starts).
    set(VARNEL_SANITIZER_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1"
        "LSAN_OPTIONS=suppressions=${VARNEL_SANITIZER_SUPPRESSIONS_DIR}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${VARNEL_SANITIZER_SUPPRESSIONS_DIR}/ubsan.supp")
endif()
