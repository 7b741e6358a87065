// The sounds and pictures a chapter file names: every resource name its records derive,
// with the words the sound speaks or the picture shows.
#pragma once

#include <string>
#include <vector>

class DataManager;

struct MediaItem {
  std::string kind;   // "Sound" or "Animation"
  std::string name;   // the resource name, SND_... or ANI_...
  std::string voice;  // the speech voice of a sound ("en-us", "fr"); "-" for a picture
  std::string text;   // what the sound says or the picture shows (UTF-8)
};

// The items of every list of the manager, sorted by name, each name once. A name derived
// twice with different words is an error: the text names both.
bool CollectMedia(DataManager& manager, std::vector<MediaItem>& items, std::string& error);
