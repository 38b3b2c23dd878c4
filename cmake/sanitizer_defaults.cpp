// Linked into every executable of the sanitizer build, so that its settings hold however a
// program is started: tests start the program with an environment of their own, in which
// ASAN_OPTIONS would not arrive. A finding ends the process with an exit status of its own,
// which no test can mistake for the program's exit status 1 after a report.

extern "C" const char* __asan_default_options() {
  return "halt_on_error=1:detect_leaks=1:strict_string_checks=1:"
         "detect_stack_use_after_return=1:exitcode=86";
}

extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1:exitcode=87";
}

// Suppressed leaks are not listed either: the listing would land in the output under test.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

// glibc's setlocale keeps the search path of a locale named through LOCPATH for the rest of
// the process; the terminal tests name their Shift_JIS locale that way.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__argz_add_sep\n";
}
