/*
 * Expands a wide printf-style format against a list of typed arguments. FormatList copies literal
 * text, parses each conversion into a Spec, and hands the next argument from ArgReader to the
 * formatter for its type. The formatters build a prefix and a body and finish in Pad, or set ok to
 * false and write nothing, so that FormatList can put the marker there instead. Finite doubles
 * become 17 decimal digits first, and all later rounding works on that digit text. A '*' takes its
 * argument before the value does, so the order is width, precision, value.
 */
#include "platform/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/Text.h"

namespace plat {
namespace {

enum class Size { None, Char, Short, Long, LongLong, Wide, Natural };

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  int width = 0;
  int precision = -1;  // -1: not given
  Size size = Size::None;
  wchar_t type = 0;
};

// Walks the argument list; every read is checked against its end.
class ArgReader {
 public:
  explicit ArgReader(std::span<const FormatArg> args) : m_args(args) {}
  // At the end of the list this returns null without advancing, so Used() cannot exceed the number
  // of arguments.
  const FormatArg* Next() { return m_next < m_args.size() ? &m_args[m_next++] : nullptr; }
  std::size_t Used() const { return m_next; }

 private:
  std::span<const FormatArg> m_args;
  std::size_t m_next = 0;
};

// The argument's integer bits, sign-extended from its own width; false when it is no integer.
bool IntegerBits(const FormatArg& arg, std::uint64_t& bits) {
  if (const auto* v = std::get_if<std::int32_t>(&arg)) bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(*v));
  else if (const auto* v = std::get_if<std::int64_t>(&arg)) bits = static_cast<std::uint64_t>(*v);
  else if (const auto* v = std::get_if<std::uint32_t>(&arg)) bits = *v;
  else if (const auto* v = std::get_if<std::uint64_t>(&arg)) bits = *v;
  else return false;
  return true;
}

bool IntegerOrPointerBits(const FormatArg& arg, std::uint64_t& bits) {
  if (const auto* p = std::get_if<const void*>(&arg)) {
    bits = reinterpret_cast<std::uintptr_t>(*p);
    return true;
  }
  return IntegerBits(arg, bits);
}

// No size, l, I32 and w all fall to 32 bits, so %ld cuts a 64-bit argument to its low half.
int SizeBits(Size size) {
  switch (size) {
    case Size::Char: return 8;
    case Size::Short: return 16;
    case Size::LongLong:
    case Size::Natural: return 64;
    default: return 32;
  }
}

// The prefix is kept apart from the body so that zeros go between them: "-" and "42" at width 6
// give "-00042". The left flag wins over the zero flag, and a text longer than the width is never
// cut.
void Pad(std::wstring& out, const Spec& spec, std::wstring_view prefix, std::wstring_view body, bool zeroAllowed) {
  const int length = static_cast<int>(prefix.size() + body.size());
  const int fill = std::max(0, spec.width - length);
  if (spec.left) {
    out.append(prefix).append(body).append(fill, L' ');
  } else if (spec.zero && zeroAllowed) {
    out.append(prefix).append(fill, L'0').append(body);
  } else {
    out.append(fill, L' ').append(prefix).append(body);
  }
}

