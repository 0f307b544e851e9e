// Scanning bytes eight at a time: nearly every byte of a log is ASCII, and the bytes a reader
// stops at (quotes, commas, line ends) are few and far between.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tq::scan {

inline constexpr std::ptrdiff_t kWordBytes = 8;

// The eight bytes from p as one word.
inline std::uint64_t WordAt(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// The high bit of each byte of word that is zero, and no other bit. Within each byte,
// (byte & 0x7F) + 0x7F carries into the high bit exactly when a low bit is set, and never out of
// the byte; with the byte's own high bit added, the high bit tells whether the byte is not zero.
inline std::uint64_t ZeroBytes(std::uint64_t word) { return ~(((word & kLowBits) + kLowBits) | word | kLowBits); }

// The high bit of each byte of word that equals byte.
inline std::uint64_t BytesEqualTo(std::uint64_t word, char byte) {
  return ZeroBytes(word ^ (kOnes * static_cast<unsigned char>(byte)));
}

// The high bit of each byte of word that is NUL or beyond ASCII.
inline std::uint64_t BytesOutsideAscii(std::uint64_t word) { return (word & kHighBits) | ZeroBytes(word); }

// Where in its word the first byte (the one at the lowest address) with its high bit in marks
// lies; marks is not 0.
inline std::ptrdiff_t FirstMarkedByte(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) return std::countr_zero(marks) / 8;
  return std::countl_zero(marks) / 8;
}

inline bool IsAsciiWithoutNul(char byte) {
  auto b = static_cast<unsigned char>(byte);
  return b != 0 && b < 0x80;
}

// The end of the run of bytes 0x01..0x7F that begins at p. A run that is empty costs a byte's
// test, not a word's.
inline const char* EndOfAsciiRun(const char* p, const char* end) {
  if (p == end || !IsAsciiWithoutNul(*p)) return p;
  for (; end - p >= kWordBytes; p += kWordBytes) {
    if (std::uint64_t marks = BytesOutsideAscii(WordAt(p)); marks != 0) return p + FirstMarkedByte(marks);
  }
  while (p < end && IsAsciiWithoutNul(*p)) ++p;
  return p;
}

// The first byte from p to end that is one of stops, or end. A stop right at p (such as the
// comma after a closing quote) costs a byte's test, not a word's.
template <char... stops>
const char* FindFirstOf(const char* p, const char* end) {
  auto isStop = [](char byte) { return ((byte == stops) || ...); };
  if (p == end || isStop(*p)) return p;
  for (; end - p >= kWordBytes; p += kWordBytes) {
    std::uint64_t word = WordAt(p);
    if (std::uint64_t marks = (BytesEqualTo(word, stops) | ...); marks != 0) return p + FirstMarkedByte(marks);
  }
  while (p < end && !isStop(*p)) ++p;
  return p;
}

}  // namespace tq::scan
