// What the program writes, as a test expects it on each platform.
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <string>

namespace app_testing {

// What the program writes for `text`: on Windows its lines end in CR LF, and Qt names the program
// after its file, zensomat.exe.
inline std::string AsWritten(std::string text) {
#if defined(Q_OS_WIN)
  if (text.starts_with("zensomat:")) text.insert(std::string("zensomat").size(), ".exe");
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
    text.insert(at, "\r");
  }
#endif
  return text;
}

}  // namespace app_testing
