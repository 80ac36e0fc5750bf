// Build speed of a generated manual through modbase and the standard
// browser engine:
//   build_bench <topics> [style] [rounds]  builds it, first into an empty
//                                          output folder and then again
//                                          over that output, and prints the
//                                          phases, wall and CPU time, files
//                                          and bytes, and the floor
//   build_bench floor <files> [rounds]     times bare file creation
// style: plain (no contents, the default), toc (DeftTOC), dhtml (the
// tracking Dynamic HTML contents) or toolbar (the toolbar contents).
// The manual has 25 topics per Word HTML chapter; each topic has four
// paragraphs, a numbered step, five words of its own among common words
// and one or two index fields, so that the full-text index and the index
// grow with the topics as a real manual's do. With a contents style the
// project has its contents frame beside the topic frame (DeftTOC's
// contents, index and search pages in toc\). Prints the best (least) time
// of the rounds (default 3) of each phase: on a shared machine the least
// is the one least disturbed by other work. The floor is what Wine needs
// to create the same files (same folders, names and sizes) in an empty
// folder and to write them again over themselves.
// The project writes over its output; TSL_BENCH_CLEAR=1 has it clear its
// output first (the new site is built beside the old and takes its place).
// TSL_BENCH_SAMPLES=<file> also samples the build thread (stack_sampler.h):
// the first build, or the rebuild with TSL_BENCH_SAMPLE_REBUILD=1.
// Beside each phase's wall time it prints the build thread's CPU time in
// it (the least of the rounds). TSL_BENCH_MOMENTS=1 prints each build's
// phase boundaries on the performance counter, which under Wine is the
// system's monotonic clock in seconds: a `perf record -k CLOCK_MONOTONIC`
// of the run can then be cut to one phase.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/bench_folder.h"
#include "bench/file_floor.h"
#include "bench/stack_sampler.h"
#include "host/tests/host_binding.h"

namespace {

constexpr int kTopicsPerChapter = 25;

bool Write(const std::string& path, const std::string& text) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
  return fclose(file) == 0 && written;
}

// A made-up word of two to four syllables, different for every number:
// the vocabulary a manual's own terms add to the common words.
std::string Term(int number) {
  static const char* const kSyllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "te", "vo",
                                           "bri", "dan", "fel", "gor", "hul", "jis", "kem",
                                           "lar", "mon", "nix", "por", "quen", "rad", "sul",
                                           "tor", "ulm", "vex", "wen", "yar", "zod"};
  constexpr int kCount = sizeof kSyllables / sizeof kSyllables[0];
  std::string word;
  unsigned value = static_cast<unsigned>(number) * 2654435761u % 1000003u + kCount * kCount;
  while (value) {
    word += kSyllables[value % kCount];
    value /= kCount;
  }
  return word;
}

const char* const kCommon[] = {"the", "project", "window", "select", "option", "page", "topic",
                               "build", "output", "settings", "click", "open", "file", "list",
                               "contents", "index", "search", "chapter", "style", "picture"};
constexpr int kCommonCount = sizeof kCommon / sizeof kCommon[0];

std::string Field(const std::string& keyword) {
  return "<!--[if supportFields]><span style='mso-element:field-begin'></span><span\r\n"
         "style='mso-spacerun:yes'>&nbsp;</span>XE &quot;" +
         keyword +
         "&quot; <![endif]--><!--[if supportFields]><span\r\n"
         "style='mso-element:field-end'></span><![endif]-->";
}

// A chapter as Word writes it: a style sheet, then level-1 and level-2
// headings with their paragraphs, a list step, links and index fields.
std::string Chapter(int chapter, int topics) {
  std::string page =
      "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n<head>\r\n"
      "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\r\n"
      "<meta name=Generator content=\"Microsoft Word 15\">\r\n<style>\r\n<!--\r\n"
      "p.MsoNormal, li.MsoNormal\r\n\t{mso-style-parent:\"\";\r\n\tmargin:0cm;\r\n"
      "\tfont-family:\"Calibri\",sans-serif;}\r\n"
      "h1\r\n\t{mso-outline-level:1;\r\n\tfont-size:16.0pt;}\r\n"
      "h2\r\n\t{mso-outline-level:2;\r\n\tfont-size:13.0pt;}\r\n-->\r\n</style>\r\n</head>\r\n"
      "<body lang=EN-GB>\r\n<div class=WordSection1>\r\n";
  for (int t = 0; t < topics; ++t) {
    const int number = chapter * kTopicsPerChapter + t;
    std::vector<std::string> own;
    for (int w = 0; w < 5; ++w) own.push_back(Term(number * 5 + w));
    const std::string title = "The " + own[0] + " " + own[1] + " " + std::to_string(number);
    page += t == 0 ? "<h1>" + title + "</h1>\r\n" : "<h2>" + title + "</h2>\r\n";
    for (int p = 0; p < 4; ++p) {
      page += "<p class=MsoNormal>To " + std::string(kCommon[(number + p) % kCommonCount]) + " the " +
              own[(p + 1) % 5] + ", " + kCommon[(number * 3 + p) % kCommonCount] + " the " +
              own[(p + 2) % 5] + " in the <b>" + kCommon[(number * 7 + p) % kCommonCount] +
              "</b> window and <i>" + own[(p + 3) % 5] +
              "</i> follows; a <a href=\"http://www.example.com/\">web page</a> tells more.";
      if (p == 0) page += Field(own[0] + ":" + own[2]);
      if (p == 1 && number % 2 == 0) page += Field(kCommon[number % kCommonCount] + std::string(":") + own[4]);
      page += "</p>\r\n";
    }
    page +=
        "<p class=MsoListParagraph style='mso-list:l0 level1 lfo1'><![if !supportLists]>"
        "<span style='mso-list:Ignore'>1.</span><![endif]>Choose " +
        own[3] + " and " +
        own[4] + ".</p>\r\n";
  }
  return page + "</div>\r\n</body>\r\n</html>\r\n";
}

