#pragma once

#include <QTextEdit>

namespace ui {

// Read-only multi-line text, every line centred and wrapped at words, in a regular font. Text can
// be selected and copied; nothing in it is a link.
class TMemo : public QTextEdit {
  Q_OBJECT
 public:
  explicit TMemo(QWidget* parent = nullptr);
  void setLines(const QStringList& lines);
  QStringList lines() const;
};

}  // namespace ui
