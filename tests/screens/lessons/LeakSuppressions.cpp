// PocketSphinx's grammar parser keeps a few small blocks of every grammar it reads (inside
// libsphinxbase, out of our reach); the leak checker of the sanitiser build leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsphinxbase.so\n"; }
