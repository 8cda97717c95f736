// The floor of the app's cold start: the least a Qt Widgets program does to paint one window of
// the sign-in screen's size with a few labels, a line edit and a button. It ends as soon as the
// window has painted once, as the app does when it is measured.

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <cstdlib>

namespace {

class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !_seen) {
            _seen = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool _seen = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(320, 480);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x03, 0x14, 0x2f));
    palette.setColor(QPalette::WindowText, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    QLabel title(QStringLiteral("Prisindberetning"), &window);
    title.setGeometry(20, 60, 280, 30);
    QLineEdit number(&window);
    number.setPlaceholderText(QStringLiteral("Medarbejdernummer"));
    number.setGeometry(20, 140, 280, 31);
    QLineEdit password(&window);
    password.setEchoMode(QLineEdit::Password);
    password.setPlaceholderText(QStringLiteral("Adgangskode"));
    password.setGeometry(20, 185, 280, 31);
    QPushButton signIn(QStringLiteral("Log ind"), &window);
    signIn.setGeometry(20, 235, 280, 40);
    QLabel status(&window);
    status.setGeometry(20, 290, 280, 21);
    QLabel version(QStringLiteral("v. 1.0"), &window);
    version.setGeometry(20, 440, 280, 21);
    window.installEventFilter(new FirstPaintExit(&application));
    window.show();
    return application.exec();
}
