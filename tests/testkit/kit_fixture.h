// The test kit tested through its own calls: each case starts a headless
// screen with TestKitStart and stops it, and nothing the case made may
// outlive it. Files go to a folder of the case's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/controls_testing.h"
#include "platform/platform_testing.h"
#include "vantrel/testing.h"

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
  return red | green << 8 | blue << 16;
}
constexpr uint32_t KitBackground = Rgb(79, 101, 125);

// Pixels of a picture, row by row, as 0x00BBGGRR.
struct Pixels {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> at;
  uint32_t& operator()(int32_t x, int32_t y) { return at[static_cast<size_t>(y * width + x)]; }
};

inline Pixels Filled(int32_t width, int32_t height, uint32_t color) {
  return {width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), color)};
}

// A PNG file read back exactly; empty when it cannot be read.
inline Pixels ReadPng(const std::string& path) {
  uint32_t* block = nullptr;
  Pixels p;
  if (TestReadPng(path.c_str(), &block, &p.width, &p.height) == 0) return {};
  p.at.assign(block, block + int64_t{p.width} * p.height);
  SysFree(block);
  return p;
}

inline bool WritePng(const std::string& path, const Pixels& p) {
  return TestWritePng(path.c_str(), p.at.data(), p.width, p.height) != 0;
}

class KitTest : public ::testing::Test {
 protected:
  explicit KitTest(int32_t width = 640, int32_t height = 480) : width_(width), height_(height) {}

  void SetUp() override {
    live_ = TestLiveAllocations();
    ASSERT_EQ(TestKitStart(width_, height_), 1) << TestKitError();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("vantrel-kit-" + std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    EXPECT_EQ(TestKitStop(), 1) << TestKitError();
    EXPECT_EQ(TestFreeControlTables(), 1) << "a control outlived the kit's stop";
    EXPECT_EQ(TestLiveAllocations(), live_) << "memory outlived the kit's stop";
    SetSoftwareCursor(1);
    if (!HasFailure()) std::filesystem::remove_all(folder_);
  }

  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }

 private:
  int32_t width_, height_;
  int64_t live_ = 0;
  std::filesystem::path folder_;
};

// The error of the last call holds a piece of text.
inline ::testing::AssertionResult ErrorSays(const char* piece) {
  if (std::string(TestKitError()).find(piece) != std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the error \"" << TestKitError() << "\" does not say \"" << piece << "\"";
}
