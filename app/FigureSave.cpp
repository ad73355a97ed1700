#include "app/FigureSave.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QShortcut>
#include <QStandardPaths>

#include "output/AtomicFile.h"
#include "output/FigureFile.h"

namespace {

const QString PngFilter = QStringLiteral("PNG image (*.png)");
const QString SvgFilter = QStringLiteral("SVG image (*.svg)");

// Where the dialog opens: the last file saved in this session.
QString& LastFigurePath() {
    static QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                              .filePath(QStringLiteral("marovel-figure.png"));
    return path;
}

void AskAndSave(QWidget& window, const TCanvas& canvas, const SvgRecorder& drawing) {
    QString filter = LastFigurePath().endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                         ? SvgFilter
                         : PngFilter;
    QString path =
        QFileDialog::getSaveFileName(&window, QStringLiteral("Save figure"), LastFigurePath(),
                                     PngFilter + QStringLiteral(";;") + SvgFilter, &filter);
    if (path.isEmpty()) {
        return; // cancelled
    }
    FigureFormat format;
    if (!FigureFormatOf(path.toStdString(), format)) {
        path += filter == SvgFilter ? QStringLiteral(".svg") : QStringLiteral(".png");
    }
    if (SaveFigureAs(window, path, canvas, drawing)) {
        LastFigurePath() = path;
    }
}

} // namespace

bool SaveFigureAs(QWidget& window, const QString& path, const TCanvas& canvas,
                  const SvgRecorder& drawing) {
    FigureFormat format = FigureFormat::Png;
    const std::string name = path.toStdString();
    if (!FigureFormatOf(name, format)) {
        CreateSaveErrorBox(window, path,
                           QStringLiteral("Its name ends neither in .png nor in .svg."))
            ->exec();
        return false;
    }
    try {
        SaveFigure(name, format, canvas, drawing);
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

void BindFigureSave(QWidget& window, const TCanvas& canvas, const SvgRecorder& drawing) {
    auto* shortcut = new QShortcut(QKeySequence::Save, &window);
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [&window, &canvas, &drawing] { AskAndSave(window, canvas, drawing); });
}
