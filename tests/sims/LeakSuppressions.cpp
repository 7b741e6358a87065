// PocketSphinx's grammar parser keeps a few small blocks of every grammar it reads (inside
// libsphinxbase, out of our reach); SDL's audio subsystem, opened when a course movie plays its
// sound, keeps two blocks of its own after it is shut. The sanitiser build's leak checker leaves
// them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsphinxbase.so\nleak:libSDL2-2.0.so\n"; }
