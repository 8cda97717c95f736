#pragma once

#include "UIScreen.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class UINavigationController;
class UIStoryboardSegue;
class UIView;

enum UIModalTransitionStyle {
    UIModalTransitionStyleCoverVertical = 0,
};

// A screen. Its view is made on first use: loadView builds the layout named after the class
// (Q_OBJECT gives the class its name) unless a layout name is given, then viewDidLoad runs.
// The appearance calls come each time the view goes on or off the display.
class UIViewController : public QObject {
    Q_OBJECT
public:
    explicit UIViewController(const QString& nibName = {});
    ~UIViewController() override;

    const QString& nibName() const { return _nibName; }
    UIView* view();
    bool isViewLoaded() const { return _view != nullptr; }
    // Takes the view over; the layout builders call this for the screen they build.
    void setView(UIView* view);

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool) {}
    virtual void viewDidUnload() {}
    // On a low-memory notice: a view that is not on display is released (then viewDidUnload).
    virtual void didReceiveMemoryWarning();
    virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation);

    // Screens with a table pass the mode on to it.
    bool isEditing() const { return _editing; }
    virtual void setEditing(bool editing, bool animated);

    const QString& title() const { return _title; }
    void setTitle(const QString& title);

    UINavigationController* navigationController() const;
    UIViewController* parentViewController() const { return _parentController; }

    // Makes the segue's destination from the segue registry, calls prepareForSegue, and then
    // shows the destination (which only then loads its view).
    void performSegueWithIdentifier(const QString& identifier, QObject* sender);
    virtual void prepareForSegue(UIStoryboardSegue& segue, QObject* sender);

    UIModalTransitionStyle modalTransitionStyle() const { return _modalTransitionStyle; }
    void setModalTransitionStyle(UIModalTransitionStyle style) { _modalTransitionStyle = style; }
    // Shows `controller` over the whole application frame, sliding up; it is released once
    // dismissed. Asked for while a presentation or a dismissal is under way, it is ignored and
    // `controller` released.
    void presentViewController(UIViewController* controller, bool animated,
                               std::function<void()> completion = {});
    // Closes what this controller presents, or this controller when it is presented.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    UIViewController* presentedViewController() const { return _presented; }
    UIViewController* presentingViewController() const { return _presenting; }

    bool isOnDisplay() const {
        return _appearance == Appearance::Appearing || _appearance == Appearance::Appeared;
    }
    // The appearance calls, sent by the containers (window, navigation, presentation).
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    void setParentViewController(UIViewController* parent) { _parentController = parent; }

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    UIViewController* presentationRoot();

    QString _nibName;
    QString _title;
    QPointer<UIView> _view;
    QPointer<UIViewController> _parentController;
    QPointer<UIViewController> _presented;
    QPointer<UIViewController> _presenting;
    UIModalTransitionStyle _modalTransitionStyle = UIModalTransitionStyleCoverVertical;
    Appearance _appearance = Appearance::Disappeared;
    bool _appearanceAnimated = false;
    bool _loading = false;
    bool _editing = false;
    // Slides of presentations by this controller and of dismissals of what it presented that
    // have not yet ended.
    int _presentationsUnderWay = 0;
};
