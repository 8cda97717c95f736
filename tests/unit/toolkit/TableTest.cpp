#include "QtPrinters.h"
#include "TouchDriver.h"
#include "UILabel.h"
#include "UITableView.h"
#include "UITableViewCell.h"
#include "UITableViewDataSource.h"
#include "UIWindow.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// A data source of many rows in the competitor table's manner: reused cells of the identifier "".
class ManyRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    int rows = 20000;
    QList<int> asked;
    QList<int> displayed;
    QSet<UITableViewCell*> made;
    bool reuse = true;

    int numberOfRowsInSection(UITableView*, int) override { return rows; }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override {
        asked << path.row();
        UITableViewCell* cell = reuse ? table->dequeueReusableCellWithIdentifier("") : nullptr;
        if (!cell) {
            cell = new UITableViewCell(UITableViewCellStyleSubtitle,
                                       reuse ? std::optional<QString>("") : std::nullopt);
            made.insert(cell);
        }
        cell->textLabel()->setText(QString("Station %1").arg(path.row()));
        cell->detailTextLabel()->setText(QString("Vej %1 (850m)").arg(path.row()));
        return cell;
    }
    void willDisplayCell(UITableView*, UITableViewCell* cell, const NSIndexPath& path) override {
        displayed << path.row();
        cell->textLabel()->setFont(UIFont::systemFontOfSize(11));
    }
};

class TableTest : public testing::Test {
protected:
    UIWindow window;
    UITableView* table = new UITableView({0, 40, 320, 220});
    ManyRows source;

    void SetUp() override {
        table->setRowHeight(44);
        table->setTag(2);
        table->setDataSource(&source);
        table->setDelegate(&source);
        window.addSubview(table);
        window.makeKeyAndVisible();
    }
};

TEST_F(TableTest, BuildsOnlyTheRowsInViewAndTellsBeforeEachShows) {
    // 220 points of 44-point rows: five rows.
    EXPECT_EQ(source.asked, QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(source.displayed, source.asked);
    EXPECT_EQ(table->contentSize().height, 20000 * 44.0);
    const QList<QStringList> rows = TouchDriver::rows(table);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.first(), QStringList({"Station 0", "Vej 0 (850m)"}));
    EXPECT_EQ(table->viewWithTag(2), table);
}

TEST_F(TableTest, ScrollingReusesTheCellsOfTheIdentifier) {
    const int madeAtFirst = static_cast<int>(source.made.size());
    for (int step = 1; step <= 200; ++step) {
        table->setContentOffset({0, step * 97.0});
    }
    table->setContentOffset({0, 1e9});

    EXPECT_LE(static_cast<int>(source.made.size()), madeAtFirst + 2);
    EXPECT_EQ(table->contentOffset().y, 20000 * 44.0 - 220);
    const QList<NSIndexPath> visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_EQ(visible.last().row(), 19999);
    EXPECT_EQ(TouchDriver::rows(table).last().first(), "Station 19999");
}

TEST_F(TableTest, CellsWithoutAnIdentifierAreMadeAnewAndReleased) {
    source.reuse = false;
    table->reloadData();
    table->setContentOffset({0, 44 * 10});
    TouchDriver::settle();

    qsizetype withoutIdentifier = 0;
    for (const UITableViewCell* cell : table->findChildren<UITableViewCell*>()) {
        withoutIdentifier += cell->reuseIdentifier() ? 0 : 1;
    }
    EXPECT_EQ(withoutIdentifier, table->visibleCells().size());
    EXPECT_EQ(source.made.size(), 5 + 10); // the first five reusable ones, then one per row shown
}

TEST_F(TableTest, ReloadDataAsksAgainForTheRowsInView) {
    source.rows = 2;
    source.asked.clear();

    table->reloadData();

    EXPECT_EQ(source.asked, QList<int>({0, 1}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->visibleCells().size(), 2);
    EXPECT_EQ(table->contentSize().height, 88);
}

TEST_F(TableTest, ContentInsetAddsRoomAboveAndBelowTheRows) {
    source.rows = 3;
    table->reloadData();
    table->setContentInset({30, 0, 100, 0});

    EXPECT_EQ(table->contentOffset().y, -30);
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0))->y(), 30);
    table->setContentOffset({0, 1000});
    EXPECT_EQ(table->contentOffset().y, 3 * 44 + 100 - 220);
}

// 220 points of 44-point rows; a bottom inset of 100 leaves 120 uncovered.
TEST_F(TableTest, ARowScrolledIntoViewMovesTheTableAsLittleAsBringsItWhollyIntoView) {
    const struct {
        double bottomInset;
        int row;
        double offsetBefore;
        double offsetAfter;
    } cases[] = {
        {0, 2, 0, 0},     // in view already
        {0, 4, 0, 0},     // the last row wholly in view
        {0, 5, 0, 44},    // below: its bottom comes to the table's bottom
        {0, 7, 22, 132},  // far below
        {0, 1, 66, 44},   // partly above: its top comes to the table's top
        {100, 3, 44, 56}, // partly under the inset
        {100, 1, 44, 44}, // above the inset
        {100, 9, 0, 320}, // below the inset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        table->setContentInset({0, 0, c.bottomInset, 0});
        table->setContentOffset({0, c.offsetBefore});
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(c.row, 0),
                                      UITableViewScrollPositionNone);
        EXPECT_EQ(table->contentOffset().y, c.offsetAfter);
    }
    table->setContentInset({});
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(7, 0));
    EXPECT_EQ(table->contentOffset().y, 7 * 44);
}

TEST_F(TableTest, DraggingScrollsThroughTheWindowsEventPath) {
    TouchDriver driver(&window);
    driver.drag({160, 240}, {160, 60}, 6);

    EXPECT_EQ(table->contentOffset().y, 180);
    EXPECT_EQ(table->indexPathsForVisibleRows().first().row(), 4);
}

TEST(TableWithoutRows, ShowsNoRows) {
    UIWindow window;
    auto* table = new UITableView({0, 0, 320, 200});
    ManyRows source;
    source.rows = 0;
    table->setDataSource(&source);
    window.addSubview(table);
    window.show();

    EXPECT_TRUE(table->visibleCells().isEmpty());
    EXPECT_EQ(table->contentSize().height, 0);
}

} // namespace
