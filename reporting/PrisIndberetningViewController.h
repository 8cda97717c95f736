#pragma once

#include "CompetitorsDataSource.h"
#include "Employee.h"
#include "Favorite.h"
#include "FavoritePickerDelegate.h"
#include "HeaderView.h"
#include "OwnPricesDataSource.h"
#include "PriceValidation.h"
#include "ReportSender.h"
#include "ReportingModel.h"
#include "ServiceStationStructure.h"
#include "SignInHandOver.h"
#include "UIActivityIndicatorView.h"
#include "UIBarButtonItem.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UITableView.h"
#include "UITableViewDataSource.h"
#include "UITextField.h"
#include "UITextFieldDelegate.h"
#include "UIToolbar.h"
#include "UIViewController.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class NSNotification;
class RESTDataController;
class SQLDataController;
class StationDataJob;

// The price reporting screen: the station reported for with its own prices, its competitors with
// an entry field per grade, and the report button. What it shows and works on is its
// ReportingModel; its handlers forward there and show the outcome, and each price table is fed
// by a small data source over the model. Its operations live in files by concern (loading, price
// tables, price entry, report submission, keyboard, navigation, the choice of station).
class PrisIndberetningViewController : public UIViewController,
                                       public SignInHandOver,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public UITextFieldDelegate,
                                       public FavoritePickerDelegate {
    Q_OBJECT
public:
    explicit PrisIndberetningViewController(const QString& nibName = {});
    ~PrisIndberetningViewController() override;

    // Loading: when the view is built, and again after each station-data reply.
    void viewDidLoad() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    void didReceiveMemoryWarning() override;
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) override;
    void prepareForSegue(UIStoryboardSegue& segue, QObject* sender) override;

    // The actions the layout binds to its controls.
    void showAppInfo(QObject* sender);
    // The employee's history of reports ("Mine indberetninger").
    void showReportHistory(QObject* sender);
    void signOut(QObject* sender);
    void signOutWithAlert(const NSNotification& notification);
    // The screen presented over this one, or null.
    UIViewController* coveringScreen() const;
    void cleanUp();

    // The choice of station: the favourite picker (or the station list without favourites), the
    // picked favourite, and reloading the chosen station.
    void showPickerView(QObject* sender);
    void favoritePickerPicked(const std::shared_ptr<Favorite>& favorite) override;
    void tolvaRefresh(QObject* sender);

    // A station-data request got no usable answer; the connection alert is shown.
    void ConnectionFailed();
    // Every report this screen handed over has been answered or waits in the outbox.
    void finishReporting();

    // Price entry: the entry fields' delegate and the targets of their editing events.
    bool textFieldShouldBeginEditing(UITextField* field) override;
    void textFieldDidBeginEditing(UITextField* field) override;
    bool textFieldShouldEndEditing(UITextField* field) override;
    void textFieldDidEndEditing(UITextField* field) override;
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range,
                                       const QString& text) override;
    bool textFieldShouldReturn(UITextField* field) override;
    void PriceUpdated(QObject* sender);
    void clearTextfield(QObject* sender);

    // The report button's action.
    void indberetPriser(QObject* sender);

    // The number pad: the keyboard notices and the done control of the bar above the pad.
    void registerForKeyboardNotifications();
    void keyboardWillShow(const NSNotification& notification);
    void keyboardWasShown(const NSNotification& notification);
    void keyboardWillHide(const NSNotification& notification);
    void keyboardDidHide(const NSNotification& notification);
    void doneButton(QObject* sender);

    // The price tables.
    int numberOfRowsInSection(UITableView* table, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* table,
                                           const NSIndexPath& indexPath) override;
    void willDisplayCell(UITableView* table, UITableViewCell* cell,
                         const NSIndexPath& indexPath) override;

    // Handed over by the sign-in screen before the view loads.
    void setServiceStationList(std::shared_ptr<ServiceStationList> stations) override;
    void setIsFirstLogin(bool isFirstLogin) override;
    void setEmployee(std::shared_ptr<Employee> employee) override;
    bool isFirstLogin() const { return _isFirstLogin; }
    const std::shared_ptr<Employee>& employee() const { return _employee; }

    // The stations, the station reported for, its competitors and their entries, the limits and
    // the reports under way.
    const ReportingModel& model() const { return _model; }
    UILabel* currentStationIdLabel() const { return _currentStationIdLabel; }
    UITextField* refTextField() const { return _refTextField; }
    std::int32_t valueOnExit() const { return _valueOnExit; }

    // The outlets the layout fills.
    UITableView* competitorView() const { return _competitorView; }
    void setCompetitorView(UITableView* table) { _competitorView = table; }
    UITableView* actualPricesView() const { return _actualPricesView; }
    void setActualPricesView(UITableView* table) { _actualPricesView = table; }
    UIActivityIndicatorView* ssDataActitivtyIndicator() const { return _ssDataActitivtyIndicator; }
    void setSsDataActitivtyIndicator(UIActivityIndicatorView* indicator) {
        _ssDataActitivtyIndicator = indicator;
    }
    UIBarButtonItem* btnIndberet() const { return _btnIndberet; }
    void setBtnIndberet(UIBarButtonItem* item) { _btnIndberet = item; }
    // The line beside the toolbar that counts the reports waiting in the outbox.
    UILabel* lblOutbox() const { return _lblOutbox; }
    void setLblOutbox(UILabel* label) { _lblOutbox = label; }
    UILabel* lblMyActualInfo() const { return _lblMyActualInfo; }
    void setLblMyActualInfo(UILabel* label) { _lblMyActualInfo = label; }
    UIButton* btnMyActualShortID() const { return _btnMyActualShortID; }
    void setBtnMyActualShortID(UIButton* button) { _btnMyActualShortID = button; }
    UIToolbar* toolbar() const { return _toolbar; }
    void setToolbar(UIToolbar* toolbar) { _toolbar = toolbar; }

