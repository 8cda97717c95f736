/*
 * Checks what the reporting screen's two price tables show: the own station's prices, and the
 * competitors' prices in their entry fields. Each test takes the demo stations, changes them where
 * its case needs that, opens the screen and reads the cells through the touch driver. The own
 * station comes first in the list, so competitor row 0 belongs to station 1. Changes to the
 * stations come before open(); the test that changes the model later reloads the table before
 * reading it.
 */
#include "ReportingFixture.h"

#include "HeaderView.h"
#include "HeadingLabel.h"
#include "UILabel.h"
#include "UITableViewCell.h"

#include "Utils.h"
#include <QFontMetricsF>

namespace {

UITableView* table(TouchDriver& driver, const char* identifier) {
    return driver.find<UITableView>(QString::fromUtf8(identifier));
}

// The empty list for a cell without an accessory view makes the callers' size check fail instead
// of following a null pointer. The tests rely on child order: BF92 first, then Diesel.
QList<UITextField*> entryFields(UITableViewCell* cell) {
    return cell->accessoryView() ? cell->accessoryView()->findChildren<UITextField*>()
                                 : QList<UITextField*>{};
}

TEST_F(ReportingScreenTest, OwnPricesShowListPumpAndDiscountRows) {
    auto stations = demoStations();
    stations->front()->setPumpPrice_Diesel(QStringLiteral("9,89"));
    open(stations);
    UITableView* prices = table(*driver, "actualPricesView");
    ASSERT_TRUE(prices);
    EXPECT_EQ(prices->tag(), 1);
    // The discount is list price minus pump price for each grade: 11,39 - 11,09 = 00,30 for BF92,
    // and 10,19 - 9,89 = 00,30 for Diesel with the pump price set above.
    EXPECT_EQ(
        TouchDriver::rows(prices),
        (QList<QStringList>{
            {QStringLiteral(" - Liste pris"), QStringLiteral("11,39"), QStringLiteral("10,19")},
            {QStringLiteral(" - Pumpe pris"), QStringLiteral("11,09"), QStringLiteral("9,89")},
            {QStringLiteral(" - Rabat"), QStringLiteral("00,30"), QStringLiteral("00,30")}}));
    UITableViewCell* row = prices->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(row);
    const QList<UILabel*> labels = row->contentView()->findChildren<UILabel*>();
    QList<double> columns;
    for (UILabel* label : labels) {
        if (!label->text().isEmpty()) {
            columns.append(label->frame().x);
            EXPECT_EQ(label->font(), UIFont::systemFontOfSize(12.5));
        }
    }
    EXPECT_EQ(columns, (QList<double>{0, 180, 240}));
}

TEST_F(ReportingScreenTest, NoDiscountWithoutAWholeKroneListPrice) {
    auto stations = demoStations();
    stations->front()->setListPrice_BF92({});
    // The grades lack a discount for different reasons: BF92 has no list price at all, and
    // Diesel's 0,95 has no whole krone. The discount row must then read as its title alone.
    stations->front()->setListPrice_Diesel(QStringLiteral("0,95"));
    open(stations);
    const QList<QStringList> rows = TouchDriver::rows(table(*driver, "actualPricesView"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2], QStringList{QStringLiteral(" - Rabat")});
}

TEST_F(ReportingScreenTest, CompetitorRowsShowLogoNameAddressAndReportedPrices) {
    open(demoStations());
    UITableView* competitors = table(*driver, "competitorView");
    ASSERT_TRUE(competitors);
    EXPECT_NE(competitors->tag(), 1);
    ASSERT_EQ(competitors->numberOfRowsInSection(0), 3);
    const char* logos[] = {"tiny_halvik.jpg", "tiny_vestrum.jpg", "tiny_orkaz.jpg"};
    const char* titles[] = {"Halvik - Nordby", "Vestrum - Nordby", "Orka-Z - Nordby"};
    const char* details[] = {"Skolevej 20 (850m)", "Ringvejen 112 (1200m)",
                             "Industrivej 7 (2300m)"};
    // The third competitor has no reported BF92 price; its field must still be there, with empty
    // text.
    const char* reported[][2] = {{"11,05", "9,95"}, {"11,15", "9,99"}, {"", "10,05"}};
    for (int row = 0; row < 3; ++row) {
        UITableViewCell* cell =
            competitors->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->style(), UITableViewCellStyleSubtitle);
        EXPECT_EQ(cell->reuseIdentifier(), QString());
        EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyleNone);
        EXPECT_EQ(cell->imageView()->image().name(), QString::fromUtf8(logos[row]));
        EXPECT_FALSE(cell->imageView()->image().isNull());
        EXPECT_EQ(cell->imageView()->frame().width, 32);
        EXPECT_EQ(cell->imageView()->contentMode(), UIViewContentModeScaleAspectFit);
        EXPECT_EQ(cell->textLabel()->text(), QString::fromUtf8(titles[row]));
        EXPECT_EQ(cell->detailTextLabel()->text(), QString::fromUtf8(details[row]));
        for (UILabel* label : {cell->textLabel(), cell->detailTextLabel()}) {
            EXPECT_EQ(label->font(), UIFont::systemFontOfSize(11));
            EXPECT_EQ(label->textColor(), UIColor::grayColor());
        }
        const QList<UITextField*> fields = entryFields(cell);
        ASSERT_EQ(fields.size(), 2) << row;
        for (int grade = 0; grade < 2; ++grade) {
            UITextField* field = fields[grade];
            EXPECT_EQ(field->text(), QString::fromUtf8(reported[row][grade]));
            // Tags run on across the rows: 1 and 2, then 3 and 4, then 5 and 6. Row 2, grade 0
            // gives 2 * 3 - 1 + 0 = 5. Odd tags are BF92, even ones Diesel.
            EXPECT_EQ(field->tag(), 2 * (row + 1) - 1 + grade);
            // The second field starts at 56: the first one's width of 52 plus a gap of 4.
            EXPECT_EQ(field->frame(), (CGRect{grade == 0 ? 0.0 : 56.0, 0, 52, 30}));
            EXPECT_EQ(field->font(), UIFont::fontWithName(QStringLiteral("Helvetica-Bold"), 12));
            EXPECT_EQ(field->textColor(), Utils::colorWithHexString(QStringLiteral("00611C")));
            EXPECT_EQ(field->textAlignment(), NSTextAlignmentCenter);
            EXPECT_EQ(field->borderStyle(), UITextBorderStyleRoundedRect);
            EXPECT_EQ(field->keyboardType(), UIKeyboardTypeNumberPad);
            EXPECT_EQ(field->returnKeyType(), UIReturnKeyDone);
            EXPECT_EQ(field->delegate(), static_cast<UITextFieldDelegate*>(screen()));
        }
    }
}

