# Sourced by ./test and scripts/fuzz-long.sh: the fuzz targets, the libFuzzer options of each, and the sanitizers'
# settings for fuzzing. The caller sets root to the source folder.

# The targets, one per fuzz/<name>_fuzz.cpp.
fuzz_targets() {
  (cd "$root/fuzz" && ls ./*_fuzz.cpp | sed 's|^\./||; s/\.cpp$//')
}

# The flags of fuzz/<name>.options, one "-key=value" per "key = value" line (comments and the section line are
# skipped).
fuzz_options() {
  local file="$root/fuzz/$1.options"
  [ -f "$file" ] || return 0
  sed -n 's/^[[:space:]]*\([a-z_]*\)[[:space:]]*=[[:space:]]*\(.*[^[:space:]]\)[[:space:]]*$/-\1=\2/p' "$file"
}

# Keeping the stack of every allocation costs a fuzz target a fifth to a half of its time, and a finding is
# reproduced from its input anyway: no allocation stacks while fuzzing. A quarantine of 16 MB for freed memory
# (256 MB by default) still holds many inputs' worth of it, and keeps each process near 80 MB instead of 450 MB.
# FUZZ_ASAN_OPTIONS replaces the ASan settings, e.g. FUZZ_ASAN_OPTIONS= to see where a finding's memory was
# allocated and freed.
fuzz_env() {
  export QT_QPA_PLATFORM=offscreen
  export ASAN_OPTIONS=${FUZZ_ASAN_OPTIONS-malloc_context_size=0:quarantine_size_mb=16:detect_leaks=1}
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}
