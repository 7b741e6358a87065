// The files a recogniser database's settings name are looked for inside the course folder only:
// the program's folder, which holds Data/Speech, two folders above the database folder (the
// folder that holds every database). A relative path is taken from the database's own folder.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

// The course folder of a database folder ("<course>/Data/Speech" gives "<course>").
std::filesystem::path AsrCourseFolder(const std::string& databaseFolder);

// The path that a setting's value names, resolved against the database's folder with every link
// followed, in out; false with "<setting> '<value>' leaves the course folder <course>" in error
// when it ends outside the course folder.
bool AsrPathInsideCourse(const std::filesystem::path& course, const std::filesystem::path& databaseRoot,
                         const std::string& setting, const std::string& value, std::filesystem::path& out,
                         std::string& error);

}  // namespace plat
