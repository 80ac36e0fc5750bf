// Mutation fuzzing of the project reader, run by hand under Wine (see
// run_project_fuzz.sh): project_reader_fuzz seconds seed.tsl... Each round
// damages a seed project the way disks and editors do and reads it into a
// host that has a project open. The reader must leave the file it read
// as it was, and either refuse it with an error and leave the open project
// as it was, or accept it so that writing, reading and writing again gives
// the same bytes and no element of the file is missing from what is
// written without a report.
// The first input that breaks this is saved beside the artifacts.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/tests/support/text_mutation.h"
#include "host/fuzz/publishing_fragments.h"
#include "host/tests/host_binding.h"
#include "host/tests/publishing_records.h"

namespace {

tsltest::TextMutator g_mutator(hostfuzz::PublishingProjectFragments());

// Besides the common mutations, a line lost or doubled: what a failed
// copy or a merge does to a project file.
std::string Mutate(std::string text) {
  const int steps = 1 + g_mutator.Next() % 4;
  for (int i = 0; i < steps; ++i) {
    if (g_mutator.Next() % 6 != 0) {
      g_mutator.MutateOnce(&text, 32);
      continue;
    }
    const size_t at = text.empty() ? 0 : g_mutator.Next() % text.size();
    const size_t start = text.rfind('\n', at);
    const size_t end = text.find('\n', at);
    if (start == std::string::npos || end == std::string::npos) continue;
    if (g_mutator.Next() % 2)
      text.erase(start, end - start);
    else
      text.insert(start, text.substr(start, end - start));
  }
  return text;
}

class Session {
 public:
  explicit Session(const std::string& folder) : folder_(folder) {
    ok_ = host_.Bind(hosttest::CopyModbase(folder)) == 1;
    if (ok_) host_.LoadModules();
  }
  bool ok() const { return ok_; }

  std::string Write(const char* name) {
    const std::string path = folder_ + "\\" + name;
    DeleteFileA(path.c_str());
    host_.WriteProject(path);
    return tsltest::ReadFileBytes(path);
  }
  int Read(const std::string& bytes, const char* name) {
    const std::string path = folder_ + "\\" + name;
    tsltest::WriteFileBytes(path, bytes);
    host_.log.clear();
    return host_.ReadProject(path);
  }
  bool Reported(const char* prefix) const { return !host_.Lines(prefix).empty(); }
  std::string LastLine() const { return host_.log.empty() ? "" : host_.log.back(); }

  // Empty when the oracle holds, else what broke it.
  std::string Check(const std::string& seed, const std::string& input) {
    Read(seed, "open.tsl");
    const std::string before = Write("before.tsl");
    const int read = Read(input, "input.tsl");
    if (tsltest::ReadFileBytes(folder_ + "\\input.tsl") != input) return "the file read was changed";
    if (!read) {
      if (!Reported("ERROR: ")) return "refused without an error";
      if (Write("kept.tsl") != before) return "a refused file changed the open project";
      return {};
    }
    const bool reported = Reported("WARNING: ") || Reported("ERROR: ");
    if (Reported("ERROR: ")) return "accepted with an error: " + LastLine();
    const std::string first = Write("first.tsl");
    if (!reported && hosttest::CountRecords(first) < hosttest::CountRecords(input)) return "a record was lost silently";
    if (!Read(first, "first.tsl")) return "what was written cannot be read: " + LastLine();
    if (Write("second.tsl") != first) return "the round trip is not stable";
    return {};
  }

 private:
  std::string folder_;
  hosttest::HostBinding host_;
  bool ok_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: project_reader_fuzz seconds seed.tsl...\n"
                 "       project_reader_fuzz check seed.tsl input.tsl\n");
    return 2;
  }
  tsltest::TempDir folder;
  Session session(folder.path());
  if (!session.ok()) {
    std::fprintf(stderr, "modbase.dll could not be bound\n");
    return 2;
  }
  if (strcmp(argv[1], "check") == 0 && argc == 4) {
    const std::string why =
        session.Check(tsltest::ReadFileBytes(argv[2]), tsltest::ReadFileBytes(argv[3]));
    std::printf("%s\n", why.empty() ? "holds" : why.c_str());
    return why.empty() ? 0 : 1;
  }
  std::vector<std::string> seeds;
  for (int i = 2; i < argc; ++i) seeds.push_back(tsltest::ReadFileBytes(argv[i]));
  return tsltest::RunMutationRounds(
      g_mutator, atoi(argv[1]), seeds, Mutate,
      [&](const std::string& seed, const std::string& input) { return session.Check(seed, input); },
      "project_fuzz_input.tsl", "project_fuzz_seed.tsl");
}
