// The tables of the pattern data folder that are there, and the messages for those that are not.
#include "patterns/table_presence.h"

#include "platform/file_system.h"

namespace tq {

std::vector<Text> MissingSoilTables(const PatternData& patterns) {
  std::vector<Text> missing;
  // Checked in this order, so KISHITU.TXT comes first when both are missing; an entry that exists
  // but is not a plain file counts as missing.
  for (const Text& name : {kSoilTableName, kExtendedTableName}) {
    if (!patterns.Files().IsPlainFile(patterns.PathOf(name))) missing.push_back(name);
  }
  return missing;
}

Message MissingTablesText(const PatternData& patterns, const std::vector<Text>& missing) {
  Text names;
  // Puts " と " only between names, so two missing tables read as "KISHITU.TXT と XKISHITU.TXT".
  for (const Text& name : missing) names += (names.empty() ? U"" : U" と ") + name;
  return U"パターンデータフォルダ「" + Message::Path(patterns.Folder()) + U"」に " + names + U" がありません。";
}

Message MissingSoilTablesCause(const PatternData& patterns, const std::vector<Text>& missing) {
  // The sentence naming the missing tables comes first, then the likely causes and what to check.
  return MissingTablesText(patterns, missing) +
         U"別のフォルダを指定したか、フォルダのコピーが途中で終わっている可能性があります。"
         U"土質パターン表がないまま変換すると、新しい土質名に本来の表とは別の土質を指すパターンコードを付けてしまうため"
         U"、"
         U"変換しません。パターンデータフォルダの設定を確かめてください。";
}

bool TableWasMissing(const PatternData& patterns, const Text& name) {
  // Without a pattern data folder no path can be looked up, so nothing counts as missing.
  if (!patterns.HasFolder()) return false;
  const CachedTable* table = patterns.Tables().LastRead(patterns.PathOf(name));
  // A table never read gives null and is not missing; only a reading that found no file is.
  return table != nullptr && table->missing;
}

Message MissingLookupTableMessage(const PatternData& patterns, const Text& name, const Text& lost) {
  // The lost text follows "、" with nothing between, so it must end its own sentence.
  return U"パターンデータフォルダ「" + Message::Path(patterns.Folder()) + U"」に " + name + U" がないため、" + lost +
         name + U" をパターンデータフォルダに置いてから変換し直してください。";
}

}  // namespace tq
