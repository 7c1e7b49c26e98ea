#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "pages/UnitDurchschnitt.h"
#include "pages/UnitPunktetabelle.h"
#include "pages/UnitZensomat.h"
#include "pages/Webpage.h"
#include "rules/Numbers.h"
#include "tests/Notation.h"
#include "ui/TMemo.h"

namespace {

// The four pages in the order of the menu bar, left to right.
struct Page {
  const char* name;
  ui::TSpeedButton* TForm2::*button;
  ui::TLayout* (*layout)();
  ui::TForm* (*form)();
};

const std::array<Page, 4> kPages{{
    {"Zensomat", &TForm2::btnZensomatMenu, [] { return Zensomat->Layout1; },
     []() -> ui::TForm* { return Zensomat; }},
    {"Punktetabelle", &TForm2::btnPunktetabelleMenu, [] { return Punktetabelle->Layout1; },
     []() -> ui::TForm* { return Punktetabelle; }},
    {"Durchschnitt", &TForm2::btnDurchschnittMenu, [] { return DurchschnittBerechner->Layout1; },
     []() -> ui::TForm* { return DurchschnittBerechner; }},
    {"Info", &TForm2::btnMenuWebpage, [] { return Form1->LayoutWebpage; },
     []() -> ui::TForm* { return Form1; }},
}};
constexpr int kZensomat = 0;
constexpr int kPunktetabelle = 1;
constexpr int kDurchschnitt = 2;
constexpr int kInfo = 3;

void Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The five forms as the program creates them, the main window shown and active.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form2 = new TForm2();
    Punktetabelle = new TPunktetabelle();
    Zensomat = new TZensomat();
    DurchschnittBerechner = new TDurchschnittBerechner();
    Form1 = new TForm1();
    Form2->show();
    Form2->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    Settle();
    for (std::size_t i = 0; i < kPages.size(); ++i)
      clicks_[i] = std::make_unique<QSignalSpy>(button(i), &QPushButton::clicked);
  }

  void TearDown() override {
    for (auto& spy : clicks_) spy.reset();
    delete Form1;
    Form1 = nullptr;
    delete DurchschnittBerechner;
    DurchschnittBerechner = nullptr;
    delete Zensomat;
    Zensomat = nullptr;
    delete Punktetabelle;
    Punktetabelle = nullptr;
    delete Form2;
    Form2 = nullptr;
  }

  // Clicks into the points table's box and replaces its text, without confirming it.
  static void typeMaximum(const QString& text) {
    QLineEdit* editor = Punktetabelle->SpinBoxTabelle->editor();
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
  }

  static ui::TSpeedButton* button(std::size_t page) { return Form2->*kPages[page].button; }

  void click(std::size_t page, Qt::MouseButton which = Qt::LeftButton) {
    QTest::mouseClick(button(page), which);
    Settle();
  }

  // Click counts of the four menu buttons, left to right.
  std::array<int, 4> clickCounts() const {
    std::array<int, 4> counts{};
    for (std::size_t i = 0; i < counts.size(); ++i)
      counts[i] = static_cast<int>(clicks_[i]->count());
    return counts;
  }

  // Exactly `shown` is attached, last in the window after the bar, filling the area above it, and
  // exactly its button is latched and drawn pressed. The other pages are detached, or, if
  // `neverAttached` holds for them, still with their own page form.
  void expectOnly(std::size_t shown, std::array<bool, 4> neverAttached = {}) const {
    for (std::size_t i = 0; i < kPages.size(); ++i) {
      SCOPED_TRACE(kPages[i].name);
      ui::TLayout* layout = kPages[i].layout();
      if (i == shown) {
        EXPECT_EQ(layout->parentWidget(), Form2);
        EXPECT_TRUE(layout->isVisible());
        EXPECT_EQ(layout->geometry(), QRect(0, 0, Form2->width(), Form2->height() - 85));
      } else {
        EXPECT_EQ(layout->parentWidget(), neverAttached[i] ? kPages[i].form() : nullptr);
        EXPECT_FALSE(layout->isVisible());
      }
      EXPECT_EQ(layout->owner(), kPages[i].form());
      EXPECT_EQ(button(i)->StaysPressed(), i == shown);
      EXPECT_EQ(button(i)->IsPressed(), i == shown);
    }
    ASSERT_EQ(Form2->alignedLayout()->count(), 2);
    EXPECT_EQ(Form2->alignedLayout()->itemAt(0)->widget(), Form2->GridPanelLayout);
    EXPECT_EQ(Form2->alignedLayout()->itemAt(1)->widget(), kPages[shown].layout());
  }

  void expectBarAndPageFill() const {
    const int w = Form2->width();
    const int h = Form2->height();
    EXPECT_EQ(Form2->GridPanelLayout->geometry(), QRect(0, h - 85, w, 85));
    int left = 0;
    for (std::size_t i = 0; i < kPages.size(); ++i) {
      SCOPED_TRACE(kPages[i].name);
      const QRect cell = button(i)->geometry();
      EXPECT_EQ(cell.left(), left);
      EXPECT_EQ(cell.top(), 0);
      EXPECT_EQ(cell.height(), 85);
      EXPECT_NEAR(cell.width(), w / 4.0, 1.0);
      left = cell.right() + 1;
    }
    EXPECT_EQ(left, w);
  }

  std::array<std::unique_ptr<QSignalSpy>, 4> clicks_;

 private:
  // German separators for the whole test, the previous ones back afterwards.
  rules::testing::SeparatorGuard separators_{rules::testing::kGerman};
};

