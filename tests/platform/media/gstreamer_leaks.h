// GLib and GStreamer keep some process-wide allocations (thread pools, type
// data) until exit. Leak checks in a test binary that plays media ignore
// them; leaks of our own code are still reported. Include once per binary.
#pragma once

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgstreamer-1.0.so\n";
}
