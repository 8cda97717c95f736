#include "Layouts.h"
#include "QtPrinters.h"
#include "TouchDriver.h"
#include "UILabel.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "UITableViewDataSource.h"
#include "UIWindow.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Lettered sections of `rowsPerSection` rows, with headers and an index; the index answer is
// shifted by `indexShift` sections so that a jump shows whose answer the table followed.
class Lettered : public UITableViewDataSource, public UITableViewDelegate {
public:
    QStringList letters = {"A", "B", "C", "D", "E", "F", "G", "H", "K", "Æ", "Ø", "Å"};
    int rowsPerSection = 3;
    int indexShift = 0;
    QList<std::pair<QString, int>> indexAsked;
    QList<NSIndexPath> selected;
    QList<NSIndexPath> asked;
    QList<std::pair<UITableViewCellEditingStyle, NSIndexPath>> committed;
    QSet<NSIndexPath> checked;

    int numberOfSectionsInTableView(UITableView*) override {
        return static_cast<int>(letters.size());
    }
    int numberOfRowsInSection(UITableView*, int) override { return rowsPerSection; }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override {
        asked << path;
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyleDefault, QString("row"));
        }
        cell->textLabel()->setText(
            QString("%1 %2").arg(letters.at(path.section())).arg(path.row()));
        if (checked.contains(path)) {
            cell->setAccessoryType(UITableViewCellAccessoryCheckmark);
        }
        return cell;
    }
    std::optional<QString> titleForHeaderInSection(UITableView*, int section) override {
        return letters.at(section);
    }
    QStringList sectionIndexTitlesForTableView(UITableView*) override { return letters; }
    int sectionForSectionIndexTitle(UITableView*, const QString& title, int index) override {
        indexAsked.append({title, index});
        return index + indexShift;
    }
    void commitEditingStyle(UITableView*, UITableViewCellEditingStyle style,
                            const NSIndexPath& path) override {
        committed.append({style, path});
    }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& path) override {
        selected << path;
    }
};

// Rows only: it commits no edits.
class Plain : public UITableViewDataSource {
public:
    int numberOfRowsInSection(UITableView*, int) override { return 4; }
    UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath&) override {
        return new UITableViewCell;
    }
};

NSIndexPath path(int row, int section) {
    return NSIndexPath::indexPathForRow(row, section);
}

class SectionTableTest : public testing::Test {
protected:
    UIWindow window;
    TouchDriver driver{&window};
    UITableView* table = new UITableView({0, 40, 320, 220});
    Lettered source;

    void SetUp() override {
        table->setDataSource(&source);
        table->setDelegate(&source);
        window.addSubview(table);
        window.makeKeyAndVisible();
    }
};

TEST_F(SectionTableTest, HeadersTakeTheirPlaceAndTheTopOneStaysPinned) {
    // Each section: a 22-point header and three 44-point rows.
    const double section = 22 + 3 * 44;
    EXPECT_EQ(table->rectForRowAtIndexPath(path(0, 0)).y, 22);
    EXPECT_EQ(table->rectForRowAtIndexPath(path(1, 2)).y, 2 * section + 22 + 44);
    EXPECT_EQ(table->rectForSection(3).y, 3 * section);
    EXPECT_EQ(table->contentSize().height, 12 * section);
    EXPECT_EQ(TouchDriver::visibleSectionHeaderTitles(table), QStringList({"A", "B"}));
    EXPECT_EQ(TouchDriver::sectionIndexTitles(table), source.letters);
    // The index takes the right edge: rows leave room for it.
    EXPECT_LT(table->rectForRowAtIndexPath(path(0, 0)).width, 320);

    table->setContentOffset({0, section + 60}); // in the middle of B's rows
    EXPECT_EQ(TouchDriver::visibleSectionHeaderTitles(table), QStringList({"B", "C"}));
    const QList<NSIndexPath> visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_EQ(visible.first(), path(0, 1)); // partly under B's pinned header
    EXPECT_EQ(visible.last(), path(2, 2));
}

