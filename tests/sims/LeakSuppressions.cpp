// PocketSphinx's grammar parser keeps a few small blocks of every grammar it reads (inside
// libsphinxbase, out of our reach); the sanitiser build's leak checker leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsphinxbase.so\n"; }
