// Lesson packs that the pack installer queued while the course was not running: each is a
// sub-key of the program's "New Installs" registry key whose "Path" value names the folder
// the pack was unpacked into. The start-up installs their chapters into the course data and
// empties the queue.
#pragma once

#include <functional>
#include <string>

// Installs one chapter data file into the destination folder; non-zero when it was installed.
using ChapterInstaller = std::function<int(const std::wstring& chapterFile, const std::wstring& destination)>;

// At most this many queued packs are looked at in one start.
constexpr int kMaxQueuedPacks = 999;

// "Software\<CompanyName>\<ORV>\New Installs" below the current user.
std::wstring GetNewInstallsKeyPath();
// Imports every queued pack, then removes the entries of the packs that have no chapter
// left uninstalled (a chapter whose installation failed stays queued with its pack, to be
// tried at the next start) and saves the global course data when a chapter was installed;
// the number of chapters installed. Nothing is imported
// and the queue stays when the global library is missing or not open for writing (the
// message SHUT_DOWN_ALL) or the global course data did not load. The installer defaults to
// the course data store's InstallChapter.
int ImportNewInstalls(const std::wstring& destination, const ChapterInstaller& installer = {});
// Installs the pack's "orvchapter_*nn" folders (the chapter file "chapter" + nn + ".orv"
// inside each) and removes what the installation emptied; the number installed.
// `chapterLeft` (optional) tells whether a chapter file stayed that was not installed.
int ImportLessonPack(const std::wstring& pack, const std::wstring& destination, const ChapterInstaller& installer,
                     bool* chapterLeft = nullptr);
