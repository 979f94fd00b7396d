# How test binaries join the suite. Every GoogleTest binary is run two ways: each test in a
# process of its own (what ctest lists), and the whole binary at once with its tests shuffled,
# so that a test which depends on another's leftovers fails.
#
#   zorbant_add_gtest(TARGET PREFIX LABEL [DISCOVERY_TIMEOUT s] [TIMEOUT s])
#
# LABEL is one of unit, e2e, slow, window, web; the whole-binary run carries it too, plus "whole".
function(zorbant_add_gtest target prefix label)
  cmake_parse_arguments(arg "" "DISCOVERY_TIMEOUT;TIMEOUT" "" ${ARGN})
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 30)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${prefix}." DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT}
                       PROPERTIES LABELS ${label} TIMEOUT ${arg_TIMEOUT})
  add_test(NAME ${prefix}.whole_binary_shuffled COMMAND ${target} --gtest_shuffle)
  set_tests_properties(${prefix}.whole_binary_shuffled PROPERTIES LABELS "${label};whole"
                       TIMEOUT 900)
endfunction()
