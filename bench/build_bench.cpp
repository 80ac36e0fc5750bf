// Build speed of a generated manual through modbase and the standard
// browser engine:
//   build_bench <topics> [toc] [rounds]   builds it and prints its phases
//   build_bench floor <files> [rounds]    times bare file creation
// The manual has 25 topics per Word HTML chapter; each topic has four
// paragraphs, a numbered step, five words of its own among common words
// and one or two index fields, so that the full-text index and the index
// grow with the topics as a real manual's do. With "toc" the project has
// the DeftTOC contents frame beside the topic frame (contents, index and
// search pages in toc\). Prints the best (least) time of the rounds
// (default 3) of each phase: on a shared machine the least is the one
// least disturbed by other work.
// TSL_BENCH_SAMPLES=<file> also samples the build thread (stack_sampler.h).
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
         "style='mso-spacerun:yes'>&nbsp;</span>XE &quot;" + keyword +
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
    page += "<p class=MsoListParagraph style='mso-list:l0 level1 lfo1'><![if !supportLists]>"
            "<span style='mso-list:Ignore'>1.</span><![endif]>Choose " + own[3] + " and " +
            own[4] + ".</p>\r\n";
  }
  return page + "</div>\r\n</body>\r\n</html>\r\n";
}

std::string PageStyles() {
  std::string styles = "<file-layout>\r\n<page-styles>\r\n";
  for (int level = 1; level <= 2; ++level) {
    styles += "<class tag=\"h" + std::to_string(level) + "\" style=\"heading " + std::to_string(level) +
              "\">\r\n<page-properties />\r\n<properties>\r\n<output-filename />\r\n<options />\r\n</properties>\r\n</class>\r\n"
              "<properties>\r\n<action type=\"#00000005\" level=\"" + std::to_string(level) +
              "\" />\r\n</properties>\r\n";
  }
  return styles + "</page-styles>\r\n<para-styles>\r\n</para-styles>\r\n<char-styles>\r\n"
                  "</char-styles>\r\n</file-layout>\r\n";
}

// The project: the chapters in the contents; the topic frame alone, or the
// DeftTOC contents frame beside it.
std::string Project(const std::string& folder, int chapters, bool contents) {
  std::string toc;
  for (int c = 0; c < chapters; ++c) {
    toc += "<toc-item title=\"Chapter " + std::to_string(c + 1) + "\" module=\"1\" item=\"5\" src=\"" +
           folder + "\\chapter" + std::to_string(c) + ".htm\" />\r\n" + PageStyles();
  }
  const std::string frames =
      contents ? "<frameset name=\"toc_main\" attr=\"#00000000\" width=\"0\" percent=\"100\" type=\"42\">\r\n"
                 "<frame name=\"toc\" module=\"9\" item=\"3\" attr=\"#00000000\" width=\"0\" percent=\"25\" />\r\n"
                 "<frame name=\"main\" module=\"1\" item=\"2\" attr=\"#00000000\" width=\"0\" percent=\"75\" />\r\n"
                 "</frameset>\r\n"
               : "<frame name=\"main\" module=\"1\" item=\"2\" />\r\n";
  return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<tessaline-file build=\"1\">\r\n"
         "<global-settings>\r\n<global-properties module=\"1\" item=\"7\" name=\"default\" ext=\".htm\" "
         "size=\"128\" attr=\"#00000012\">\r\n</global-properties>\r\n<properties>\r\n"
         "<links page=\"page\" />\r\n</properties>\r\n</global-settings>\r\n<toc-layout>\r\n"
         "<table-of-contents>\r\n" + toc +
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

// The phases of one build, from the progress the build shows: the first
// string it shows is pass 1's, the second pass 2's; the rest of the build
// after the last pass-2 document is the index, search and contents.
struct Phases {
  double start = 0, pass1 = 0, pass2 = 0, finish = 0, end = 0;
  UINT pass1Id = 0, pass2Id = 0;
};
Phases g_phases;

void TSL_API TimeProgress(LPCSTR, int, int, HINSTANCE module, UINT stringId) {
  const double now = BenchSeconds();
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

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && strcmp(argv[1], "floor") == 0)
    return Floor(atoi(argv[2]), std::max(1, argc > 3 ? atoi(argv[3]) : 1));
  const int topics = std::max(kTopicsPerChapter, argc > 1 ? atoi(argv[1]) : 500);
  const bool contents = argc > 2 && strcmp(argv[2], "toc") == 0;
  const int rounds = std::max(1, argc > 3 ? atoi(argv[3]) : 3);
  const int chapters = topics / kTopicsPerChapter;
  // TSL_BENCH_SAMPLES=<file> samples the build thread's stacks into the
  // file (the last round's).
  const char* samplesVariable = getenv("TSL_BENCH_SAMPLES");
  const std::string samples = samplesVariable ? samplesVariable : "";

  char temp[MAX_PATH];
  GetTempPathA(sizeof(temp), temp);
  const std::string folder = std::string(temp) + "tsl_build_bench";
  CreateDirectoryA(folder.c_str(), nullptr);
  EmptyFolder(folder);
  for (int c = 0; c < chapters; ++c)
    if (!Write(folder + "\\chapter" + std::to_string(c) + ".htm", Chapter(c, kTopicsPerChapter))) return 1;
  const std::string project = folder + "\\bench.tsl";
  if (!Write(project, Project(folder, chapters, contents))) return 1;

  hosttest::HostBinding host;
  if (!host.Bind()) {
    fprintf(stderr, "modbase.dll is not the correct version for this application.\n");
    return 1;
  }
  host.table.ShowProgress = TimeProgress;
  host.LoadModules();
  std::vector<double> totals, setups, pass1s, pass2s, finishes;
  for (int round = 0; round < rounds; ++round) {
    if (!host.ReadProject(project)) {
      fprintf(stderr, "can't read %s\n", project.c_str());
      for (const std::string& line : host.log) fprintf(stderr, "%s\n", line.c_str());
      return 1;
    }
    host.log.clear();
    host.ClearErrors();
    g_phases = Phases();
    g_phases.start = BenchSeconds();
    {
      std::unique_ptr<StackSampler> sampler;
      if (!samples.empty()) sampler = std::make_unique<StackSampler>(samples);
      host.Internal(EXTM_BUILD, 0, reinterpret_cast<LPARAM>(project.c_str()));
    }
    g_phases.end = BenchSeconds();
    const Phases& p = g_phases;
    totals.push_back(p.end - p.start);
    setups.push_back(p.pass1 ? p.pass1 - p.start : 0);
    pass1s.push_back(p.pass2 && p.pass1 ? p.pass2 - p.pass1 : 0);
    pass2s.push_back(p.finish && p.pass2 ? p.finish - p.pass2 : 0);
    finishes.push_back(p.finish ? p.end - p.finish : 0);
  }
  const std::string output = folder + "\\Output files";
  printf("%d topics%s: total %.3f s (setup %.3f, pass 1 %.3f, pass 2 %.3f, index/search/contents %.3f);"
         " %d pages, %d files in toc\\\n",
         topics, contents ? " with DeftTOC" : "", Least(totals), Least(setups), Least(pass1s),
         Least(pass2s), Least(finishes), CountFiles(output), CountFiles(output + "\\toc"));
  for (const std::string& line : host.Lines("ERROR: ")) printf("%s\n", line.c_str());
  return 0;
}
