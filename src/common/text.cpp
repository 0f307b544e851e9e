// Conversions of the program's texts: code page 932, UTF-8, trimming, width folding.
#include "common/text.h"

#include <algorithm>
#include <cstdint>

#include "common/cp932.h"

namespace tq {
namespace {

char32_t Escape(unsigned char byte) { return cp932::kEscapeBase + byte; }

bool IsEscape(char32_t c) { return c >= cp932::kEscapeBase + 0x80 && c <= cp932::kEscapeBase + 0xFF; }

// Writes the UTF-8 bytes of c (one to four) to to; returns their end.
char* EncodeUtf8(char32_t c, char* to) {
  if (c < 0x80) {
    *to++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *to++ = static_cast<char>(0xC0 | (c >> 6));
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *to++ = static_cast<char>(0xE0 | (c >> 12));
    *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *to++ = static_cast<char>(0xF0 | (c >> 18));
    *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return to;
}

// Length of the UTF-8 sequence starting at bytes[i], 0 when it is not a valid one.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i, char32_t& value) {
  unsigned char b = static_cast<unsigned char>(bytes[i]);
  std::size_t length = 0;
  char32_t min = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    value = b & 0x1F;
    min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    value = b & 0x0F;
    min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    value = b & 0x07;
    min = 0x10000;
  } else
    return 0;
  if (i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    unsigned char t = static_cast<unsigned char>(bytes[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    value = (value << 6) | (t & 0x3F);
  }
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

// Half-width forms of the full-width katakana; voiced ones fold into two characters.
struct KanaFold {
  char32_t fullWidth;
  char32_t halfWidth;
  char32_t mark;  // U+FF9E voiced or U+FF9F semi-voiced sound mark, or 0
};

constexpr char32_t kVoiced = 0xFF9E;
constexpr char32_t kSemiVoiced = 0xFF9F;

constexpr KanaFold kKanaFolds[] = {
    {U'。', 0xFF61, 0},           {U'「', 0xFF62, 0},           {U'」', 0xFF63, 0},
    {U'、', 0xFF64, 0},           {U'・', 0xFF65, 0},           {U'ヲ', 0xFF66, 0},
    {U'ァ', 0xFF67, 0},           {U'ィ', 0xFF68, 0},           {U'ゥ', 0xFF69, 0},
    {U'ェ', 0xFF6A, 0},           {U'ォ', 0xFF6B, 0},           {U'ャ', 0xFF6C, 0},
    {U'ュ', 0xFF6D, 0},           {U'ョ', 0xFF6E, 0},           {U'ッ', 0xFF6F, 0},
    {U'ー', 0xFF70, 0},           {U'ア', 0xFF71, 0},           {U'イ', 0xFF72, 0},
    {U'ウ', 0xFF73, 0},           {U'エ', 0xFF74, 0},           {U'オ', 0xFF75, 0},
    {U'カ', 0xFF76, 0},           {U'キ', 0xFF77, 0},           {U'ク', 0xFF78, 0},
    {U'ケ', 0xFF79, 0},           {U'コ', 0xFF7A, 0},           {U'サ', 0xFF7B, 0},
    {U'シ', 0xFF7C, 0},           {U'ス', 0xFF7D, 0},           {U'セ', 0xFF7E, 0},
    {U'ソ', 0xFF7F, 0},           {U'タ', 0xFF80, 0},           {U'チ', 0xFF81, 0},
    {U'ツ', 0xFF82, 0},           {U'テ', 0xFF83, 0},           {U'ト', 0xFF84, 0},
    {U'ナ', 0xFF85, 0},           {U'ニ', 0xFF86, 0},           {U'ヌ', 0xFF87, 0},
    {U'ネ', 0xFF88, 0},           {U'ノ', 0xFF89, 0},           {U'ハ', 0xFF8A, 0},
    {U'ヒ', 0xFF8B, 0},           {U'フ', 0xFF8C, 0},           {U'ヘ', 0xFF8D, 0},
    {U'ホ', 0xFF8E, 0},           {U'マ', 0xFF8F, 0},           {U'ミ', 0xFF90, 0},
    {U'ム', 0xFF91, 0},           {U'メ', 0xFF92, 0},           {U'モ', 0xFF93, 0},
    {U'ヤ', 0xFF94, 0},           {U'ユ', 0xFF95, 0},           {U'ヨ', 0xFF96, 0},
    {U'ラ', 0xFF97, 0},           {U'リ', 0xFF98, 0},           {U'ル', 0xFF99, 0},
    {U'レ', 0xFF9A, 0},           {U'ロ', 0xFF9B, 0},           {U'ワ', 0xFF9C, 0},
    {U'ン', 0xFF9D, 0},           {U'゛', kVoiced, 0},          {U'゜', kSemiVoiced, 0},
    {U'ガ', 0xFF76, kVoiced},     {U'ギ', 0xFF77, kVoiced},     {U'グ', 0xFF78, kVoiced},
    {U'ゲ', 0xFF79, kVoiced},     {U'ゴ', 0xFF7A, kVoiced},     {U'ザ', 0xFF7B, kVoiced},
    {U'ジ', 0xFF7C, kVoiced},     {U'ズ', 0xFF7D, kVoiced},     {U'ゼ', 0xFF7E, kVoiced},
    {U'ゾ', 0xFF7F, kVoiced},     {U'ダ', 0xFF80, kVoiced},     {U'ヂ', 0xFF81, kVoiced},
    {U'ヅ', 0xFF82, kVoiced},     {U'デ', 0xFF83, kVoiced},     {U'ド', 0xFF84, kVoiced},
    {U'バ', 0xFF8A, kVoiced},     {U'ビ', 0xFF8B, kVoiced},     {U'ブ', 0xFF8C, kVoiced},
    {U'ベ', 0xFF8D, kVoiced},     {U'ボ', 0xFF8E, kVoiced},     {U'パ', 0xFF8A, kSemiVoiced},
    {U'ピ', 0xFF8B, kSemiVoiced}, {U'プ', 0xFF8C, kSemiVoiced}, {U'ペ', 0xFF8D, kSemiVoiced},
    {U'ポ', 0xFF8E, kSemiVoiced}, {U'ヴ', 0xFF73, kVoiced},
};

void AppendHalfWidth(Text& out, char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) {
    out += c - 0xFF01 + 0x21;
    return;
  }
  if (c == 0x3000) {
    out += U' ';
    return;
  }
  for (const KanaFold& fold : kKanaFolds) {
    if (fold.fullWidth != c) continue;
    out += fold.halfWidth;
    if (fold.mark != 0) out += fold.mark;
    return;
  }
  out += c;
}

// The tables of code page 932; once they exist, fetching them costs a test of the guard.
const cp932::TableView& Tables() {
  static const cp932::TableView tables = cp932::View();
  return tables;
}

// Texts are converted through buffers of this many characters on the stack.
constexpr std::size_t kPieceLength = 256;
// The most bytes of one character: the table holds one or two, and so does a best-fit form.
constexpr std::size_t kMaxCharacterBytes = 2;
constexpr std::size_t kMaxUtf8Bytes = 4;

// Decodes the character that begins at from (end is the end of the text) to *to; returns where
// the next begins.
inline const char* DecodeCharacter(cp932::TableView tables, const char* from, const char* end, char32_t*& to) {
  auto b = static_cast<unsigned char>(*from);
  if (b < 0x80) {
    *to++ = b;
    return from + 1;
  }
  // Only a lead byte has pairs, and a lead byte is no character by itself, so neither look-up
  // needs to ask whether b is one.
  if (end - from > 1) {
    if (char32_t pair = tables.Pair(b, static_cast<unsigned char>(from[1])); pair != 0) {
      *to++ = pair;
      return from + 2;
    }
  }
  char32_t single = tables.single[b];
  *to++ = single != 0 ? single : Escape(b);
  return from + 1;
}

// The best-fit form of a character the table lacks, or "?" when the converter has none. Kept
// out of the loops that encode texts, which it would only crowd.
[[gnu::noinline]] char* EncodeBeyondTable(char32_t c, char* to) {
  std::string bytes = cp932::Encode(c);
  if (bytes.empty()) bytes = "?";
  return std::copy(bytes.begin(), bytes.end(), to);
}

// Writes the bytes of c to to, which has room for kMaxCharacterBytes; returns their end. A table
// entry's two bytes are both written and the end moves by its count, so a one-byte form's
// second byte is written over next. The table has no entry for a surrogate, so the escapes are
// looked for only after it.
inline char* EncodeCharacter(const std::uint32_t* encode, char32_t c, char* to) {
  if (c < 0x80) {
    *to = static_cast<char>(c);
    return to + 1;
  }
  if (std::uint32_t entry = c < 0x10000 ? encode[c] : 0; entry != 0) {
    to[0] = static_cast<char>((entry >> 8) & 0xFF);
    to[1] = static_cast<char>(entry & 0xFF);
    return to + (entry >> 16);
  }
  if (IsEscape(c)) {
    *to = static_cast<char>(c - cp932::kEscapeBase);
    return to + 1;
  }
  return EncodeBeyondTable(c, to);
}

// Writes the bytes of the characters of text to to; returns their end.
char* EncodeCharacters(const std::uint32_t* encode, TextView text, char* to) {
  for (char32_t c : text) to = EncodeCharacter(encode, c, to);
  return to;
}

}  // namespace

bool HoldsInvalidBytes(TextView text) { return std::any_of(text.begin(), text.end(), IsEscape); }

Text FromShiftJis(std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  AppendFromShiftJis(bytes, out);
  return out;
}

void AppendFromShiftJis(std::string_view bytes, Text& out) {
  if (bytes.empty()) return;  // many fields are, and need no tables
  const cp932::TableView tables = Tables();
  // Decoded a piece at a time through a buffer on the stack, so that out only grows by the
  // characters and never fills room that is overwritten at once.
  char32_t buffer[kPieceLength];
  const char* from = bytes.data();
  const char* const end = from + bytes.size();
  while (from < end) {
    const char* pieceEnd = end - from > static_cast<std::ptrdiff_t>(kPieceLength) ? from + kPieceLength : end;
    char32_t* to = buffer;
    // No byte makes more than one character, so the characters that begin in the piece fit;
    // the last may take its trail byte from beyond the piece.
    while (from < pieceEnd) from = DecodeCharacter(tables, from, end, to);
    out.append(buffer, static_cast<std::size_t>(to - buffer));
  }
}

std::string ToShiftJis(TextView text) {
  std::string out;
  out.reserve(text.size() * 2);
  AppendShiftJis(text, out);
  return out;
}

void AppendShiftJis(TextView text, std::string& out) {
  const std::uint32_t* const encode = Tables().encode;
  // Encoded a piece at a time through a buffer on the stack, as the characters are decoded.
  char buffer[kPieceLength * kMaxCharacterBytes];
  while (!text.empty()) {
    TextView piece = text.substr(0, kPieceLength);
    out.append(buffer, static_cast<std::size_t>(EncodeCharacters(encode, piece, buffer) - buffer));
    text.remove_prefix(piece.size());
  }
}

std::size_t AppendShiftJisUpTo(TextView text, std::size_t maxBytes, std::string& out) {
  const std::uint32_t* const encode = Tables().encode;
  char buffer[kPieceLength * kMaxCharacterBytes];
  std::size_t taken = 0;
  std::size_t room = maxBytes;
  while (taken < text.size()) {
    // No character takes more than two bytes, so half the room's worth surely fit; only the
    // characters for the last byte or two of room are tried one by one.
    std::size_t sure = std::min({room / kMaxCharacterBytes, text.size() - taken, kPieceLength});
    char* end = nullptr;
    if (sure > 0) {
      end = EncodeCharacters(encode, text.substr(taken, sure), buffer);
      taken += sure;
    } else {
      end = EncodeCharacter(encode, text[taken], buffer);
      if (static_cast<std::size_t>(end - buffer) > room && taken > 0) break;
      ++taken;
    }
    auto bytes = static_cast<std::size_t>(end - buffer);
    out.append(buffer, bytes);
    room -= std::min(room, bytes);  // the first character is taken even when it does not fit
  }
  return taken;
}

Text FromUtf8(std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<char32_t>(b);
      ++i;
      continue;
    }
    char32_t value = 0;
    std::size_t length = Utf8SequenceLength(bytes, i, value);
    if (length == 0) {
      out += Escape(b);
      ++i;
      continue;
    }
    out += value;
    i += length;
  }
  return out;
}

