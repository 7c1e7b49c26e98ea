#include <QCoreApplication>

#include "app/CommandLine.h"
#include "app/Identity.h"
#include "app/Pages.h"
#include "app/Startup.h"
#include "desktop/Integration.h"
#include "desktop/SessionBus.h"
#include "ui/TApplication.h"

int main(int argc, char** argv) {
  StartNumberEnvironment();
  SetIdentity();
  if (const auto status = AnswerInformationOptions(argc, argv)) return *status;
  desktop::KeepFromLaunchingSessionBus();
  ui::TApplication app(argc, argv);
  if (const auto status = RefuseLeftoverArguments(QCoreApplication::arguments())) return *status;
  SetWindowIcon();
  // Before the first form, so that it is drawn in the desktop's look from the start.
  const desktop::Integration desktop;
  RegisterForms(app);
  return app.Run();
}
