# ZEPHYRION_SANITIZE=address,undefined builds everything with those sanitizers; a report
# aborts the program, so a test that provokes one fails.
set(ZEPHYRION_SANITIZE "" CACHE STRING "Comma-separated sanitizers (for example address,undefined)")
if(ZEPHYRION_SANITIZE)
  add_compile_options(-fsanitize=${ZEPHYRION_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZEPHYRION_SANITIZE})
endif()

# zephyrion_outside_sanitizer_suite(target): no test of the sanitizer suite runs the target,
# so a sanitized build leaves it out of its default build; it still builds when named.
function(zephyrion_outside_sanitizer_suite target)
  if(ZEPHYRION_SANITIZE)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# zephyrion_fuzzed(target SOURCES...): the fuzzers feed those sources of the target a few
# hundred thousand inputs a run, so the fuzzing build optimises them (still instrumented):
# a fuzzer of the asset lists or the input script then tries twice the inputs in a given time.
function(zephyrion_fuzzed target)
  if(ZEPHYRION_FUZZERS)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -O2)
  endif()
endfunction()
