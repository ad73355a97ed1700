/*
 * Saves the drawing as an image in one of the figure formats, or as the session itself (a
 * replayable script or an animation), chosen by the file name's extension. SaveFigureAs makes that
 * choice, reports any failure in a modal box and returns whether it saved. The Ctrl+S dialog lists
 * both kinds of format, uses the chosen filter's extension as the default suffix and starts at the
 * last path saved. Only a saved script calls back to mark the session saved.
 */
#include "app/FigureSave.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QShortcut>
#include <QStandardPaths>
#include <QStringList>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "output/AtomicFile.h"
#include "output/FigureFormats.h"
#include "session/SessionAnimation.h"

namespace {

// Builds the QString from pointer and length, so a view that is not null-terminated, such as an
// extension's substr(1), converts correctly.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text given to Script heads the file as a comment naming the program version and the UTC save
// time in ISO 8601 form.
void SaveSessionScript(const std::string& path, const SessionRecord& session) {
    WriteFileAtomically(
        path, session.Script("# A Marovel " MAROVEL_VERSION " session, saved " +
                             QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() +
                             "; marovel-figure plays it.\n"));
}

// Beside the figure formats, the rows of the session itself: a script
// that marovel-figure and the window play again, and its animation.
struct SessionFormat {
    // Includes the dot; the dialog's suffix list drops it with substr(1).
    std::string_view extension;
    std::string_view filter;
    void (*save)(const std::string& path, const SessionRecord& session);
};
constexpr SessionFormat SessionFormats[] = {
    {".fig", "Figure script (*.fig)", SaveSessionScript},
    {".gif", "Animated GIF of the session (*.gif)", SaveSessionAnimation},
};

// Case-insensitive suffix match, so "SHOW.FIG" finds the script row; null when neither row
// matches.
const SessionFormat* SessionFormatOf(const QString& path) {
    for (const SessionFormat& format : SessionFormats) {
        if (path.endsWith(Text(format.extension), Qt::CaseInsensitive)) {
            return &format;
        }
    }
    return nullptr;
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
    QStringList extensions; // without the dot
    // Filters and extensions are appended in step, so one index finds a filter's extension in the
    // other list.
    for (const FigureFormat& format : FigureFormats()) {
        filters << Text(format.filter);
        extensions << Text(format.extension.substr(1));
    }
    for (const SessionFormat& format : SessionFormats) {
        filters << Text(format.filter);
        extensions << Text(format.extension.substr(1));
    }
    dialog.setNameFilters(filters);
    // A filter missing from the list gives index -1, and value() then returns an empty string, so
    // no suffix is added.
    const auto useExtensionOf = [&dialog, filters, extensions](const QString& filter) {
        dialog.setDefaultSuffix(extensions.value(filters.indexOf(filter)));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useExtensionOf);
    const FigureFormat* last = FigureFormatOf(LastFigurePath().toStdString());
    const SessionFormat* lastSession = SessionFormatOf(LastFigurePath());
    // The last path picks the starting filter: its session row first, else its figure format, else
    // the first figure format; after a .fig save the script filter comes up again.
    const QString filter = lastSession ? Text(lastSession->filter)
                                       : Text((last ? *last : FigureFormats().front()).filter);
    dialog.selectNameFilter(filter);
    // Applied directly as well, so the starting filter's suffix is in force before the user picks
    // any filter.
    useExtensionOf(filter);
    dialog.selectFile(LastFigurePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return; // cancelled
    }
    const QString path = dialog.selectedFiles().front();
    // Only a successful save becomes the next starting path.
    if (SaveFigureAs(window, path, canvas, record, session)) {
        LastFigurePath() = path;
        const SessionFormat* saved = SessionFormatOf(path);
        // Comparing the save pointer singles out the script row; a saved animation leaves the
        // changes counted as unsaved.
        if (saved && saved->save == SaveSessionScript) {
            sessionSaved(); // the session's script: nothing left to lose
        }
    }
}

} // namespace

bool SaveFigureAs(QWidget& window, const QString& path, const TCanvas& canvas,
                  const DrawingRecord& record, const SessionRecord& session) {
    const std::string name = path.toStdString();
    // Figure formats are tried first, so an extension known to both is saved as a figure.
    const FigureFormat* format = FigureFormatOf(name);
    const SessionFormat* sessionFormat = SessionFormatOf(path);
    // Unknown extension: nothing is written, and the message lists the figure extensions followed
    // by each session extension.
    if (!format && !sessionFormat) {
        QString extensions = QString::fromStdString(FigureExtensions());
        for (const SessionFormat& row : SessionFormats) {
            extensions += QStringLiteral(", ") + Text(row.extension);
        }
        CreateSaveErrorBox(window, path,
                           QStringLiteral("Its name must end in one of %1.").arg(extensions))
            ->exec();
        return false;
    }
    try {
        if (format) {
            SaveFigure(name, *format, canvas, record);
        } else {
            sessionFormat->save(name, session);
        }
        return true;
    } catch (const FileWriteError& error) {
        CreateSaveErrorBox(window, path, QString::fromStdString(error.Reason()))->exec();
    } catch (const std::runtime_error& error) { // a session the animation cannot show
        CreateSaveErrorBox(window, path, QString::fromStdString(error.what()))->exec();
    }
    return false;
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
