/*
 * Reads a figure script and checks it before anything plays, and binds Ctrl+O to a dialog that
 * hands such a script to the window. ReadCheckedScript turns read and syntax exceptions into a
 * status with a message. The Ctrl+O handler asks canOpen before the dialog and again after
 * reading, then asks to discard unsaved changes, and only then passes the text to open.
 */
#include "app/ScriptOpen.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <optional>
#include <utility>

#include "app/Application.h"
#include "script/FigureScript.h"
#include "script/ScriptFile.h"

ReadScript ReadCheckedScript(const std::string& path) {
    // Declared outside the try so its Name is still there for the malformed message.
    std::optional<ScriptFile> file;
    std::string text;
    try {
        text = file.emplace(path).Read();
    } catch (const ScriptReadError& error) {
        return {ReadScript::Unreadable, {}, error.what()};
    }
    try {
        CheckFigureScript(text);
    } catch (const FigureScriptError& malformed) {
        return {ReadScript::Malformed,
                {},
                file->Name() + ":" + std::to_string(malformed.Line()) + ": " + malformed.what()};
    }
    return {ReadScript::Read, std::move(text), {}};
}

namespace {

// Where the dialog opens: the last script opened, or the Pictures folder,
// where the session's scripts are saved first.
QString& LastScriptFolder() {
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return folder;
}

bool AgreesToLose(QWidget& window, const QString& path) {
    QMessageBox ask(QMessageBox::Question, QApplication::applicationName(),
                    QStringLiteral("The drawing has changes not saved as a figure script.\n\n"
                                   "Open \"%1\" and lose them?")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Cancel, &window);
    const QAbstractButton* open =
        ask.addButton(QStringLiteral("&Open"), QMessageBox::DestructiveRole);
    ask.setDefaultButton(QMessageBox::Cancel); // losing work is never the default
    ask.exec();
    return ask.clickedButton() == open;
}

} // namespace

void BindScriptOpen(QWidget& window, std::function<bool()> canOpen, std::function<bool()> unsaved,
                    std::function<void(const std::string& text)> open) {
    auto* shortcut = new QShortcut(QKeySequence::Open, &window);
    // The three callbacks are copied into the lambda; only the window is captured by reference.
    QObject::connect(shortcut, &QShortcut::activated, &window, [=, &window] {
        if (!canOpen()) {
            return;
        }
        QFileDialog dialog(&window, QStringLiteral("Open figure script"), LastScriptFolder());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(
            {QStringLiteral("Figure script (*.fig)"), QStringLiteral("Any file (*)")});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return; // cancelled
        }
        const QString path = dialog.selectedFiles().front();
        // Remembered even when the script then fails to read, so the next dialog opens in the same
        // folder.
        LastScriptFolder() = QFileInfo(path).absolutePath();
        const ReadScript script = ReadCheckedScript(path.toStdString());
        if (script.status != ReadScript::Read) {
            CreateErrorBox(&window, QString::fromStdString(script.failure))->exec();
            return;
        }
        // canOpen is asked again because the window may have changed while the dialog was open;
        // the question about unsaved changes comes only after the script is known good, so a bad
        // file never asks it.
        if (!canOpen() || (unsaved() && !AgreesToLose(window, path))) {
            return;
        }
        open(script.text);
    });
}
