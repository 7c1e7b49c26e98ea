#include "ui/TApplication.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <stdexcept>

#include "ui/TForm.h"

namespace {

ui::TApplication* App() {
  return static_cast<ui::TApplication*>(QCoreApplication::instance());
}

// --- Run: creation, show and destruction order

QStringList journal;

class FirstForm;
class SecondForm;
FirstForm* First = nullptr;
SecondForm* Second = nullptr;

class FirstForm : public ui::TForm {
 public:
  FirstForm() {
    journal << "create first";
    connect(this, &ui::TForm::shown, this, [this] {
      journal << QStringLiteral("first shown, second %1, visible %2")
                     .arg(Second != nullptr ? "exists" : "missing")
                     .arg(isVisible());
    });
  }
  ~FirstForm() override { journal << "destroy first"; }
};

class SecondForm : public ui::TForm {
 public:
  SecondForm() { journal << "create second"; }
  ~SecondForm() override { journal << "destroy second"; }
};

TEST(Application, RunCreatesShowsAndDestroysInOrder) {
  journal.clear();
  App()->CreateForm(First);
  App()->CreateForm(Second);
  EXPECT_TRUE(journal.isEmpty());
  EXPECT_EQ(First, nullptr);

  QTimer::singleShot(0, [] {
    journal << QStringLiteral("loop: second visible %1").arg(Second->isVisible());
    First->close();
  });
  // Should the close never end the loop, this does, with a code the test rejects.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(10000);

  EXPECT_EQ(App()->Run(), 0);
  EXPECT_EQ(journal,
            (QStringList{"create first", "create second", "first shown, second exists, visible 1",
                         "loop: second visible 0", "destroy second", "destroy first"}));
  EXPECT_EQ(First, nullptr);
  EXPECT_EQ(Second, nullptr);
}

// --- An error that escapes a handler is reported and the loop goes on

class Thrower : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == kStd) throw std::runtime_error("Ungültige Eingabe");
    if (event->type() == kOther) throw 42;
    return QObject::event(event);
  }
  static inline const QEvent::Type kStd = static_cast<QEvent::Type>(QEvent::registerEventType());
  static inline const QEvent::Type kOther = static_cast<QEvent::Type>(QEvent::registerEventType());
};

struct ReporterScope {
  ReporterScope() : saved(App()->errorReporter()) {
    App()->setErrorReporter([this](const QString& message) { messages << message; });
  }
  ~ReporterScope() { App()->setErrorReporter(saved); }
  ui::TApplication::ErrorReporter saved;
  QStringList messages;
};

TEST(Application, ReportsAnEscapedErrorAndGoesOn) {
  ReporterScope reporter;
  Thrower thrower;
  QEvent std(Thrower::kStd);
  EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &std));
  EXPECT_EQ(reporter.messages, QStringList{"Ungültige Eingabe"});

  QEventLoop loop;
  QCoreApplication::postEvent(&thrower, new QEvent(Thrower::kOther));
  QCoreApplication::postEvent(&thrower, new QEvent(Thrower::kStd));
  QTimer::singleShot(0, &loop, [&] { loop.exit(7); });
  EXPECT_EQ(loop.exec(), 7);
  EXPECT_EQ(reporter.messages,
            (QStringList{"Ungültige Eingabe", "Unbekannter Fehler", "Ungültige Eingabe"}));
}

}  // namespace
