// Choosing the Japanese user-interface font.
#include "win32/ui_font_win32.h"

#include <string>

#include "form/ui_font_families.h"

namespace tq::win32 {
namespace {

// Any match sets the flag, and returning 0 ends the enumeration at the first one.
int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

}  // namespace

bool IsFontInstalled(HDC dc, const char* family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  std::wstring name = Wide(family);
  // The name is cut to LF_FACESIZE - 1 characters so that the terminating zero remains.
  name.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  ::EnumFontFamiliesExW(dc, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

HFONT CreateJapaneseUiFont(UINT dpi) {
  HDC screen = ::GetDC(nullptr);
  LOGFONTW font{};
  // The first installed family, in list order, is used.
  for (const char* family : kJapaneseUiFontFamilies) {
    if (!IsFontInstalled(screen, family)) continue;
    Wide(family).copy(font.lfFaceName, LF_FACESIZE - 1);
    break;
  }
  ::ReleaseDC(nullptr, screen);
  // An empty face name means none of the families is installed, so the system's message font
  // becomes the base.
  if (font.lfFaceName[0] == 0) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font = metrics.lfMessageFont;
  }
  // A negative height asks for the character height in pixels; 9 points at 144 dpi gives 9 * 144 /
  // 72 = 18.
  font.lfHeight = -::MulDiv(kJapaneseUiFontPoints, static_cast<int>(dpi), 72);
  font.lfWidth = 0;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  return ::CreateFontIndirectW(&font);
}

}  // namespace tq::win32
