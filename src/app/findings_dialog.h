// The list of a run's findings beside the window: sortable by each column, with a button that
// saves them as a CSV file; a double-click on a row opens its boring's log.
#pragma once

#include <QDialog>
#include <vector>

#include "common/findings.h"

class QTableWidget;

namespace tq {

class FindingsDialog : public QDialog {
  Q_OBJECT

 public:
  FindingsDialog(std::vector<Finding> findings, QWidget* parent);

 signals:
  // A row was double-clicked: the finding's index among those the list was given.
  void FindingOpened(int index);

 private slots:
  void SaveCsv();

 private:
  void FillTable();

  std::vector<Finding> findings_;  // the items point into it
  QTableWidget* table_ = nullptr;
};

}  // namespace tq
