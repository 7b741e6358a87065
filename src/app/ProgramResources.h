// The program's own resources (dialog templates, strings, cursors, the icon), defined in
// src/app/resources/orv.rsrc and compiled into the program.
#pragma once

// Registers them; false (with a trace line) when the compiled-in source does not parse.
bool LoadProgramResources();
