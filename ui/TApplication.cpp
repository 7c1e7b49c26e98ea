#include "ui/TApplication.h"

#include <QMessageBox>
#include <exception>

#include "ui/Accessibility.h"
#include "ui/TForm.h"

namespace ui {

namespace {

void ShowInMessageBox(const QString& message) {
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                        message);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), errorReporter_(ShowInMessageBox) {
  InstallAccessibleInterfaces();
}

TApplication::~TApplication() = default;

int TApplication::Run() {
  // Taken out, so that a second Run starts from nothing registered.
  const auto registrations = std::move(registrations_);
  const auto clearers = std::move(clearers_);
  registrations_.clear();
  clearers_.clear();

  std::vector<std::unique_ptr<TForm>> forms;
  const auto destroyForms = [&] {
    // The instance is cleared first, so nothing reaches a form through it while it is destroyed.
    while (!forms.empty()) {
      clearers[forms.size() - 1]();
      forms.pop_back();
    }
  };
  int result = 0;
  try {
    for (const auto& create : registrations) forms.emplace_back(create());
    // The main window appears only when every form exists, so its show handler can use them all.
    if (!forms.empty()) {
      if (beforeShow_) beforeShow_();
      forms.front()->show();
      result = exec();
    }
  } catch (...) {
    destroyForms();
    throw;
  }
  destroyForms();
  return result;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // Qt cannot unwind through its own frames, so an error stops here and the loop goes on.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    // Our own messages are UTF-8 ("Ungültige Eingabe"); Windows' 8-bit code page is not.
    report(QString::fromUtf8(error.what()));
  } catch (...) {
    report(QStringLiteral("Unbekannter Fehler"));
  }
  return false;
}

void TApplication::setErrorReporter(ErrorReporter reporter) {
  errorReporter_ = reporter ? std::move(reporter) : ErrorReporter(ShowInMessageBox);
}

void TApplication::report(const QString& message) {
  errorReporter_(message);
}

}  // namespace ui
