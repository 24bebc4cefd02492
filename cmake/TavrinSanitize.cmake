# -DTAVRIN_SANITIZE=ON builds everything (the app, the plugins, the host, the tests) with
# AddressSanitizer and UndefinedBehaviorSanitizer. Use a build folder of its own, e.g.
#   cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_SANITIZE=ON
# The programs carry their sanitizer options and the suppressions of cmake/sanitizers/ built in
# (tests/support/sanitizer_defaults.cpp), so ctest and a program started by hand report alike.
option(TAVRIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (g++)" OFF)
if(TAVRIN_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(WARNING "TAVRIN_SANITIZE is tried with g++ only")
  endif()
  # An undefined behaviour stops the program, as a memory fault does, so a test cannot pass over it.
  set(TAVRIN_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${TAVRIN_SANITIZE_FLAGS})
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(TAVRIN_SANITIZE)
  message(STATUS "Sanitizers: address, undefined")
endif()

# tavrin_sanitizer_defaults(<executable>): the options and suppressions the runtime reads at start,
# compiled into the program (nothing when the sanitizers are off).
function(tavrin_sanitizer_defaults target)
  if(TAVRIN_SANITIZE)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/sanitizers/sanitizer_defaults.cpp)
  endif()
endfunction()
