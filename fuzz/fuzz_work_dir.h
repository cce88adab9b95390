// A private working directory for a fuzz target, and the headless platform as its host.
#pragma once

#include "platform/headless/headless_platform.h"

namespace wf::fuzz {

// Created once per process by the fuzzer's initialisation, which also moves the working
// directory there (corpus paths on the command line are made absolute first).
HeadlessPlatform& FuzzHost();

}  // namespace wf::fuzz
