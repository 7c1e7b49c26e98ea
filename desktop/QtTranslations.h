#pragma once

class QTranslator;

namespace desktop {

// Qt's own texts (a line edit's context menu, standard dialog buttons) in German, as every text of
// the program is, whatever the locale. Looks where the Qt installation keeps its translations,
// then beside the program. Returns whether they were found; installing twice does nothing.
bool InstallGermanQtTexts();

// Loads the same texts into `translator`, for whoever installs it for a while: the reading of the
// command line, before the application object that InstallGermanQtTexts serves.
bool LoadGermanQtTexts(QTranslator& translator);

}  // namespace desktop
