// What every test starts with: a fresh in-memory store, a fake clock, a fixed seed and
// no singleton left over from the test before. The test main sets these up per test.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"

namespace testsupport {

constexpr uint64_t kSeed = 20261223;

// 2026-03-14 10:00:00 local time, the fake clock's time at the start of every test.
platform::TimePoint DefaultNow();

platform::FakeClock& Clock();
platform::KeyValueStore& Store();
// Replaces the installed store (for tests that use a file store).
void InstallStore(std::unique_ptr<platform::KeyValueStore> store);

// An empty folder for this test, removed after it.
std::filesystem::path TempDir();

}  // namespace testsupport
