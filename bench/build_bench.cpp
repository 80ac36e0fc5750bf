// Build speed: a generated project of 20 Word HTML documents with 25
// topics each (500 topics) built by modbase and the engine the project
// chooses (the standard browser engine): build_bench [documents [topics]].
// Prints the best time of three builds and the topics per second.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_clock.h"
#include "host/tests/host_binding.h"

namespace {

bool Write(const std::string& path, const std::string& text) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = fwrite(text.data(), 1, text.size(), file) == text.size();
  return fclose(file) == 0 && written;
}

// A chapter as Word writes it: a style sheet, then level-1 and level-2
// headings with a few paragraphs, a list and a link each.
std::string Chapter(int document, int topics) {
  std::string page =
      "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n<head>\r\n"
      "<meta name=Generator content=\"Microsoft Word 15\">\r\n<style>\r\n<!--\r\n"
      "p.MsoNormal, li.MsoNormal\r\n\t{mso-style-parent:\"\";\r\n\tmargin:0cm;\r\n"
      "\tfont-family:\"Calibri\",sans-serif;}\r\n"
      "h1\r\n\t{mso-outline-level:1;\r\n\tfont-size:16.0pt;}\r\n"
      "h2\r\n\t{mso-outline-level:2;\r\n\tfont-size:13.0pt;}\r\n-->\r\n</style>\r\n</head>\r\n"
      "<body lang=EN-GB>\r\n<div class=WordSection1>\r\n";
  for (int t = 0; t < topics; ++t) {
    const std::string name = "Chapter " + std::to_string(document) + " topic " + std::to_string(t);
    page += t % 5 == 0 ? "<h1>" + name + "</h1>\r\n" : "<h2>" + name + "</h2>\r\n";
    for (int p = 0; p < 4; ++p) {
      page += "<p class=MsoNormal>Paragraph " + std::to_string(p) +
              " of this topic explains one step of the work in plain words, with "
              "<b>bold</b> and <i>italic</i> text and a "
              "<a href=\"http://www.example.com/\">link</a> to the web.</p>\r\n";
    }
    page += "<p class=MsoListParagraph style='mso-list:l0 level1 lfo1'><![if !supportLists]>"
            "<span style='mso-list:Ignore'>1.</span><![endif]>A numbered step</p>\r\n";
  }
  return page + "</div>\r\n</body>\r\n</html>\r\n";
}

// The pages the last build left in the output folder.
int CountPages(const std::string& output) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((output + "\\*.htm").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int pages = 0;
  do {
    ++pages;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return pages;
}

}  // namespace

int main(int argc, char** argv) {
  const int documents = argc > 1 ? atoi(argv[1]) : 20;
  const int topics = argc > 2 ? atoi(argv[2]) : 25;
  char temp[MAX_PATH];
  GetTempPathA(sizeof(temp), temp);
  const std::string folder = std::string(temp) + "tsl_build_bench";
  CreateDirectoryA(folder.c_str(), nullptr);

  std::string toc;
  for (int d = 0; d < documents; ++d) {
    const std::string name = "chapter" + std::to_string(d) + ".htm";
    if (!Write(folder + "\\" + name, Chapter(d, topics))) return 1;
    // Heading 1 and 2 start topics of contents levels 1 and 2.
    toc += "<toc-item title=\"Chapter " + std::to_string(d) + "\" module=\"1\" item=\"5\" src=\"%base%\\" +
           name + "\" />\r\n<file-layout><page-styles>\r\n"
           "<class tag=\"h1\" style=\"heading 1\" /><properties><action type=\"#5\" level=\"1\" />"
           "</properties>\r\n<class tag=\"h2\" style=\"heading 2\" /><properties>"
           "<action type=\"#5\" level=\"2\" /></properties>\r\n</page-styles></file-layout>\r\n";
  }
  const std::string project = folder + "\\bench.tsl";
  Write(project,
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<tessaline-file build=\"1\">\r\n"
        "<global-settings>\r\n<global-properties module=\"1\" item=\"7\" attr=\"#2\" />\r\n"
        "</global-settings>\r\n<toc-layout>\r\n<table-of-contents>\r\n" +
            toc +
            "</table-of-contents>\r\n</toc-layout>\r\n<engine-module module=\"1\" item=\"7\">\r\n"
            "<frame name=\"main\" module=\"1\" item=\"2\" />\r\n</engine-module>\r\n"
            "</tessaline-file>\r\n");

  hosttest::HostBinding host;
  if (!host.Bind()) {
    fprintf(stderr, "modbase.dll is not the correct version for this application.\n");
    return 1;
  }
  host.LoadModules();
  double best = 1e30;
  for (int round = 0; round < 3; ++round) {
    if (!host.ReadProject(project)) {
      fprintf(stderr, "can't read %s\n", project.c_str());
      return 1;
    }
    host.log.clear();
    host.ClearErrors();
    const double start = BenchSeconds();
    host.Internal(EXTM_BUILD, 0, reinterpret_cast<LPARAM>(project.c_str()));
    best = std::min(best, BenchSeconds() - start);
  }
  const int total = documents * topics;
  printf("%d topics in %d documents: %.3f s, %.0f topics/second; %d pages written, %u report lines\n",
         total, documents, best, best > 0 ? total / best : 0.0,
         CountPages(folder + "\\Output files"), static_cast<unsigned>(host.log.size()));
  for (const std::string& line : host.Lines("ERROR: ")) printf("%s\n", line.c_str());
  return 0;
}
