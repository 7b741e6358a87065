// The translation unit that makes one shared precompiled header (cmake/OrvTargets.cmake).
