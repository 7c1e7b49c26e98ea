// Settings that size the window, checked before Qt reads them: Qt takes a scale of 0, NaN or 1e9
// and then shows no window at all, or a window too large to draw, and says nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A scale factor the program is drawn at, and the font resolution as a scale of 96 dpi, must lie
// within this range: from a quarter (a 24 dpi screen) to eight times (beyond any screen made).
inline constexpr double kLeastScale = 0.25;
inline constexpr double kGreatestScale = 8;
// No side of a window given on the command line may be longer, nor its corner further out, in
// pixels: twice an 8K screen's width, far below what the X server takes (32767).
inline constexpr int kGreatestGeometry = 16384;

// The one-line complaint (ending in '\n', led by `program`) about the first scale setting in the
// environment or the first window geometry in `arguments` (after the program's name) that lies
// outside the range; nothing where all are usable or unset.
std::optional<QString> UnusableDisplaySetting(
    const QString& program, const QStringList& arguments,
    const std::function<QByteArray(const char*)>& environment);

// The same for this process; prints the complaint and says with which status to end.
std::optional<int> RefuseUnusableDisplaySettings(int argc, char** argv);
