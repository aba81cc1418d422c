// Leaks inside system libraries that a program cannot free (the font configuration cache,
// the session bus connection Qt's X platform opens), left out of the leak checker's report
// in sanitizer builds.
extern "C" const char* __lsan_default_suppressions()
{
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
