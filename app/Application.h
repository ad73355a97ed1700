#pragma once

#include <QApplication>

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
