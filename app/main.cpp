#include "app/Application.h"
#include "app/Taula3.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Form1);
    return application.Run();
}
