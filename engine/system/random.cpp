#include "engine/system/random.h"

#include <atomic>
#include <cstdint>

namespace {

// One state for the program. The game draws only from the main thread; the atomic keeps a stray
// draw from a library thread from being a data race.
std::atomic<std::uint32_t> RandNext{1};

}  // namespace

// These definitions take the place of the C library's for everything linked into the game.
extern "C" int rand() noexcept {
  std::uint32_t next = RandNext.load(std::memory_order_relaxed) * 1103515245u + 12345u;
  RandNext.store(next, std::memory_order_relaxed);
  return static_cast<int>((next >> 16) & 0x7FFFu);
}

extern "C" void srand(unsigned int seed) noexcept {
  RandNext.store(seed, std::memory_order_relaxed);
}

int g_random(int n) {
  int value = rand();
  if (n == 0) return 0;
  if (n == -1) return value;
  return value % n;
}
