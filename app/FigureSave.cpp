#include "app/FigureSave.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QShortcut>
#include <QStandardPaths>
#include <QStringList>
#include <string_view>

#include "output/AtomicFile.h"
#include "output/FigureFormats.h"

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
void AskAndSave(QWidget& window, const TCanvas& canvas, const DrawingRecord& record) {
    QFileDialog dialog(&window, QStringLiteral("Save figure"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FigureFormat& format : FigureFormats()) {
        filters << Text(format.filter);
    }
    dialog.setNameFilters(filters);
    const auto useExtensionOf = [&dialog](const QString& filter) {
        for (const FigureFormat& format : FigureFormats()) {
            if (Text(format.filter) == filter) {
                dialog.setDefaultSuffix(Text(format.extension.substr(1))); // without the dot
            }
        }
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useExtensionOf);
    const FigureFormat* last = FigureFormatOf(LastFigurePath().toStdString());
    const QString filter = Text((last ? *last : FigureFormats().front()).filter);
    dialog.selectNameFilter(filter);
    useExtensionOf(filter);
    dialog.selectFile(LastFigurePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return; // cancelled
    }
    const QString path = dialog.selectedFiles().front();
    if (SaveFigureAs(window, path, canvas, record)) {
        LastFigurePath() = path;
    }
}

} // namespace

bool SaveFigureAs(QWidget& window, const QString& path, const TCanvas& canvas,
                  const DrawingRecord& record) {
    const std::string name = path.toStdString();
    const FigureFormat* format = FigureFormatOf(name);
    if (!format) {
        CreateSaveErrorBox(window, path,
                           QStringLiteral("Its name must end in one of %1.")
                               .arg(QString::fromStdString(FigureExtensions())))
            ->exec();
        return false;
    }
    try {
        SaveFigure(name, *format, canvas, record);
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

void BindFigureSave(QWidget& window, const TCanvas& canvas, const DrawingRecord& record) {
    auto* shortcut = new QShortcut(QKeySequence::Save, &window);
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [&window, &canvas, &record] { AskAndSave(window, canvas, record); });
}
