// The fuzz run's plat::Sleep (the linker sends every call here): it returns at once.
#include <cstdint>

extern "C" void __wrap__ZN4plat5SleepEj(std::uint32_t) {}
