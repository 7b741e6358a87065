// Field tables of the record classes: one row per stored field and one per text field.
//
// Each record class describes its stored form (file order, and the version that added a
// field) and its text form (text order and the conversion of each field) in two tables;
// TRecord runs them. A text table may hold steps: class-specific work that runs at its
// place in the field order.
#pragma once

#include <cstdint>
#include <string>

#include "data/CDATABase.h"

template <class R>
struct StoredField {
  enum Kind : std::uint8_t { Int, Str, IntArray };
  Kind kind;
  int minVersion;  // read only from a stored version of at least this
  int R::*pInt = nullptr;
  std::wstring R::*pStr = nullptr;
  CDWordArray R::*pArr = nullptr;
};

template <class R>
constexpr StoredField<R> StoreInt(int R::*p, int minVersion = 0) {
  return {StoredField<R>::Int, minVersion, p, nullptr, nullptr};
}
template <class R>
constexpr StoredField<R> StoreStr(std::wstring R::*p, int minVersion = 0) {
  return {StoredField<R>::Str, minVersion, nullptr, p, nullptr};
}
template <class R>
constexpr StoredField<R> StoreArray(CDWordArray R::*p, int minVersion = 0) {
  return {StoredField<R>::IntArray, minVersion, nullptr, nullptr, p};
}

// What a text reader keeps between fields for a step further on.
struct TextScratch {
  std::wstring text;
  int flag = 0;
};

enum class TextKind : std::uint8_t {
  Unsigned,      // I: "%u" into an integer
  Signed,        // I: "%d" into an integer
  Text,          // S: trimmed text
  StoredFlag,    // B: "%d" kept as an integer
  SoundName,     // B: non-zero derives a sound name into a string
  PictureName,   // B: non-zero derives a picture name into a string
  DropUnsigned,  // I: read and not kept
  DropText,      // S: read and not kept
  DropFlag,      // B: read and not kept
  TimeCode,      // S: a time code turned into frames times the row's factor
  FlagBit,       // B: non-zero ORs the row's bit into an integer
  ScratchText,   // S: trimmed into the scratch text
  ScratchFlag,   // B: "%d" into the scratch flag
  Step,          // no field: runs the row's step
};

template <class R>
struct TextField {
  TextKind kind;
  int R::*pInt = nullptr;
  std::wstring R::*pStr = nullptr;
  bool bKey2 = false;  // derived names: m_strKey2 after the underscore
  int param = 0;       // time-code factor or flag bit
  void (*step)(R&, TextScratch&) = nullptr;
};

template <class R>
constexpr TextField<R> TextU(int R::*p) { return {TextKind::Unsigned, p}; }
template <class R>
constexpr TextField<R> TextD(int R::*p) { return {TextKind::Signed, p}; }
template <class R>
constexpr TextField<R> TextS(std::wstring R::*p) { return {TextKind::Text, nullptr, p}; }
template <class R>
constexpr TextField<R> TextFlag(int R::*p) { return {TextKind::StoredFlag, p}; }
template <class R>
constexpr TextField<R> TextSound(std::wstring R::*p, bool bKey2 = false) {
  return {TextKind::SoundName, nullptr, p, bKey2};
}
template <class R>
constexpr TextField<R> TextPicture(std::wstring R::*p, bool bKey2 = false) {
  return {TextKind::PictureName, nullptr, p, bKey2};
}
template <class R>
constexpr TextField<R> TextTimeCode(int R::*p, int factor) {
  return {TextKind::TimeCode, p, nullptr, false, factor};
}
template <class R>
constexpr TextField<R> TextFlagBit(int R::*p, int bit) {
  return {TextKind::FlagBit, p, nullptr, false, bit};
}
template <class R>
constexpr TextField<R> TextDrop(TextKind kind) { return {kind}; }
template <class R>
constexpr TextField<R> TextStep(void (*step)(R&, TextScratch&)) {
  return {TextKind::Step, nullptr, nullptr, false, 0, step};
}

// The signature letter of a text field kind; 0 for a step.
constexpr char TextKindLetter(TextKind kind) {
  switch (kind) {
    case TextKind::Unsigned:
    case TextKind::Signed:
    case TextKind::DropUnsigned:
      return 'I';
    case TextKind::Text:
    case TextKind::DropText:
    case TextKind::TimeCode:
    case TextKind::ScratchText:
      return 'S';
    case TextKind::Step:
      return 0;
    default:
      return 'B';
  }
}
