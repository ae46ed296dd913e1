#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test; warnings are errors.
#   scripts/test.sh              normal build in build/, then every fuzz harness over its seeds
#   scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
#   scripts/test.sh --fuzz-ci    fuzzes each harness for its fixed number of runs from a fixed seed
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

# Runs per harness for --fuzz-ci, about 15 s each on an 8-core machine. Every harness needs one.
declare -A ci_runs=(
  [base64]=750000 [bestandsnaam]=1800000 [formaat]=4000000 [ini]=300000
  [json]=90000 [login]=100000 [url]=2200000 [werkplek]=16000
)

# Once over the seeds: every seed is a regression input.
fuzz_seeds() {
  "$harness" -runs=0 "tests/fuzz/corpus/$naam" 2>"build-fuzz/$naam.log" ||
    { cat "build-fuzz/$naam.log"; exit 1; }
}

# The same verdict for a commit on any machine, in any state: a fixed seed and number of runs,
# starting from the committed seeds alone. Nothing that varies between starts may steer the
# mutations: compared values are not used (-use_cmp=0), as their operands include addresses;
# the corpus is not re-read while running (-reload=0); the environment is a fixed one (the
# length of the temporary folder's path steers the workstation harness); and seeds of equal
# size would be taken in the folder's listing order, so every seed of a harness has its own size.
fuzz_ci() {
  local runs=${ci_runs[$naam]:?no CI run count for fuzz harness $naam in scripts/test.sh}
  local dubbel
  dubbel=$(find "tests/fuzz/corpus/$naam" -type f -printf '%s\n' | sort | uniq -d)
  [ -z "$dubbel" ] || { echo "seeds of $naam share a size ($dubbel bytes); give each its own"; exit 1; }
  rm -rf "build-fuzz/ci/$naam"
  mkdir -p "build-fuzz/ci/$naam"
  echo "fuzzing $naam for $runs runs"
  env -i PATH="$PATH" TMPDIR=/tmp ASAN_OPTIONS="$ASAN_OPTIONS" UBSAN_OPTIONS="$UBSAN_OPTIONS" \
    "$harness" -seed=1 -runs="$runs" -use_cmp=0 -reload=0 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/vondsten/$naam-" "build-fuzz/ci/$naam" "tests/fuzz/corpus/$naam" \
    2>"build-fuzz/$naam.log" || { tail -40 "build-fuzz/$naam.log"; exit 1; }
  grep -E 'DONE|new_units_added' "build-fuzz/$naam.log" | sed -E "s/exec\/s.*//; s/^/  $naam /"
}

# Bounded by time; inputs found on the way stay in build-fuzz/corpus/ for the next run.
fuzz_tijd() {
  mkdir -p "build-fuzz/corpus/$naam"
  echo "fuzzing $naam for $1 s"
  "$harness" -max_total_time="$1" -print_final_stats=1 -artifact_prefix="build-fuzz/vondsten/$naam-" \
    "build-fuzz/corpus/$naam" "tests/fuzz/corpus/$naam" 2>"build-fuzz/$naam.log" ||
    { tail -40 "build-fuzz/$naam.log"; exit 1; }
  grep -E 'stat::number_of_executed_units' "build-fuzz/$naam.log" | sed "s/^/  $naam /"
}

# $1: ci, or the seconds per harness; 0 runs each harness once over its seeds.
fuzz() {
  if ! heeft_libfuzzer; then
    echo "clang with libFuzzer not found: fuzz harnesses skipped"
    return 0
  fi
  # No stack depth as coverage: it depends on where the kernel puts the stack, so it would
  # steer the same run differently on each start (see fuzz_ci).
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_FUZZ=ON \
    -DZV_WERROR=ON -DCMAKE_CXX_FLAGS=-fno-sanitize-coverage=stack-depth >/dev/null
  cmake --build build-fuzz
  mkdir -p build-fuzz/vondsten
  for harness in build-fuzz/*_fuzz; do
    naam=$(basename "$harness" _fuzz)
    case "$1" in
      0) fuzz_seeds ;;
      ci) fuzz_ci ;;
      *) fuzz_tijd "$1" ;;
    esac
  done
}

if [ "${1:-}" = "--fuzz" ]; then
  scripts/install-deps.sh
  fuzz "${2:-15}"
  exit 0
fi
if [ "${1:-}" = "--fuzz-ci" ]; then
  scripts/install-deps.sh
  fuzz ci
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
