// What the sanitizer runtimes read before main, compiled into every program of a
// -DTAVRIN_SANITIZE=ON build: a run under ctest and one started by hand report alike, and
// ASAN_OPTIONS, UBSAN_OPTIONS or LSAN_OPTIONS given at run time still win.

extern "C" {

// Leak checking is off unless asked for (ASAN_OPTIONS=detect_leaks=1): a test program ends with
// coroutines still waiting on the network, a timer or the database, and LeakSanitizer counts what
// their frames hold as leaked. Asked for, it reads the suppressions below.
// The sized-delete check is off: the Chromium inside libQt6WebEngineCore deletes its own objects
// (a page's web contents, as the page goes) with a size other than the one it allocated, and
// AddressSanitizer cannot leave out one library for that check. Ours is covered at compile
// time: -Wall warns of a delete through a base without a virtual destructor.
const char* __asan_default_options()
{
    return "detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:"
           "new_delete_type_mismatch=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Leaks that are not ours: what system libraries and Qt keep for the life of the process.
const char* __lsan_default_suppressions()
{
    return
        // fontconfig's configuration and font sets, loaded once and kept until exit.
        "leak:libfontconfig.so\n"
        // The gesture recogniser QPdfView registers for touch scrolling stays with Qt's gesture
        // manager for the life of the application.
        "leak:QScroller::grabGesture\n";
}
}