TEST_F(ReportingScreenTest, AnEnteredPriceShowsRegularBlackOnceTheRowIsBuiltAgain) {
    PrisIndberetningViewController* reporting = open(demoStations());
    // The price goes straight into the model, not through the field, so the table has to be
    // reloaded. The cell is fetched after that, since one taken earlier could be the old row.
    reporting->model().competitorList()->front()->setPumpPrice_BF92(QStringLiteral("11,10"));
    UITableView* competitors = table(*driver, "competitorView");
    competitors->reloadData();
    TouchDriver::settle();
    UITableViewCell* cell = competitors->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(cell);
    const QList<UITextField*> fields = entryFields(cell);
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0]->text(), QStringLiteral("11,10"));
    EXPECT_EQ(fields[0]->font(), UIFont::fontWithName(QStringLiteral("Helvetica"), 12));
    EXPECT_EQ(fields[0]->textColor(), Utils::colorWithHexString(QStringLiteral("000000")));
    // The style goes by field, not by row: Diesel was not entered, so it keeps the reported
    // price's colour.
    EXPECT_EQ(fields[1]->text(), QStringLiteral("9,95"));
    EXPECT_EQ(fields[1]->textColor(), Utils::colorWithHexString(QStringLiteral("00611C")));
}

TEST_F(ReportingScreenTest, UnknownCompaniesShowTheWhiteLogo) {
    auto stations = demoStations();
    // Capitals alone make a known company unknown, so the match heeds case. The middle station is
    // the counter-example: a known company with a hyphen in its name, which must keep a logo of
    // its own.
    stations->at(1)->setCompany(QStringLiteral("HALVIK"));
    stations->at(2)->setCompany(QStringLiteral("Halvik-Express"));
    stations->at(3)->setCompany(QStringLiteral("Tolva"));
    open(stations);
    UITableView* competitors = table(*driver, "competitorView");
    QStringList logos;
    for (int row = 0; row < 3; ++row) {
        UITableViewCell* cell =
            competitors->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        ASSERT_TRUE(cell);
        logos.append(cell->imageView()->image().name());
    }
    EXPECT_EQ(logos, (QStringList{QStringLiteral("tiny_white.jpg"),
                                  QStringLiteral("tiny_halvik_express.jpg"),
                                  QStringLiteral("tiny_white.jpg")}));
}

