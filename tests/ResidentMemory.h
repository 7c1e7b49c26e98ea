// What the test process holds in memory, for tests that bound what an input leaves behind.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

namespace testing_support {

// The resident size in bytes, or 0 where it says nothing about the code under test: where there
// is no /proc, and under AddressSanitizer, whose quarantine keeps freed blocks resident on purpose.
inline long ResidentBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return 0;
#else
  QFile status(QStringLiteral("/proc/self/statm"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> pages = status.readAll().split(' ');
  return pages.size() > 1 ? pages.at(1).toLong() * 4096 : 0;
#endif
}

}  // namespace testing_support