TEST_F(MainFormTest, StartsOnThePointsTableWithItsButtonPressed) {
  EXPECT_EQ(Form2->windowTitle().toStdString(), "Zensomat");
  EXPECT_EQ(Form2->size(), QSize(424, 524));
  // As designed where the whole window fits; the offscreen screen is smaller, so it moves
  // left and up just far enough.
  const QRect area = Form2->screen()->availableGeometry();
  EXPECT_EQ(Form2->pos(),
            QPoint(std::min(660, area.right() + 1 - Form2->frameGeometry().width()),
                   std::min(240, area.bottom() + 1 - Form2->frameGeometry().height())));
  EXPECT_TRUE(area.contains(Form2->frameGeometry()));
  expectOnly(kPunktetabelle, {true, false, true, true});
  expectBarAndPageFill();
  EXPECT_EQ(button(kZensomat)->geometry(), QRect(0, 0, 106, 85));
  EXPECT_EQ(button(kInfo)->geometry(), QRect(318, 0, 106, 85));
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    EXPECT_EQ(button(i)->text().toStdString(), kPages[i].name);
    EXPECT_EQ(button(i)->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(kPages[i].form()->isVisible());  // page forms are never windows
  }
  EXPECT_EQ(clickCounts(), (std::array{0, 0, 0, 0}));
}

TEST_F(MainFormTest, InfoShowsTheInfoPageAlone) {
  click(kInfo);
  EXPECT_EQ(clickCounts(), (std::array{0, 0, 0, 1}));
  expectOnly(kInfo);  // the switch took every other page off its form too
}

TEST_F(MainFormTest, EveryButtonShowsItsPageFromEveryPage) {
  std::array<int, 4> counts{};
  for (std::size_t from = 0; from < kPages.size(); ++from) {
    for (std::size_t to = 0; to < kPages.size(); ++to) {
      SCOPED_TRACE(std::string(kPages[from].name) + " -> " + kPages[to].name);
      click(from);
      ++counts[from];
      EXPECT_EQ(clickCounts(), counts);
      expectOnly(from);
      click(to);
      ++counts[to];
      EXPECT_EQ(clickCounts(), counts);
      expectOnly(to);
    }
  }
}

TEST_F(MainFormTest, ButtonOfTheShownPageKeepsItShown) {
  ui::TLayout* table = Punktetabelle->Layout1;
  click(kPunktetabelle);
  EXPECT_EQ(clickCounts(), (std::array{0, 1, 0, 0}));
  expectOnly(kPunktetabelle);
  EXPECT_EQ(Punktetabelle->Layout1, table);
}

TEST_F(MainFormTest, PressReleasedOutsideChangesNothing) {
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    SCOPED_TRACE(kPages[i].name);
    ui::TSpeedButton* b = button(i);
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(clickCounts(), (std::array{0, 0, 0, 0}));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(b->width() / 2, -60));
    Settle();
    EXPECT_EQ(clickCounts(), (std::array{0, 0, 0, 0}));
    expectOnly(kPunktetabelle, {true, false, true, true});
  }
}

TEST_F(MainFormTest, SecondaryButtonChangesNothing) {
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    SCOPED_TRACE(kPages[i].name);
    click(i, Qt::RightButton);
    EXPECT_EQ(clickCounts(), (std::array{0, 0, 0, 0}));
    expectOnly(kPunktetabelle, {true, false, true, true});
  }
}

