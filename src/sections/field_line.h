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
// view texts held elsewhere. WriteTo hands a short line to the output in one piece, and a long
// one piece by piece, so that a field of many megabytes is never copied.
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

  // The same line written to out (Write of the line, or of each piece of a long one, then
  // EndLine) without joining it into a text; the quoted field, if any, between double quotes.
  template <typename Out>
  void WriteTo(Out& out, std::optional<Field> quoted = std::nullopt) const {
    std::size_t size = kCount - 1 + (quoted ? 2 : 0);
    for (const Value& field : fields_) size += field.size();
    if (size > kGatheredRoom) return WritePieces(out, quoted);
    Char room[kGatheredRoom];
    Char* to = room;
    for (std::size_t k = 0; k < kCount; ++k) {
      if (k > 0) *to++ = kComma;
      bool quote = quoted && Index(*quoted) == k;
      if (quote) *to++ = kQuote;
      to = std::copy(fields_[k].begin(), fields_[k].end(), to);
      if (quote) *to++ = kQuote;
    }
    out.Write(Piece(room, static_cast<std::size_t>(to - room)));
    out.EndLine();
  }

 private:
  // Fields are texts, or the code page 932 bytes they are written as; a line is gathered in the
  // same characters as its fields.
  using Char = typename Value::value_type;
  using Piece = std::basic_string_view<Char>;
  static constexpr Char kComma = ',';
  static constexpr Char kQuote = '"';
  // A line up to this long goes to the output in one piece, gathered on the stack, since the
  // output pays for each write; a longer one goes piece by piece.
  static constexpr std::size_t kGatheredRoom = 512;

  template <typename Out>
  void WritePieces(Out& out, std::optional<Field> quoted) const {
    for (std::size_t k = 0; k < kCount; ++k) {
      if (k > 0) out.Write(Piece(&kComma, 1));
      bool quote = quoted && Index(*quoted) == k;
      if (quote) out.Write(Piece(&kQuote, 1));
      out.Write(Piece(fields_[k]));
      if (quote) out.Write(Piece(&kQuote, 1));
    }
    out.EndLine();
  }

  // Field 0 does not exist; at() refuses it and any field beyond kCount.
  static constexpr std::size_t Index(Field field) { return static_cast<std::size_t>(field) - 1; }

  std::array<Value, kCount> fields_;
};

}  // namespace tq
