#pragma once
// MD5 message digest (RFC 1321). Used to recognise our own shipped files, not for security.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace noctara {

class MD5 {
 public:
  using Digest = std::array<std::uint8_t, 16>;

  MD5();

  // Feed any number of bytes; may be called any number of times before Final().
  void Update(const void* data, std::size_t size);

  // Pads, finishes and returns the digest. The object is reset afterwards, ready for a new message.
  Digest Final();

 private:
  void Reset();
  void Transform(const std::uint8_t block[64]);

  std::uint32_t state_[4];
  std::uint64_t length_;     // message length in bytes so far
  std::uint8_t buffer_[64];  // an incomplete block waiting for more data
  std::size_t buffered_;
};

// The digest of data as 32 hex digits, upper-case letters, no separators.
std::string MD5Hex(const std::vector<std::uint8_t>& data);

}  // namespace noctara