void FormatInteger(std::wstring& out, const Spec& spec, std::uint64_t bits) {
  const int width = SizeBits(spec.size);
  const bool isSigned = spec.type == L'd' || spec.type == L'i';
  // A 64-bit value must skip this block, because shifting a 64-bit one by 64 is undefined.
  if (width < 64) {
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    bits &= mask;
    // Copies the sign bit of the cut value upwards: 40000 under %hd is 0x9C40, whose top bit is
    // set, and prints as -25536.
    if (isSigned && (bits >> (width - 1)) & 1) bits |= ~mask;
  }
  bool negative = false;
  std::uint64_t magnitude = bits;
  if (isSigned && static_cast<std::int64_t>(bits) < 0) {
    negative = true;
    // Negating in unsigned arithmetic also gives the right magnitude for the smallest 64-bit
    // value, which has no positive signed counterpart.
    magnitude = 0 - bits;
  }
  const int base = spec.type == L'o' ? 8 : (spec.type == L'x' || spec.type == L'X') ? 16 : 10;
  const wchar_t* digitChars = spec.type == L'X' ? L"0123456789ABCDEF" : L"0123456789abcdef";
  std::wstring digits;
  // Zero produces no digits here. The default precision of 1 below then supplies a single "0",
  // while an explicit precision of 0 leaves the number empty.
  for (std::uint64_t m = magnitude; m != 0; m /= base) digits.push_back(digitChars[m % base]);
  std::reverse(digits.begin(), digits.end());
  const int precision = spec.precision < 0 ? 1 : spec.precision;
  if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), L'0');
  // Adds the octal zero only when the precision has not already put one in front; with precision 0
  // the value 0 still prints as "0".
  if (spec.alt && base == 8 && (digits.empty() || digits[0] != L'0')) digits.insert(0, 1, L'0');

  std::wstring prefix;
  if (negative) prefix = L"-";
  else if (isSigned && spec.plus) prefix = L"+";
  else if (isSigned && spec.space) prefix = L" ";
  if (spec.alt && base == 16 && magnitude != 0) prefix += spec.type == L'X' ? L"0X" : L"0x";
  // An explicit precision turns zero padding off: 5 under "%06.3d" becomes three spaces and "005".
  Pad(out, spec, prefix, digits, spec.precision < 0);
}

// Decimal digits of a finite non-negative value: 17 significant digits, value = d.ddd x 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// Takes a finite value without a sign. Scientific form with 16 decimals gives one digit before the
// point and 16 after: 1500 yields "15" followed by fifteen zeros, and exponent 3.
Digits SignificantDigits(double value) {
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
  const std::string_view text(buffer, result.ptr - buffer);
  Digits d;
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  // from_chars accepts a minus but not a plus, so a '+' after the 'e' is stepped over.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), d.exponent);
  return d;
}

// Keeps `keep` leading digits, rounding half up on the next one, as the platform does.
// A carry out of the first digit raises the exponent and gives one more digit.
Digits RoundDigits(const Digits& in, int keep) {
  Digits out{in.digits.substr(0, std::max(keep, 0)), in.exponent};
  // A negative count means that even the first digit lies at least two places below the last one
  // kept, so the value rounds to nothing: 0.0001 at two decimals gives -1.
  if (keep < 0) {
    out.digits.clear();
    return out;
  }
  if (static_cast<std::size_t>(keep) < in.digits.size() && in.digits[keep] >= '5') {
    // With keep 0 the loop does not run and the carry branch supplies the only digit: 0.6 at no
    // decimals becomes "1" with exponent 0.
    int i = keep - 1;
    for (; i >= 0 && out.digits[i] == '9'; --i) out.digits[i] = '0';
    if (i >= 0) {
      ++out.digits[i];
    } else {
      out.digits.insert(0, 1, '1');
      ++out.exponent;
    }
  }
  // Only lengthens: places beyond the 17 known digits are filled with zeros, and the extra digit
  // of a carry stays.
  out.digits.resize(std::max<std::size_t>(out.digits.size(), keep), '0');
  return out;
}

std::string FixedText(const Digits& value, int precision, bool alt) {
  // The digits to keep are those before the point plus the precision. 9.99 at one decimal keeps
  // two, carries to "100" with exponent 1, and comes out as "10.0".
  const Digits d = RoundDigits(value, value.exponent + 1 + precision);
  std::string all = d.digits;
  std::string text;
  if (d.exponent >= 0) {
    all.resize(std::max<std::size_t>(all.size(), d.exponent + 1 + precision), '0');
    text = all.substr(0, d.exponent + 1);
    all.erase(0, d.exponent + 1);
  } else {
    text = "0";
    // Puts back the zeros between the point and the first digit: 0.05 at three decimals has digits
    // "50" and exponent -2, so one zero gives "0.050". The limit to the precision avoids building
    // hundreds of zeros for tiny values.
    all.insert(0, static_cast<std::size_t>(std::min(-d.exponent - 1, precision)), '0');
  }
  all.resize(precision, '0');
  if (precision > 0 || alt) text += '.';
  return text + all;
}

std::string ExponentText(int exponent) {
  std::string text = exponent < 0 ? "e-" : "e+";
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return text + digits;
}

