# Bounded runs of the fuzz targets as tests of the main build. WF_FUZZ_BUILD_DIR names a build
# directory configured with WF_FUZZ=ON whose targets are already built.
set(WF_FUZZ_BUILD_DIR "" CACHE PATH "Build directory of the fuzz targets (WF_FUZZ=ON)")
set(WF_FUZZ_SECONDS 10 CACHE STRING "Seconds each fuzz target runs as a test")
# Memory: no single allocation above 64 MB, the most any one data file may cost the game; the
# resident size may add the sanitizer's shadow, its quarantine (kept to 16 MB) and libFuzzer's
# own (together 60 to 100 MB with nothing loaded).
set(WF_FUZZ_MEMORY_LIMITS -malloc_limit_mb=64 -rss_limit_mb=192)
set(WF_FUZZ_ASAN_OPTIONS ASAN_OPTIONS=quarantine_size_mb=16)
if(WF_FUZZ_BUILD_DIR)
  foreach(name save_load save_play picture_load merged_build story_script story_screen wav_load
               path_layout settings_parse)
    # New inputs go to a scratch corpus in the build tree; the committed seeds stay read-only.
    set(scratch ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    file(MAKE_DIRECTORY ${scratch})
    add_test(NAME fuzz_${name}
             COMMAND ${WF_FUZZ_BUILD_DIR}/fuzz/${name}_fuzzer -max_total_time=${WF_FUZZ_SECONDS}
                     -timeout=20 ${WF_FUZZ_MEMORY_LIMITS} -print_final_stats=1 ${scratch}
                     ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 120 ENVIRONMENT ${WF_FUZZ_ASAN_OPTIONS})
  endforeach()
endif()
