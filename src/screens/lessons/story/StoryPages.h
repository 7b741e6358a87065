// Places the story's lines down the segment panel, page after page: a line that would end below
// the panel starts a new page at the panel's top; lines are one text line apart.
#pragma once

#include <vector>

#include "screens/lessons/story/StorySegment.h"

// Sets each segment's top and page from its height; returns the page count (1 with no segment).
int LayOutStoryPages(std::vector<StorySegment>& segments, int panelTop, int panelBottom, int lineHeight);
