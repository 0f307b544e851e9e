// The styles and the script of the report page, kept apart from the page's contents.
#pragma once

namespace tq {

extern const char kReportStyle[];
// Sorts the findings table by the column whose heading is clicked (again: the other way) and
// filters it by severity and code.
extern const char kReportScript[];

}  // namespace tq
