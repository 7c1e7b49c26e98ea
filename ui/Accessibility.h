// What assistive technology sees of our widgets, where Qt's stock interfaces do not fit them.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace ui {

// Installs the interfaces; installing again does nothing. The application object does it when
// it is made (after QApplication's own set-up; ours are tried before Qt's stock interfaces), so
// every widget of ours is covered from the first.
//
// - Containers (forms, layouts, panels, the menu bar) list their children top to bottom, left to
//   right, as they are seen, whatever order they were created in. A top-level form is a frame.
// - A number box is one spin button: its text field stands in for it, with the box's value, range
//   and step, editable text, the caption as labelled-by relation, and its two step buttons as
//   children.
// - A latching button is a radio button: latched means checked, and every action is its click.
// - A page's content layout is a page tab, named as its page.
void InstallAccessibleInterfaces();

// What a window announces: a plain object, not a widget, so it takes no place on the screen and
// no part in layouts or the focus chain. Readers see it as a notification of the window, which
// they speak as soon as it is shown, wherever the focus is.
class Announcement : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  QString text() const { return text_; }

 signals:
  // Sent with each announcement, as readers are told of it.
  void announced(const QString& text);

 private:
  friend void Announce(QWidget* source, const QString& text);
  QString text_;
};

// The announcements of `window`, made when first asked for.
Announcement* AnnouncementOf(QWidget* window);

// Has a screen reader speak `text` once, now: a result that appeared away from the keyboard
// focus, which is all a reader speaks changes of. It goes out as the announcement of the window
// that shows `source`, so nothing drawn changes. Only while `source` is visible: a page being taken
// out of the window says nothing.
void Announce(QWidget* source, const QString& text);

}  // namespace ui