// What a double click delivers: press, release, press, double click, release.
TEST_F(MainFormTest, DoubleClickEndsLikeASingleClick) {
  ui::TSpeedButton* b = button(kDurchschnitt);
  QTest::mousePress(b, Qt::LeftButton);
  EXPECT_EQ(clickCounts(), (std::array{0, 0, 0, 0}));
  QTest::mouseRelease(b, Qt::LeftButton);
  EXPECT_EQ(clickCounts(), (std::array{0, 0, 1, 0}));
  expectOnly(kDurchschnitt);
  QTest::mousePress(b, Qt::LeftButton);
  QTest::mouseDClick(b, Qt::LeftButton);
  EXPECT_EQ(clickCounts(), (std::array{0, 0, 2, 0}));  // the second press fires at once
  QTest::mouseRelease(b, Qt::LeftButton);
  Settle();
  EXPECT_EQ(clickCounts(), (std::array{0, 0, 2, 0}));
  expectOnly(kDurchschnitt);
}

TEST_F(MainFormTest, PointsTableKeepsItsStateAcrossASwitch) {
  QLineEdit* editor = Punktetabelle->SpinBoxTabelle->editor();
  QSignalSpy changed(Punktetabelle->SpinBoxTabelle, &ui::TSpinBox::changed);
  typeMaximum(QStringLiteral("50"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(changed.count(), 1);
  ui::TStringGrid* grid = Punktetabelle->StringGridPunktetabelle;
  QHeaderView* header = grid->horizontalHeader();
  const int punkte = Punktetabelle->IntegerColumnPunkte->logicalIndex();
  const int fehler = Punktetabelle->IntegerColumnFehler->logicalIndex();
  header->resizeSection(punkte, 150);
  header->moveSection(header->visualIndex(fehler), 0);

  click(kInfo);
  click(kZensomat);
  click(kPunktetabelle);
  EXPECT_EQ(clickCounts(), (std::array{1, 1, 0, 1}));
  EXPECT_EQ(changed.count(), 1);  // nothing recomputed by the switch
  expectOnly(kPunktetabelle);
  EXPECT_EQ(Punktetabelle->SpinBoxTabelle->text().toStdString(), "50");
  EXPECT_EQ(Punktetabelle->SpinBoxTabelle->Value(), 50.0);
  EXPECT_EQ(grid->cell(Punktetabelle->IntegerColumnPunkte, 3).toStdString(), "29  bis  22,5");
  EXPECT_EQ(grid->shownText(Punktetabelle->IntegerColumnFehler, 3).toStdString(), "28");
  EXPECT_EQ(header->sectionSize(punkte), 150);
  EXPECT_EQ(header->logicalIndex(0), fehler);
}

// A maximum typed but not confirmed is committed when the page goes, as on any focus loss, and
// the table it computes is there when the page comes back.
TEST_F(MainFormTest, LeavingAPageCommitsTheBoxBeingEdited) {
  QSignalSpy changed(Punktetabelle->SpinBoxTabelle, &ui::TSpinBox::changed);
  typeMaximum(QStringLiteral("40"));
  EXPECT_EQ(changed.count(), 0);
  click(kInfo);
  EXPECT_EQ(changed.count(), 1);
  expectOnly(kInfo);
  click(kPunktetabelle);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(Punktetabelle->SpinBoxTabelle->text().toStdString(), "40");
  EXPECT_EQ(Punktetabelle->StringGridPunktetabelle->cell(Punktetabelle->IntegerColumnPunkte, 0)
                .toStdString(),
            "40  bis  38,4");
}

TEST_F(MainFormTest, AfterAResizeTheBarStaysAndThePageFillsTheRest) {
  const std::array<QSize, 5> sizes{QSize(800, 600), QSize(425, 301), QSize(424, 524),
                                   QSize(203, 150), QSize(1000, 90)};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(size.width());
    Form2->resize(size);
    Settle();
    ASSERT_EQ(Form2->size(), size);
    expectBarAndPageFill();
    expectOnly(kPunktetabelle, {true, false, true, true});
  }
  // A page attached after the resize fills the new area too.
  Form2->resize(640, 480);
  Settle();
  click(kInfo);
  expectOnly(kInfo);
  expectBarAndPageFill();
}

// Controls of `root` that Tab may stop at.
std::set<QWidget*> TabStops(QWidget* root) {
  std::set<QWidget*> stops;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(root) &&
        w->isEnabled())
      stops.insert(w);
  }
  return stops;
}