std::string PageStyles() {
  std::string styles = "<file-layout>\r\n<page-styles>\r\n";
  for (int level = 1; level <= 2; ++level) {
    styles += "<class tag=\"h" + std::to_string(level) + "\" style=\"heading " + std::to_string(level) +
              "\">\r\n<page-properties />\r\n<properties>\r\n<output-filename />\r\n<options />\r\n</properties>\r\n</class>\r\n"
              "<properties>\r\n<action type=\"#00000005\" level=\"" +
              std::to_string(level) +
              "\" />\r\n</properties>\r\n";
  }
  return styles +
         "</page-styles>\r\n<para-styles>\r\n</para-styles>\r\n<char-styles>\r\n"
         "</char-styles>\r\n</file-layout>\r\n";
}

// A contents style: the module and proc of its frame; none for plain.
struct ContentsStyle {
  const char* name;
  const char* label;
  int module, item;
};
constexpr ContentsStyle kStyles[] = {
    {"plain", "no contents", 0, 0},
    {"toc", "DeftTOC", 9, 3},
    {"dhtml", "Dynamic HTML", 4, 3},
    {"toolbar", "toolbar", 9, 2},
};

// The project: the chapters in the contents; the topic frame alone, or the
// style's contents frame beside it.
std::string Project(const std::string& folder, int chapters, const ContentsStyle& style, bool clearing) {
  std::string toc;
  for (int c = 0; c < chapters; ++c) {
    toc += "<toc-item title=\"Chapter " + std::to_string(c + 1) + "\" module=\"1\" item=\"5\" src=\"" +
           folder + "\\chapter" + std::to_string(c) + ".htm\" />\r\n" + PageStyles();
  }
  const std::string frames =
      style.module ? "<frameset name=\"toc_main\" attr=\"#00000000\" width=\"0\" percent=\"100\" type=\"42\">\r\n"
                     "<frame name=\"toc\" module=\"" +
                         std::to_string(style.module) + "\" item=\"" +
                         std::to_string(style.item) +
                         "\" attr=\"#00000000\" width=\"0\" percent=\"25\" />\r\n"
                         "<frame name=\"main\" module=\"1\" item=\"2\" attr=\"#00000000\" width=\"0\" percent=\"75\" />\r\n"
                         "</frameset>\r\n"
                   : "<frame name=\"main\" module=\"1\" item=\"2\" />\r\n";
  return std::string(
             "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<tessaline-file build=\"1\">\r\n"
             "<global-settings>\r\n<global-properties module=\"1\" item=\"7\" name=\"default\" ext=\".htm\" "
             "size=\"128\" attr=\"") +
         (clearing ? "#00000012" : "#00000010") +
         "\">\r\n</global-properties>\r\n<properties>\r\n"
         "<links page=\"page\" />\r\n</properties>\r\n</global-settings>\r\n<toc-layout>\r\n"
         "<table-of-contents>\r\n" +
         toc +
         "</table-of-contents>\r\n</toc-layout>\r\n<engine-module module=\"1\" item=\"7\">\r\n" + frames +
         "</engine-module>\r\n</tessaline-file>\r\n";
}

int CountFiles(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int files = 0;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return files;
}

double Least(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// User and kernel time together, in seconds.
double Seconds(const FILETIME& kernel, const FILETIME& user) {
  const auto ticks = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) / 1e7;
}

// The process's CPU time: the build's with Wine's own threads.
double CpuSeconds() {
  FILETIME created, exited, kernel, user;
  return GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user) ? Seconds(kernel, user) : 0;
}

