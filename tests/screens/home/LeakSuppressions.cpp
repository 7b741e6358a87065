// SDL's audio subsystem, opened when the card game's movie plays its sound, keeps blocks of its
// own after it is shut (out of our reach); the sanitiser build's leak checker leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }
