// SDL's audio subsystem, opened when the simulation's movie plays its sound, keeps two blocks of
// its own after it is shut; the sanitiser build's leak checker leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }
