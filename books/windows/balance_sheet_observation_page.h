#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class Ui;

namespace books {

// The page "Observação" [observationPage] of the statements: a fixed-pitch editor without
// word wrap [observations] whose lines are printed after the report;
// "Carregar Arquivo de Observacao" [loadObservations] replaces its text by
// a file chosen in an open-file dialog, "Salvar" [saveObservations] writes
// it to a file chosen in a save-file dialog. A file that cannot be read or
// written is shown through the Ui port and the text stays as it was.
class ObservationPage : public QWidget {
    Q_OBJECT
public:
    ObservationPage(Ui& ui, QWidget* parent = nullptr);

    QStringList lines() const;
    // What the buttons do once a file is chosen.
    void loadFrom(const QString& path);
    void saveTo(const QString& path);

private:
    Ui& ui_;
    QPlainTextEdit* editor_ = nullptr;
};

}  // namespace books
