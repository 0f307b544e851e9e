// One output line of named fields, numbered from 1 as a file's field table counts them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

#include "common/text.h"

namespace tq {

// Field is an enumeration of a line's fields from 1 whose last enumerator kCount is the number
// of fields, so a writer names every field it fills and leaves the rest empty:
//
//   enum class X5Field { kRow = 1, kDepth = 2, ..., kCount = 11 };
//   FieldLine<X5Field> line;
//   for (each row) {
//     line.Clear();
//     AppendDepthTextOf(depth, line[X5Field::kDepth]);
//     line.WriteTo(out);
//   }
//
// A writer keeps one line for all its rows: cleared, its fields keep their room, so a line
// costs no allocation once the first rows have made the room. With Value = TextView the fields
// view texts held elsewhere. WriteTo gathers short pieces and hands them to the output
// together, and a field of many megabytes to the output as it stands, so it is never copied.
template <typename Field, typename Value = Text>
class FieldLine {
  static_assert(std::is_enum_v<Field>, "fields are named by an enumeration");
  static constexpr std::size_t kCount = static_cast<std::size_t>(Field::kCount);
  static_assert(kCount >= 1, "a line has at least one field");

 public:
  static constexpr std::size_t Count() { return kCount; }

  Value& operator[](Field field) { return fields_.at(Index(field)); }
  const Value& operator[](Field field) const { return fields_.at(Index(field)); }

  // Every field empty again, a text field keeping its room.
  void Clear() {
    for (Value& value : fields_) {
      if constexpr (std::is_same_v<Value, Text>) {
        value.clear();
      } else {
        value = Value();
      }
    }
  }

  // The fields joined by "," as they are, none quoted.
  Text Join() const {
    Text line(fields_[0]);
    for (std::size_t k = 1; k < kCount; ++k) {
      line += U',';
      line += fields_[k];
    }
    return line;
  }

  // The same line written to out (Write of each piece, then EndLine) without joining it first;
  // the quoted field, if any, between double quotes.
  template <typename Out>
  void WriteTo(Out& out, std::optional<Field> quoted = std::nullopt) const {
    static constexpr char32_t kComma = U',';
    static constexpr char32_t kQuote = U'"';
    GatheredPieces<Out> pieces(out);
    for (std::size_t k = 0; k < kCount; ++k) {
      if (k > 0) pieces.Write(TextView(&kComma, 1));
      bool quote = quoted && Index(*quoted) == k;
      if (quote) pieces.Write(TextView(&kQuote, 1));
      pieces.Write(fields_[k]);
      if (quote) pieces.Write(TextView(&kQuote, 1));
    }
    pieces.EndLine();
  }

 private:
  // The pieces of a line gathered in a room of their own and handed to out together, since out
  // pays for each write. A piece too large for the room goes to out as it stands, after what
  // was gathered before it.
  template <typename Out>
  class GatheredPieces {
   public:
    explicit GatheredPieces(Out& out) : out_(out) {}

    void Write(TextView piece) {
      if (piece.size() > kRoom - size_) {
        Flush();
        if (piece.size() > kRoom) {
          out_.Write(piece);
          return;
        }
      }
      std::copy(piece.begin(), piece.end(), room_ + size_);
      size_ += piece.size();
    }
    void EndLine() {
      Flush();
      out_.EndLine();
    }

   private:
    static constexpr std::size_t kRoom = 512;

    void Flush() {
      if (size_ > 0) out_.Write(TextView(room_, size_));
      size_ = 0;
    }

    Out& out_;
    char32_t room_[kRoom];
    std::size_t size_ = 0;
  };

  // Field 0 does not exist; at() refuses it and any field beyond kCount.
  static constexpr std::size_t Index(Field field) { return static_cast<std::size_t>(field) - 1; }

  std::array<Value, kCount> fields_;
};

}  // namespace tq
