// Reads from the store must not allocate: this file replaces the global operator new of
// the test binary with one that counts (and otherwise behaves as the default one).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/store/preference_store.h"

namespace {
std::atomic<long> g_allocations{0};

void* CountedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace hs {
namespace {

TEST(StoreAllocation, ReadsAllocateNothing) {
  PreferenceStore s;
  std::vector<std::string> keys;
  for (int i = 0; i < 3000; ++i) {
    // Long keys on purpose: they do not fit a short-string buffer, so a read that built
    // a std::string from the key would show up.
    keys.push_back("GoodArcherLevelWithAVeryLongName" + std::to_string(i));
    if (i % 3 == 0) s.SetInt(keys.back(), i);
    else if (i % 3 == 1) s.SetFloat(keys.back(), static_cast<float>(i));
    else s.SetString(keys.back(), "a text that is long enough to live on the heap " + std::to_string(i));
  }
  const std::string missing = "NoSuchKeyWithALongNameThatIsNotStored";
  PrefKind kind{};

  // Sanity: the counter does see allocations.
  const long before = g_allocations.load();
  { std::string heap(100, 'x'); (void)heap; }
  ASSERT_GT(g_allocations.load(), before);

  const long start = g_allocations.load();
  long sum = 0;
  for (int round = 0; round < 3; ++round) {
    for (const std::string& k : keys) {
      const std::string_view key = k;
      sum += s.GetInt(key);
      sum += static_cast<long>(s.GetFloat(key));
      sum += static_cast<long>(s.GetStringView(key).size());
      sum += s.HasKey(key) ? 1 : 0;
      sum += s.KindOf(key, kind) ? static_cast<long>(kind) : 0;
    }
    sum += s.GetInt(missing, 1) + s.GetInt("Gems");
    // Writing an existing int or float key in place allocates nothing either.
    s.SetInt(keys[0], round);
    s.SetFloat(keys[1], static_cast<float>(round));
  }
  EXPECT_EQ(g_allocations.load() - start, 0);
  EXPECT_NE(sum, 0);
}

}  // namespace
}  // namespace hs