std::string ScientificText(const Digits& value, int precision, bool alt) {
  const Digits d = RoundDigits(value, precision + 1);
  std::string text(1, d.digits[0]);
  if (precision > 0 || alt) text += '.';
  // Taking exactly the precision drops the extra digit that a carry leaves: 9.99 at one decimal
  // rounds to "100" and prints "1.0e+001".
  text += d.digits.substr(1, precision);
  return text + ExponentText(d.exponent);
}

std::string GeneralText(const Digits& value, int precision, bool alt) {
  if (precision == 0) precision = 1;
  const bool zero = value.digits.find_first_not_of('0') == std::string::npos;
  // The form is chosen by the exponent after rounding, not before: 999999.5 at precision 6 rounds
  // up to exponent 6 and so prints as "1e+006".
  const int exponent = zero ? 0 : RoundDigits(value, precision).exponent;
  std::string text = (exponent < -4 || exponent >= precision) ? ScientificText(value, precision - 1, alt)
                                                              : FixedText(value, precision - 1 - exponent, alt);
  if (!alt) {
    // The exponent is split off first so that trimming cannot eat its zeros. Trimming also needs a
    // point in the mantissa, or "100" would shrink to "1".
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const std::string tail = e == std::string::npos ? std::string() : text.substr(e);
    if (mantissa.find('.') != std::string::npos) {
      mantissa.erase(mantissa.find_last_not_of('0') + 1);
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    text = mantissa + tail;
  }
  return text;
}

// Infinity and NaN as the run-time writes them in fixed and exponent form: "1." and the word
// ("#INF", "#QNAN") taken as digits, filled with zeros or cut (and rounded up by character code,
// as digits are) to the precision: "%f" gives "1.#INF00", "%.2f" gives "1.#J".
std::wstring SpecialDigits(bool nan, const Spec& spec, int precision) {
  std::wstring digits = nan ? L"#QNAN" : L"#INF";
  const std::size_t wanted = static_cast<std::size_t>(precision);
  if (digits.size() > wanted) {
    // Must be read before the cut. Letters compare above '5', so cutting "#INF" to two characters
    // looks at 'N' and turns "#I" into "#J".
    const bool roundUp = digits[wanted] >= L'5';
    digits.resize(wanted);
    if (roundUp && !digits.empty()) ++digits.back();
  } else {
    digits.append(wanted - digits.size(), L'0');
  }
  std::wstring text = L"1";
  if (!digits.empty() || spec.alt) text += L'.';
  text += digits;
  if (spec.type == L'e' || spec.type == L'E') text += spec.type == L'e' ? L"e+000" : L"E+000";
  return text;
}

void FormatDouble(std::wstring& out, const Spec& spec, double value) {
  std::wstring prefix;
  // signbit rather than a comparison with zero, so negative zero keeps its minus.
  if (std::signbit(value)) prefix = L"-";
  else if (spec.plus) prefix = L"+";
  else if (spec.space) prefix = L" ";
  const int precision = spec.precision < 0 ? 6 : spec.precision;
  if (!std::isfinite(value)) {
    const bool fixedOrExponent = spec.type == L'f' || spec.type == L'e' || spec.type == L'E';
    // Zero padding is refused here; infinities and NaN are filled with spaces even under the '0'
    // flag.
    Pad(out, spec, prefix,
        fixedOrExponent ? SpecialDigits(std::isnan(value), spec, precision)
                        : std::wstring(std::isnan(value) ? L"1.#QNAN" : L"1.#INF"),
        false);
    return;
  }
  const Digits digits = SignificantDigits(std::fabs(value));
  std::string text;
  switch (spec.type) {
    case L'e':
    case L'E': text = ScientificText(digits, precision, spec.alt); break;
    case L'g':
    case L'G': text = GeneralText(digits, precision, spec.alt); break;
    default: text = FixedText(digits, precision, spec.alt); break;
  }
  std::wstring body(text.begin(), text.end());
  // The helpers write a lower-case 'e', and it is the only letter in a finite number, so the
  // replacement touches nothing else.
  if (spec.type == L'E' || spec.type == L'G') std::replace(body.begin(), body.end(), L'e', L'E');
  Pad(out, spec, prefix, body, true);
}

// Consulted for characters only; for strings the kind of the argument decides. h wins over the
// letter's case, then l and w, and with other sizes the lower-case types are wide.
bool IsWideString(const Spec& spec) {
  if (spec.size == Size::Short) return false;
  if (spec.size == Size::Long || spec.size == Size::Wide) return true;
  return spec.type == L's' || spec.type == L'c';
}

void FormatText(std::wstring& out, const Spec& spec, const FormatArg& arg, bool& ok) {
  std::wstring text;
  if (const auto* w = std::get_if<std::wstring_view>(&arg)) {
    // A view without data stands for a null pointer and prints "(null)"; an empty text that has a
    // data pointer prints nothing.
    text = w->data() ? std::wstring(*w) : L"(null)";
  } else if (const auto* n = std::get_if<std::string_view>(&arg)) {
    text = n->data() ? FromAnsi(*n) : L"(null)";
  } else {
    ok = false;
    return;
  }
  // For texts the precision is a maximum, counted after conversion to wide characters. It cuts
  // "(null)" too: "%.3s" gives "(nu".
  if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < text.size()) text.resize(spec.precision);
  Pad(out, spec, {}, text, true);
}