// Starts with the focus in the points table's box, so that a switch has to take it away.
TEST_F(MainFormTest, TabStaysOnTheShownPage) {
  QLineEdit* box = Punktetabelle->SpinBoxTabelle->editor();
  QTest::mouseClick(box, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), box);
  QSignalSpy changed(Punktetabelle->SpinBoxTabelle, &ui::TSpinBox::changed);
  for (const std::size_t page : {kZensomat, kPunktetabelle, kDurchschnitt, kInfo, kPunktetabelle}) {
    SCOPED_TRACE(kPages[page].name);
    click(page);
    ui::TLayout* shown = kPages[page].layout();
    const std::set<QWidget*> stops = TabStops(shown);
    std::set<QWidget*> visited;
    for (int tab = 0; tab < 30; ++tab) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus ? focus : Form2, Qt::Key_Tab);
      focus = QApplication::focusWidget();
      if (focus == nullptr) continue;
      visited.insert(focus);
      EXPECT_TRUE(stops.contains(focus)) << focus->metaObject()->className();
    }
    EXPECT_EQ(visited.empty(), stops.empty());
  }
  // The box lost the focus with its page, which committed it once.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(clickCounts(), (std::array{1, 2, 1, 1}));
}

// The keyboard's way to the pages: every shortcut takes the steps of a click on a menu button.
class PageShortcutTest : public MainFormTest {
 protected:
  void press(QKeyCombination keys) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : Form2, keys.key(), keys.keyboardModifiers());
    Settle();
  }
};

TEST_F(PageShortcutTest, AltAndTheNumberGoFromEveryPageToEveryPage) {
  for (std::size_t from = 0; from < kPages.size(); ++from) {
    for (std::size_t to = 0; to < kPages.size(); ++to) {
      SCOPED_TRACE(std::string(kPages[from].name) + " to " + kPages[to].name);
      press(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(from)));
      expectOnly(from);
      press(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(to)));
      expectOnly(to);
    }
  }
  // The buttons were never clicked: the shortcuts run the handlers themselves.
  EXPECT_EQ(clickCounts(), (std::array{0, 0, 0, 0}));
}

TEST_F(PageShortcutTest, TabAndPageKeysWithCtrlStepThroughThePagesCycling) {
  struct Case {
    const char* keys;
    QKeyCombination combination;
    std::array<std::size_t, 5> pages;  // shown after each of five presses, from the points table
  };
  const Case cases[] = {
      // Forward
      {"Ctrl+Tab",
       Qt::CTRL | Qt::Key_Tab,
       {kDurchschnitt, kInfo, kZensomat, kPunktetabelle, kDurchschnitt}},
      {"Ctrl+PageDown",
       Qt::CTRL | Qt::Key_PageDown,
       {kDurchschnitt, kInfo, kZensomat, kPunktetabelle, kDurchschnitt}},
      // Back
      // As the X keyboard delivers it: Backtab with Shift, matched through Tab.
      {"Ctrl+Shift+Tab",
       Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab,
       {kZensomat, kInfo, kDurchschnitt, kPunktetabelle, kZensomat}},
      {"Ctrl+Shift+Tab as Tab",
       Qt::CTRL | Qt::SHIFT | Qt::Key_Tab,
       {kZensomat, kInfo, kDurchschnitt, kPunktetabelle, kZensomat}},
      {"Ctrl+PageUp",
       Qt::CTRL | Qt::Key_PageUp,
       {kZensomat, kInfo, kDurchschnitt, kPunktetabelle, kZensomat}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    press(Qt::ALT | Qt::Key_2);
    expectOnly(kPunktetabelle);
    for (const std::size_t page : c.pages) {
      press(c.combination);
      expectOnly(page);
    }
  }
}

TEST_F(PageShortcutTest, ABoxBeingEditedCommitsBeforeThePageGoes) {
  QSignalSpy changed(Punktetabelle->SpinBoxTabelle, &ui::TSpinBox::changed);
  typeMaximum(QStringLiteral("40"));
  EXPECT_EQ(changed.count(), 0);
  press(Qt::CTRL | Qt::Key_Tab);
  EXPECT_EQ(changed.count(), 1);
  expectOnly(kDurchschnitt);
  EXPECT_EQ(Punktetabelle->SpinBoxTabelle->Value(), 40.0);
  EXPECT_EQ(Punktetabelle->StringGridPunktetabelle->cell(Punktetabelle->IntegerColumnPunkte, 0)
                .toStdString(),
            "40  bis  38,4");
  press(Qt::ALT | Qt::Key_2);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(Punktetabelle->SpinBoxTabelle->text().toStdString(), "40");
}

// By keyboard the focus goes to the page's first control, as each page orders its controls, so a
// screen reader names the page and the next key acts on it.
TEST_F(PageShortcutTest, ASwitchPutsTheFocusOnThePagesFirstControl) {
  const std::array<QWidget* (*)(), 4> first{{
      [] { return static_cast<QWidget*>(Zensomat->Button1); },
      [] { return static_cast<QWidget*>(Punktetabelle->StringGridPunktetabelle); },
      [] { return static_cast<QWidget*>(DurchschnittBerechner->SpinBox6Durchschnitt->editor()); },
      [] { return static_cast<QWidget*>(Form1->TextMemo1_Webpage_Addresse); },
  }};
  for (const QKeyCombination keys :
       {Qt::ALT | Qt::Key_1, Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab,
        Qt::CTRL | Qt::Key_PageDown, Qt::CTRL | Qt::Key_PageUp, Qt::ALT | Qt::Key_3,
        Qt::ALT | Qt::Key_4, Qt::ALT | Qt::Key_2}) {
    SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
    press(keys);
    std::size_t shown = 0;
    while (!button(shown)->StaysPressed()) ++shown;
    EXPECT_EQ(QApplication::focusWidget(), first[shown]()) << kPages[shown].name;
    // Named as its button, which is what a reader says on the way in.
    EXPECT_EQ(kPages[shown].layout()->accessibleName(), kPages[shown].name);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(kPages[shown].layout())->role(),
              QAccessible::PageTab);
  }
}

