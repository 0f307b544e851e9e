// Messages of words and paths.
#include "common/message.h"

namespace tq {

Message::Message(Text words) {
  // Empty words make no piece, so Message(U"") equals Message() and Empty() is true for it.
  if (!words.empty()) pieces_.push_back({std::move(words), false});
}

Message Message::Path(Text drivePath) {
  Message message;
  message.pieces_.push_back({std::move(drivePath), true});
  return message;
}

Message& Message::operator+=(const Message& more) {
  for (const Piece& piece : more.pieces_) {
    // Words join the words before them, so U"a" + U"b" is one piece "ab". A path is never joined,
    // so two paths in a row stay two pieces.
    if (!piece.isPath && !pieces_.empty() && !pieces_.back().isPath) {
      pieces_.back().text += piece.text;
    } else {
      pieces_.push_back(piece);
    }
  }
  return *this;
}

Text Message::InDriveForm() const {
  return Shown([](const Text& drivePath) -> const Text& { return drivePath; });
}

}  // namespace tq
