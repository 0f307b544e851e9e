// The report page: its sections built from the looked-at files, with the log pictures inline.
#include "cli/report_html.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "boring_log/log_layout.h"
#include "boring_log/log_svg.h"
#include "boring_log/log_texts.h"
#include "cli/report_page.h"
#include "cli/run_report.h"
#include "cli/run_setup.h"

namespace tq {
namespace {

// Escapes text for element content and attribute values; the two overloads take Text and UTF-8
// strings.
std::string H(TextView text) { return XmlEscaped(ToUtf8(text)); }
std::string H(const std::string& text) { return XmlEscaped(text); }

// The section id and the findings table's links share this form, so a row jumps to its file's
// section.
std::string Anchor(const LookedAtFile& file) { return "file-" + H(file.report.source); }

FindingCounts CountsOf(const std::vector<LookedAtFile>& files) {
  FindingCounts counts;
  for (const LookedAtFile& file : files) counts.Add(file.report.findings);
  return counts;
}

// The label is shown, and name goes into the data-count attribute of the count cell.
std::string SummaryRow(const char* label, const char* name, int count) {
  return "<tr><th>" + std::string(label) + "</th><td class=\"count\" data-count=\"" + name + "\">" +
         std::to_string(count) + "</td></tr>\n";
}

// Borings are the files that have a log: 5 files of which 2 stop give 3 borings and 2 stopped.
std::string Summary(const ReportContents& contents) {
  FindingCounts counts = CountsOf(contents.files);
  int stopped = static_cast<int>(
      std::count_if(contents.files.begin(), contents.files.end(), [](const LookedAtFile& file) { return !file.log; }));
  std::string html = "<h2>概要</h2>\n<table class=\"summary\">\n";
  html += SummaryRow("ファイル", "files", static_cast<int>(contents.files.size()));
  html += SummaryRow("変換できるボーリング", "borings", static_cast<int>(contents.files.size()) - stopped);
  html += SummaryRow("変換が止まるファイル", "stopped", stopped);
  html += SummaryRow("エラー", "errors", counts.errors);
  html += SummaryRow("警告", "warnings", counts.warnings);
  html += SummaryRow("情報", "infos", counts.infos);
  html += "</table>\n";
  if (contents.withoutTables) html += "<p class=\"note\">" + H(std::string(kLookWithoutTablesNote)) + "</p>\n";
  return html;
}

std::string FindingRow(const Finding& finding, const LookedAtFile& file, int order) {
  const char* severity = SeverityName(finding.severity);
  return "<tr class=\"" + std::string(severity) + "\" data-severity=\"" + severity + "\" data-code=\"" +
         H(finding.code) + "\" data-order=\"" + std::to_string(order) + "\"><td><a href=\"#" + Anchor(file) + "\">" +
         H(finding.file) + "</a></td><td class=\"line\" data-value=\"" + std::to_string(finding.line) + "\">" +
         (finding.line > 0 ? std::to_string(finding.line) : std::string()) + "</td><td class=\"severity\">" +
         ToUtf8(SeverityLabel(finding.severity)) + "</td><td class=\"code\">" + H(finding.code) + "</td><td>" +
         H(finding.message.InDriveForm()) + "</td></tr>\n";
}

// Codes go into a set, so the select lists each code once in sorted order. order numbers the rows
// and ends as their count. With no findings there is no table, and the script then does nothing.
// The shown count starts at the full count because every box starts checked.
std::string FindingsTable(const std::vector<LookedAtFile>& files) {
  std::set<std::string> codes;
  std::string rows;
  int order = 0;
  for (const LookedAtFile& file : files) {
    for (const Finding& finding : file.report.findings) {
      codes.insert(finding.code);
      rows += FindingRow(finding, file, order++);
    }
  }
  std::string html = "<h2>指摘</h2>\n";
  if (order == 0) return html + "<p>指摘はありません。</p>\n";
  html += "<div class=\"filters\">重要度: ";
  const std::pair<const char*, const char*> severities[] = {{"error", "エラー"}, {"warning", "警告"}, {"info", "情報"}};
  for (const auto& [value, label] : severities) {
    html += "<label><input type=\"checkbox\" name=\"severity\" value=\"" + std::string(value) + "\" checked> " + label +
            "</label>";
  }
  html += " コード: <select id=\"code-filter\"><option value=\"\">すべて</option>";
  for (const std::string& code : codes) html += "<option>" + H(code) + "</option>";
  html += "</select> <span>表示 <span id=\"shown-count\">" + std::to_string(order) + "</span> / " +
          std::to_string(order) + " 件</span></div>\n";
  html +=
      "<table id=\"findings\"><thead><tr><th>ファイル</th><th data-type=\"number\">行</th>"
      "<th data-type=\"severity\">重要度</th><th>コード</th><th>内容</th></tr></thead>\n<tbody>\n" +
      rows + "</tbody></table>\n";
  return html;
}

// The bounds of the positions, with a margin so that no point lies on the edge.
struct PlanBounds {
  // The sides start past any real coordinate, so the first point sets all four.
  double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
};

// The line prefix appears only for a line above 0.
std::string BoringFindings(const LookedAtFile& file) {
  if (file.report.findings.empty()) return "<p>指摘はありません。</p>";
  std::string html = "<ul>";
  for (const Finding& finding : file.report.findings) {
    html += "<li class=\"" + std::string(SeverityName(finding.severity)) + "\">" +
            (finding.line > 0 ? std::to_string(finding.line) + " 行目 " : std::string()) + "<b>" +
            ToUtf8(SeverityLabel(finding.severity)) + "</b> " + H(finding.message.InDriveForm()) + " [" +
            H(finding.code) + "]</li>";
  }
  return html + "</ul>";
}

// The SVG of the log without its XML declaration, to stand inside the page.
std::string InlineLog(const BoringLog& log) {
  std::string svg = LogSvg(LayOutBoringLog(log), "ボーリング柱状図 " + ToUtf8(log.identifier));
  // The cut is made at the first "<svg" of the text that LogSvg returns.
  return svg.substr(svg.find("<svg"));
}

// A stopped file still gets a section, with its findings but no picture.
std::string BoringSection(const LookedAtFile& file) {
  std::string title = H(file.report.source);
  if (!file.report.boring.empty()) title += " — " + H(file.report.boring);
  if (file.log && !file.log->titleName.empty()) title += " " + H(file.log->titleName);
  std::string html = "<section class=\"boring-section\" id=\"" + Anchor(file) + "\">\n<h3>" + title + "</h3>\n";
  if (!file.log) {
    return html + "<p class=\"stopped\">このファイルは変換が止まるため、柱状図はありません。</p>\n" +
           BoringFindings(file) + "\n</section>\n";
  }
  return html + "<div class=\"boring\"><div class=\"log\">" + InlineLog(*file.log) + "</div><aside><h4>指摘</h4>" +
         BoringFindings(file) + "</aside></div>\n</section>\n";
}

}  // namespace

std::string PlanSvg(const std::vector<LookedAtFile>& files) {
  PlanBounds bounds;
  std::vector<std::pair<const BoringLog*, std::pair<double, double>>> points;
  for (const LookedAtFile& file : files) {
    // Files that stop or have no position are not plotted.
    if (!file.log || !file.log->position) continue;
    double lat = file.log->position->latitude.Decimal(), lon = file.log->position->longitude.Decimal();
    points.push_back({&*file.log, {lon, lat}});
    bounds = {std::min(bounds.west, lon), std::max(bounds.east, lon), std::min(bounds.south, lat),
              std::max(bounds.north, lat)};
  }
  if (points.empty()) return "<p>緯度・経度の記載があるボーリングはありません。</p>\n";
  const double width = 760, height = 460, margin = 60;
  // Longitude is shortened by the cosine of the middle latitude: at 35° the factor is about 0.82.
  double shrink = std::cos((bounds.north + bounds.south) / 2 * 3.141592653589793 / 180);
  // The 1e-4 floor keeps the scale finite when all points share a longitude or a latitude, as with
  // a single point.
  double spanX = std::max((bounds.east - bounds.west) * shrink, 1e-4),
         spanY = std::max(bounds.north - bounds.south, 1e-4);
  // Both axes use one scale, the smaller of the two fits within the 640 by 340 area inside the 60
  // margin, so the shape is not stretched.
  double scale = std::min((width - 2 * margin) / spanX, (height - 2 * margin) / spanY);
  // Centres the drawing. For a single point both spans are 0, left is 380 and top is 230, so the
  // point sits in the middle of the 760 by 460 view.
  double left = width / 2 - (bounds.east - bounds.west) * shrink * scale / 2;
  double top = height / 2 - (bounds.north - bounds.south) * scale / 2;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 760 460\" font-size=\"13\">\n";
  for (const auto& [log, lonLat] : points) {
    double x = left + (lonLat.first - bounds.west) * shrink * scale;
    // SVG y grows downward, so measuring from the north edge puts north at the top.
    double y = top + (bounds.north - lonLat.second) * scale;
    char at[96];
    std::snprintf(at, sizeof at, "cx=\"%.1f\" cy=\"%.1f\"", x, y);
    svg += "<g class=\"boring-point\"><circle " + std::string(at) + " r=\"5\" fill=\"#c0392b\"/>";
    // The label sits 8 to the right of and 6 above the point's centre.
    std::snprintf(at, sizeof at, "x=\"%.1f\" y=\"%.1f\"", x + 8, y - 6);
    svg += "<text " + std::string(at) + ">" + H(log->identifier) + "</text></g>\n";
  }
  svg += "<text x=\"8\" y=\"452\" fill=\"#555\">北が上。西 " + DecimalDegreesText(bounds.west) + "° 〜 東 " +
         DecimalDegreesText(bounds.east) + "°、南 " + DecimalDegreesText(bounds.south) + "° 〜 北 " +
         DecimalDegreesText(bounds.north) + "°（地図なし）</text>\n</svg>\n";
  return svg;
}

// Sections go summary, findings, plan, then one section per file in the given order. The script
// comes last, so the table it looks up already exists when it runs.
std::string ReportHtml(const ReportContents& contents) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>ボーリングデータの確認 " +
      H(contents.folder) + "</title>\n<style>" + kReportStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>ボーリングデータの確認</h1>\n<p>変換元フォルダ: " + H(contents.folder) +
          "<br>tecris2quillo " TECRIS2QUILLO_VERSION " で作成（何も変換・書き込みせずに読んだ結果です）</p>\n";
  html += Summary(contents);
  html += FindingsTable(contents.files);
  html += "<h2>位置図</h2>\n<div class=\"plan\">" + PlanSvg(contents.files) + "</div>\n";
  html += "<h2>ボーリングごとの柱状図と指摘</h2>\n";
  for (const LookedAtFile& file : contents.files) html += BoringSection(file);
  html += "<script>" + std::string(kReportScript) + "</script>\n</body>\n</html>\n";
  return html;
}

}  // namespace tq
