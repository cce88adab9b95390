# Bounded runs of the fuzz targets as tests of the main build. WF_FUZZ_BUILD_DIR names a build
# directory configured with WF_FUZZ=ON whose targets are already built.
set(WF_FUZZ_BUILD_DIR "" CACHE PATH "Build directory of the fuzz targets (WF_FUZZ=ON)")
set(WF_FUZZ_SECONDS 10 CACHE STRING "Seconds each fuzz target runs as a test")
if(WF_FUZZ_BUILD_DIR)
  foreach(name save_load save_play picture_load merged_build story_script story_screen wav_load
               path_layout settings_parse)
    # New inputs go to a scratch corpus in the build tree; the committed seeds stay read-only.
    set(scratch ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    file(MAKE_DIRECTORY ${scratch})
    add_test(NAME fuzz_${name}
             COMMAND ${WF_FUZZ_BUILD_DIR}/fuzz/${name}_fuzzer -max_total_time=${WF_FUZZ_SECONDS}
                     -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 ${scratch}
                     ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 120)
  endforeach()
endif()