void FormatChar(std::wstring& out, const Spec& spec, const FormatArg& arg, bool& ok) {
  std::uint64_t bits = 0;
  if (!IntegerBits(arg, bits)) {
    ok = false;
    return;
  }
  std::wstring text;
  if (IsWideString(spec)) {
    text.assign(1, static_cast<wchar_t>(bits & 0xFFFF));
  } else {
    const char narrow = static_cast<char>(bits & 0xFF);
    text = FromAnsi(std::string_view(&narrow, 1));
  }
  Pad(out, spec, {}, text, true);
}

// Reuses FormatInteger with a fixed precision of two digits per byte, so with 8-byte pointers
// 0x1234 prints as "0000000000001234". Width and left alignment of the original conversion still
// apply; its own precision and '#' do not.
void FormatPointer(std::wstring& out, const Spec& spec, const FormatArg& arg, bool& ok) {
  std::uint64_t bits = 0;
  if (!IntegerOrPointerBits(arg, bits)) {
    ok = false;
    return;
  }
  Spec hex = spec;
  hex.type = L'X';
  hex.size = Size::Natural;
  hex.alt = false;
  hex.precision = 2 * sizeof(void*);
  FormatInteger(out, hex, bits);
}

// Reads digits or '*' (taking an integer argument); false when the '*' has no integer argument.
bool ReadNumber(std::wstring_view format, std::size_t& i, ArgReader& args, int& value, bool& fromArg) {
  fromArg = false;
  if (i < format.size() && format[i] == L'*') {
    ++i;
    fromArg = true;
    const FormatArg* arg = args.Next();
    std::uint64_t bits = 0;
    if (!arg || !IntegerBits(*arg, bits)) return false;
    value = static_cast<std::int32_t>(bits & 0xFFFFFFFFu);
    return true;
  }
  value = 0;
  for (; i < format.size() && format[i] >= L'0' && format[i] <= L'9'; ++i) {
    // Limiting at each step keeps the product small (at most 4096 * 10 + 9), so a long run of
    // digits cannot overflow.
    value = std::min(value * 10 + (format[i] - L'0'), kFormatMaxWidth);
  }
  return true;
}

// Longer prefixes are tried before their own beginnings: with "I" ahead of "I64", the "64" would
// be left over and read as the type. The first match ends the chain, so at most one size is taken.
Size ReadSize(std::wstring_view format, std::size_t& i) {
  const std::wstring_view rest = format.substr(i);
  auto take = [&](std::wstring_view text) {
    if (!rest.starts_with(text)) return false;
    i += text.size();
    return true;
  };
  Size size = Size::None;
  if (take(L"I64")) size = Size::LongLong;
  else if (take(L"I32")) size = Size::Long;
  else if (take(L"hh")) size = Size::Char;
  else if (take(L"ll")) size = Size::LongLong;
  else if (take(L"I")) size = Size::Natural;
  else if (take(L"h")) size = Size::Short;
  else if (take(L"l")) size = Size::Long;
  else if (take(L"L")) size = Size::LongLong;
  else if (take(L"w")) size = Size::Wide;
  else if (take(L"j")) size = Size::LongLong;
  else if (take(L"z") || take(L"t")) size = Size::Natural;
  return size;
}

