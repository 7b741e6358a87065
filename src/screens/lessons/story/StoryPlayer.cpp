/*
 * Drives a story's playback: movie times and end notices come in, and highlights, page changes and
 * movie commands go out through the transport. m_iCurrent is the highlighted line, while
 * m_iRequested outlives the clearing of the highlight, so PlayBeforeRecording can still play the
 * line last chosen. m_iState decides how a movie time or an end notice is taken. Playing needs
 * segments and a loaded movie.
 */
#include "screens/lessons/story/StoryPlayer.h"

#include "platform/window/MessageApi.h"

namespace {
constexpr int kMovieUnitsPerSecond = 600;
}

void StoryPlayer::SetSegments(std::vector<StorySegment> segments, int pageCount) {
  m_arrSegments = std::move(segments);
  m_iTipSegment = -1;
  m_iPageCount = pageCount < 1 ? 1 : pageCount;
  m_iPage = 1;
  m_iOverallStart = 0;
  // The story's end is the last segment's end, not the largest one, so segments must come in movie
  // order; OnMovieTime relies on the same order.
  m_iOverallEnd = m_arrSegments.empty() ? 0 : m_arrSegments.back().m_iEnd;
  m_iCurrent = m_arrSegments.empty() ? -1 : 0;
  m_iRequested = m_iCurrent;
}

void StoryPlayer::Clear() {
  m_arrSegments.clear();
  m_iTipSegment = -1;
  m_iCurrent = m_iRequested = -1;
  m_iState = kIdle;
  m_iPage = m_iPageCount = 1;
  m_iOverallStart = m_iOverallEnd = 0;
  // Lets a wait in PlayBeforeRecording end. That method no longer touches the segments once it
  // waits, so they may be cleared meanwhile.
  m_bBusy = false;
}

int StoryPlayer::IndexOf(int id) const {
  for (std::size_t i = 0; i < m_arrSegments.size(); ++i)
    if (m_arrSegments[i].m_iID == id) return static_cast<int>(i);
  return -1;
}

const StorySegment* StoryPlayer::GetTipSegment() const {
  // SetTipSegment takes any index, so the range is checked here. The pointer holds only until the
  // segments are replaced or cleared.
  if (m_iTipSegment < 0 || m_iTipSegment >= static_cast<int>(m_arrSegments.size())) return nullptr;
  return &m_arrSegments[static_cast<std::size_t>(m_iTipSegment)];
}

void StoryPlayer::HighlightSegment(int index) {
  if (index >= 0 && index < static_cast<int>(m_arrSegments.size())) {
    m_iRequested = index;
    const int previous = m_iCurrent;
    m_iCurrent = index;
    const int page = m_arrSegments[static_cast<std::size_t>(index)].m_iPage;
    m_transport.MoveHighlight(previous, index);
    if (page != m_iPage) {
      m_iPage = page;
      m_transport.ShowPage(m_iPage);
    }
  } else {
    m_transport.MoveHighlight(m_iCurrent, -1);
    m_iCurrent = -1;
    // The old state is read before it is reset below: after a single line its page stays in view,
    // otherwise page 1 returns.
    if (m_iState != kPlayingSegment) m_iPage = 1;
    m_transport.ShowPage(m_iPage);
    m_iState = kIdle;
    m_transport.EnablePlay(true);
  }
  m_transport.RefreshPageButtons();
}

void StoryPlayer::PlayStory() {
  if (!m_bMovieLoaded || m_arrSegments.empty()) return;
  // Pressed again during the story, play only starts the movie again; range, highlight and page
  // are left alone.
  if (m_iState == kPlayingStory) {
    m_transport.EnablePlay(false);
    m_transport.StopSoundsAndMicrophone();
    m_transport.StartMovie();
    return;
  }
  m_iState = kPlayingStory;
  HighlightSegment(0);
  m_iPage = 1;
  m_transport.PlayRange(m_iOverallStart, m_iOverallEnd, L"BUTTON_PLAY");
  m_transport.StopSoundsAndMicrophone();
  if (!m_transport.StartMovie()) {
    // The highlight is cleared while the state is still kPlayingStory, which brings back page 1,
    // idle and an enabled play button.
    HighlightSegment(-1);
    return;
  }
  m_transport.EnablePlay(false);
  m_transport.RefreshPageButtons();
}

