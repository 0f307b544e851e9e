// Identifiers of eleven digits from the files named after them as numbers, any other as texts.
#include "run/identifiers_seen.h"

#include <limits>
#include <utility>

namespace tq {
namespace {

constexpr std::uint64_t kEmpty = std::numeric_limits<std::uint64_t>::max();
constexpr std::size_t kIdentifierDigits = 11;
constexpr std::size_t kNameDigitsBeforeDot = 8;

// The number of an identifier of eleven ASCII digits; nothing for any other.
std::optional<std::uint64_t> NumberOf(const Text& identifier) {
  if (identifier.size() != kIdentifierDigits) return std::nullopt;
  std::uint64_t number = 0;
  for (char32_t c : identifier) {
    if (c < U'0' || c > U'9') return std::nullopt;
    number = number * 10 + (c - U'0');
  }
  return number;
}

// The file name an identifier of eleven digits is read from when the file is named after it.
Text OwnFileName(const Text& identifier) {
  return identifier.substr(0, kNameDigitsBeforeDot) + U"." + identifier.substr(kNameDigitsBeforeDot);
}

std::size_t SlotOf(std::uint64_t number, std::size_t mask) {
  // Fibonacci hashing spreads the numbers of neighbouring files over the table.
  return static_cast<std::size_t>((number * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

std::optional<Text> IdentifiersSeen::Note(const Text& identifier, const Text& name) {
  std::string key = ToUtf8(identifier);
  if (auto other = others_.find(key); other != others_.end()) return FromUtf8(other->second);
  std::optional<std::uint64_t> number = NumberOf(identifier);
  if (number && ContainsNumber(*number)) return OwnFileName(identifier);
  if (number && name == OwnFileName(identifier)) {
    InsertNumber(*number);
  } else {
    others_.emplace(std::move(key), ToUtf8(name));
  }
  return std::nullopt;
}

bool IdentifiersSeen::ContainsNumber(std::uint64_t number) const {
  if (slots_.empty()) return false;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t k = SlotOf(number, mask); slots_[k] != kEmpty; k = (k + 1) & mask) {
    if (slots_[k] == number) return true;
  }
  return false;
}

void IdentifiersSeen::InsertNumber(std::uint64_t number) {
  if (2 * (numbers_ + 1) > slots_.size()) Grow();
  std::size_t mask = slots_.size() - 1;
  std::size_t k = SlotOf(number, mask);
  while (slots_[k] != kEmpty) k = (k + 1) & mask;
  slots_[k] = number;
  ++numbers_;
}

void IdentifiersSeen::Grow() {
  std::size_t size = slots_.empty() ? 64 : 2 * slots_.size();
  std::vector<std::uint64_t> old = std::exchange(slots_, std::vector<std::uint64_t>(size, kEmpty));
  numbers_ = 0;
  for (std::uint64_t number : old) {
    if (number != kEmpty) InsertNumber(number);
  }
}

}  // namespace tq
