// The index field: a long paste with Ctrl+V, handled and drawn. One of the
// longest text the field takes is kept; one of ten million characters is
// refused.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>

#include "app/Taula3.h"
#include "model/ControlPointTable.h"

namespace {

void BM_PasteIntoIndexField(benchmark::State& state) {
    TForm1 form;
    form.show();
    QApplication::processEvents();
    PointCount = 7;
    QLineEdit& field = *form.editdiscrim;
    const QString text = QString(state.range(0) - 1, '0') + "5";
    for (auto _ : state) {
        state.PauseTiming();
        field.setText(QStringLiteral("4"));
        QApplication::clipboard()->setText(text);
        field.selectAll();
        state.ResumeTiming();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(&field, &paste);
        field.repaint();
    }
    state.SetLabel(field.text().size() == text.size() ? "kept" : "refused");
}

} // namespace

BENCHMARK(BM_PasteIntoIndexField)
    ->Arg(TForm1::LongestIndexText)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
