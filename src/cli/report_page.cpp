// The report page's style sheet and script.
#include "cli/report_page.h"

namespace tq {

// Row classes error, warning and info from FindingRow colour the severity cell, and the aria-sort
// arrows follow what the script sets on the clicked heading. Summary counts are right-aligned, and
// in the boring layout the log takes 60% beside the findings aside. For print, the filters are
// hidden, each boring section starts on a new page and the log takes the full width.
const char kReportStyle[] = R"(
body { font-family: 'Noto Sans CJK JP', 'Yu Gothic', Meiryo, 'MS Gothic', sans-serif; margin: 1.5em auto;
       max-width: 1100px; padding: 0 1em; color: #222; line-height: 1.5; }
h1 { font-size: 1.6em; border-bottom: 3px solid #2c5d8f; padding-bottom: .2em; }
h2 { font-size: 1.25em; border-left: 6px solid #2c5d8f; padding-left: .4em; margin-top: 2em; }
h3 { font-size: 1.1em; margin-bottom: .4em; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: .25em .5em; vertical-align: top; }
th { background: #eef2f6; }
.summary td.count { text-align: right; min-width: 4em; }
.note { background: #fff8e1; border: 1px solid #e0c36a; padding: .5em .8em; }
.filters { margin: .5em 0; }
.filters label { margin-right: 1em; }
#findings th { cursor: pointer; user-select: none; white-space: nowrap; }
#findings th[aria-sort=ascending]::after { content: " ▲"; }
#findings th[aria-sort=descending]::after { content: " ▼"; }
#findings td.line { text-align: right; }
#findings td.code { white-space: nowrap; }
tr.error td.severity { color: #b00020; font-weight: bold; }
tr.warning td.severity { color: #a05a00; }
tr.info td.severity { color: #2c5d8f; }
.plan svg { width: 100%; max-width: 760px; height: auto; border: 1px solid #bbb; background: #fbfbf8; }
.boring { display: flex; gap: 1.2em; align-items: flex-start; }
.boring .log { flex: 0 0 auto; width: 60%; }
.boring .log svg { width: 100%; height: auto; border: 1px solid #ccc; }
.boring aside { flex: 1 1 auto; font-size: .9em; }
.boring aside li { margin-bottom: .3em; }
.stopped { color: #b00020; }
@media print {
  body { max-width: none; margin: 0; }
  .filters { display: none; }
  section.boring-section { break-before: page; }
  .boring { display: block; }
  .boring .log { width: 100%; }
}
)";

// Runs once as the page is parsed and stops if there is no findings table. A heading click sorts
// by that column: numbers by data-value, severity by the rank error, warning, info, and anything
// else in Japanese text order. The first click sorts ascending, and each further click on the same
// heading flips it. Ties fall back to data-order, which is reversed too when descending.
// Re-appending the sorted rows moves them. A change of any filter shows a row only when its
// severity box is checked and its code matches or the select is on すべて, then updates the shown
// count.
const char kReportScript[] = R"(
(function () {
  'use strict';
  var table = document.getElementById('findings');
  if (!table) return;
  var body = table.tBodies[0];
  var rank = { error: 0, warning: 1, info: 2 };
  function key(row, column, type) {
    var cell = row.cells[column];
    if (type === 'number') return Number(cell.getAttribute('data-value'));
    if (type === 'severity') return rank[row.getAttribute('data-severity')];
    return cell.textContent;
  }
  function sortBy(heading) {
    var column = heading.cellIndex;
    var type = heading.getAttribute('data-type') || 'text';
    var ascending = heading.getAttribute('aria-sort') !== 'ascending';
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var x = key(a, column, type), y = key(b, column, type);
      var order = type === 'text' ? String(x).localeCompare(String(y), 'ja') : x - y;
      if (order === 0) order = Number(a.getAttribute('data-order')) - Number(b.getAttribute('data-order'));
      return ascending ? order : -order;
    });
    rows.forEach(function (row) { body.appendChild(row); });
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (cell) { cell.removeAttribute('aria-sort'); });
    heading.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
  }
  Array.prototype.forEach.call(table.tHead.rows[0].cells, function (heading) {
    heading.addEventListener('click', function () { sortBy(heading); });
  });
  var shown = document.getElementById('shown-count');
  function filter() {
    var severities = {};
    Array.prototype.forEach.call(document.querySelectorAll('input[name=severity]'), function (box) {
      severities[box.value] = box.checked;
    });
    var code = document.getElementById('code-filter').value;
    var count = 0;
    Array.prototype.forEach.call(body.rows, function (row) {
      var visible = severities[row.getAttribute('data-severity')] && (code === '' || row.getAttribute('data-code') === code);
      row.hidden = !visible;
      if (visible) count += 1;
    });
    shown.textContent = String(count);
  }
  Array.prototype.forEach.call(document.querySelectorAll('.filters input, .filters select'), function (control) {
    control.addEventListener('change', filter);
  });
})();
)";

}  // namespace tq
