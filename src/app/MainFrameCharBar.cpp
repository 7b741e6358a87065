/*
 * Passes character bar requests on to m_charBar, together with this frame.
 */
#include "app/MainFrame.h"

POINT CMainFrame::ShowCharBar(BOOL show, const POINT* position) { return m_charBar.Show(*this, show, position); }
