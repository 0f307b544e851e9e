// The soil name checks made before a name reaches the soil pattern tables.
#include "patterns/soil_names.h"

#include <algorithm>
#include <string>

#include "common/errors.h"
#include "common/findings.h"

namespace tq {
namespace {

bool IsJapanese(char32_t c) { return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF); }

// Japanese written in UTF-8 often reads as code page 932 too, as other characters: its bytes
// then also read as UTF-8 that holds Japanese, which names written in code page 932 almost
// never do. The first byte beyond ASCII settles nearly every name: one that cannot begin a
// UTF-8 sequence, as the lead bytes of kana and of most kanji cannot, makes that reading invalid.
bool LooksLikeUtf8(TextView name) {
  std::string bytes = ToShiftJis(name);
  auto first = std::find_if(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
  if (first == bytes.end()) return false;  // ASCII reads as itself, which holds no Japanese
  auto lead = static_cast<unsigned char>(*first);
  if (lead < 0xC2 || lead > 0xF4) return false;
  Text utf8 = FromUtf8(bytes);
  return !HoldsInvalidBytes(utf8) && std::any_of(utf8.begin(), utf8.end(), IsJapanese);
}

Text NotShiftJisCause(bool utf8) {
  return Text(U"土質名が Shift-JIS（コードページ 932）の文字として読めません。") +
         (utf8 ? U"このファイルは Shift-JIS ではなく UTF-8 で保存されているようです。"
               : U"このファイルは Shift-JIS で保存されていないようです。") +
         U"Shift-JIS で保存し直してから変換してください。土質パターン表は変更していません。";
}

}  // namespace

void CheckSoilName(TextView name, long line) {
  std::size_t first = name.find_first_not_of(U' ');
  if (first == TextView::npos) return;
  std::size_t length = name.find_last_not_of(U' ') + 1 - first;
  if (length > kLongestSoilName) {
    throw ConversionError(U"土質名が長すぎます（" + DecimalText(static_cast<long long>(length)) +
                              U" 文字）。土質名は " + DecimalText(kLongestSoilName) +
                              U" 文字まででなければなりません。土質パターン表は変更していません。",
                          line);
  }
  bool utf8 = LooksLikeUtf8(name);
  if (utf8 || HoldsInvalidBytes(name)) throw ConversionError(NotShiftJisCause(utf8), line);
  if (name.find_first_of(U"\r\n") != TextView::npos) {
    throw ConversionError(
        U"土質名に改行が含まれています。土質名は土質パターン表の 1 行に収まらなければなりません。"
        U"土質パターン表は変更していません。",
        line);
  }
  if (name.find(U',') != TextView::npos) {
    throw ConversionError(U"土質名" + Quoted(Trim(name)) +
                              U"にコンマ（,）が含まれています。X1.txt は項目をコンマで区切るため、この土質名では"
                              U"項目がずれ、セクション D と Quillo が層のパターンコードと土質名を読み違えます。"
                              U"土質名のコンマを「、」などに置き換えてから変換してください。"
                              U"土質パターン表は変更していません。",
                          line, finding_code::kSoilNameComma);
  }
}

void CheckPatternCode(const Text& code, const Text& path, long tableLine, const Text& name) {
  if (code.find_first_of(U",\r\n") == Text::npos) return;
  throw ConversionError(U"土質パターン表「" + path + U"」の " + DecimalText(tableLine) + U" 行目にある土質名" +
                            Quoted(name) + U"のパターンコード" + Quoted(code) +
                            U"にコンマか改行が含まれています。X1.txt の一つの項目に書けないため変換しません。"
                            U"表のこの行のパターンコードを 4 桁の数字に直してください。"
                            U"土質パターン表は変更していません。",
                        0, finding_code::kPatternCodeComma);
}

}  // namespace tq