TEST_F(SectionTableTest, IndexTapAndDragJumpToTheSectionTheDataSourceNames) {
    const double section = 22 + 3 * 44;
    ASSERT_TRUE(driver.tapIndexTitle(table, "G"));
    ASSERT_EQ(source.indexAsked.size(), 1);
    EXPECT_EQ(source.indexAsked.first(), std::make_pair(QString("G"), 6));
    EXPECT_EQ(table->contentOffset().y, 6 * section);
    EXPECT_EQ(TouchDriver::visibleSectionHeaderTitles(table).first(), "G");

    source.indexShift = 1;
    source.indexAsked.clear();
    ASSERT_TRUE(driver.dragIndexTitles(table, "A", "Æ"));
    EXPECT_EQ(source.indexAsked.first().first, "A");
    EXPECT_EQ(source.indexAsked.last(), std::make_pair(QString("Æ"), 9));
    EXPECT_EQ(TouchDriver::visibleSectionHeaderTitles(table).first(), "Ø"); // one on, as answered
    EXPECT_TRUE(source.selected.isEmpty());

    // The last sections cannot reach the top: the table stops at its end.
    ASSERT_TRUE(driver.tapIndexTitle(table, "Å"));
    EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 220);
}

TEST_F(SectionTableTest, ManySectionedRowsBuildOnlyTheRowsInView) {
    source.rowsPerSection = 20000 / 12;
    table->reloadData();
    source.asked.clear();
    ASSERT_TRUE(driver.tapIndexTitle(table, "Ø"));
    EXPECT_LE(source.asked.size(), 6);
    EXPECT_EQ(source.asked.first(), path(0, 10));
    EXPECT_EQ(TouchDriver::rows(table).first(), QStringList({"Ø 0"}));
}

