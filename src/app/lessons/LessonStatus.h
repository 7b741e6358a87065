// What the run knows of each lesson on this computer, by upper-cased lesson name: whether it
// is installed, and the newer-version mark the catalogue merge sets. A lesson's status is held
// once its data file was found or a catalogue named it; it lasts for the run and is never stored.
#pragma once

#include <map>
#include <string>

class LessonStatusMap {
 public:
  // Looks for the lesson's data file now (so an import counts at once); a found file holds the
  // lesson's status as installed, a missing one marks a held status not installed. Whether found.
  bool RefreshInstalled(const std::wstring& name);
  // A catalogue named the lesson: its status is held (not installed unless found).
  void NoteOffered(const std::wstring& name);
  // The catalogue offers a higher version of the lesson.
  void MarkNewerVersion(const std::wstring& name);

  bool HasStatus(const std::wstring& name) const;
  // A lesson without a status is not installed.
  bool IsInstalled(const std::wstring& name) const;
  bool HasNewerVersion(const std::wstring& name) const;
  // Forgets every status, as at a new run.
  void Clear() { m_mapStatus.clear(); }

 private:
  struct Status {
    bool m_bInstalled = false;
    bool m_bNewerVersion = false;
  };
  const Status* Find(const std::wstring& name) const;

  std::map<std::wstring, Status> m_mapStatus;
};

// The run's one map.
LessonStatusMap& GetLessonStatus();
