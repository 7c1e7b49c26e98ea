#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class TForm;

// The application object: forms are registered first and created, in registration order, when
// Run starts; the first becomes the main window and is shown once all exist; at exit the forms are
// destroyed in reverse order. An exception that escapes an event handler is shown in a message box
// and the loop goes on. What assistive technology sees of our widgets is in force from its making.
class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  template <class F>
  void CreateForm(F*& instance) {
    registrations_.push_back([&instance]() -> TForm* {
      instance = new F();
      return instance;
    });
    clearers_.push_back([&instance] { instance = nullptr; });
  }

  int Run();

  // Runs in Run once every form exists, right before the main window is shown: a last short wait
  // for whatever decides how the first frame looks (the desktop's colour preference).
  void setBeforeShow(std::function<void()> beforeShow) { beforeShow_ = std::move(beforeShow); }

  bool notify(QObject* receiver, QEvent* event) override;

  // Receives the message of an error that escaped an event handler; by default a critical
  // message box. Tests put in one that does not block.
  using ErrorReporter = std::function<void(const QString& message)>;
  void setErrorReporter(ErrorReporter reporter);
  ErrorReporter errorReporter() const { return errorReporter_; }

 private:
  void report(const QString& message);

  ErrorReporter errorReporter_;
  std::function<void()> beforeShow_;
  std::vector<std::function<TForm*()>> registrations_;
  std::vector<std::function<void()>> clearers_;
};

}  // namespace ui
