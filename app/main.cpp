#include <QCoreApplication>
#include <optional>

#include "app/CommandLine.h"
#include "app/DisplaySettings.h"
#include "app/Identity.h"
#include "app/MainForm.h"
#include "app/NumberEnvironment.h"
#include "app/PlatformStart.h"
#include "desktop/DesktopAppearance.h"
#include "desktop/Integration.h"
#include "desktop/ScreenPlacement.h"
#include "desktop/SessionBus.h"
#include "ui/TApplication.h"

int main(int argc, char** argv) {
  desktop::KeepFromLaunchingSessionBus();
  // Asks the bus while the rest starts up; Qt would wait for a silent bus for good.
  desktop::SessionBusCheck busCheck;
  StartNumberEnvironment();
  SetIdentity();
  QString refusal;
  if (const auto status = AnswerInformationOptions(argc, argv, &refusal)) return *status;
  if (const auto status = RefuseUnusableDisplaySettings(argc, argv)) return *status;
  KeepQtFromMakingRuntimeDirectory();
  // The application object takes the option out of the command line.
  const bool followAppMode = !desktop::LeavesAppModeAlone(RequestedPlatform(argc, argv));
  std::optional<PlatformStart> platformStart(std::in_place, ProgramName(argc, argv), refusal);
  // The scale is fixed when the application object starts.
  desktop::FitScaleToScreen(kMainFormClientSize);
  ui::TApplication app(argc, argv);
  platformStart.reset();
  // Qt first asks the bus after this, when the first window is made.
  busCheck.KeepFromSilentBus();
  if (const auto status = RefuseLeftoverArguments(QCoreApplication::arguments())) return *status;
  SetWindowIcon();
  // Before the first form, so that it is drawn in the desktop's look from the start.
  const desktop::Integration desktop(followAppMode);
  // The portal was asked just now; its answer comes while the forms are made.
  app.setBeforeShow([&desktop] { desktop.awaitDesktop(); });
  RegisterForms(app);
  return app.Run();
}
