// Menu commands that stand for an output engine as well: the command plus
// kEngineCommandStep times the engine's place among the installed engines
// (1 the first). Tessapress's build and view menus and the kit panel's
// engine menu spell their commands so.
#pragma once

#include <cstdint>

constexpr uint32_t kEngineCommandStep = 4096;
constexpr uint32_t kEngineCommandBits = 0xF000;  // the engine's place times the step
constexpr uint32_t kPlainCommandBits = 0x0FFF;   // the command itself

// The engine's place a command carries (0: none).
constexpr int EngineIndexOfCommand(uint32_t command) {
  return static_cast<int>((command & kEngineCommandBits) / kEngineCommandStep);
}
// The command without its engine.
constexpr int PlainCommandOf(uint32_t command) { return static_cast<int>(command & kPlainCommandBits); }
