// The reporting screen's loading: the limits, the station button, the address line, the heading
// bars and the competitor list.

#include "PrisIndberetningViewController.h"

#include "BrandLogo.h"
#include "HeaderView.h"
#include "HeadingLabel.h"
#include "RESTDataController.h"
#include "ReportingTexts.h"
#include "SQLDataController.h"
#include "StationListStructure.h"
#include "UIActivityIndicatorView.h"
#include "UIBarButtonItem.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UITableView.h"
#include "Utils.h"

#include <QFontInfo>

namespace {

// The colour under the heading bars' gloss: a shade of the brand's navy under which the white
// labels read at 4.5:1 and more, also where the gloss is brightest.
constexpr auto headingBarColor = u"12305A";

// The heading labels' 12.5-point font. Their columns are spaced with blanks, measured for the
// handheld's Helvetica; where that is missing, the condensed stand-in keeps about its widths, so
// the column labels stay inside the bar and over their columns.
UIFont headingFont() {
    const UIFont system = UIFont::systemFontOfSize(12.5);
    return QFontInfo(system.toQFont()).family() == system.fontName()
               ? system
               : UIFont::fontWithName(QStringLiteral("DejaVu Sans Condensed"), 12.5);
}

// The heading words' columns, in the labels' points (each label lies 2 points into its bar). The
// own prices' values begin at 180 and 240 in their rows, and the rows lie where the bar does.
// The competitors' price fields are centred at 26 and 82 in the 108 points their row keeps for
// them at its right end, 10 from the edge: at 228 and 284 across the 320-point row.
const QList<HeadingLabel::Column> ownPriceColumns = {{178, false}, {238, false}};
const QList<HeadingLabel::Column> competitorColumns = {{226, true}, {282, true}};

HeaderView* makeHeadingBar(const CGRect& frame, const QString& text,
                           const QList<HeadingLabel::Column>& columns) {
    auto* bar = new HeaderView(frame);
    bar->setBackgroundColor(Utils::colorWithHexString(QString::fromUtf16(headingBarColor)));
    bar->setNeedsDisplay();
    auto* label = new HeadingLabel({2, 0, frame.width - 2, 20}, columns);
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(UIColor::whiteColor());
    label->setFont(headingFont());
    label->setText(text);
    bar->addSubview(label);
    return bar;
}

} // namespace

PrisIndberetningViewController::PrisIndberetningViewController(const QString& nibName)
    : UIViewController(nibName) {}

PrisIndberetningViewController::~PrisIndberetningViewController() = default;

void PrisIndberetningViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    _sqlController = &SQLDataController::connection();
    _restController = &RESTDataController::dataControllor();
    if (_ssDataActitivtyIndicator) {
        _ssDataActitivtyIndicator->stopAnimating();
    }
    const ReportingModel::LoadOutcome loaded = _model.load();
    if (loaded.firstRun) {
        buildHeadingBars();
    }
    if (loaded.fallbackLimits) {
        showFallbackLimitsWarning();
    }

    if (loaded.stationAttached) {
        showStation(_model.ownStation());
    } else {
        showNoStation();
    }
    view()->setBackgroundColor(Utils::colorWithHexString(QStringLiteral("F0F0F0")));
    registerForKeyboardNotifications();
    watchReportSender();
    if (_isFirstLogin) {
        showAppInfo(nullptr);
        _isFirstLogin = false;
    }
    if (_btnIndberet) {
        _btnIndberet->setEnabled(false);
    }
}

void PrisIndberetningViewController::buildHeadingBars() {
    if (!_ownPricesBar) {
        _ownPricesBar =
            makeHeadingBar({20, 111, 280, 20},
                           headingBarText(QStringLiteral("Nuværende priser"), 20), ownPriceColumns);
        view()->addSubview(_ownPricesBar);
    }
    if (!_competitorBar) {
        _competitorBar = makeHeadingBar(
            {0, 220, 320, 20}, headingBarText(QStringLiteral("Konkurrent"), 38), competitorColumns);
        view()->addSubview(_competitorBar);
    }
}

