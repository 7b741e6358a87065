// The program's own numbered text styles, 17 to 95 except 42 and 62, each in Arial with its
// size, weight and colours from the variables; a style already held under a number is replaced.
#pragma once

class TTextManager;

void AddApplicationTextStyles(TTextManager& manager);