private:
    void buildHeadingBars();
    void showFallbackLimitsWarning();
    void showStation(const ServiceStationStructure& station);
    void showNoStation();
    void requestStationData(const QString& stationNumber);
    // The data source of the table: the own prices' (tag 1) or the competitors'.
    UITableViewDataSource& tableSource(const UITableView& table);
    void giveNumberPadBar(UITextField* field);
    void registerForKeyboardWillShow();
    // A field's row of the competitor table, as little as brings it wholly into view.
    void scrollRowIntoView(UITextField* field);
    // Whether the field's row was built for the competitor list shown now.
    bool isOfCurrentList(const UITextField& field) const;
    // The checks of the field's entry against the own station's prices and the limits.
    PriceCheck checkEntry(const UITextField& field) const;
    // The tag of the field being edited, other than `next`, whose entry will be stored when its
    // editing ends; 0 when there is none.
    std::int64_t tagOfEntryBeingMade(const UITextField* next) const;
    // The station button without the station's logo, number and disclosure mark.
    void clearStationButton();
    // The station-data job has finished: the station's data loads the screen again.
    void stationDataFinished();
    void watchReportSender();
    void showWaitingReports(int count);
    void reportSettled(std::int64_t id);
    // The outbox has the report as `id`, or could not take it.
    void reportStored(const PriceReport& report, std::optional<std::int64_t> id);

    SQLDataController* _sqlController = nullptr;
    RESTDataController* _restController = nullptr;
    // The latest station asked for, until its data has come: only it may reach the screen.
    std::unique_ptr<StationDataJob> _stationDataJob;
    std::optional<FavoriteList> _favoriteList;
    // From the station button's tap until the favourites are read, or a sign-out: a second tap
    // meanwhile would open the choice twice.
    bool _favoritesAwaited = false;
    ReportingModel _model;
    OwnPricesDataSource _ownPrices{_model};
    // The entry fields' editing comes to this screen.
    CompetitorsDataSource _competitors{
        _model, {this, this, [this](QObject* sender) { PriceUpdated(sender); }}};
    std::int32_t _valueOnExit = 0;
    std::optional<QString> _txtValueOnEntry;
    // The station button's views; a later load replaces them.
    QPointer<UILabel> _currentStationIdLabel;
    QPointer<UIImageView> _stationLogo;
    QPointer<UIImageView> _stationDisclosure;
    QPointer<UITextField> _refTextField;
    // Built once per screen; a load after a low-memory notice finds them still there.
    QPointer<HeaderView> _ownPricesBar;
    QPointer<HeaderView> _competitorBar;
    bool _isFirstLogin = false;
    // The outbox's sender; the activity indicator turns while reports this screen handed to it
    // are under way.
    QPointer<ReportSender> _reportSender;
    // From the press until the outbox has the report, or could not take it: a second press would
    // hand over the same entries again.
    bool _reportBeingStored = false;

    // The widgets belong to the view; these go null when the view is dropped.
    QPointer<UITableView> _competitorView;
    QPointer<UITableView> _actualPricesView;
    QPointer<UIActivityIndicatorView> _ssDataActitivtyIndicator;
    QPointer<UIBarButtonItem> _btnIndberet;
    QPointer<UILabel> _lblOutbox;
    QPointer<UILabel> _lblMyActualInfo;
    QPointer<UIButton> _btnMyActualShortID;
    std::shared_ptr<Employee> _employee;
    QPointer<UIToolbar> _toolbar;
};
