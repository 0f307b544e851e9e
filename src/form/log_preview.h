// A boring's log as the windows' preview shows, saves and prints it, and the texts of the preview.
#pragma once

#include <string>
#include <vector>

#include "boring_log/log_shapes.h"
#include "common/text.h"

namespace tq {

inline const Text kPreviewSaveButton = U"画像で保存…";
inline const Text kPreviewPrintButton = U"印刷…";
inline const Text kPreviewCloseButton = U"閉じる";
inline const Text kPreviewPngFilter = U"PNG 画像 (*.png)";
inline const Text kPreviewSvgFilter = U"SVG 画像 (*.svg)";

// One boring's log, laid out, with what the window says of it.
struct LogPreview {
  Text caption;   // the window's caption: which boring, and where it was read from
  Text saveName;  // the name a saved picture is offered under, without its extension
  std::string svgTitle;
  LogLayout layout;

  int PageCount() const { return static_cast<int>(layout.pages.size()); }
  // The log as SVG, every page stacked as the command line writes it.
  std::string Svg() const;
};

// The pages of a log stacked from top to bottom in one picture, as the SVG stacks them, in
// pixels at a resolution: where each page's top stands and how large the whole is.
struct StackedPicture {
  double pixelsPerMm = 0;
  int width = 0;
  int height = 0;
  std::vector<double> pageTops;
};

// A saved PNG shows every page in one picture, at 200 dpi (a table's small figures stay
// legible when printed or zoomed); a log too long for a picture of 32,000 pixels, which many
// viewers refuse, is drawn at the resolution that fits.
inline constexpr double kPngDotsPerInch = 200;
inline constexpr int kPngMostPixels = 32000;
StackedPicture PngPicture(int pages);
// Between the sheets of a picture, as a viewer shows pages apart.
inline constexpr const char* kPageGapColour = "#c8c8c8";

// The message when a picture could not be saved: which file, and why.
Text PictureNotSavedMessage(const Text& path, const Text& reason);

}  // namespace tq
