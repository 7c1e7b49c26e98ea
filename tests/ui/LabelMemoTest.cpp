#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/TLabel.h"
#include "ui/TMemo.h"

namespace {

// --- Label

TEST(Label, TextFormat) {
  ui::TLabel label(QStringLiteral(" Maximale Punktzahl in Test"));
  EXPECT_EQ(label.font().pixelSize(), 12);
  // The program's text font (Noto Sans, or Windows' own), not one of the label's.
  EXPECT_EQ(label.font().families(), QApplication::font().families());
  EXPECT_EQ(label.font().weight(), QFont::Normal);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(label.alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_TRUE(label.wordWrap());
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
  EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(label.accessibleName(), QStringLiteral(" Maximale Punktzahl in Test"));
}

TEST(Label, AccessibleNameFollowsTheText) {
  ui::TLabel label;
  label.setText(QStringLiteral("Note 2"));
  EXPECT_EQ(label.accessibleName(), QStringLiteral("Note 2"));
  label.setText(QStringLiteral("Alles ist richtig 😊"));
  EXPECT_EQ(label.text(), QStringLiteral("Alles ist richtig 😊"));
  EXPECT_EQ(label.accessibleName(), QStringLiteral("Alles ist richtig 😊"));
}

TEST(Label, HeadingAndCentredLine) {
  ui::TLabel heading(QStringLiteral("Punktetabelle"));
  heading.setHeadingStyle();
  EXPECT_EQ(heading.font().weight(), 700);
  EXPECT_EQ(heading.font().style(), QFont::StyleNormal);
  EXPECT_EQ(heading.font().pixelSize(), 12);

  ui::TLabel line;
  line.setHorzAlignCenter();
  EXPECT_EQ(line.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
}

// --- Memo

const QStringList kInfo = {
    QStringLiteral("Entwickelt von Erika Mustermann"),
    QString(),
    QStringLiteral("(2023, Klasse 8b, Musterschule, Musterstadt)"),
    QString(),
    QStringLiteral("Ihr wollt mehr coole Programme und Ähnliches, dann besucht doch mal meine "
                   "Website:"),
    QStringLiteral("https://www.example.org/programme"),
    QString(),
};

struct MemoWindow {
  MemoWindow() {
    memo.setLines(kInfo);
    memo.resize(302, 294);
    memo.show();
    QApplication::setActiveWindow(&memo);
  }
  ui::TMemo memo;
};

TEST(Memo, KeepsItsLines) {
  MemoWindow w;
  EXPECT_EQ(w.memo.lines(), kInfo);
  EXPECT_EQ(w.memo.accessibleName(), kInfo[0]);
}

TEST(Memo, NoKeyChangesTheText) {
  MemoWindow w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.memo));
  w.memo.setFocus();
  QSignalSpy changed(&w.memo, &QTextEdit::textChanged);
  QTest::keyClicks(&w.memo, "xyz");
  EXPECT_EQ(changed.count(), 0);
  QTest::keyClick(&w.memo, Qt::Key_Backspace);
  EXPECT_EQ(changed.count(), 0);
  QTest::keyClick(&w.memo, Qt::Key_Delete);
  EXPECT_EQ(changed.count(), 0);
  QTest::keyClick(&w.memo, Qt::Key_Return);
  EXPECT_EQ(changed.count(), 0);
  QTest::keyClick(&w.memo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(changed.count(), 0);
  QTest::keyClick(&w.memo, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(w.memo.lines(), kInfo);
}

TEST(Memo, TextCanBeSelectedAndCopied) {
  MemoWindow w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.memo));
  w.memo.setFocus();
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString saved = clipboard->text();
  QTest::keyClick(&w.memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&w.memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), kInfo.join(QLatin1Char('\n')));
  clipboard->setText(saved);
}

TEST(Memo, EveryLineCentredAndWrappedWithoutScrolling) {
  MemoWindow w;
  EXPECT_TRUE(w.memo.isReadOnly());
  EXPECT_EQ(w.memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_FALSE(w.memo.textInteractionFlags() & Qt::LinksAccessibleByMouse);
  EXPECT_EQ(w.memo.focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(w.memo.font().weight(), QFont::Normal);

  // Lines are laid out inside the document margin on both sides.
  const qreal width = w.memo.document()->textWidth() - 2 * w.memo.document()->documentMargin();
  ASSERT_GT(width, 0);
  int wrapped = 0;
  for (QTextBlock block = w.memo.document()->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (block.text().isEmpty()) continue;
    if (layout->lineCount() > 1) ++wrapped;
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const qreal left = line.naturalTextRect().left();
      const qreal right = width - line.naturalTextRect().right();
      EXPECT_GT(left, 1) << qPrintable(block.text()) << " line " << i;
      EXPECT_NEAR(left, right, 1) << qPrintable(block.text()) << " line " << i;
      EXPECT_LE(line.naturalTextWidth(), width);
    }
  }
  EXPECT_GE(wrapped, 1);  // the line about the website is wider than 302
  EXPECT_EQ(w.memo.horizontalScrollBar()->maximum(), 0);
}

}  // namespace