std::string ToUtf8(TextView text) {
  std::string out;
  out.reserve(text.size());
  // Written a piece at a time through a buffer on the stack, as code page 932 is.
  char buffer[kPieceLength * kMaxUtf8Bytes];
  while (!text.empty()) {
    TextView piece = text.substr(0, kPieceLength);
    char* to = buffer;
    for (char32_t c : piece) {
      if (IsEscape(c)) {
        *to++ = static_cast<char>(c - cp932::kEscapeBase);
        continue;
      }
      if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
      to = EncodeUtf8(c, to);
    }
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    text.remove_prefix(piece.size());
  }
  return out;
}

Text TrimLeft(TextView text) {
  std::size_t start = text.find_first_not_of(U' ');
  if (start == TextView::npos) return {};
  return Text(text.substr(start));
}

Text TrimRight(TextView text) {
  std::size_t end = text.find_last_not_of(U' ');
  if (end == TextView::npos) return {};
  return Text(text.substr(0, end + 1));
}

TextView TrimmedView(TextView text) {
  std::size_t start = text.find_first_not_of(U' ');
  if (start == TextView::npos) return {};
  return text.substr(start, text.find_last_not_of(U' ') + 1 - start);
}

Text Trim(TextView text) { return Text(TrimmedView(text)); }

