#include "app/FigureSave.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QShortcut>
#include <QStandardPaths>
#include <QStringList>
#include <string_view>
#include <utility>

#include "output/AtomicFile.h"
#include "output/FigureFormats.h"

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Beside the figure formats, the session itself, as a script that
// marovel-figure and the window play again.
constexpr std::string_view SessionExtension = ".fig";
constexpr std::string_view SessionFilter = "Figure script (*.fig)";

bool IsSessionName(const QString& path) {
    return path.endsWith(Text(SessionExtension), Qt::CaseInsensitive);
}

std::string SessionHeading() {
    return "# A Marovel " MAROVEL_VERSION " session, saved " +
           QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() +
           "; marovel-figure plays it.\n";
}

// Where the dialog opens: the last file saved in this session.
QString& LastFigurePath() {
    static QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                              .filePath(QStringLiteral("marovel-figure.png"));
    return path;
}

// A name typed without an extension gets the chosen format's from the
// dialog itself, before it asks whether to replace a file of that name: the
// name it asks about is the name written. Qt's own dialog, never the
// desktop's, so that this holds everywhere.
void AskAndSave(QWidget& window, const TCanvas& canvas, const DrawingRecord& record,
                const SessionRecord& session, const std::function<void()>& sessionSaved) {
    QFileDialog dialog(&window, QStringLiteral("Save figure"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FigureFormat& format : FigureFormats()) {
        filters << Text(format.filter);
    }
    filters << Text(SessionFilter);
    dialog.setNameFilters(filters);
    const auto useExtensionOf = [&dialog](const QString& filter) {
        for (const FigureFormat& format : FigureFormats()) {
            if (Text(format.filter) == filter) {
                dialog.setDefaultSuffix(Text(format.extension.substr(1))); // without the dot
            }
        }
        if (filter == Text(SessionFilter)) {
            dialog.setDefaultSuffix(Text(SessionExtension.substr(1)));
        }
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useExtensionOf);
    const FigureFormat* last = FigureFormatOf(LastFigurePath().toStdString());
    const QString filter = IsSessionName(LastFigurePath())
                               ? Text(SessionFilter)
                               : Text((last ? *last : FigureFormats().front()).filter);
    dialog.selectNameFilter(filter);
    useExtensionOf(filter);
    dialog.selectFile(LastFigurePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return; // cancelled
    }
    const QString path = dialog.selectedFiles().front();
    if (SaveFigureAs(window, path, canvas, record, session)) {
        LastFigurePath() = path;
        if (IsSessionName(path)) {
            sessionSaved();
        }
    }
}

} // namespace

bool SaveFigureAs(QWidget& window, const QString& path, const TCanvas& canvas,
                  const DrawingRecord& record, const SessionRecord& session) {
    const std::string name = path.toStdString();
    const FigureFormat* format = FigureFormatOf(name);
    if (!format && !IsSessionName(path)) {
        CreateSaveErrorBox(
            window, path,
            QStringLiteral("Its name must end in one of %1, %2.")
                .arg(QString::fromStdString(FigureExtensions()), Text(SessionExtension)))
            ->exec();
        return false;
    }
    try {
        if (format) {
            SaveFigure(name, *format, canvas, record);
        } else {
            WriteFileAtomically(name, session.Script(SessionHeading()));
        }
        return true;
    } catch (const FileWriteError& error) {
        CreateSaveErrorBox(window, path, QString::fromStdString(error.Reason()))->exec();
        return false;
    }
}

std::unique_ptr<QMessageBox> CreateSaveErrorBox(QWidget& window, const QString& path,
                                                const QString& reason) {
    return std::make_unique<QMessageBox>(
        QMessageBox::Critical, QApplication::applicationName(),
        QStringLiteral("The figure could not be saved as \"%1\".\n\n%2").arg(path, reason),
        QMessageBox::Ok, &window);
}

void BindFigureSave(QWidget& window, const TCanvas& canvas, const DrawingRecord& record,
                    const SessionRecord& session, std::function<void()> sessionSaved) {
    auto* shortcut = new QShortcut(QKeySequence::Save, &window);
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [&window, &canvas, &record, &session, sessionSaved = std::move(sessionSaved)] {
                         AskAndSave(window, canvas, record, session, sessionSaved);
                     });
}
