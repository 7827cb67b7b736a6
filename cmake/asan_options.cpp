// Sanitizer defaults for the test programs: leak checking is off because the
// toolkit and media libraries keep process-lifetime allocations.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
