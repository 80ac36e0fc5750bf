// The files a writer meets where it saves: one marked read-only (the
// author's or someone's on purpose, which no save may replace, though Wine
// run as root would let it), one that may be replaced, and none at all.
// Tests of each writer run over the three.
#pragma once

#include <string>
#include <string_view>

namespace tsltest {

enum class TargetKind { kReadOnly,
                        kNormal,
                        kMissing };

struct WriterTarget {
  const char* name;
  TargetKind kind;
};

inline constexpr WriterTarget kWriterTargets[] = {
    {"read-only", TargetKind::kReadOnly}, {"normal", TargetKind::kNormal}, {"missing", TargetKind::kMissing}};

// Writes `bytes` at `path` for a read-only or a normal target, marking the
// former read-only; nothing for a missing one. False when it could not.
bool PlaceTarget(const std::string& path, TargetKind kind, std::string_view bytes);

// Clears a read-only mark the test made, so that its scratch folder can go.
void ReleaseTarget(const std::string& path);

}  // namespace tsltest