// A click takes no focus: the buttons never have it, and the new page's controls are not given it.
TEST_F(PageShortcutTest, AClickLeavesTheFocusWithNoControlOfTheNewPage) {
  for (const std::size_t page : {kZensomat, kDurchschnitt, kInfo, kPunktetabelle}) {
    SCOPED_TRACE(kPages[page].name);
    click(page);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == nullptr || focus == Form2) << focus->metaObject()->className();
    EXPECT_EQ(kPages[page].layout()->accessibleName(), kPages[page].name);
  }
}

TEST_F(PageShortcutTest, TabNeverReachesTheBarAfterASwitch) {
  for (const QKeyCombination keys : {Qt::ALT | Qt::Key_1, Qt::CTRL | Qt::Key_Tab,
                                     Qt::CTRL | Qt::Key_PageDown, Qt::ALT | Qt::Key_4}) {
    press(keys);
    for (int tab = 0; tab < 12; ++tab) {
      press(QKeyCombination(Qt::Key_Tab));
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      EXPECT_FALSE(Form2->GridPanelLayout->isAncestorOf(focus));
    }
  }
}

TEST_F(PageShortcutTest, TooltipsNameTheShortcuts) {
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    const QString tip = button(i)->toolTip();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("%1 (Alt+%2)").arg(kPages[i].name).arg(i + 1)))
        << tip.toStdString();
    // Named as the desktop names keys: "Strg+Tab" in German.
    const QString ctrlTab = QKeySequence(Qt::CTRL | Qt::Key_Tab).toString(QKeySequence::NativeText);
    EXPECT_TRUE(tip.contains(ctrlTab)) << tip.toStdString();
  }
}

// The grid walks its cells with Tab; with Ctrl held the key still switches the page.
TEST_F(PageShortcutTest, CtrlTabSwitchesWithTheFocusInTheGrid) {
  ui::TStringGrid* grid = Punktetabelle->StringGridPunktetabelle;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(QApplication::focusWidget(), grid);
  press(Qt::CTRL | Qt::Key_Tab);
  expectOnly(kDurchschnitt);
  press(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
  expectOnly(kPunktetabelle);
}

// What a screen reader's tree holds of the controls under `iface`, in reading order: every
// object that is not a container (plain, group or page), without looking inside spin buttons and
// tables.
void CollectReadingOrder(QAccessibleInterface* iface, std::vector<QObject*>& out) {
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(iface->indexOfChild(child), i);
    EXPECT_EQ(child->parent(), iface);
    const QAccessible::Role role = child->role();
    if (role == QAccessible::Client || role == QAccessible::Grouping ||
        role == QAccessible::PageTab)
      CollectReadingOrder(child, out);
    else
      out.push_back(child->object());
  }
}

