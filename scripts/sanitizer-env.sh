# Sourced: how the sanitized programs report. Findings stop the program with a stack trace;
# the only suppressions are for JUCE, each with its reason in the file.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$here/tests/sanitizers/ubsan.supp"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0"
# Stack traces name files and lines when an llvm-symbolizer is on the path.
symbolizer=$(command -v llvm-symbolizer || command -v llvm-symbolizer-19 || true)
if [ -n "$symbolizer" ]; then
    export ASAN_SYMBOLIZER_PATH=$symbolizer
fi
