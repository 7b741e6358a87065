// The picture resource of kinds 1 (Animation), 10 (BackDrop) and 11 (Cursor): the frames of an
// animation, its palette and its named frame sequences. The record stream holds the header;
// the pixels come from a "taf" file beside it, or from numbered JPEG or BMP frame files.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/CDC.h"
#include "platform/draw/CGdiObject.h"
#include "resources/AnimationFrame.h"
#include "resources/AnimationHeader.h"
#include "resources/TResource.h"

class TResourceAnimation : public TResource {
  DECLARE_SERIAL(TResourceAnimation)

 public:
  static constexpr DWORD kBaseCost = 112;
  static constexpr DWORD kTafMagic = 0x434A;
  static constexpr DWORD kCompressionRle8 = 1;
  static constexpr DWORD kCompressionLzw = 33;

  TResourceAnimation();
  // The record stream, its library, the kind and the id; nothing is read yet.
  TResourceAnimation(TStream* stream, TLibrary* library, int type, DWORD id);
  ~TResourceAnimation() override;

  // Reads the header and every frame once; returns the loaded flag. flip 1 keeps rows bottom
  // row first, decode 1 decompresses RLE8 and LZW taf frames, tryTaf 1 looks for the taf first.
  int Load(int flip, int decode, int tryTaf);
  // Builds the palettes and a device bitmap per frame (for the screen when dc is null);
  // with freeBits the frames' bits are deleted afterwards.
  void RealizeFrames(plat::CDC* dc, int freeBits);
  plat::CPalette* GetPalette();
  void BuildPalette();
  // Returns the memory DC's previously selected bitmap, or null when the frame has no bits.
  static HGDIOBJ BuildFrameBitmap(AnimationFrame& frame, HDC target, HDC memory);

  AnimationSequence* FindSequence(const std::wstring& name);
  std::wstring GetCurrentSequenceName();
  int SelectSequence(const std::wstring& name);
  void MakeDefaultSequence();

  BOOL SaveToStream(TStream* stream) override;
  BOOL LoadFromStream(TStream* stream) override;
  void FreeData(int freeHeader, int freeSequences);

  int ReadTafFile(TStream* stream, int flip, int decode);
  int ReadBmpFrame(int index, TStream* stream, int flip, int decode);
  int ReadJpgFrame(int index, TStream* stream);
  void RecomputeCost();

  // "palette.bmp" from the current folder: 256 entries of blue, green, red, 0; read once per
  // process (a failed read is tried again next time). Tests may set it.
  static const std::vector<plat::RGBQUAD>& SharedPalette();
  static bool LoadSharedPalette();
  static void SetSharedPalette(const std::vector<plat::RGBQUAD>& colours);
  // The colour table of a palette file (a BMP file's headers and its table of biClrUsed
  // entries, 256 when that is 0 or above 256); false, leaving colours as they were, when the
  // file is short.
  static bool ReadPaletteFile(std::istream& in, std::vector<plat::RGBQUAD>& colours);

  AnimationHeader& GetHeader() { return *m_pHeader; }
  std::vector<AnimationFrame>* GetFrames() { return m_pFrames.get(); }
  const BYTE* GetColours() const { return m_colours.empty() ? nullptr : m_colours.data(); }
  int GetColourCount() const { return m_nColourCount; }
  HPALETTE GetPaletteHandle() const { return m_hPalette; }
  int IsLoaded() const { return m_nLoaded; }

 private:
  int LoadFrameData(int flip, int decode, int tryTaf);
  void EnsureFrames();
  void DeletePalettes();
  static void ReverseRows(AnimationFrame& frame, std::size_t dataSize);

  std::unique_ptr<AnimationHeader> m_pHeader = std::make_unique<AnimationHeader>();
  std::unique_ptr<std::vector<AnimationFrame>> m_pFrames;
  std::vector<BYTE> m_colours;  // 256 entries of red, green, blue, 0
  int m_nColourCount = 0;
  HPALETTE m_hPalette = nullptr;
  std::unique_ptr<plat::CPalette> m_pPalette;
  int m_nLoaded = 0;
};