void PrisIndberetningViewController::showFallbackLimitsWarning() {
    Utils::ShowWarning(QStringLiteral("Validation value warning"),
                       QStringLiteral("Fallback validation limits enforced (50/300)"));
}

void PrisIndberetningViewController::showStation(const ServiceStationStructure& station) {
    if (_currentStationIdLabel) {
        _currentStationIdLabel->setText(QString());
    }
    if (_btnMyActualShortID) {
        UIButton* button = _btnMyActualShortID;
        // "Vælg" of a screen that had no station gives way to the station's views.
        button->setTitle(QString(), UIControlStateNormal);
        button->setTitle(QString(), UIControlStateHighlighted);
        button->setBackgroundColor(UIColor::whiteColor());
        // A later load replaces the earlier logo, number and disclosure mark.
        clearStationButton();
        const std::shared_ptr<StationListStructure> entry =
            _sqlController ? _sqlController->GetStation(station.shortID()) : nullptr;
        _stationLogo = new UIImageView({10, 1, 36, 36});
        _stationLogo->setImage(
            UIImage::imageNamed(brandLogoName(entry ? entry->segment() : QString())));
        button->addSubview(_stationLogo);

        auto* number = new UILabel({60, 4, 60, 30});
        number->setTextColor(UIColor::darkTextColor());
        number->setFont(UIFont::systemFontOfSize(15));
        number->setText(station.shortID());
        button->addSubview(number);
        _currentStationIdLabel = number;

        _stationDisclosure = new UIImageView({102, 5, 28, 28});
        _stationDisclosure->setImage(
            UIImage::imageNamed(QStringLiteral("accessoryDetailDisclosure.png")));
        button->addSubview(_stationDisclosure);
        button->setAccessibilityLabel(QStringLiteral("Station ") + station.shortID());
    }
    if (_lblMyActualInfo) {
        _lblMyActualInfo->setText(
            stationAddressLine(station.address(), station.postalcode(), station.city()));
        _lblMyActualInfo->setTextColor(UIColor::blackColor());
    }
    if (_competitorView) {
        _competitorView->reloadData();
    }
    if (_actualPricesView) {
        _actualPricesView->reloadData();
    }
}

void PrisIndberetningViewController::showNoStation() {
    if (_btnMyActualShortID) {
        clearStationButton();
        _btnMyActualShortID->setAccessibilityLabel(QString());
        _btnMyActualShortID->setTitle(QStringLiteral("Vælg"), UIControlStateNormal);
    }
    if (_lblMyActualInfo) {
        _lblMyActualInfo->setText(
            QStringLiteral("Ingen stationer tilknyttet, vælg station for indberetning"));
        _lblMyActualInfo->setTextColor(UIColor::redColor());
    }
    if (_competitorView) {
        _competitorView->reloadData();
    }
    if (_actualPricesView) {
        _actualPricesView->reloadData();
    }
}

void PrisIndberetningViewController::clearStationButton() {
    for (UIView* earlier :
         {static_cast<UIView*>(_stationLogo), static_cast<UIView*>(_currentStationIdLabel),
          static_cast<UIView*>(_stationDisclosure)}) {
        if (earlier) {
            earlier->removeFromSuperview();
        }
    }
}

void PrisIndberetningViewController::setServiceStationList(
    std::shared_ptr<ServiceStationList> stations) {
    _model.setServiceStationList(std::move(stations));
}

void PrisIndberetningViewController::setIsFirstLogin(bool isFirstLogin) {
    _isFirstLogin = isFirstLogin;
}

void PrisIndberetningViewController::setEmployee(std::shared_ptr<Employee> employee) {
    _employee = std::move(employee);
    // The outbox counts and answers for the employee signed in from now on.
    watchReportSender();
    if (_reportSender && _employee) {
        _reportSender->beginSession(_employee->employeeID());
    }
}
