#pragma once

#include <memory>
#include <string>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

class TForm1;

// The application object: builds the main window and runs the event loop
// until that window is closed. Errors that end a handler are shown in a
// message box captioned with the application's title.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    void Initialize();
    void CreateForm(TForm1*& form);
    int Run();

private:
    QApplication qt_;
};

// The title, desktop entry and icon that every window of the program shows.
void NameApplication();

// The program's icon, one rendering per size that window systems ask for.
QIcon ApplicationIcon();

// The program's error box: shows the message in a box over the main window
// and waits until it is closed.
void ShowErrorBox(const std::string& message);

// The box that shows the message of an error that ended a handler, parented
// to the window so that it stays over it; the caller shows it.
std::unique_ptr<QMessageBox> CreateErrorBox(QWidget* window, const QString& message);