TEST_F(ReportingScreenTest, NoCompetitorsGiveAnEmptyTableAndThreeOwnRows) {
    auto stations = demoStations();
    // Only the own station is left; its list, pump and discount rows do not depend on competitors.
    stations->resize(1);
    open(stations);
    EXPECT_EQ(table(*driver, "competitorView")->numberOfRowsInSection(0), 0);
    EXPECT_EQ(TouchDriver::rows(table(*driver, "actualPricesView")).size(), 3);
}

} // namespace

namespace {

// Where a heading label draws a word, in window points.
double wordLeft(const HeadingLabel* label, const QString& word, const QWidget* window) {
    // A word has the same index in words() and wordLefts(). A missing word gives about -1000, so
    // the comparison fails under the column's name instead of reading out of range.
    const qsizetype index = label->words().indexOf(word);
    return index < 0 ? -1000 : label->mapTo(window, QPointF()).x() + label->wordLefts().at(index);
}

double wordWidth(const UILabel* label, const QString& word) {
    return QFontMetricsF(label->font().toQFont()).horizontalAdvance(word);
}

// The heading label whose text begins with `first`.
HeadingLabel* headingLabel(const QWidget* window, const QString& first) {
    // The cast gives null unless the label sits directly in a HeaderView, so a label elsewhere
    // with the same beginning is passed over.
    for (HeadingLabel* label : window->findChildren<HeadingLabel*>()) {
        if (label->text().startsWith(first) && qobject_cast<HeaderView*>(label->superview())) {
            return label;
        }
    }
    return nullptr;
}

// The column words of the heading bars stand over their columns: over the own prices where the
// values begin, and centred over the competitors' price fields; the text keeps its blanks.
TEST_F(ReportingScreenTest, HeadingWordsStandOverTheirColumns) {
    open(demoStations());
    HeadingLabel* own = headingLabel(window.get(), QStringLiteral("Nuværende priser"));
    HeadingLabel* competitors = headingLabel(window.get(), QStringLiteral("Konkurrent"));
    ASSERT_TRUE(own && competitors);
    UITableViewCell* ownRow = table(*driver, "actualPricesView")->visibleCells().value(0);
    UITableViewCell* competitorRow = table(*driver, "competitorView")->visibleCells().value(0);
    ASSERT_TRUE(ownRow && competitorRow);
    QList<double> valueLefts;
    for (UILabel* value : ownRow->findChildren<UILabel*>()) {
        // Row 0 holds the list prices, so its value labels are found by the demo texts, BF92
        // before Diesel.
        if (value->text() == "11,39" || value->text() == "10,19") {
            valueLefts.append(value->mapTo(window.get(), QPointF()).x());
        }
    }
    ASSERT_EQ(valueLefts.size(), 2);
    const QList<UITextField*> fields = entryFields(competitorRow);
    ASSERT_EQ(fields.size(), 2);

    struct Column {
        const char* heading;
        double at;
        double want;
    };
    // The own columns compare left edges, the competitor columns centres: the word's left edge
    // plus half its width against the field's middle. Within the accessory view those middles lie
    // at 0 + 26 = 26 and 56 + 26 = 82.
    const Column columns[] = {
        {"own BF92", wordLeft(own, "BF92", window.get()), valueLefts.at(0)},
        {"own Diesel", wordLeft(own, "Diesel", window.get()), valueLefts.at(1)},
        {"competitor BF92",
         wordLeft(competitors, "BF92", window.get()) + wordWidth(competitors, "BF92") / 2,
         fields.at(0)->mapTo(window.get(), QPointF(fields.at(0)->width() / 2.0, 0)).x()},
        {"competitor Diesel",
         wordLeft(competitors, "Diesel", window.get()) + wordWidth(competitors, "Diesel") / 2,
         fields.at(1)->mapTo(window.get(), QPointF(fields.at(1)->width() / 2.0, 0)).x()},
    };
    for (const Column& column : columns) {
        EXPECT_NEAR(column.at, column.want, 0.5) << column.heading;
    }
    EXPECT_EQ(own->text(),
              "Nuværende priser" + QString(20, u' ') + "BF92" + QString(7, u' ') + "Diesel");
}

} // namespace
