# The fuzzer's coverage (preset fuzz): every target that the fuzz target
# may link is compiled with libFuzzer's instrumentation, without its main.
# Included before the rooms; fuzz/CMakeLists.txt takes the comparisons'
# tracing out where it guides the fuzzer nowhere.
string(APPEND CMAKE_CXX_FLAGS " -fsanitize=fuzzer-no-link")