// FormatList sends every letter it has no case for to FormatPointer, which is meant for 'p'. A
// letter added here needs a case there as well.
bool IsKnownType(wchar_t c) { return std::wstring_view(L"cCdiouxXeEfFgGpsS").find(c) != std::wstring_view::npos; }

}  // namespace

std::wstring FormatList(std::wstring_view format, std::span<const FormatArg> argList, std::size_t* used) {
  ArgReader args(argList);
  std::wstring out;
  std::size_t i = 0;
  while (i < format.size()) {
    const std::size_t percent = format.find(L'%', i);
    out.append(format.substr(i, percent == std::wstring_view::npos ? std::wstring_view::npos : percent - i));
    if (percent == std::wstring_view::npos) break;
    i = percent + 1;
    if (i < format.size() && format[i] == L'%') {
      out.push_back(L'%');
      ++i;
      continue;
    }

    Spec spec;
    // Flags may come in any order and repeat. A leading 0 is taken here, so "%08d" is the zero
    // flag and width 8.
    for (; i < format.size(); ++i) {
      const wchar_t c = format[i];
      if (c == L'-') spec.left = true;
      else if (c == L'+') spec.plus = true;
      else if (c == L' ') spec.space = true;
      else if (c == L'#') spec.alt = true;
      else if (c == L'0') spec.zero = true;
      else break;
    }
    bool ok = true;
    bool fromArg = false;
    // The read stands before "&& ok" so that it always runs and moves i on, whatever failed
    // earlier.
    ok = ReadNumber(format, i, args, spec.width, fromArg) && ok;
    if (fromArg && spec.width < 0) {
      spec.left = true;
      // A negative '*' width means left alignment: -10 becomes left with width 10. INT32_MIN has
      // no positive counterpart and goes straight to the limit.
      spec.width = spec.width == INT32_MIN ? kFormatMaxWidth : -spec.width;
    }
    spec.width = std::min(spec.width, kFormatMaxWidth);
    if (i < format.size() && format[i] == L'.') {
      ++i;
      ok = ReadNumber(format, i, args, spec.precision, fromArg) && ok;
      // A negative precision from '*' counts as not given, so the default of the type applies.
      if (spec.precision < 0) spec.precision = -1;
      spec.precision = std::min(spec.precision, kFormatMaxWidth);
    }
    spec.size = ReadSize(format, i);
    // i stays on the character that did not fit, and scanning resumes there: "%5y" copies "%5" now
    // and "y" as literal text, while a '%' in that place opens a new conversion. Arguments already
    // taken by '*' stay consumed.
    if (i >= format.size() || !IsKnownType(format[i])) {
      // Unknown or unfinished conversion: shown as written.
      out.append(format.substr(percent, i - percent));
      continue;
    }
    spec.type = format[i++];

    // Taken even when a '*' has failed, so that the following conversions still meet their own
    // arguments.
    const FormatArg* arg = args.Next();
    if (!arg || !ok) {
      out.append(kFormatMarker);
      continue;
    }
    std::uint64_t bits = 0;
    switch (spec.type) {
      case L'd': case L'i': case L'o': case L'u': case L'x': case L'X':
        // Addresses are accepted for integer conversions too, whereas the floating case below
        // takes only a double and does not convert integers.
        if (IntegerOrPointerBits(*arg, bits)) FormatInteger(out, spec, bits);
        else ok = false;
        break;
      case L'e': case L'E': case L'f': case L'F': case L'g': case L'G':
        if (const auto* d = std::get_if<double>(arg)) FormatDouble(out, spec, *d);
        else ok = false;
        break;
      case L's': case L'S': FormatText(out, spec, *arg, ok); break;
      case L'c': case L'C': FormatChar(out, spec, *arg, ok); break;
      default: FormatPointer(out, spec, *arg, ok); break;
    }
    if (!ok) out.append(kFormatMarker);
  }
  // The count includes the arguments taken by '*' and those answered with the marker.
  if (used) *used = args.Used();
  return out;
}

}  // namespace plat
