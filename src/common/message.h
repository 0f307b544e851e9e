// A message for the user: its words, and the paths it names held as values beside them.
#pragma once

#include <compare>
#include <vector>

#include "common/text.h"

namespace tq {

// Words and paths in the order they read. A path is held in drive form, as the engine names
// files (a letter, a colon, then folder names after backslashes), and each front end writes it
// in its own form: the windows as it is, the command line as the native path the user typed.
// So a path shows exactly whatever characters its names hold, and no path is ever looked for in
// the words. A message of words alone is made from its text.
class Message {
 public:
  struct Piece {
    Text text;
    bool isPath = false;

    auto operator<=>(const Piece&) const = default;
  };

  Message() = default;
  Message(Text words);  // NOLINT(google-explicit-constructor): a text is a message without paths
  Message(const char32_t* words) : Message(Text(words)) {}  // NOLINT(google-explicit-constructor)

  // A message that is one path, to join with words: U"フォルダ「" + Message::Path(p) + U"」".
  static Message Path(Text drivePath);

  Message& operator+=(const Message& more);
  friend Message operator+(Message message, const Message& more) {
    message += more;
    return message;
  }

  // Words next to words are one piece, and no piece is empty words.
  const std::vector<Piece>& Pieces() const { return pieces_; }
  bool Empty() const { return pieces_.empty(); }

  // The message with each path written as pathShown(drive path) gives it.
  template <typename PathShown>
  Text Shown(const PathShown& pathShown) const {
    Text shown;
    for (const Piece& piece : pieces_) shown += piece.isPath ? Text(pathShown(piece.text)) : piece.text;
    return shown;
  }
  // The message with its paths in drive form, as the windows show it.
  Text InDriveForm() const;

  auto operator<=>(const Message&) const = default;
  bool operator==(const Message&) const = default;

 private:
  std::vector<Piece> pieces_;
};

}  // namespace tq