std::vector<QObject*> ReadingOrder(QObject* root) {
  std::vector<QObject*> order;
  CollectReadingOrder(QAccessible::queryAccessibleInterface(root), order);
  return order;
}

TEST_F(MainFormTest, TheWindowIsAFrameWithThePageAboveTheMenuGroup) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form2);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Zensomat");
  ASSERT_EQ(window->childCount(), 2);
  EXPECT_EQ(window->child(0)->object(), Punktetabelle->Layout1);
  QAccessibleInterface* menu = window->child(1);
  EXPECT_EQ(menu->object(), Form2->GridPanelLayout);
  EXPECT_EQ(menu->role(), QAccessible::Grouping);
  ASSERT_EQ(menu->childCount(), 4);
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    QAccessibleInterface* choice = menu->child(static_cast<int>(i));
    EXPECT_EQ(choice->object(), button(i));
    EXPECT_EQ(choice->role(), QAccessible::RadioButton);
    EXPECT_EQ(choice->text(QAccessible::Name).toStdString(), kPages[i].name);
    EXPECT_NE(choice->text(QAccessible::Description).indexOf(QStringLiteral("Alt+")), -1);
  }
}

// Whatever action a reader fires on a menu button, it is a click: one page, one checked button.
TEST_F(MainFormTest, EveryAccessibleActionOfAMenuButtonSwitchesAsAClickDoes) {
  for (const QString& action :
       {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
    for (std::size_t page : {kInfo, kZensomat, kZensomat, kDurchschnitt, kPunktetabelle}) {
      SCOPED_TRACE(action.toStdString() + " on " + kPages[page].name);
      QAccessible::queryAccessibleInterface(button(page))->actionInterface()->doAction(action);
      Settle();
      expectOnly(page);
      for (std::size_t i = 0; i < kPages.size(); ++i) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button(i))->state().checked, i == page);
      }
    }
  }
  EXPECT_EQ(clickCounts(), (std::array{4, 2, 2, 2}));
}

// Top to bottom as drawn, whatever order the controls were created in.
TEST_F(MainFormTest, EveryPageIsReadTopToBottom) {
  const std::vector<QObject*> zensomat{Zensomat->LabelÜberschrift,
                                       Zensomat->Label1,
                                       Zensomat->Label4,
                                       Zensomat->Label3,
                                       Zensomat->SpinBox2->editor(),
                                       Zensomat->Label2,
                                       Zensomat->SpinBox1->editor(),
                                       Zensomat->Button1};
  const std::vector<QObject*> punktetabelle{
      Punktetabelle->LabelÜberschrift, Punktetabelle->StringGridPunktetabelle,
      Punktetabelle->Label3, Punktetabelle->SpinBoxTabelle->editor(),
      Punktetabelle->btnTabelleberechnen};
  TDurchschnittBerechner* d = DurchschnittBerechner;
  const std::vector<QObject*> durchschnitt{d->LabelÜberschrift, d->LabelAwnser,
                                           d->Label3,           d->SpinBox1Durchschnitt->editor(),
                                           d->Label2,           d->SpinBox2Durchschnitt->editor(),
                                           d->Label1,           d->SpinBox3Durchschnitt->editor(),
                                           d->Label5,           d->SpinBox4Durchschnitt->editor(),
                                           d->Label4,           d->SpinBox5Durchschnitt->editor(),
                                           d->Label6,           d->SpinBox6Durchschnitt->editor()};
  const std::vector<QObject*> info{Form1->TextMemo1_Webpage_Addresse};
  const std::array<const std::vector<QObject*>*, 4> expected{&zensomat, &punktetabelle,
                                                             &durchschnitt, &info};
  for (std::size_t page = 0; page < kPages.size(); ++page) {
    SCOPED_TRACE(kPages[page].name);
    click(page);
    std::vector<QObject*> order = ReadingOrder(Form2);
    // The menu comes last, below the page.
    ASSERT_GE(order.size(), 4U);
    for (std::size_t i = 0; i < kPages.size(); ++i)
      EXPECT_EQ(order[order.size() - kPages.size() + i], button(i));
    order.resize(order.size() - kPages.size());
    EXPECT_EQ(order, *expected[page]);
  }
}

}  // namespace
