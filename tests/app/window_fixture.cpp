// Window test helpers.
#include "window_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tq::test {

// Records the text and title in drive form and runs whileShown; any style other than Yes/No
// answers OK, and a Yes/No question takes the front of answers, or No once none is left.
int ScriptedBoxes::MsgBox(const Message& text, int style, const std::optional<Message>& title) {
  std::optional<Text> shownTitle;
  if (title) shownTitle = title->InDriveForm();
  shown.push_back({text.InDriveForm(), style, shownTitle});
  if (whileShown) whileShown();
  if (style != kStyleYesNoQuestion) return kAnswerOk;
  if (answers.empty()) return kAnswerNo;
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

// Points TECRIS2QUILLO_SYSDIR at T:\sys, whose setting file names T:\patdat\; the destructor
// unsets it.
WindowDrive::WindowDrive() {
  MakeFolder("sys");
  MakePatternFolder("patdat");
  SetPatternSetting("T:\\patdat\\");
  ::setenv("TECRIS2QUILLO_SYSDIR", Native("sys").c_str(), 1);
}

WindowDrive::~WindowDrive() { ::unsetenv("TECRIS2QUILLO_SYSDIR"); }

void WindowDrive::SetPatternSetting(const std::optional<std::string>& line2) const {
  if (!line2) {
    std::filesystem::remove(Native("sys/PatdatV5.ini"));
    return;
  }
  Write("sys/PatdatV5.ini", CrLf({"[PATDAT]", *line2}));
}

void WindowDrive::WriteBoring(const std::string& relative, const std::string& identifier) const {
  Write(relative, CrLf({"\"C\",\"" + identifier + "\",\"\",\"0\""}));
}

void WindowDrive::WriteOneFileRun() const {
  WriteBoring("12345678.001", "12345678001");
  MakeFolder("out");
}

// boxes is declared before form, so it is built first and its address is valid when form takes it.
ShownForm::ShownForm(const TempDrive& drive) : form(drive.Files(), &boxes) {
  if (!form.Form_Load()) qFatal("the window did not start");
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) qFatal("the window was not shown");
}

// The length is passed, so utf8 need not end in a null.
QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QStringList FileListNames(const QWidget& form) {
  auto* list = Find<QListWidget>(form, "List1");
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

void SelectFiles(const QWidget& form, const QStringList& names) {
  auto* list = Find<QListWidget>(form, "List1");
  // Every entry is set, so entries not in names lose any earlier selection.
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(names.contains(list->item(i)->text()));
}

void WaitForTheRunToEnd(Form1& form) {
  if (!QTest::qWaitFor([&form] { return !form.Logic().Running(); }, 300000)) qFatal("the run did not end");
}

void WriteExampleCopies(const std::filesystem::path& examples, const std::filesystem::path& folder, int count) {
  std::vector<std::pair<std::string, std::string>> templates;  // identifier, bytes
  // Templates come from 12345678.001 to .004, whose records carry 12345678001 to 12345678004.
  for (int i = 1; i <= 4; ++i) {
    std::ifstream in(examples / ("12345678.00" + std::to_string(i)), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    templates.emplace_back("1234567800" + std::to_string(i), bytes.str());
  }
  std::filesystem::create_directories(folder);
  // Copy i takes template i % 4 and identifier 12345678100 + i; for i = 5 that is template .002
  // renamed 12345678105, saved as 12345678.105.
  for (int i = 0; i < count; ++i) {
    const auto& [identifier, bytes] = templates[static_cast<std::size_t>(i) % templates.size()];
    char copy[12];
    std::snprintf(copy, sizeof copy, "%lld", 12345678100LL + i);
    std::string text = bytes;
    // The search resumes where the copy was written; the copy differs from the identifier, so it
    // is never matched again.
    for (std::size_t at = text.find(identifier); at != std::string::npos; at = text.find(identifier, at)) {
      text.replace(at, identifier.size(), copy);
    }
    std::string name = std::string(copy, 8) + "." + std::string(copy + 8, 3);
    std::ofstream(folder / name, std::ios::binary) << text;
  }
}

void ChooseOneFileRun(const QWidget& form) {
  Find<QLineEdit>(form, "Text1")->setText("T:\\out");
  SelectFiles(form, {"12345678.001"});
}

}  // namespace tq::test
