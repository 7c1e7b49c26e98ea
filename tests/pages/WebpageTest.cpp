/*
 * Checks a page whose single memo shows fixed text that can be selected and copied but not edited.
 * Each test builds its own TForm1; those that need focus, keys or geometry also show its
 * LayoutWebpage in a Host. The page is declared before the Host, so the Host goes first and
 * detaches the layout while the page still exists.
 */
#include "pages/Webpage.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextDocument>

#include "PageTestKit.h"
#include "ui/TMemo.h"

namespace {

using pagetest::Focused;
using pagetest::Host;

TEST(WebpageTest, ShowsTheSevenLines) {
  TForm1 page;
  const QStringList lines = page.TextMemo1_Webpage_Addresse->lines();
  ASSERT_EQ(lines.size(), 7);
  EXPECT_TRUE(lines[0].startsWith("Entwickelt von ")) << lines[0].toStdString();
  // The prefix alone is not enough: something must follow it on the same line.
  EXPECT_GT(lines[0].size(), QString("Entwickelt von ").size());
  EXPECT_EQ(lines[1], "");
  // The year, the class, the school and its town, in parentheses.
  EXPECT_TRUE(QRegularExpression(R"(^\(\d{4}, [^,]+, [^,]+, [^,]+\)$)").match(lines[2]).hasMatch())
      << lines[2].toStdString();
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4],
            "Ihr wollt mehr coole Programme und Ähnliches, dann besucht doch mal meine Website:");
  // Only the form of this line is checked: a single word, not empty and without a space.
  EXPECT_FALSE(lines[5].isEmpty());
  EXPECT_FALSE(lines[5].contains(' '));
  EXPECT_EQ(lines[6], "");
}

TEST(WebpageTest, NoKeyChangesTheText) {
  TForm1 page;
  Host host(page.LayoutWebpage, 424, 439);
  ui::TMemo* memo = page.TextMemo1_Webpage_Addresse;
  const QString before = memo->toPlainText();
  // The spy also catches an edit that leaves the same text behind, which comparing with `before`
  // would miss.
  QSignalSpy changed(memo, &QTextEdit::textChanged);
  // Gives Paste something to insert; with an empty clipboard it would change nothing even in an
  // editable memo.
  QGuiApplication::clipboard()->setText("eingefügt");

  memo->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(Focused(), memo);
  QTest::keyClicks(memo, "abc");
  EXPECT_EQ(changed.count(), 0);
  const QKeySequence edits[] = {QKeySequence(Qt::Key_Backspace),
                                QKeySequence(Qt::Key_Delete),
                                QKeySequence(Qt::Key_Return),
                                QKeySequence::Paste,
                                QKeySequence::Cut,
                                QKeySequence::Undo};
  for (const QKeySequence& edit : edits) {
    SCOPED_TRACE(edit.toString().toStdString());
    // Backspace, Delete and Cut need a selection to remove, so everything is selected again before
    // each edit.
    QTest::keySequence(memo, QKeySequence::SelectAll);
    QTest::keySequence(memo, edit);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(memo->toPlainText(), before);
  }
}

TEST(WebpageTest, SelectedTextCanBeCopied) {
  TForm1 page;
  Host host(page.LayoutWebpage, 424, 439);
  ui::TMemo* memo = page.TextMemo1_Webpage_Addresse;
  // Starts from an empty clipboard, so text left by another test cannot stand in for the copy.
  QGuiApplication::clipboard()->clear();
  memo->setFocus(Qt::TabFocusReason);
  QTest::keySequence(memo, QKeySequence::SelectAll);
  QTest::keySequence(memo, QKeySequence::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), memo->toPlainText());
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Ähnliches"));
}

TEST(WebpageTest, TheAddressIsPlainText) {
  TForm1 page;
  // A link in the document would appear as an href attribute in its HTML.
  EXPECT_FALSE(page.TextMemo1_Webpage_Addresse->document()->toHtml().contains("href"));
  EXPECT_FALSE(page.TextMemo1_Webpage_Addresse->textInteractionFlags() &
               Qt::LinksAccessibleByMouse);
}

TEST(WebpageTest, TheMemoKeepsItsSizeAndStaysCentred) {
  TForm1 page;
  Host host(page.LayoutWebpage, 424, 439);
  ui::TMemo* memo = page.TextMemo1_Webpage_Addresse;
  // Each offset is half the space left over, cut to a whole number: at 800 x 600, (800 - 302) / 2
  // = 249 and (600 - 294) / 2 = 153; at 303 x 295 both halves are 0.5 and become 0.
  const struct {
    int width;
    int height;
    QRect memo;
  } sizes[] = {
      {424, 439, {61, 72, 302, 294}},  // offsets truncated: 72.5 -> 72
      {800, 600, {249, 153, 302, 294}},
      {303, 295, {0, 0, 302, 294}},
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    host.resize(size.width, size.height);
    EXPECT_EQ(page.LayoutWebpage->size(), QSize(size.width, size.height));
    EXPECT_EQ(memo->geometry(), size.memo);
  }
}

TEST(WebpageTest, TheTextSurvivesDetachingAndReattaching) {
  TForm1 page;
  const QString text = page.TextMemo1_Webpage_Addresse->toPlainText();
  { Host host(page.LayoutWebpage, 424, 439); }
  // The first host has already detached the layout at the end of its block, so this one attaches
  // it a second time.
  Host again(page.LayoutWebpage, 424, 439);
  EXPECT_EQ(page.TextMemo1_Webpage_Addresse->toPlainText(), text);
  EXPECT_EQ(page.TextMemo1_Webpage_Addresse->geometry(), QRect(61, 72, 302, 294));
}

}  // namespace
