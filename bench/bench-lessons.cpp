// Writing a lesson page: a completion report of 300 lessons in 10 levels (six columns, titles of
// 30 to 60 characters, some with characters to escape or beyond Windows-1252, every cell measured
// beforehand) assembled, escaped, converted and written to its file, against writing the same
// bytes, made before timing, in one write. Both open, write and close the same file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/core/PathMap.h"
#include "screens/lessons/tables/LessonPageFile.h"
#include "screens/lessons/tables/LessonTable.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 10;
constexpr int kLessonsPerLevel = 30;
constexpr int kColumns = 6;

struct Report {
  TableRowArray headings;
  TableRowArray data;
  TableRow titles;
};

TableCell Measured(int kind, std::wstring text, std::wstring link, int width, int height) {
  TableCell cell(kind, 78, std::move(text), std::move(link));
  cell.m_iWidth = width;
  cell.m_iHeight = height;
  return cell;
}

std::wstring LessonTitle(int n) {
  static const wchar_t* const kTails[] = {L" at the station", L" & friends", L" \u2192 the next step",
                                          L" in the caf\u00e9", L" <review>", L" \u0153uvres"};
  std::wstring title = L"Lesson " + std::to_wstring(n) + L": a day" + kTails[n % 6];
  while (title.size() < static_cast<std::size_t>(30 + n % 31)) title += L" more";
  return title.substr(0, static_cast<std::size_t>(30 + n % 31));
}

const Report& TheReport() {
  static const Report report = [] {
    Report r;
    TableRow headings(L"headings");
    for (int c = 0; c < kColumns; ++c) headings.AddCell(Measured(5, L"Part " + std::to_wstring(c + 1), L"", 70, 16));
    r.headings.Add(headings);
    int n = 0;
    for (int level = 1; level <= kLevels; ++level) {
      r.titles.AddCell(Measured(8, L"Level " + std::to_wstring(level), L"", 60, 16));
      r.data.Add(TableRow(L"level"));
      for (int i = 0; i < kLessonsPerLevel; ++i, ++n) {
        const std::wstring title = LessonTitle(n);
        r.titles.AddCell(Measured(7, title, std::to_wstring(n % 100), static_cast<int>(title.size()) * 6, 16));
        TableRow row(title);
        for (int c = 0; c < kColumns; ++c)
          row.AddCell((n + c) % 3 == 0 ? Measured(2, L"check.gif", L"", 0, 0) : Measured(4, L"", L"", 0, 0));
        r.data.Add(row);
      }
    }
    return r;
  }();
  return report;
}

// A folder of its own, as the learner's folder holds a few files (names are looked up without
// regard to case, folder by folder).
const fs::path& PageFolder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("orv-bench-lessons-" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

std::wstring PagePath() { return plat::ToWindowsPath((PageFolder() / "complete.html").string()); }

std::wstring BuildPage() {
  const Report& r = TheReport();
  LessonTable table(r.headings, r.data, r.titles, 1);
  table.SetStyleSheet(L"C:\\Orvalis\\Data\\HTML\\mystyle.css");
  table.SetWidth(612);
  table.SetHeight(370);
  return table.WriteLessonTablePage();
}

void Ours(benchmark::State& state) {
  for (auto _ : state) {
    if (!WriteLessonPageFile(PagePath(), BuildPage())) throw std::runtime_error("page not written");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(LessonPageBytes(BuildPage()).size()));
}

void Reference(benchmark::State& state) {
  const std::string bytes = LessonPageBytes(BuildPage());
  const std::string path = plat::ToHostPath(PagePath());
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) throw std::runtime_error("write");
    std::fclose(file);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(Ours)->Name("LessonTablePage/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Reference)->Name("LessonTablePage/reference")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(PageFolder(), ec);
  return 0;
}
