// What the skinned controls share about their art: loading the animation with the control's
// three failure traces, the transparent colour (frame 0's byte at the key pixel), and the
// colour an index of a frame's table stands for.
//
// The key pixel is named by header words 6 (column) and 7 (row); the row counts in the order
// the frame keeps its rows.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

class TResourceAnimation;
class TResourceManager;
struct AnimationFrame;

struct ControlArtTraces {
  const wchar_t* m_pszMissing;  // no animation resource of that name
  const wchar_t* m_pszNoFrames;  // the frames could not be loaded
  const wchar_t* m_pszNoData;  // the wanted frame has no picture
};

// The named animation with its frames loaded (rows bottom first, or top first with
// bottomFirst 0) and a picture in frame `frame`, or null after the matching trace (a resource
// of another kind, or one that failed, is released again).
TResourceAnimation* LoadControlArt(TResourceManager* resources, const std::wstring& name,
                                   const ControlArtTraces& traces, int frame = 0, int bottomFirst = 1);

// The byte at the key pixel of an 8-bit frame; false (key untouched) for other depths or a key
// pixel outside the frame.
bool ControlArtKey(TResourceAnimation& art, const AnimationFrame& frame, BYTE& key);

// The colour of an index of the frame's own colour table, as an explicit RGB value (0x02 in the
// high byte); black when the table has no such entry.
COLORREF FrameTableColour(const AnimationFrame& frame, int index);
