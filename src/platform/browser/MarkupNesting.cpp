/*
 * Scans markup once from left to right with a stack of open element names and answers the greatest
 * height the stack reached. Each round finds the next '<', then either skips a comment or reads a
 * name, runs to the end of the tag and pushes or pops. A comment or tag left unfinished runs to
 * the end of the markup, which ends the loop.
 */
#include "platform/browser/MarkupNesting.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace plat {

namespace {

constexpr std::array<std::string_view, 16> kEmptyElements = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track",
    "wbr", "basefont", "frame"};

// Elements the parser closes by itself when a sibling starts, so they never nest by repetition.
constexpr std::array<std::string_view, 9> kSelfClosingSiblings = {"p", "li", "td", "th", "tr", "option",
                                                                   "dt", "dd", "tbody"};

bool Contains(auto& list, std::string_view name) { return std::find(list.begin(), list.end(), name) != list.end(); }

std::string TagName(std::string_view markup, std::size_t& i) {
  std::string name;
  while (i < markup.size()) {
    const unsigned char c = static_cast<unsigned char>(markup[i]);
    if (!std::isalnum(c) && c != '-' && c != ':' && c != '_') break;
    name.push_back(static_cast<char>(std::tolower(c)));
    ++i;
  }
  return name;
}

// The end of the tag that started before i (the position after ">"), honouring quoted values.
std::size_t TagEnd(std::string_view markup, std::size_t i, bool& selfClosed) {
  char quote = 0;
  selfClosed = false;
  for (; i < markup.size(); ++i) {
    const char c = markup[i];
    // Inside quotes only the same quote character counts, so a title holding x>y does not end the
    // tag early.
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      selfClosed = i > 0 && markup[i - 1] == '/';
      return i + 1;
    }
  }
  return markup.size();
}

}  // namespace

int MarkupNestingDepth(std::string_view markup, int stopAbove) {
  std::vector<std::string> open;
  int deepest = 0;
  std::size_t i = 0;
  while (i < markup.size()) {
    const std::size_t lt = markup.find('<', i);
    if (lt == std::string_view::npos) break;
    i = lt + 1;
    if (markup.substr(lt).starts_with("<!--")) {
      const std::size_t end = markup.find("-->", lt + 4);
      i = end == std::string_view::npos ? markup.size() : end + 3;
      continue;
    }
    const bool closing = i < markup.size() && markup[i] == '/';
    if (closing) ++i;
    const std::string name = TagName(markup, i);
    bool selfClosed = false;
    i = TagEnd(markup, i, selfClosed);
    // A doctype ends up here, since '!' cannot be part of a name.
    if (name.empty()) continue;
    if (closing) {
      const auto match = std::find(open.rbegin(), open.rend(), name);
      // std::next(match).base() is the forward position of the match itself. With html, body, b, i
      // open, an end tag for b drops b and i.
      if (match != open.rend()) open.erase(std::next(match).base(), open.end());
      continue;
    }
    if (Contains(kEmptyElements, name) || selfClosed) continue;
    // Only the innermost element is compared: li straight after li stays on one level, but li
    // inside ul inside li goes deeper.
    if (Contains(kSelfClosingSiblings, name) && !open.empty() && open.back() == name) open.pop_back();
    open.push_back(name);
    deepest = std::max(deepest, static_cast<int>(open.size()));
    if (deepest > stopAbove) return deepest;
    // The text of these elements is not markup, so a '<' in it must not open anything. The search
    // ignores case and stops in front of the end tag, which the next round then pops as usual.
    if (name == "script" || name == "style" || name == "textarea" || name == "title") {
      const std::string end = "</" + name;
      std::size_t at = i;
      std::string lower;
      while (true) {
        const std::size_t next = markup.find("</", at);
        if (next == std::string_view::npos) {
          i = markup.size();
          break;
        }
        lower.assign(markup.substr(next, end.size()));
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == end) {
          i = next;
          break;
        }
        at = next + 2;
      }
    }
  }
  return deepest;
}

}  // namespace plat
