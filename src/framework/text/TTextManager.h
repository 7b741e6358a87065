// The application's text manager: owns the numbered text styles (14 built in),
// draws and measures text in a style onto device contexts and the framework's
// surfaces, and draws anti-aliased text by rendering at twice the size and
// reducing through the pixel converter's inverse colour table.
//
// Drawing onto surfaces is serialised by the manager's own mutex. It is private
// to this process: no other program can hold up text drawing.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/drawing/TFrameSource.h"
#include "framework/drawing/TPixelConverter.h"
#include "framework/text/TTextStyle.h"
#include "platform/core/RuntimeClass.h"

class TBackDrop;

class TTextManager : public plat::CObject {
 public:
  TTextManager();
  ~TTextManager() override;

  virtual TTextStyle* GetStyle(int number);
  // Takes ownership; a style stored under the number before is deleted.
  virtual void AddStyle(TTextStyle* style, int number);

  // Loads the anti-aliasing filter palette from a picture resource's colours.
  void InitializeFilter(TFrameSource* animation);
  // Entry `index` of the filter palette, as a colour.
  COLORREF GetPaletteColor(int index) const { return m_Converter.GetPaletteColor(index); }
  // The palette index of a colour through the inverse table (the flag byte is ignored).
  int PaletteIndexOf(COLORREF color) const;

  void DrawText(plat::CDC* dc, TTextStyle* style, const std::wstring& text, RECT* rc, UINT flags);
  void DrawTextInRect(TBackDrop* surface, TTextStyle* style, const std::wstring& text, int left, int top, int right,
                      int bottom, UINT flags, plat::CDC* reference);
  void DrawTextUnderlined(TBackDrop* surface, TTextStyle* style, const std::wstring& text, const RECT& rc, UINT flags,
                          plat::CDC* reference);
  void DrawAntiAliasedText(TBackDrop* surface, TTextStyle* style, const std::wstring& text, int left, int top,
                           int right, int bottom, UINT flags);

  // The size DrawAntiAliasedText covers for that text in a block of that width (0 without a
  // double-size font).
  SIZE MeasureAntiAliased(TTextStyle* style, const std::wstring& text, int width, UINT flags);
  SIZE MeasureText(TTextStyle* style, const std::wstring& text, const RECT& rc, UINT flags);
  SIZE MeasureTextSize(TTextStyle* style, const std::wstring& text, UINT flags);
  // Measures like MeasureTextSize with no format flags (only line feeds break lines).
  SIZE MeasureTextByNumber(const std::wstring& text, int number);

  // Anti-aliasing geometry: from the text's size at double size, the even work
  // size and the rectangle of the reduced result for a destination rectangle.
  struct TAntiAliasGeometry {
    SIZE work;
    RECT target;
  };
  static TAntiAliasGeometry AntiAliasGeometry(SIZE measured, int left, int top, int right, UINT flags);

  // The numbers of the stored styles, in ascending order.
  std::vector<int> StyleNumbers() const;
  TPixelConverter& GetConverter() { return m_Converter; }

  plat::CPalette* m_pCurrentPalette = nullptr;  // set by screens and lists before they draw

 private:
  // The lines of a text as DrawTextUnderlined breaks it for a block width.
  std::wstring BreakForUnderline(TTextStyle* style, const std::wstring& text, int blockWidth);
  // The text's size in the style's double-size font, for a block of that width (halved).
  static SIZE MeasureDouble(plat::CDC& work, TTextStyle* style, const std::wstring& text, int width, UINT flags);

  std::mutex m_Mutex;
  TPixelConverter m_Converter;
  std::map<int, std::unique_ptr<TTextStyle>> m_Styles;
  std::vector<BYTE> m_WorkHeader;
};

// The current text manager (the last one constructed and still alive), or null.
TTextManager* GetTextManager();
