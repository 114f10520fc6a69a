// The fuzzers' input, read front to back; past its end every read gives 0.
#pragma once

#include <cstddef>
#include <cstdint>

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool More() const { return pos_ < size_; }
  uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | U8();
    return v;
  }
  void Fill(void* to, size_t bytes) {
    auto* out = static_cast<uint8_t*>(to);
    for (size_t i = 0; i < bytes; i++) out[i] = U8();
  }
  // A number that is often small, sometimes at or near the ends of int32.
  int32_t Number() {
    const uint8_t kind = U8();
    switch (kind % 8) {
      case 0:
      case 1:
      case 2:
        return static_cast<int8_t>(U8());
      case 3:
        return U8() * 4;
      case 4:
        return static_cast<int16_t>(U8() << 8 | U8());
      case 5: {
        static constexpr int32_t edges[] = {
            INT32_MIN,      INT32_MIN + 1,   INT32_MAX, INT32_MAX - 1,
            INT32_MAX - 20, INT32_MAX - 300, -1,        0,
            1 << 28,        (1 << 14) + 3,   1 << 16,   -(1 << 28)};
        return edges[U8() % (sizeof edges / sizeof edges[0])];
      }
      default:
        return static_cast<int32_t>(U32());
    }
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};