// The CPU time of the calling thread, which runs the build: beside the
// wall time of each phase, what its own work costs.
double ThreadCpuSeconds() {
  FILETIME created, exited, kernel, user;
  return GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user) ? Seconds(kernel, user) : 0;
}

// The phases of one build, from the progress the build shows: the first
// string it shows is pass 1's, the second pass 2's; the rest of the build
// after the last pass-2 document is the index, search and contents.

// A moment of the build: its wall and thread CPU time.
struct Moment {
  double wall = 0, cpu = 0;
  static Moment Now() { return {BenchSeconds(), ThreadCpuSeconds()}; }
  explicit operator bool() const { return wall != 0; }
};

struct Phases {
  Moment start, pass1, pass2, finish, end;
  UINT pass1Id = 0, pass2Id = 0;
};
Phases g_phases;

void TSL_API TimeProgress(LPCSTR, int, int, HINSTANCE module, UINT stringId) {
  const Moment now = Moment::Now();
  if (!module) {
    if (g_phases.pass2) g_phases.finish = now;  // the end of a pass-2 document
    return;
  }
  if (!g_phases.pass1Id) {
    g_phases.pass1Id = stringId;
    g_phases.pass1 = now;
  } else if (stringId != g_phases.pass1Id && !g_phases.pass2Id) {
    g_phases.pass2Id = stringId;
    g_phases.pass2 = now;
  }
}

// The wall and CPU time from one moment to the next; zero when either was
// not reached.
struct Span {
  double wall = 0, cpu = 0;
};
Span Between(const Moment& from, const Moment& to) {
  if (!from || !to) return {};
  return {to.wall - from.wall, to.cpu - from.cpu};
}

int Floor(int files, int rounds) {
  char temp[MAX_PATH];
  GetTempPathA(sizeof(temp), temp);
  const std::string folder = std::string(temp) + "tsl_floor_bench";
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    const double seconds = FileFloorSeconds(folder, files, 1500);
    if (seconds < 0) return 1;
    times.push_back(seconds);
  }
  const double seconds = Least(times);
  printf("floor %d files in one folder: %.3f s, %.3f ms per file\n", files, seconds,
         files ? 1000 * seconds / files : 0.0);
  EmptyFolder(folder);
  RemoveDirectoryA(folder.c_str());
  return 0;
}