Text NormaliseKind(TextView text) {
  Text narrow;
  narrow.reserve(text.size());
  for (char32_t c : text) {
    // A record kind is nearly always one ASCII letter, which has no wider form to fold.
    if (c < 0x80) {
      narrow += c;
    } else {
      AppendHalfWidth(narrow, c);
    }
  }
  for (char32_t& c : narrow) {
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
  }
  return narrow;
}

Text Mid(TextView text, std::size_t start, std::size_t length) {
  if (start < 1 || start > text.size()) return {};
  return Text(text.substr(start - 1, length));
}

Text Left(TextView text, std::size_t length) { return Text(text.substr(0, length)); }

Text Right(TextView text, std::size_t length) {
  if (length >= text.size()) return Text(text);
  return Text(text.substr(text.size() - length));
}

bool StartsWith(TextView text, TextView prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(TextView text, TextView suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

Text AsciiUpper(Text text) {
  for (char32_t& c : text) {
    if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
  }
  return text;
}

std::int16_t ShiftJisByteLength(TextView text) { return static_cast<std::int16_t>(ToShiftJis(text).size()); }

Text ShiftJisMid(TextView text, std::size_t start, std::size_t length) {
  std::string bytes = ToShiftJis(text);
  if (start < 1 || start > bytes.size()) return {};
  return FromShiftJis(std::string_view(bytes).substr(start - 1, length));
}

Text DecimalText(long long value) {
  std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

}  // namespace tq