TEST_F(SectionTableTest, TapSelectsTheRowWhileADragOnlyScrolls) {
    ASSERT_TRUE(driver.tapRow(table, path(1, 0)));
    EXPECT_EQ(source.selected, QList<NSIndexPath>({path(1, 0)}));
    EXPECT_EQ(table->indexPathForSelectedRow(), path(1, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath(path(1, 0))->isSelected());

    table->deselectRowAtIndexPath(path(1, 0), false);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_FALSE(table->cellForRowAtIndexPath(path(1, 0))->isSelected());

    driver.drag({160, 240}, {160, 120});
    EXPECT_EQ(source.selected.size(), 1);
    EXPECT_EQ(table->contentOffset().y, 120);

    // A tap on the pinned header strip selects nothing.
    driver.tapAt({100, 40 + 5});
    EXPECT_EQ(source.selected.size(), 1);
}

TEST_F(SectionTableTest, SwipeOrEditingControlRevealsSletWhichCommitsTheDeleteOfThatRow) {
    ASSERT_TRUE(driver.swipeLeftOnRow(table, path(2, 0)));
    EXPECT_EQ(table->indexPathOfDeleteConfirmation(), path(2, 0));
    EXPECT_TRUE(source.selected.isEmpty());
    // A tap elsewhere only puts the button away.
    ASSERT_TRUE(driver.tapRow(table, path(0, 0)));
    EXPECT_FALSE(table->indexPathOfDeleteConfirmation());
    EXPECT_TRUE(source.selected.isEmpty());
    EXPECT_FALSE(driver.tapDeleteButton(table, path(2, 0)));

    ASSERT_TRUE(driver.swipeLeftOnRow(table, path(0, 1)));
    ASSERT_TRUE(driver.tapDeleteButton(table, path(0, 1)));
    ASSERT_EQ(source.committed.size(), 1);
    EXPECT_EQ(source.committed.last(),
              std::make_pair(UITableViewCellEditingStyleDelete, path(0, 1)));

    table->setEditing(true, false);
    EXPECT_TRUE(table->cellForRowAtIndexPath(path(0, 0))->isEditing());
    ASSERT_TRUE(driver.tapRow(table, path(0, 0)));
    EXPECT_TRUE(source.selected.isEmpty()); // no selection while editing
    ASSERT_TRUE(driver.tapDeleteControl(table, path(1, 0)));
    ASSERT_TRUE(driver.tapDeleteButton(table, path(1, 0)));
    EXPECT_EQ(source.committed.last(),
              std::make_pair(UITableViewCellEditingStyleDelete, path(1, 0)));
    EXPECT_EQ(source.committed.size(), 2);

    table->setEditing(false, false);
    EXPECT_FALSE(table->cellForRowAtIndexPath(path(0, 0))->isEditing());
}

TEST(TableWithoutCommit, OffersNoDeleteBySwipeOrEditing) {
    UIWindow window;
    TouchDriver driver(&window);
    auto* table = new UITableView({0, 0, 320, 200});
    Plain source;
    table->setDataSource(&source);
    window.addSubview(table);
    window.makeKeyAndVisible();

    ASSERT_TRUE(driver.swipeLeftOnRow(table, path(1, 0)));
    EXPECT_FALSE(table->indexPathOfDeleteConfirmation());
    table->setEditing(true, false);
    EXPECT_FALSE(table->cellForRowAtIndexPath(path(1, 0))->isEditing());
    EXPECT_FALSE(driver.tapDeleteControl(table, path(1, 0)));
}

TEST_F(SectionTableTest, CheckmarkShowsAndAReusedCellStartsWithout) {
    source.checked = {path(0, 0)};
    table->reloadData();
    EXPECT_EQ(TouchDriver::accessoryTypeOfRow(table, path(0, 0)),
              UITableViewCellAccessoryCheckmark);
    EXPECT_EQ(TouchDriver::accessoryTypeOfRow(table, path(1, 0)), UITableViewCellAccessoryNone);
    QPointer<UITableViewCell> checkedCell = table->cellForRowAtIndexPath(path(0, 0));

    // Scrolled away, every cell goes back to the pool and comes out for another row.
    table->setContentOffset({0, 600});
    int unchecked = 0;
    for (UITableViewCell* cell : table->visibleCells()) {
        unchecked += cell->accessoryType() == UITableViewCellAccessoryNone ? 1 : 0;
    }
    EXPECT_EQ(unchecked, table->visibleCells().size());
    EXPECT_TRUE(table->visibleCells().contains(checkedCell.data()));
}

TEST(TableDequeue, ACellTakenButNotHandedBackServesALaterRow) {
    // A data source that always builds a fresh cell, after asking the pool as it is told to.
    class Fresh : public UITableViewDataSource {
    public:
        QSet<UITableViewCell*> dequeued;
        int numberOfRowsInSection(UITableView*, int) override { return 1000; }
        UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath&) override {
            if (UITableViewCell* pooled = table->dequeueReusableCellWithIdentifier("row")) {
                dequeued.insert(pooled);
            }
            return new UITableViewCell(UITableViewCellStyleDefault, QString("row"));
        }
    };
    UIWindow window;
    auto* table = new UITableView({0, 0, 320, 220});
    Fresh source;
    table->setDataSource(&source);
    window.addSubview(table);
    window.makeKeyAndVisible();
    for (int step = 1; step <= 100; ++step) {
        table->setContentOffset({0, step * 44.0});
    }
    // The pool holds the cells of the rows that left; nothing more piles up.
    TouchDriver::settle();
    EXPECT_LE(table->findChildren<UITableViewCell*>().size(), table->visibleCells().size() + 2);
    EXPECT_FALSE(source.dequeued.isEmpty());
}

TEST(NibLayouts, LoadYieldsFreshObjectsAndReleasesWhatIsNotKept) {
    Layouts::registerNib("testCell", [](QObject* owner) {
        auto* note = new QObject;
        note->setObjectName(owner ? owner->objectName() : "none");
        auto* cell = new UITableViewCell(UITableViewCellStyleDefault, QString("testCell"));
        cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
        return QList<QObject*>{note, cell};
    });
    const QList<QObject*> first = Layouts::loadNibNamed("testCell", nullptr);
    const QList<QObject*> second = Layouts::loadNibNamed("testCell", nullptr);
    ASSERT_EQ(first.size(), 2);
    EXPECT_NE(first.at(1), second.at(1));
    EXPECT_EQ(first.first()->objectName(), "none");
    auto* kept = qobject_cast<UITableViewCell*>(first.at(1));
    ASSERT_TRUE(kept);
    UIView holder;
    holder.addSubview(kept);
    QPointer<QObject> left = first.first();
    QPointer<QObject> leftCell = second.at(1);

    TouchDriver::settle();
    EXPECT_FALSE(left);
    EXPECT_FALSE(leftCell);
    EXPECT_EQ(kept->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
    EXPECT_TRUE(Layouts::loadNibNamed("noSuchNib", nullptr).isEmpty());
}

} // namespace