struct Run {
  std::vector<double> wall, cpu;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && strcmp(argv[1], "floor") == 0)
    return Floor(atoi(argv[2]), std::max(1, argc > 3 ? atoi(argv[3]) : 1));
  const int topics = std::max(kTopicsPerChapter, argc > 1 ? atoi(argv[1]) : 500);
  const ContentsStyle* style = &kStyles[0];
  if (argc > 2) {
    style = nullptr;
    for (const ContentsStyle& known : kStyles)
      if (strcmp(argv[2], known.name) == 0) style = &known;
    if (!style) {
      fprintf(stderr, "usage: build_bench <topics> [plain|toc|dhtml|toolbar] [rounds]\n");
      return 2;
    }
  }
  const int rounds = std::max(1, argc > 3 ? atoi(argv[3]) : 3);
  const int chapters = topics / kTopicsPerChapter;
  // TSL_BENCH_SAMPLES=<file> samples the build thread's stacks into the
  // file (the last round's first build, or its rebuild).
  const char* samplesVariable = getenv("TSL_BENCH_SAMPLES");
  const std::string samples = samplesVariable ? samplesVariable : "";
  const char* rebuildVariable = getenv("TSL_BENCH_SAMPLE_REBUILD");
  const bool sampleRebuild = rebuildVariable && strcmp(rebuildVariable, "1") == 0;

  char temp[MAX_PATH];
  GetTempPathA(sizeof(temp), temp);
  const std::string folder = std::string(temp) + "tsl_build_bench";
  CreateDirectoryA(folder.c_str(), nullptr);
  EmptyFolder(folder);
  for (int c = 0; c < chapters; ++c)
    if (!Write(folder + "\\chapter" + std::to_string(c) + ".htm", Chapter(c, kTopicsPerChapter))) return 1;
  const std::string project = folder + "\\bench.tsl";
  const char* clearVariable = getenv("TSL_BENCH_CLEAR");
  const bool clearing = clearVariable && strcmp(clearVariable, "1") == 0;
  if (!Write(project, Project(folder, chapters, *style, clearing))) return 1;
  const std::string output = folder + "\\Output files";

  hosttest::HostBinding host;
  if (!host.Bind()) {
    fprintf(stderr, "modbase.dll is not the correct version for this application.\n");
    return 1;
  }
  host.table.ShowProgress = TimeProgress;
  host.LoadModules();
  // Per phase (setup, pass 1, pass 2, index/search/contents) its wall and
  // thread CPU times of each round.
  constexpr int kPhases = 4;
  std::vector<double> phaseWall[kPhases], phaseCpu[kPhases];
  Run first, again;
  const auto build = [&](Run* run, bool sample) {
    if (!host.ReadProject(project)) {
      fprintf(stderr, "can't read %s\n", project.c_str());
      for (const std::string& line : host.log) fprintf(stderr, "%s\n", line.c_str());
      return false;
    }
    host.log.clear();
    host.ClearErrors();
    g_phases = Phases();
    const double cpu = CpuSeconds();
    g_phases.start = Moment::Now();
    {
      std::unique_ptr<StackSampler> sampler;
      if (sample) sampler = std::make_unique<StackSampler>(samples);
      host.Internal(EXTM_BUILD, 0, reinterpret_cast<LPARAM>(project.c_str()));
    }
    g_phases.end = Moment::Now();
    run->wall.push_back(g_phases.end.wall - g_phases.start.wall);
    if (getenv("TSL_BENCH_MOMENTS"))
      printf("moments %.6f %.6f %.6f %.6f %.6f\n", g_phases.start.wall, g_phases.pass1.wall, g_phases.pass2.wall,
             g_phases.finish.wall, g_phases.end.wall);
    run->cpu.push_back(CpuSeconds() - cpu);
    return true;
  };
  for (int round = 0; round < rounds; ++round) {
    // The first build writes into an empty output folder, the rebuild
    // over what the first build wrote.
    CreateDirectoryA(output.c_str(), nullptr);
    EmptyFolder(output);
    const bool sampleRound = !samples.empty() && round == rounds - 1;
    if (!build(&first, sampleRound && !sampleRebuild)) return 1;
    const Phases& p = g_phases;
    const Span spans[kPhases] = {Between(p.start, p.pass1), Between(p.pass1, p.pass2), Between(p.pass2, p.finish),
                                 Between(p.finish, p.end)};
    for (int phase = 0; phase < kPhases; ++phase) {
      phaseWall[phase].push_back(spans[phase].wall);
      phaseCpu[phase].push_back(spans[phase].cpu);
    }
    if (!build(&again, sampleRound && sampleRebuild)) return 1;
  }
  std::vector<FloorFile> files;
  std::vector<std::wstring> folders;
  ListFloorTree(output, &files, &folders);
  long long bytes = 0;
  for (const FloorFile& file : files) bytes += static_cast<long long>(file.bytes);
  std::vector<double> creates, rewrites;
  const std::string floorFolder = std::string(temp) + "tsl_floor_bench";
  for (int round = 0; round < rounds; ++round) {
    const TreeFloor floor = TreeFloorSeconds(floorFolder, files, folders);
    if (floor.create < 0 || floor.rewrite < 0) {
      fprintf(stderr, "can't make the floor's files in %s\n", floorFolder.c_str());
      return 1;
    }
    creates.push_back(floor.create);
    rewrites.push_back(floor.rewrite);
  }
  EmptyFolder(floorFolder);
  RemoveDirectoryA(floorFolder.c_str());

  const bool contents = style->module != 0;
  printf(
      "%d topics%s%s: total %.3f s (setup %.3f, pass 1 %.3f, pass 2 %.3f, index/search/contents %.3f);"
      " %d pages, %d files in toc\\\n",
      topics, contents ? " with " : "", contents ? style->label : "", Least(first.wall), Least(phaseWall[0]),
      Least(phaseWall[1]), Least(phaseWall[2]), Least(phaseWall[3]), CountFiles(output), CountFiles(output + "\\toc"));
  printf("  the build thread's CPU: setup %.3f s, pass 1 %.3f s, pass 2 %.3f s, index/search/contents %.3f s\n",
         Least(phaseCpu[0]), Least(phaseCpu[1]), Least(phaseCpu[2]), Least(phaseCpu[3]));
  printf("  rebuild %.3f s (%.2fx the first build); CPU first %.3f s, rebuild %.3f s\n", Least(again.wall),
         Least(again.wall) / Least(first.wall), Least(first.cpu), Least(again.cpu));
  printf("  %zu files, %lld bytes; floor of the same files: create %.3f s, write again %.3f s\n", files.size(),
         bytes, Least(creates), Least(rewrites));
  // One line for the benchmark table (bench/run_build_table.sh).
  printf("table|%d|%s|%.2f|%.2f|%.2f|%.2f|%zu|%.1f|%.2f|%.2f\n", topics, style->label, Least(first.wall),
         Least(first.cpu), Least(again.wall), Least(again.cpu), files.size(), bytes / 1e6, Least(creates),
         Least(rewrites));
  for (const std::string& line : host.Lines("ERROR: ")) printf("%s\n", line.c_str());
  return 0;
}
