#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test; warnings are errors.
#   scripts/test.sh              normal build in build/, then every fuzz harness over its seeds
#   scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
#   scripts/test.sh --fuzz [S]   fuzzes each harness for S seconds (default 15) in build-fuzz/
# The fuzz harnesses need clang with libFuzzer; without it they are skipped with a note.
set -euo pipefail
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

heeft_libfuzzer() {
  command -v clang++ >/dev/null &&
    echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
      clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o /dev/null 2>/dev/null
}

# $1: seconds per harness; 0 runs each harness once over its seed corpus.
fuzz() {
  if ! heeft_libfuzzer; then
    echo "clang with libFuzzer not found: fuzz harnesses skipped"
    return 0
  fi
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_FUZZ=ON \
    -DZV_WERROR=ON >/dev/null
  cmake --build build-fuzz
  for harness in build-fuzz/*_fuzz; do
    naam=$(basename "$harness" _fuzz)
    werk=build-fuzz/corpus/$naam
    mkdir -p "$werk" build-fuzz/vondsten
    if [ "$1" = 0 ]; then
      "$harness" -runs=0 "tests/fuzz/corpus/$naam" 2>"build-fuzz/$naam.log" ||
        { cat "build-fuzz/$naam.log"; exit 1; }
    else
      echo "fuzzing $naam for $1 s"
      "$harness" -max_total_time="$1" -print_final_stats=1 -artifact_prefix="build-fuzz/vondsten/$naam-" \
        "$werk" "tests/fuzz/corpus/$naam" 2>"build-fuzz/$naam.log" ||
        { tail -40 "build-fuzz/$naam.log"; exit 1; }
      grep -E 'stat::number_of_executed_units' "build-fuzz/$naam.log" | sed "s/^/  $naam /"
    fi
  done
}

if [ "${1:-}" = "--fuzz" ]; then
  scripts/install-deps.sh
  fuzz "${2:-15}"
  exit 0
fi

build=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  opts=(-DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_WERROR=ON)
fi

scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja "${opts[@]}" >/dev/null
cmake --build "$build"
(cd "$build" && ctest --output-on-failure -j"$(nproc)")
if [ "$build" = build ]; then fuzz 0; fi
