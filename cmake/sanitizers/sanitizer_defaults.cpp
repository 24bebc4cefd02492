// What the sanitizer runtimes read before main, compiled into every program of a
// -DTAVRIN_SANITIZE=ON build: a run under ctest and one started by hand report alike, and
// ASAN_OPTIONS, UBSAN_OPTIONS or LSAN_OPTIONS given at run time still win.

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Leaks that are not ours: what system libraries keep for the life of the process.
const char* __lsan_default_suppressions()
{
    return "";
}
}
