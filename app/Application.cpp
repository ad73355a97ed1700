#include "app/Application.h"

#include <QDirIterator>
#include <cstdio>

#include "app/Taula3.h"
#include "platform/ErrorReporting.h"

TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv) {}

void TApplication::Initialize() {
    NameApplication();
    SetErrorBox(ShowErrorBox);
}

void ShowErrorBox(const std::string& message) {
    if (Form1) {
        Form1->ShowDrawing(); // what the handler drew before the error stays visible
    }
    CreateErrorBox(Form1, QString::fromStdString(message))->exec();
    if (Form1) {
        Form1->EndLostHold(); // a release made while the box was up went to the box
    }
}

void TApplication::CreateForm(TForm1*& form) {
    form = new TForm1();
}

int TApplication::Run() {
    Form1->move(210, 127); // where the window system allows it
    Form1->show();
    const int status = QApplication::exec();
    // make bench-window divides the program's CPU time by this.
    if (qEnvironmentVariableIsSet("MAROVEL_REPORT_MOVES")) {
        std::fprintf(stderr, "moves handled: %llu\n",
                     static_cast<unsigned long long>(Form1->MovesHandled));
    }
    delete Form1;
    Form1 = nullptr;
    return status;
}

void NameApplication() {
    // No display name: Qt would add it to every title that does not end in
    // it, the presenter's "Marovel — lecture.fig 12/40" among them.
    QApplication::setApplicationName(QStringLiteral("Marovel"));
    // Lets the desktop match the window to its entry, and so to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.marovel.Marovel"));
    QApplication::setWindowIcon(ApplicationIcon());
}

QIcon ApplicationIcon() {
    QIcon icon;
    // The renderings are made from the scalable icon when the program is built.
    for (QDirIterator file(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                           QDirIterator::Subdirectories);
         file.hasNext();) {
        icon.addFile(file.next());
    }
    return icon;
}

std::unique_ptr<QMessageBox> CreateErrorBox(QWidget* window, const QString& message) {
    return std::make_unique<QMessageBox>(QMessageBox::Critical, QApplication::applicationName(),
                                         message, QMessageBox::Ok, window);
}
