#include "app/Application.h"

#include <QMessageBox>

#include "app/Taula3.h"
#include "platform/ErrorReporting.h"

TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv) {}

void TApplication::Initialize() {
    QApplication::setApplicationName(QStringLiteral("Marovel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Marovel"));
    SetErrorBox([](const std::string& message) {
        if (Form1) {
            Form1->ShowDrawing(); // what the handler drew before the error stays visible
        }
        QMessageBox::critical(Form1, QApplication::applicationName(), QString::fromStdString(message));
    });
}

void TApplication::CreateForm(TForm1*& form) { form = new TForm1(); }

int TApplication::Run() {
    Form1->move(210, 127); // where the window system allows it
    Form1->show();
    const int status = QApplication::exec();
    delete Form1;
    Form1 = nullptr;
    return status;
}