void StoryPlayer::StopStory() {
  if (!m_bMovieLoaded) return;
  m_iState = kIdle;
  m_transport.StopMovie();
  if (!m_arrSegments.empty()) {
    // The first line also becomes the requested one. Only its own range is readied; PlayStory sets
    // the whole range again.
    HighlightSegment(0);
    const StorySegment& first = m_arrSegments.front();
    m_transport.PlayRange(first.m_iStart, first.m_iEnd, L"BUTTON_PLAY");
  }
  m_transport.EnablePlay(true);
  m_iPage = 1;
  m_transport.ShowPage(m_iPage);
  m_transport.RefreshPageButtons();
}

bool StoryPlayer::PlaySegment(int id) {
  const int index = IndexOf(id);
  if (!m_bMovieLoaded || index < 0 || m_arrSegments[static_cast<std::size_t>(index)].m_bSilent) return false;
  HighlightSegment(index);
  const StorySegment& segment = m_arrSegments[static_cast<std::size_t>(index)];
  m_transport.PlayRange(segment.m_iStart, segment.m_iEnd, L"Story");
  m_transport.StopSoundsAndMicrophone();
  m_iState = m_transport.StartMovie() ? kPlayingSegment : kIdle;
  m_transport.EnablePlay(true);
  m_transport.RefreshPageButtons();
  return m_iState == kPlayingSegment;
}

void StoryPlayer::OnMovieTime(int time) {
  // A nonzero time that keeps coming back means the movie stands still. The first report only
  // stores it, so the story stops at the 51st equal report in a row.
  if (time != 0 && time == m_iLastTime) {
    if (++m_iRepeats >= kRepeatsToStop) {
      m_iRepeats = 0;
      m_iLastTime = 0;
      StopStory();
      return;
    }
  } else {
    m_iRepeats = 0;
  }
  m_iLastTime = time;
  if (m_iState == kPlayingSegment) return;
  if (m_iState != kPlayingStory || m_iRequested < 0) {
    StopStory();
    return;
  }
  // With lines ending at 1200 and 2400, time 1200 stays on the first line and 1201 moves to the
  // second. Each call moves one line at most.
  if (time <= m_arrSegments[static_cast<std::size_t>(m_iRequested)].m_iEnd) return;
  const int next = m_iRequested + 1;
  if (time >= m_iOverallEnd || next >= static_cast<int>(m_arrSegments.size())) {
    StopStory();
    return;
  }
  HighlightSegment(next);
}

void StoryPlayer::OnSegmentDone() {
  if (m_iState == kPlayingStory) {
    StopStory();
  } else if (m_iState == kPlayingSegment) {
    m_transport.StopMovie();
    // The state must still be kPlayingSegment here, or the page would jump back to 1.
    HighlightSegment(-1);
  }
  m_bBusy = false;
}

void StoryPlayer::PlayBeforeRecording() {
  // The wait below keeps handling messages, so m_bBusy turns away a second call made during it.
  if (m_iRequested < 0 || !m_bMovieLoaded || m_bBusy) return;
  const int index = m_iRequested;
  HighlightSegment(index);
  m_transport.StopMovie();
  m_iState = kIdle;
  const StorySegment& segment = m_arrSegments[static_cast<std::size_t>(index)];
  const int length = segment.m_iEnd > segment.m_iStart ? segment.m_iEnd - segment.m_iStart : 0;
  m_transport.PlayRange(segment.m_iStart, segment.m_iEnd, L"Story");
  m_transport.StopSoundsAndMicrophone();
  const bool started = length > 0 && m_transport.StartMovie();
  m_iState = started ? kPlayingSegment : kIdle;
  m_transport.EnablePlay(true);
  m_transport.RefreshPageButtons();
  if (!started) return;
  m_bBusy = true;
  // A length of 1500 gives 2500 ms plus the margin, 4500 ms. The product is taken in long long
  // because a long range times 1000 would overflow an int.
  const DWORD waitMs = static_cast<DWORD>(static_cast<long long>(length) * 1000 / kMovieUnitsPerSecond) + kWaitMarginMs;
  const DWORD began = plat::MessageClockNow();
  // The unsigned difference stays right when the clock wraps past zero.
  plat::RunModalLoop([&] { return !m_bBusy || !m_bMovieLoaded || plat::MessageClockNow() - began >= waitMs; });
  m_bBusy = false;
}

void StoryPlayer::PreviousPage() {
  // Pages turn only when idle; otherwise the present page is just shown again.
  if (m_iState == kIdle && m_iPage > 1) --m_iPage;
  m_transport.ShowPage(m_iPage);
  m_transport.RefreshPageButtons();
}

void StoryPlayer::NextPage() {
  if (m_iState == kIdle && m_iPage < m_iPageCount) ++m_iPage;
  m_transport.ShowPage(m_iPage);
  m_transport.RefreshPageButtons();
}
