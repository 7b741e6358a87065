/*
 * Creates a hidden window and turns the messages it receives into calls on the speech server or
 * the wave input. CreateSRWindow must come first; SRWndProc then handles what is dispatched by a
 * message loop or by PumpSRMessages. The server is looked up for each message, and messages that
 * need it are dropped while there is none. DestroySRWindow removes the window before its class.
 */
#include "speech/SRWindow.h"

#include "framework/base/Trace.h"
#include "platform/core/MessageBox.h"
#include "platform/speech/AsrTypes.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "speech/CKVSpeechServer.h"
#include "speech/KVWaveIn.h"

namespace {

constexpr wchar_t kClassName[] = L"SRWin";

}  // namespace

HWND CreateSRWindow(HINSTANCE instance) {
  plat::WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = SRWndProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  // A failed registration is only traced, as the class may still exist from an earlier call;
  // whether the window can be created decides.
  if (!plat::RegisterClassW(wc)) Trace(L"Can not create speech recognition window class\n");
  // The window is never shown, and it lies off the screen's origin as well: from -100, 90 wide, it
  // ends at -10.
  HWND hwnd = plat::CreateWindowExW(0, kClassName, L"SRWin", WS_POPUP, -100, -100, 90, 90, nullptr, nullptr,
                                    instance, nullptr);
  if (!hwnd) {
    plat::MessageBox(nullptr, L"Can not create speech recognition window", L"Speech Server", MB_OK);
    return nullptr;
  }
  Trace(L"SRWN: SR Window Created\n");
  return hwnd;
}

LRESULT SRWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CKVSpeechServer* server = CKVSpeechServer::Instance();
  // A state message carries two 16-bit values in lParam: 0x00050004 gives low 4 and high 5.
  const auto low = static_cast<WORD>(static_cast<DWORD_PTR>(lParam) & 0xFFFF);
  const auto high = static_cast<WORD>((static_cast<DWORD_PTR>(lParam) >> 16) & 0xFFFF);
  switch (msg) {
    case WM_CLOSE:
      Trace(L"SRWN: Got WM_CLOSE\n");
      plat::DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      Trace(L"SRWN: Got WM_DESTROY\n");
      return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
    case MM_WIM_DATA:
      Trace(L"SRWN: Got MM_WIM_DATA\n");
      if (server) SendWaveToAlgo(server->GetRecognizer(), reinterpret_cast<HWAVEIN>(wParam), reinterpret_cast<WAVEHDR*>(lParam));
      return 0;
    case plat::ASRM_ERROR:
      if (server) server->OnAsyncError(wParam, lParam);
      return 0;
    case plat::ASRM_STATE:
      Trace(L"SRWN: Got ASRM_STATE\n");
      if (server) server->OnState(low, high);
      return 0;
    case plat::ASRM_NOTIFY: {
      const auto* record = reinterpret_cast<const plat::AsrNBest*>(lParam);
      // These checks guard the trace only; OnNotify gets the record even when it is null or empty.
      if (record && record->nEntries > 0 && record->pTexts && record->pScores)
        Trace(L"SRWN: NOTIFY <%S> at <%d>\n", std::string(record->pTexts), static_cast<int>(record->pScores[0]));
      if (server) server->OnNotify(record);
      return 0;
    }
    case plat::ASRM_PROGRESS:
      Trace(L"SRWN: Got ASRM_PROGRESS %S at %d%%\n",
            std::string(lParam ? reinterpret_cast<const char*>(lParam) : ""), static_cast<int>(wParam));
      return 0;
    default:
      return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void PumpSRMessages(HWND hwnd) {
  plat::MSG msg{};
  while (plat::PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Peeking has removed the quit message, so it is posted again for the outer loop to end on.
      plat::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    plat::TranslateMessage(&msg);
    plat::DispatchMessageW(&msg);
  }
}

void DestroySRWindow(HWND hwnd) {
  if (hwnd && plat::IsWindow(hwnd)) plat::DestroyWindow(hwnd);
  // A class cannot be unregistered while one of its windows exists, hence the order.
  if (!plat::UnregisterClassW(kClassName)) Trace(L"SRWN: SR Window Class Still Registered\n");
  Trace(L"SRWN: SR Window Destroyed\n");
}
