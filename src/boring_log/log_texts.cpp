// The texts of a boring log.
#include "boring_log/log_texts.h"

#include <cmath>
#include <cstdio>

namespace tq {
namespace {

// ASCII and half-width katakana (U+FF61 to U+FF9F) count 0.55 em, and every other character counts
// a whole em.
double CharWidth(char32_t c) { return (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 0.55 : 1.0; }

// snprintf cuts any output longer than 63 characters.
std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Bytes below 0x20 are dropped, except tab and newline, so CR is dropped too. UTF-8 lead
        // and continuation bytes are 0x80 or above as unsigned char, so they pass unchanged.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

std::string DepthLabel(double metres) { return Formatted("%.2f", metres); }

std::string AngleText(const Angle& angle) {
  return std::to_string(angle.degrees) + "°" + std::to_string(angle.minutes) + "′" + Formatted("%.1f", angle.seconds) +
         "″";
}

double RoundedDegrees(double degrees) { return std::round(degrees * 1e6) / 1e6; }

std::string DecimalDegreesText(double degrees) { return Formatted("%.6f", RoundedDegrees(degrees)); }

double TextWidth(TextView text, double size) {
  double ems = 0;
  for (char32_t c : text) ems += CharWidth(c);
  return ems * size;
}

std::vector<std::string> WrappedLines(TextView text, double width, double size) {
  std::vector<std::string> lines;
  Text line;
  double used = 0;
  for (char32_t c : text) {
    double w = CharWidth(c) * size;
    // A line breaks before the character that would overflow it, but only when the line already
    // holds something. A single character wider than width still gets a line of its own. At size
    // 2.5 and width 5, two full-width characters fit, and the third starts a new line.
    if (!line.empty() && used + w > width) {
      lines.push_back(ToUtf8(line));
      line.clear();
      used = 0;
    }
    line += c;
    used += w;
  }
  if (!line.empty()) lines.push_back(ToUtf8(line));
  return lines;
}

std::string FittedText(TextView text, double width, double size, bool keepEnd) {
  if (TextWidth(text, size) <= width) return ToUtf8(text);
  // One em is kept back for the "…". At width 10 and size 2.5, room is 7.5, so three full-width
  // characters are kept.
  double room = width - size;  // the "…"
  Text kept;
  double used = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = keepEnd ? text[text.size() - 1 - i] : text[i];
    if (used + CharWidth(c) * size > room) break;
    kept += c;
    used += CharWidth(c) * size;
  }
  // With keepEnd, characters were gathered from the end backwards, so they are reversed before "…"
  // is put in front.
  if (keepEnd) return "…" + ToUtf8(Text(kept.rbegin(), kept.rend()));
  return ToUtf8(kept) + "…";
}

}  // namespace tq
