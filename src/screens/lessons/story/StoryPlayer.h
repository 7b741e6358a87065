// The story's play state over its segments: the whole story with the spoken line highlighted as
// the movie time advances, one line at a time, and one line played to its end before the learner
// records (a bounded wait on the UI thread's messages). It also keeps which segment the tooltip
// describes, by index, forgotten whenever the segments go.
#pragma once

#include <vector>

#include "screens/lessons/story/StorySegment.h"
#include "screens/lessons/story/StoryTransport.h"

class StoryPlayer {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kPlayingStory = 1;
  static constexpr int kPlayingSegment = 2;
  static constexpr int kRepeatsToStop = 50;
  static constexpr int kWaitMarginMs = 2000;

  explicit StoryPlayer(StoryTransport& transport) : m_transport(transport) {}

  // The segments, laid out, and their page count; the first becomes current and requested.
  void SetSegments(std::vector<StorySegment> segments, int pageCount);
  // No segments, nothing highlighted, idle on page 1.
  void Clear();
  void SetMovieLoaded(bool loaded) { m_bMovieLoaded = loaded; }

  void PlayStory();
  void StopStory();
  // A speaker button: plays that segment's range; false for an unknown id or without a movie.
  bool PlaySegment(int id);
  // index -1 clears the highlight.
  void HighlightSegment(int index);
  void OnMovieTime(int time);
  void OnSegmentDone();
  // Plays the requested segment to its end before a recording. Returns when the segment is done,
  // the movie is unloaded, the program quits, or the segment's length and two seconds have passed;
  // at once when the movie does not start.
  void PlayBeforeRecording();

  void PreviousPage();
  void NextPage();
  void SetPage(int page) { m_iPage = page; }

  void SetTipSegment(int index) { m_iTipSegment = index; }
  // The segment the tooltip describes, null when none or forgotten.
  const StorySegment* GetTipSegment() const;

  const std::vector<StorySegment>& GetSegments() const { return m_arrSegments; }
  std::vector<StorySegment>& Segments() { return m_arrSegments; }
  int GetState() const { return m_iState; }
  int GetCurrent() const { return m_iCurrent; }
  int GetRequested() const { return m_iRequested; }
  int GetPage() const { return m_iPage; }
  int GetPageCount() const { return m_iPageCount; }
  void SetPageCount(int count) { m_iPageCount = count; }
  bool IsBusy() const { return m_bBusy; }
  bool IsMovieLoaded() const { return m_bMovieLoaded; }
  int GetOverallEnd() const { return m_iOverallEnd; }

 private:
  int IndexOf(int id) const;

  StoryTransport& m_transport;
  std::vector<StorySegment> m_arrSegments;
  int m_iCurrent = -1;
  int m_iRequested = -1;
  int m_iState = kIdle;
  int m_iPage = 1;
  int m_iPageCount = 1;
  int m_iOverallStart = 0;
  int m_iOverallEnd = 0;
  int m_iTipSegment = -1;
  int m_iRepeats = 0;
  int m_iLastTime = 0;
  bool m_bMovieLoaded = false;
  bool m_bBusy = false;
};
