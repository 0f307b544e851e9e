// The preview's picture: its SVG, and its pages stacked in one picture of pixels.
#include "form/log_preview.h"

#include <algorithm>
#include <cmath>

#include "boring_log/log_svg.h"

namespace tq {

// The SVG stacks every page of the layout and carries svgTitle as its title.
std::string LogPreview::Svg() const { return LogSvg(layout, svgTitle); }

StackedPicture PngPicture(int pages) {
  // A log with no pages still gets one sheet, so heightMm stays positive and the division below
  // never divides by zero.
  pages = std::max(pages, 1);
  double heightMm = pages * kPageHeight + (pages - 1) * kSvgPageGap;
  StackedPicture picture;
  // The scale is 200 dpi (about 7.87 pixels per mm) unless that would make the stacked height
  // exceed 32000 pixels; then it shrinks so the height comes to 32000 before rounding.
  picture.pixelsPerMm = std::min(kPngDotsPerInch / 25.4, kPngMostPixels / heightMm);
  picture.width = static_cast<int>(std::lround(kPageWidth * picture.pixelsPerMm));
  picture.height = static_cast<int>(std::lround(heightMm * picture.pixelsPerMm));
  for (int page = 0; page < pages; ++page) {
    // Each page starts one page height plus one gap below the last; no gap follows the last page.
    picture.pageTops.push_back(page * (kPageHeight + kSvgPageGap) * picture.pixelsPerMm);
  }
  return picture;
}

Text PictureNotSavedMessage(const Text& path, const Text& reason) {
  return U"画像をファイル「" + path + U"」に保存できませんでした。\n" + reason;
}

}  // namespace tq
